/*
 * Gives each child that takes a cell a local x and y computed from its index among those children,
 * and leaves its z alone. Reposition and GetCellPosition use the same filtered list and the same
 * formula, so a position asked for in advance matches where the child is put. Changes are found by
 * comparing a stored signature of the children with a fresh one.
 */
#include "engine/ui/Grid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

std::vector<Transform*> Grid::GetCellChildren() const {
  std::vector<Transform*> out;
  for (Transform* child : GetTransform().GetChildren()) {
    const GameObject& go = child->GetGameObject();
    if (go.IsDestroying()) continue;  // a row being destroyed frees its cell now
    if (hideInactive_ && !go.IsActiveSelf()) continue;
    out.push_back(child);
  }
  return out;
}

glm::vec2 Grid::CellPosition(int index, int count) const {
  // Without a limit all cells form one line; the floor of 1 keeps the divisions below from
  // dividing by zero when there are no cells.
  const int perLine = maxPerLine_ > 0 ? maxPerLine_ : std::max(count, 1);
  const int along = index % perLine, across = index / perLine;
  const int lines = (count + perLine - 1) / perLine;
  const int alongCount = std::min(count, perLine);
  // Horizontal: along runs in +x, lines go down; vertical: along runs down, lines go right.
  const bool horizontal = arrangement_ == Arrangement::Horizontal;
  const int col = horizontal ? along : across, row = horizontal ? across : along;
  const int cols = horizontal ? alongCount : lines, rows = horizontal ? lines : alongCount;
  const glm::vec2 cell{col * cellSize_.x, -row * cellSize_.y};
  // Block of cell centres from (0, -(rows-1)*h) to ((cols-1)*w, 0); the pivot's point of it goes to the origin.
  const glm::vec2 extent{std::max(cols - 1, 0) * cellSize_.x, std::max(rows - 1, 0) * cellSize_.y};
  // Example: 5 cells of 200 x 200, three per line, Horizontal, pivot (0.5, 0.5). The extent is
  // (400, 200) and the anchor (200, -100), so index 4, at cell (200, -200), lands on (0, -100).
  const glm::vec2 anchor{pivot_.x * extent.x, (pivot_.y - 1.f) * extent.y};
  return cell - anchor;
}

glm::vec2 Grid::GetCellPosition(int index) const {
  return CellPosition(index, static_cast<int>(GetCellChildren().size()));
}

void Grid::Reposition() {
  const auto children = GetCellChildren();
  const int count = static_cast<int>(children.size());
  for (int i = 0; i < count; ++i) {
    const glm::vec2 p = CellPosition(i, count);
    const float z = children[i]->GetLocalPosition().z;
    children[i]->SetLocalPosition({p.x, p.y, z});
  }
  signature_ = Signature();
  dirty_ = false;
}

// Lists all children in child order, even those without a cell, so swapping two siblings changes
// the signature just as adding one does.
std::vector<std::pair<uint64_t, bool>> Grid::Signature() const {
  std::vector<std::pair<uint64_t, bool>> sig;
  for (Transform* child : GetTransform().GetChildren()) {
    const GameObject& go = child->GetGameObject();
    sig.emplace_back(go.GetInstanceId(), go.IsActiveSelf() && !go.IsDestroying());
  }
  return sig;
}

void Grid::RepositionIfChanged() {
  if (dirty_ || Signature() != signature_) Reposition();
}

}  // namespace engine
