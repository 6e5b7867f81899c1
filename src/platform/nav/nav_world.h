#pragma once
// Engine-side state of navigation: the loaded Detour mesh, one query object
// shared by all agents (single-threaded) and the live obstacles.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "platform/core/engine_system.h"

namespace eng {

class NavMeshObstacle;

class NavWorld final : public EngineSystem {
 public:
  ~NavWorld() override;
  static NavWorld& Get();

  void Clear();
  void SceneUnloaded() override { Clear(); }

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  int generation = 0;  // bumped on every load and clear; agents re-place themselves
  std::vector<NavMeshObstacle*> obstacles;
};

// A query filter for an area mask.
dtQueryFilter FilterFor(int areaMask);

}  // namespace eng
