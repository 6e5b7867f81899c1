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
    for (Renderer* r : c.members) r->gridIndex_ = r->gridCell_ = -1;
  movers_.clear();
  cells_.clear();
  cellAt_.clear();
  staleCells_.clear();
}

void VisibilityGrid::LeaveCell(Renderer* r) {
  Cell& c = cells_[size_t(r->gridCell_)];
  Renderer* last = c.members.back();
  c.members[size_t(r->gridIndex_)] = last;
  last->gridIndex_ = r->gridIndex_;
  c.members.pop_back();
  ++c.version;
  if (!c.boundsStale) staleCells_.push_back(r->gridCell_);
  c.boundsStale = true;
  r->gridCell_ = -1;
}

void VisibilityGrid::Settle(Renderer* r) {
  Vector3 lo, hi;
  r->GetBounds(lo, hi);
  const Vector3 centre = (lo + hi) * 0.5f;
  const int64_t x = int64_t(std::floor(centre.x / kCellSize)), z = int64_t(std::floor(centre.z / kCellSize));
  const auto [it, made] = cellAt_.try_emplace((x << 32) ^ (z & 0xffffffff), int(cells_.size()));
  if (made) cells_.emplace_back();
  Cell& c = cells_[size_t(it->second)];
  if (c.members.empty() && !c.boundsStale) {
    c.boundsMin = lo;
    c.boundsMax = hi;
  } else {
    c.boundsMin = glm::min(c.boundsMin, lo);
    c.boundsMax = glm::max(c.boundsMax, hi);
  }
  c.layers |= 1u << r->gameObject().layer;
  ++c.version;
  r->gridCell_ = it->second;
  r->gridIndex_ = int(c.members.size());
  c.members.push_back(r);
}

void VisibilityGrid::Bound(Cell& c) {
  c.boundsStale = false;
  c.layers = 0;
  for (size_t i = 0; i < c.members.size(); ++i) {
    Vector3 lo, hi;
    c.members[i]->GetBounds(lo, hi);
    c.boundsMin = i ? glm::min(c.boundsMin, lo) : lo;
    c.boundsMax = i ? glm::max(c.boundsMax, hi) : hi;
    c.layers |= 1u << c.members[i]->gameObject().layer;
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
      Vector3 lo, hi;
      r->GetBounds(lo, hi);
      if (r->gridCell_ >= 0) {
        LeaveCell(r);
        r->gridIndex_ = int(movers_.size());
        movers_.push_back(r);
        r->restless_ = true;
      }
    } else if (r->gridCell_ < 0 && !r->restless_ && ++r->quietFrames_ >= kSettleFrames) {
      Remove(r);
      Settle(r);
    }
  }
  for (int i : staleCells_) Bound(cells_[size_t(i)]);
  staleCells_.clear();
}

}  // namespace eng
