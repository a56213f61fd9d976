// "UITest": a panel that shows every kind of widget of the UI toolkit at once, for screenshots and for trying
// the toolkit by hand: labels (colour, outline, alignment, line breaks), named sprites, a filled bar and a
// radial fill, a button that counts its clicks, a name field, and the twelve stickman icons in a grid inside a
// scroll view that centres a card when it is clicked.
#include <string>

#include "app/looks/IconNames.h"
#include "app/scenes/SceneBuilders.h"
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace app {
namespace {

using engine::GameObject;
using engine::UiAlign;
using engine::UiAnchor;
using engine::UiColor;

constexpr UiColor kSea{0.13f, 0.47f, 0.78f, 1.f};
constexpr UiColor kCard{1.f, 1.f, 1.f, 0.92f};
constexpr UiColor kInk{0.10f, 0.16f, 0.28f, 1.f};
constexpr UiColor kSun{1.f, 0.78f, 0.18f, 1.f};
constexpr UiColor kCoral{1.f, 0.42f, 0.32f, 1.f};
constexpr UiColor kLeaf{0.30f, 0.80f, 0.36f, 1.f};

// Each helper creates one object, sets up one component on it and returns that component, so that
// callers can add outline, anchor or fill afterwards. The struct keeps only a reference to the
// scene.
struct Builder {
  engine::Scene& scene;

  // A null parent makes a root object. The position is local to the parent, so moving a column or
  // frame carries everything laid out in it.
  GameObject& Object(const std::string& name, GameObject* parent, glm::vec2 at) {
    GameObject& go = scene.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    go.GetTransform().SetLocalPosition({at, 0.f});
    return go;
  }
  engine::ColorRect& Rect(const std::string& name, GameObject* parent, glm::vec2 at, glm::vec2 size, UiColor color,
                          float radius = 0.f) {
    auto& r = Object(name, parent, at).AddComponent<engine::ColorRect>();
    r.SetSize(size);
    r.SetColor(color);
    r.SetCornerRadius(radius);
    return r;
  }
  engine::Label& Text(const std::string& name, GameObject* parent, glm::vec2 at, const std::string& text,
                      float fontSize, UiColor color) {
    auto& l = Object(name, parent, at).AddComponent<engine::Label>();
    l.SetText(text);
    l.SetFontSize(fontSize);
    l.SetColor(color);
    return l;
  }
  engine::Sprite& Picture(const std::string& name, GameObject* parent, glm::vec2 at, const std::string& sprite,
                          glm::vec2 size) {
    auto& s = Object(name, parent, at).AddComponent<engine::Sprite>();
    s.SetSpriteName(sprite);
    s.SetSize(size);
    return s;
  }
};

void AddBackground(Builder& b) {
  auto& sea = b.Rect("Background", nullptr, {0, 0}, {1280, 720}, kSea);
  // The stretch anchor ties the rectangle to the canvas, so the background does not depend on the
  // canvas being exactly 1280 by 720.
  sea.SetAnchor(UiAnchor::Stretch(UiAnchor::Target::Canvas));
  auto& title = b.Text("Title", nullptr, {0, 0}, "UI TOOLKIT", 52.f, {1, 1, 1, 1});
  title.SetOutline(kInk, 3.f);
  // Pinned to the middle of the top edge and 48 units down from it, whatever the canvas height.
  title.SetAnchor(UiAnchor::Pin(UiAnchor::Target::Canvas, {0.5f, 1.f}, {0.f, -48.f}));
}

void AddLabels(Builder& b, GameObject& column) {
  auto& plain = b.Text("LabelLeft", &column, {-250, 190}, "Labels: colour, outline,\nalignment and line breaks",
                       26.f, kInk);
  plain.SetAlignment(UiAlign::Start);
  // With the pivot on its left edge the text starts at x = -250 and grows to the right; a centred
  // pivot would spread it to both sides of that point.
  plain.SetPivot({0.f, 0.5f});
  auto& banner = b.Text("LabelBanner", &column, {0, 110}, "PERFECT!", 54.f, kSun);
  banner.SetOutline(kInk, 4.f);
  auto& wrapped = b.Text("LabelWrapped", &column, {0, 40}, "This one wraps inside its width, centred.", 22.f,
                         kCoral);
  wrapped.SetWrap(true);
  // Wrapping needs a width to break against: lines are kept within 300 units.
  wrapped.SetWidth(300.f);
}

void AddSpritesAndFills(Builder& b, GameObject& column) {
  b.Picture("SpriteV", &column, {-200, -50}, "v", {84, 84});
  b.Picture("SpriteX", &column, {-100, -50}, "x", {84, 84});
  auto& radial = b.Picture("FilledIcon", &column, {20, -50}, "v", {84, 84});
  radial.SetFillMethod(engine::UiFillMethod::Radial);
  radial.SetFillAmount(0.7f);
  auto& tall = b.Picture("FilledTall", &column, {110, -50}, "fat", {72, 90});
  tall.SetFillMethod(engine::UiFillMethod::Vertical);
  tall.SetFillAmount(0.6f);
  b.Text("SpritesCaption", &column, {-50, -112}, "named sprites, radial and vertical fills", 18.f, kInk);

  // Track and fill share one centre and one size, so the fill amount alone decides how much of the
  // track is covered: 0.65 of 440 is 286 units. The caption is fixed text, so a change of the
  // amount needs a change of the text too.
  GameObject& bar = b.Object("FilledBar", &column, {0, -160});
  b.Rect("Track", &bar, {0, 0}, {440, 30}, {kInk.r, kInk.g, kInk.b, 0.35f}, 15.f);
  auto& fill = b.Rect("Fill", &bar, {0, 0}, {440, 30}, kLeaf, 15.f);
  fill.SetFillMethod(engine::UiFillMethod::Horizontal);
  fill.SetFillAmount(0.65f);
  auto& value = b.Text("Value", &bar, {0, 0}, "65 %", 20.f, {1, 1, 1, 1});
  value.SetOutline(kInk, 2.f);
}

void AddButtonAndField(Builder& b, GameObject& column) {
  auto& face = b.Rect("ButtonPlay", &column, {-110, -245}, {200, 70}, kCoral, 22.f);
  b.Text("Caption", &face.GetGameObject(), {0, 0}, "PLAY", 34.f, {1, 1, 1, 1}).SetOutline(kInk, 2.f);
  face.GetGameObject().AddComponent<engine::TouchArea>();
  auto& button = face.GetGameObject().AddComponent<engine::Button>();
  auto& clicks = b.Text("Clicks", &column, {-110, -300}, "clicks: 0", 20.f, kInk);
  // The click handler outlives this function, so it holds a Ref and looks the label up on each
  // click.
  engine::Ref<engine::Label> clicksRef = &clicks;
  // The count lives inside the handler, which is why the lambda is mutable. It goes up before it
  // is printed, so the first click shows "clicks: 1", and it stands still once the label is gone.
  button.OnClick().Add([clicksRef, count = 0]() mutable {
    if (engine::Label* l = clicksRef.Get()) l->SetText("clicks: " + std::to_string(++count));
  });

  auto& box = b.Rect("NameBox", &column, {120, -245}, {220, 60}, {1, 1, 1, 1}, 10.f);
  // Starts empty because the input field below takes this label over as the place where its text
  // is shown.
  auto& name = b.Text("Name", &box.GetGameObject(), {0, 0}, "", 26.f, kInk);
  box.GetGameObject().AddComponent<engine::TouchArea>();
  auto& field = box.GetGameObject().AddComponent<engine::InputField>();
  field.SetLabel(&name);
  field.SetDefaultText("Player 1");
  field.SetMaxLength(12);
  b.Text("NameCaption", &column, {120, -300}, "name field", 20.f, kInk);
}

void AddIconList(Builder& b) {
  GameObject& frame = b.Object("ListFrame", nullptr, {300, -30});
  b.Rect("Card", &frame, {0, 0}, {560, 560}, kCard, 24.f);
  b.Text("Caption", &frame, {0, 252}, "a grid in a scroll view: drag it, click a card", 20.f, kInk);

  // The panel clips to 520 by 480. Three columns of 170 take 510 and so fit across, while twelve
  // cards make four rows of 200, 800 in all, which is why the view has to scroll vertically.
  GameObject& view = b.Object("ScrollView", &frame, {0, -20});
  auto& panel = view.AddComponent<engine::Panel>();
  panel.SetDepth(1);
  panel.SetClipping(true);
  panel.SetClipSize({520, 480});
  view.AddComponent<engine::ScrollView>().SetMovement(engine::ScrollView::Movement::Vertical);

  // The origin lies one cell width left of the view's centre, so that three columns of 170 balance
  // about it.
  GameObject& grid = b.Object("Grid", &view, {-170, 140});
  auto& layout = grid.AddComponent<engine::Grid>();
  layout.SetArrangement(engine::Grid::Arrangement::Horizontal);
  layout.SetCellSize({170, 200});
  layout.SetMaxPerLine(3);
  for (size_t i = 0; i < kStickmanIconNames.size(); ++i) {
    const std::string icon = kStickmanIconNames[i];
    // Every card is created at the origin, as the grid gives it its place. At 156 by 188 in a cell
    // of 170 by 200 it leaves gaps of 14 across and 12 down.
    auto& cell = b.Rect("Cell" + std::to_string(i), &grid, {0, 0}, {156, 188}, {0.86f, 0.93f, 1.f, 1.f}, 16.f);
    GameObject& go = cell.GetGameObject();
    b.Picture("Icon", &go, {0, 14}, icon, {112, 140});
    b.Text("Name", &go, {0, -76}, icon, 18.f, kInk);
    // The card itself takes the touch, so a click anywhere on it, picture and name included, can
    // centre it.
    go.AddComponent<engine::TouchArea>();
    go.AddComponent<engine::CenterOnClick>();
  }
}

}  // namespace

// Both cards are 560 wide. The column at x = -330 covers -610 to -50 and the list at x = 300
// covers 20 to 580, so on a canvas 1280 wide they stay on screen with 70 units between them.
void BuildUITestScene(engine::Engine& engine) {
  Builder b{engine.GetScene()};
  AddBackground(b);
  GameObject& column = b.Object("Column", nullptr, {-330, 0});
  b.Rect("ColumnCard", &column, {0, -30}, {560, 560}, kCard, 24.f);
  AddLabels(b, column);
  AddSpritesAndFills(b, column);
  AddButtonAndField(b, column);
  AddIconList(b);
}

}  // namespace app
