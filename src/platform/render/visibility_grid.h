#pragma once
// Renderers sorted into cells of the ground plane, so that a camera tests a
// cell's bounds first and the renderers inside only when the cell passes. A
// new renderer starts on a short list of movers, tested one by one, and
// joins a cell once it has kept still for a while; one that moves after
// that goes back to the movers for good. So the cells hold the scenery, and
// cars and walkers never make a cell's bounds or its members change.
// Nothing allocates once every renderer has its place.
#include <cstdint>
#include <vector>

#include "platform/core/math/math.h"

namespace eng {

class Renderer;

class VisibilityGrid {
 public:
  static constexpr float kCellSize = 128;  // metres
  static constexpr int kSettleFrames = 30;

  // A cell's members, linked through the renderers themselves: joining
  // and leaving never allocate.
  class Members {
   public:
    struct Iterator {
      Renderer* at;
      Renderer* operator*() const { return at; }
      Iterator& operator++() {
        at = Next(at);
        return *this;
      }
      bool operator!=(const Iterator& o) const { return at != o.at; }
    };
    Iterator begin() const { return {first}; }
    Iterator end() const { return {nullptr}; }
    bool empty() const { return first == nullptr; }

   private:
    friend class VisibilityGrid;
    Renderer* first = nullptr;
  };

  struct Cell {
    Vector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};  // around every member's bounds
    uint32_t layers = 0;                             // of the members
    uint64_t version = 0;                            // grows whenever a member joins or leaves
    Members members;
    bool boundsStale = false;
  };

  VisibilityGrid();
  void Add(Renderer* r);  // starts on the movers' list
  void Remove(Renderer* r);
  void Clear();

  // Once per frame, before culling: movers found, settled ones placed, and
  // every renderer's bounds of this frame kept on it for the culling.
  void Refresh(const std::vector<Renderer*>& all);

  const std::vector<Cell>& cells() const { return cells_; }
  const std::vector<Renderer*>& movers() const { return movers_; }

 private:
  static Renderer* Next(const Renderer* r);
  void Settle(Renderer* r);
  void LeaveCell(Renderer* r);
  static void Bound(Cell& cell);

  int CellAt(int64_t x, int64_t z);  // made when new

  std::vector<Cell> cells_;
  // Cell index by packed coordinates: open addressing over a table made
  // once, so a renderer settling in a new place allocates nothing.
  static constexpr size_t kTableSize = 4096;  // a power of two, well above a city's cells
  std::vector<std::pair<int64_t, int>> table_ = std::vector<std::pair<int64_t, int>>(kTableSize, {0, -1});
  std::vector<Renderer*> movers_;
  std::vector<int> staleCells_;
};

}  // namespace eng
