// Writes a sheet of every named sprite the game draws in code (the verdict marks, the stickman, trick and map
// icons), each labelled with its name, so a person can check that they read well and differ from each other.
//   sprite-sheet OUT.png
#include <cstdio>
#include <string>
#include <vector>
#include <SDL2/SDL.h>

#include "app/ProductNames.h"
#include "app/looks/GameSprites.h"
#include "app/looks/IconNames.h"
#include "app/looks/MapIcons.h"
#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"

namespace {

// Lays sprites out on an offscreen surface as titled rows of labelled cards and saves the result
// as a PNG. The sprites are registered in the renderer's atlas first, since the rows then look
// them up there by name. A running y passes from one row group to the next, so the order of the
// calls is the order down the sheet.
struct Cell {
  std::string sprite;
  std::string label;
  glm::ivec2 size;
};

// Advances y past the heading, the cards and a 12-pixel gap, so the next call starts below. The
// cards share 1800 pixels: 12 columns give 150 each, 11 give 163 after integer division. An empty
// list still takes up 60 pixels.
void DrawRow(engine::Renderer& renderer, const std::vector<Cell>& cells, int& y, int columns, const std::string& title) {
  engine::Painter& painter = renderer.GetPainter();
  engine::TextBox heading;
  heading.text = title;
  heading.box = {{24.f, float(y)}, {1800.f, float(y + 40)}};
  heading.pixelSize = 30.f;
  heading.color = engine::Color::FromBytes(30, 50, 80);
  heading.horizontal = engine::TextAnchor::Start;
  renderer.GetText().Draw(painter, heading);
  y += 48;
  const int cellW = 1800 / columns;
  int rowHeight = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Cell& cell = cells[i];
    const int column = static_cast<int>(i) % columns;
    // A wrap adds the finished line's height before the next statement clears it. With 22 cells of
    // height 120 in 11 columns, cell 11 moves y down by 176.
    if (column == 0 && i > 0) y += rowHeight;
    if (column == 0) rowHeight = 0;
    const int x = 24 + column * cellW;
    const glm::ivec2 size = cell.size;
    const engine::Rect2D back{{float(x), float(y)}, {float(x + cellW - 12), float(y + size.y + 44)}};
    painter.FillRect(back, engine::Color::FromBytes(255, 255, 255, 170));
    // A sprite the atlas returns no texture for leaves a blank card with its label, so the gap
    // shows on the sheet.
    if (SDL_Texture* texture = renderer.GetAtlas().Get(cell.sprite, size)) {
      painter.DrawTexture(texture, nullptr, {float(x + (cellW - 12 - size.x) / 2), float(y + 4), float(size.x), float(size.y)});
    }
    engine::TextBox label;
    label.text = cell.label;
    label.box = {{float(x), float(y + size.y + 6)}, {float(x + cellW - 12), float(y + size.y + 40)}};
    label.pixelSize = 14.f;
    label.color = engine::Color::FromBytes(20, 30, 50);
    renderer.GetText().Draw(painter, label);
    // The card is size.y + 44 tall, so 56 leaves 12 pixels between lines; the tallest cell sets
    // the step.
    rowHeight = std::max(rowHeight, size.y + 56);
  }
  y += rowHeight + 12;
}

}  // namespace

int main(int argc, char** argv) {
  // A leading dash is never taken as the output name; only --help exits with 0.
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: sprite-sheet OUT.png\n");
    return argc >= 2 && std::string(argv[1]) == "--help" ? 0 : 2;
  }
  engine::Resources resources(engine::Resources::DefaultRoot(argv[0], app::ProductNames()));
  // The width is the 1800 pixels of cards plus a 24-pixel margin on both sides. The height is
  // fixed, so added rows may need a taller surface.
  engine::SurfaceTarget target({1848, 1480});
  if (!target.IsValid()) return 1;
  engine::Renderer renderer(target.GetRenderer());
  app::GameSprites::RegisterAll(renderer.GetAtlas(), resources, app::MapIcons::Builder(resources));
  engine::Painter& painter = renderer.GetPainter();
  const glm::vec2 all[4] = {{0.f, 0.f}, {1848.f, 0.f}, {1848.f, 1480.f}, {0.f, 1480.f}};
  painter.FillPolygonGradient(all, engine::Color::FromBytes(170, 215, 245), engine::Color::FromBytes(225, 240, 250));

  int y = 16;
  std::vector<Cell> marks = {{"v", "v", app::GameSprites::kMarkSize}, {"x", "x", app::GameSprites::kMarkSize}};
  std::vector<Cell> stickmen, tricks, maps;
  for (int id = 0; id < 12; ++id) {
    stickmen.push_back({app::kStickmanIconNames[id], std::to_string(id) + " " + app::kStickmanIconNames[id], {120, 150}});
  }
  // The id indexes the name table directly, so this bound must change together with the table.
  for (int id = 0; id < 22; ++id) {
    tricks.push_back({app::TrickIconById(id), std::to_string(id) + " " + app::kTrickIconNames[id], {120, 120}});
  }
  for (int id = 0; id < app::GameSprites::kMapCount; ++id) maps.push_back({app::MapIconName(id), "map " + std::to_string(id), {160, 100}});
  DrawRow(renderer, marks, y, 12, "Verdict marks");
  DrawRow(renderer, stickmen, y, 12, "Stickmen");
  DrawRow(renderer, tricks, y, 11, "Tricks (tuck poses; orange: facing the sea, blue: backwards; arrow: turn)");
  DrawRow(renderer, maps, y, 10, "Maps");
  // Flushed before the write so that drawing still queued in the painter is in the picture.
  painter.Flush();
  return target.WritePng(argv[1]) ? 0 : 1;
}
