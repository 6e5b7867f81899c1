/*
 * Keeps each registered renderer either on the movers list or linked into one ground cell, and
 * shifts it between the two as its bounds key changes. Refresh drives this: changed renderers get
 * new bounds and leave their cell, quiet ones are counted and settled, and cells that lost a
 * member are bounded again last. gridIndex_ tells whether a renderer is registered at all,
 * gridCell_ which of the two places holds it.
 */
#include "platform/render/visibility_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/renderers.h"

namespace eng {

void VisibilityGrid::Add(Renderer* r) {
  r->gridCell_ = -1;
  r->gridIndex_ = int(movers_.size());
  r->gridKey_ = {};
  // A layer is a bit number and so not -1: the first Refresh sees a change and takes the bounds
  // even if the key equals the default one.
  r->gridLayer_ = -1;
  r->quietFrames_ = 0;
  r->restless_ = false;
  movers_.push_back(r);
}

void VisibilityGrid::Remove(Renderer* r) {
  if (r->gridIndex_ < 0) return;
  if (r->gridCell_ >= 0) {
    LeaveCell(r);
  } else {
    // The last mover fills the gap, so removal takes constant time but reorders the list. If r is
    // itself last it is written over itself, which is why gridIndex_ becomes -1 only afterwards.
    Renderer* last = movers_.back();
    movers_[size_t(r->gridIndex_)] = last;
    last->gridIndex_ = r->gridIndex_;
    movers_.pop_back();
  }
  r->gridIndex_ = -1;
}

void VisibilityGrid::Clear() {
  for (Renderer* r : movers_) r->gridIndex_ = -1;
  for (Cell& c : cells_)
    for (Renderer* r : c.members) r->gridIndex_ = r->gridCell_ = -1;  // the links go with the cells
  movers_.clear();
  cells_.clear();
  std::fill(table_.begin(), table_.end(), std::pair<int64_t, int>{0, -1});
  staleCells_.clear();
}

void VisibilityGrid::LeaveCell(Renderer* r) {
  Cell& c = cells_[size_t(r->gridCell_)];
  if (r->gridPrev_) r->gridPrev_->gridNext_ = r->gridNext_;
  else c.members.first = r->gridNext_;
  if (r->gridNext_) r->gridNext_->gridPrev_ = r->gridPrev_;
  r->gridPrev_ = r->gridNext_ = nullptr;
  ++c.version;
  // The flag puts a cell on the list once, however many members leave before the next Refresh.
  // Until then its bounds can only be too large.
  if (!c.boundsStale) staleCells_.push_back(r->gridCell_);
  c.boundsStale = true;
  r->gridCell_ = -1;
}

namespace {
size_t Home(int64_t key, size_t tableSize) {
  return size_t((uint64_t(key) * 0x9E3779B97F4A7C15ull) >> 32) & (tableSize - 1);
}
}  // namespace

VisibilityGrid::VisibilityGrid() { cells_.reserve(kTableSize / 2); }

Renderer* VisibilityGrid::Next(const Renderer* r) { return r->gridNext_; }

int VisibilityGrid::CellAt(int64_t x, int64_t z) {
  const int64_t key = (x << 32) ^ (z & 0xffffffff);
  size_t slot = Home(key, table_.size());
  while (table_[slot].second >= 0 && table_[slot].first != key) slot = (slot + 1) & (table_.size() - 1);
  if (table_[slot].second >= 0) return table_[slot].second;
  // With 4096 slots this happens at 2048 cells. The slot found above belongs to the old size, so
  // the lookup starts over.
  if (cells_.size() * 2 >= table_.size()) {  // half full: twice the room, everything placed again
    std::vector<std::pair<int64_t, int>> old(table_.size() * 2, {0, -1});
    old.swap(table_);
    for (const auto& [k, i] : old)
      if (i >= 0) {
        size_t s = Home(k, table_.size());
        while (table_[s].second >= 0) s = (s + 1) & (table_.size() - 1);
        table_[s] = {k, i};
      }
    return CellAt(x, z);
  }
  table_[slot] = {key, int(cells_.size())};
  cells_.emplace_back();
  return table_[slot].second;
}

void VisibilityGrid::Settle(Renderer* r) {
  const Vector3 lo = r->gridMin_, hi = r->gridMax_;
  const Vector3 centre = (lo + hi) * 0.5f;
  // Floor, not truncation: a centre at x 300, z -10 gives cell (2, -1), where truncation would
  // merge the cells on both sides of zero.
  const int index = CellAt(int64_t(std::floor(centre.x / kCellSize)), int64_t(std::floor(centre.z / kCellSize)));
  Cell& c = cells_[size_t(index)];
  // Bound leaves an emptied cell's old box in place, so the first newcomer must replace it instead
  // of growing it.
  if (c.members.empty() && !c.boundsStale) {
    c.boundsMin = lo;
    c.boundsMax = hi;
  } else {
    c.boundsMin = glm::min(c.boundsMin, lo);
    c.boundsMax = glm::max(c.boundsMax, hi);
  }
  c.layers |= 1u << r->gameObject().layer;
  ++c.version;
  r->gridCell_ = index;
  r->gridIndex_ = 0;
  r->gridPrev_ = nullptr;
  r->gridNext_ = c.members.first;
  if (c.members.first) c.members.first->gridPrev_ = r;
  c.members.first = r;
}

void VisibilityGrid::Bound(Cell& c) {
  c.boundsStale = false;
  c.layers = 0;
  bool first = true;
  for (Renderer* r : c.members) {
    c.boundsMin = first ? r->gridMin_ : glm::min(c.boundsMin, r->gridMin_);
    c.boundsMax = first ? r->gridMax_ : glm::max(c.boundsMax, r->gridMax_);
    c.layers |= 1u << r->gameObject().layer;
    first = false;
  }
}

void VisibilityGrid::Refresh(const std::vector<Renderer*>& all) {
  for (Renderer* r : all) {
    const Renderer::BoundsKey key = r->boundsKey();
    const int layer = r->gameObject().layer;
    if (key != r->gridKey_ || layer != r->gridLayer_) {
      // Moved (or new, or on another layer): taking the bounds reads the
      // pose, so the next change gives a fresh key.
      r->gridKey_ = key;
      r->gridLayer_ = layer;
      r->quietFrames_ = 0;
      r->GetBounds(r->gridMin_, r->gridMax_);
      if (r->gridCell_ >= 0) {
        LeaveCell(r);
        r->gridIndex_ = int(movers_.size());
        movers_.push_back(r);
        r->restless_ = true;
      }
    } else if (r->gridCell_ < 0 && !r->restless_ && ++r->quietFrames_ >= kSettleFrames) {
      // Remove first: it needs gridIndex_ as the slot in movers_, and Settle overwrites that with
      // 0.
      Remove(r);
      Settle(r);
    }
  }
  for (int i : staleCells_) Bound(cells_[size_t(i)]);
  staleCells_.clear();
}

}  // namespace eng
