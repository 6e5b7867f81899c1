#pragma once
// Renderers sorted into cells of the ground plane, so that a camera tests a
// cell's bounds first and the renderers inside only when the cell passes. A
// new renderer starts on a short list of movers, tested one by one, and
// joins a cell once it has kept still for a while; one that moves after
// that goes back to the movers for good. So the cells hold the scenery, and
// cars and walkers never make a cell's bounds or its members change.
// Nothing allocates once every renderer has its place.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/math/math.h"

namespace eng {

class Renderer;

class VisibilityGrid {
 public:
  static constexpr float kCellSize = 128;  // metres
  static constexpr int kSettleFrames = 30;

  struct Cell {
    Vector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};  // around every member's bounds
    uint32_t layers = 0;                             // of the members
    uint64_t version = 0;                            // grows whenever a member joins or leaves
    std::vector<Renderer*> members;
    bool boundsStale = false;
  };

  void Add(Renderer* r);  // starts on the movers' list
  void Remove(Renderer* r);
  void Clear();

  // Once per frame, before culling: movers found, settled ones placed.
  void Refresh(const std::vector<Renderer*>& all);

  const std::vector<Cell>& cells() const { return cells_; }
  const std::vector<Renderer*>& movers() const { return movers_; }

 private:
  void Settle(Renderer* r);
  void LeaveCell(Renderer* r);
  static void Bound(Cell& cell);

  std::vector<Cell> cells_;
  std::unordered_map<int64_t, int> cellAt_;  // by packed cell coordinates
  std::vector<Renderer*> movers_;
  std::vector<int> staleCells_;
};

}  // namespace eng
