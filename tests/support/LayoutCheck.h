#pragma once
// Checks of a laid-out UI canvas as a player sees it: no text cut by the window or spilling out of its card, and
// no two things on a card (texts, coins, icons, buttons) or two pieces of a screen drawn over each other. Texts
// are measured as printed (after shrinking, with their outline), so a wide box with a short text is the text:
// whole lines for what must not be cut, the letters' ink for what must not be covered.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <SDL2/SDL_ttf.h>

#include "engine/core/Core.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Ui.h"

namespace layout {

inline bool IsShown(const engine::GameObject& object) {
  if (!object.IsActiveInHierarchy()) return false;
  const auto* widget = object.GetComponent<engine::Widget>();
  return !widget || (widget->IsEnabled() && widget->GetFinalAlpha() > 0.01f);
}

// The rectangle a label's text box covers on the canvas: its printed block (whole lines, as tall as the font's
// line spacing) placed in its box as it is aligned, grown by the outline. What must not be cut.
inline engine::UiBounds TextBounds(engine::Label& label) {
  const engine::UiBounds box = label.GetBounds();
  const glm::vec2 scale = glm::abs(label.GetPose().SafeScale());
  const glm::vec2 size = label.GetPrintedSize() * scale;
  auto place = [](engine::UiAlign align, float lo, float hi, float extent) {
    if (align == engine::UiAlign::Start) return lo;
    if (align == engine::UiAlign::End) return hi - extent;
    return (lo + hi - extent) * 0.5f;
  };
  glm::vec2 min{place(label.GetAlignment(), box.min.x, box.max.x, size.x), 0.f};
  // Canvas Y runs up: a text aligned to the start of its box sits at the top.
  const engine::UiAlign v = label.GetVerticalAlignment();
  if (v == engine::UiAlign::Start) min.y = box.max.y - size.y;
  else if (v == engine::UiAlign::End) min.y = box.min.y;
  else min.y = (box.min.y + box.max.y - size.y) * 0.5f;
  const float outline = label.GetOutlineWidth() * scale.y;
  return {min - glm::vec2(outline), min + size + glm::vec2(outline)};
}

// How far below a line's top its glyphs' ink begins and ends, in units of the font size, from the font the
// renderer draws with (a line's picture has the font's ascent above the baseline).
inline glm::vec2 InkRows(const std::string& line, float fontSize) {
  static engine::FontLibrary fonts;
  constexpr int kPixels = 100;  // measured large, as a fraction of the size
  TTF_Font* font = fonts.GetFont(true, kPixels);
  if (!font) return {0.f, 1.2f};
  const int ascent = TTF_FontAscent(font);
  int top = 1 << 20, bottom = -(1 << 20);
  for (size_t i = 0; i < line.size();) {
    // UTF-8 to a code point.
    const unsigned char c = static_cast<unsigned char>(line[i]);
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    Uint32 code = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < line.size(); ++k) code = (code << 6) | (line[i + k] & 0x3F);
    i += extra + 1;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (code == ' ' || TTF_GlyphMetrics32(font, code, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
    top = std::min(top, ascent - maxy);
    bottom = std::max(bottom, ascent - miny);
  }
  if (top > bottom) return {0.f, 0.f};
  return glm::vec2(top, bottom) * (fontSize / kPixels);
}

// The rectangle a label's letters cover: across, its printed lines; up and down, their ink. What must not be
// drawn over.
inline engine::UiBounds InkBounds(engine::Label& label) {
  const engine::UiBounds block = TextBounds(label);
  const std::vector<std::string>& lines = label.GetLines();
  if (lines.empty()) return block;
  const float scale = std::abs(label.GetPose().SafeScale().y);
  const float outline = label.GetOutlineWidth() * scale;
  const float lineHeight = (block.GetSize().y - 2.f * outline) / static_cast<float>(lines.size());
  const float fontSize = label.GetPrintedFontSize() * scale;
  float top = 1e9f, bottom = -1e9f;  // below the block's top
  for (size_t i = 0; i < lines.size(); ++i) {
    const glm::vec2 rows = InkRows(lines[i], fontSize);
    if (rows.y <= rows.x) continue;
    top = std::min(top, i * lineHeight + rows.x);
    bottom = std::max(bottom, i * lineHeight + rows.y);
  }
  if (top > bottom) return block;
  const float blockTop = block.max.y - outline;
  return {{block.min.x, blockTop - bottom - outline}, {block.max.x, blockTop - top + outline}};
}

inline std::string Describe(const engine::UiBounds& b) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)..(%.0f, %.0f)", b.min.x, b.min.y, b.max.x, b.max.y);
  return text;
}

inline std::string PathOf(const engine::GameObject& object) {
  std::string path = object.GetName();
  for (const engine::Transform* t = object.GetTransform().GetParent(); t; t = t->GetParent())
    path = t->GetGameObject().GetName() + "/" + path;
  return path;
}

// Something drawn that must not be covered: a text, a coin, an icon, a button, a pip.
struct Item {
  std::string path;
  engine::UiBounds bounds;
};

// The names of the cards whose texts must stay inside them (a button's face is one too).
inline const std::set<std::string>& CardNames() {
  static const std::set<std::string> names{"RoundCard", "CoinCard", "BalanceCard", "StatsCard", "Card", "MapItem"};
  return names;
}

class Checker {
 public:
  Checker(const engine::UiCanvas& canvas, std::string where) : canvas_(canvas), where_(std::move(where)) {}

  // Every shown text of the scene whole inside the window, and inside its card.
  void TextsInside(engine::Scene& scene) {
    const engine::UiBounds window = Grown(canvas_.GetVisibleBounds(), kSlack);
    for (engine::Label* label : scene.FindObjectsOfType<engine::Label>()) {
      if (label->GetText().empty() || !Shown(*label)) continue;
      const engine::UiBounds text = TextBounds(*label);
      if (IsScrolledAway(*label, text)) continue;  // a scrolling list's row, partly or wholly out of its window
      const std::string path = PathOf(label->GetGameObject());
      EXPECT_TRUE(Inside(window, text)) << where_ << ": \"" << label->GetText() << "\" (" << path << ") at "
                                        << Describe(text) << " is cut by the window " << Describe(window);
      if (const engine::Widget* card = CardOf(*label)) {
        EXPECT_TRUE(Inside(Grown(card->GetBounds(), kSlack), text))
            << where_ << ": \"" << label->GetText() << "\" (" << path << ") at " << Describe(text)
            << " spills out of its card " << Describe(card->GetBounds());
      }
    }
  }

  // Nothing drawn under `root` covers anything else under it: texts, coins, icons, pips, and buttons or
  // cards (each as a whole, its own content checked the same way inside it).
  void NothingOverlaps(const engine::GameObject& root) {
    std::vector<Item> items;
    Collect(root, items, /*top=*/true);
    ApartPairwise(items);
  }

  // The named pieces shown anywhere in the scene stand apart from each other (texts as printed).
  void PiecesApart(engine::Scene& scene, const std::vector<std::string>& names) {
    std::vector<Item> items;
    for (const std::string& name : names) {
      for (engine::Widget* widget : scene.FindObjectsOfType<engine::Widget>()) {
        if (widget->GetGameObject().GetName() != name || !Shown(*widget)) continue;
        items.push_back({PathOf(widget->GetGameObject()), BoundsOf(*widget)});
      }
    }
    ApartPairwise(items);
  }

  // The named pieces shown stay clear of these rectangles (canvas space).
  void PiecesClearOf(engine::Scene& scene, const std::vector<std::string>& names, const std::vector<Item>& keepClear) {
    for (const std::string& name : names) {
      for (engine::Widget* widget : scene.FindObjectsOfType<engine::Widget>()) {
        if (widget->GetGameObject().GetName() != name || !Shown(*widget)) continue;
        const engine::UiBounds b = BoundsOf(*widget);
        for (const Item& other : keepClear) {
          EXPECT_FALSE(b.Overlaps(other.bounds)) << where_ << ": " << PathOf(widget->GetGameObject()) << " "
                                                 << Describe(b) << " covers " << other.path << " "
                                                 << Describe(other.bounds);
        }
      }
    }
  }

  static engine::UiBounds BoundsOf(engine::Widget& widget) {
    if (auto* label = dynamic_cast<engine::Label*>(&widget)) return InkBounds(*label);
    return widget.GetBounds();
  }

 private:
  static constexpr float kSlack = 0.5f;  // canvas units: rounding of the text measure

  static engine::UiBounds Grown(const engine::UiBounds& b, float by) { return {b.min - glm::vec2(by), b.max + glm::vec2(by)}; }
  static bool Inside(const engine::UiBounds& outer, const engine::UiBounds& inner) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
  }
  static bool Shown(const engine::Widget& widget) { return IsShown(widget.GetGameObject()); }

  static bool IsScrolledAway(const engine::Component& shown, const engine::UiBounds& bounds) {
    for (const engine::Transform* t = shown.GetTransform().GetParent(); t; t = t->GetParent()) {
      const auto* panel = t->GetGameObject().GetComponent<engine::Panel>();
      if (panel && panel->IsClipping()) return !Inside(Grown(panel->GetCanvasClip(), kSlack), bounds);
    }
    return false;
  }

  static const engine::Widget* CardOf(const engine::Label& label) {
    for (const engine::Transform* t = label.GetTransform().GetParent(); t; t = t->GetParent()) {
      const engine::GameObject& go = t->GetGameObject();
      if (go.GetName() == "NewRecord") return nullptr;  // a tag hanging off the card's edge on purpose
      const auto* widget = go.GetComponent<engine::Widget>();
      if (widget && (CardNames().count(go.GetName()) || go.GetComponent<engine::Button>())) return widget;
    }
    return nullptr;
  }

  // A button made by the scenes' palette (an object holding a foot and a face that clicks), or a face that
  // clicks itself: drawn as one piece.
  static bool IsButton(const engine::GameObject& go) {
    if (go.GetComponent<engine::Button>()) return true;
    for (int i = 0; i < go.GetTransform().GetChildCount(); ++i) {
      const engine::GameObject& child = go.GetTransform().GetChild(i)->GetGameObject();
      if (child.GetName() == "Face" && child.GetComponent<engine::Button>()) return true;
    }
    return false;
  }

  void Collect(const engine::GameObject& go, std::vector<Item>& items, bool top) {
    if (!go.IsActiveInHierarchy()) return;
    if (go.GetName() == "NewRecord" && !top) {  // a tag: its stamp as one piece, its words on it
      for (int i = 0; i < go.GetTransform().GetChildCount(); ++i) {
        const engine::GameObject& child = go.GetTransform().GetChild(i)->GetGameObject();
        if (child.GetName() == "Stamp" && IsShown(child))
          items.push_back({PathOf(go), child.GetComponent<engine::Widget>()->GetBounds()});
      }
      return;
    }
    auto* widget = const_cast<engine::Widget*>(go.GetComponent<engine::Widget>());
    const bool shown = IsShown(go);
    const std::string& name = go.GetName();
    if (name == "Hand") return;  // the rate-us hand points at a star on purpose
    if (widget && IsScrolledAway(*widget, widget->GetBounds())) return;  // a row out of its list's window
    if (!top && shown && widget) {
      const bool card = CardNames().count(name) > 0 && !dynamic_cast<engine::Label*>(widget);
      if (IsButton(go) || card) {
        items.push_back({PathOf(go), widget->GetBounds()});
        NothingOverlaps(go);  // its own content, apart inside it
        return;
      }
      if (auto* label = dynamic_cast<engine::Label*>(widget)) {
        if (!label->GetText().empty()) items.push_back({PathOf(go), InkBounds(*label)});
      } else if (name == "CoinPile") {  // one picture of several coins
        items.push_back({PathOf(go), widget->GetBounds()});
        return;
      } else if (name == "CoinRim" || name.rfind("StagePip", 0) == 0 || dynamic_cast<engine::Sprite*>(widget)) {
        items.push_back({PathOf(go), widget->GetBounds()});
      }
    }
    for (int i = 0; i < go.GetTransform().GetChildCount(); ++i)
      Collect(go.GetTransform().GetChild(i)->GetGameObject(), items, false);
  }

  void ApartPairwise(const std::vector<Item>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
      for (size_t j = i + 1; j < items.size(); ++j) {
        EXPECT_FALSE(items[i].bounds.Overlaps(items[j].bounds))
            << where_ << ": " << items[i].path << " " << Describe(items[i].bounds) << " overlaps " << items[j].path
            << " " << Describe(items[j].bounds);
      }
    }
  }

  const engine::UiCanvas& canvas_;
  std::string where_;
};

}  // namespace layout
