#pragma once
// Lays out the children of its object in cells: rows (Horizontal: left to right, then the next row below)
// or columns (Vertical: top to bottom, then the next column to the right), at most maxPerLine per line
// (0: one line). Cell centres are placed in the object's local space; the pivot says which point of the
// block of cell centres sits at the origin ((0, 1), the default, puts the first cell there).
//
// The canvas repositions a grid by itself whenever its children change (added, removed, activated,
// reordered); Reposition() does it at once. Inactive children take no cell unless hideInactive is off.
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Transform;

class Grid : public Component {
 public:
  enum class Arrangement { Horizontal, Vertical };

  Arrangement GetArrangement() const { return arrangement_; }
  void SetArrangement(Arrangement a) { arrangement_ = a; MarkDirty(); }
  float GetCellWidth() const { return cellSize_.x; }
  float GetCellHeight() const { return cellSize_.y; }
  void SetCellSize(glm::vec2 size) { cellSize_ = size; MarkDirty(); }
  int GetMaxPerLine() const { return maxPerLine_; }
  void SetMaxPerLine(int n) { maxPerLine_ = n < 0 ? 0 : n; MarkDirty(); }
  glm::vec2 GetPivot() const { return pivot_; }
  void SetPivot(glm::vec2 pivot) { pivot_ = pivot; MarkDirty(); }
  bool GetHideInactive() const { return hideInactive_; }
  void SetHideInactive(bool hide) { hideInactive_ = hide; MarkDirty(); }

  // The children that take cells, in child order.
  std::vector<Transform*> GetCellChildren() const;
  // Local position of the cell with this index, given the current number of cells.
  glm::vec2 GetCellPosition(int index) const;
  void Reposition();
  // Repositions when the set of cell children changed since the last time (the canvas calls it every frame).
  void RepositionIfChanged();
  void MarkDirty() { signature_.clear(); dirty_ = true; }

 private:
  glm::vec2 CellPosition(int index, int count) const;
  std::vector<std::pair<uint64_t, bool>> Signature() const;

  Arrangement arrangement_ = Arrangement::Vertical;
  glm::vec2 cellSize_{200.f, 200.f};
  int maxPerLine_ = 0;
  glm::vec2 pivot_{0.f, 1.f};
  bool hideInactive_ = true;
  bool dirty_ = true;
  std::vector<std::pair<uint64_t, bool>> signature_;
};

}  // namespace engine
