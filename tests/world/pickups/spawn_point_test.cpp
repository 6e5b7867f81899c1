// Coin spawn points: the coin placed at start, the looks every 6 to 10 s and
// the replacement about two minutes after a look finds the coin gone.
#include <set>
#include <vector>

#include "pickups_fixture.h"
#include "world/MoneySpawnPoint.h"

namespace {

using eng::Ref;
using game::MoneySpawnPoint;

// What one spawn point did, frame by frame.
struct Track {
  Ref<MoneySpawnPoint> point;
  bool goneAtStart = false;
  double checked = -1, placed = -1;  // times the look found it gone and of the replacement
  int headStart = -1;                // the timer's value when the look started it
};

class SpawnPointTest : public PickupsTest {
 protected:
  std::vector<Track> Points(int n) {
    std::vector<Track> tracks;
    for (int i = 0; i < n; ++i) {
      eng::GameObject* go = eng::GameObject::Create("MoneySpawnPoint");
      go->transform().SetPosition({3.0f * (i % 20), 0, 3.0f * (i / 20)});
      auto* p = go->AddComponent<MoneySpawnPoint>();
      p->money_pref = &coin;
      tracks.push_back({p});
    }
    return tracks;
  }
  // Runs until `until` seconds, noting each point's first look that found
  // its coin gone and the replacement after it.
  void Run(std::vector<Track>& tracks, double until) {
    while (eng::Time::time < until) {
      std::vector<bool> timing;
      for (auto& t : tracks) timing.push_back(t.point->new_spawn);
      Frames(1);
      for (size_t i = 0; i < tracks.size(); ++i) {
        Track& t = tracks[i];
        if (!timing[i] && t.point->new_spawn && t.checked < 0) {
          t.checked = eng::Time::time;
          t.headStart = static_cast<int>(t.point->new_spawn_timer);
        }
        if (timing[i] && !t.point->new_spawn && t.placed < 0) t.placed = eng::Time::time;
      }
    }
  }
};

TEST_F(SpawnPointTest, ACoinGoneAtStartIsBackAfter117To130Seconds) {
  std::vector<Track> tracks = Points(200);
  Frames(2);
  for (auto& t : tracks) t.goneAtStart = !t.point->this_money;
  Run(tracks, 135);
  std::set<int> firstLooks;
  int gone = 0;
  for (const Track& t : tracks) {
    if (!t.goneAtStart) {
      EXPECT_LT(t.checked, 0) << "a point whose coin stays never times a new one";
      continue;
    }
    ++gone;
    firstLooks.insert(static_cast<int>(std::lround(t.checked)));
    EXPECT_GE(t.placed, 117 - 3 * kDt);  // within the frames the waits end in
    EXPECT_LE(t.placed, 130 + 3 * kDt);
  }
  EXPECT_GT(gone, 20);
  EXPECT_EQ(firstLooks, (std::set<int>{6, 7, 8, 9, 10})) << "the wait is 6 to 10 s, both ends included";
}

TEST_F(SpawnPointTest, ATakenCoinIsReplaced111To120SecondsAfterTheLookThatFoundItGone) {
  std::vector<Track> tracks = Points(200);
  Frames(2);
  std::vector<Track> kept;
  for (auto& t : tracks)
    if (t.point->this_money) kept.push_back(t);
  Seconds(30);  // past the first looks
  const double taken = eng::Time::time;
  for (auto& t : kept) eng::Destroy(t.point->this_money.get());
  Run(kept, taken + 135);
  std::set<int> headStarts;
  for (const Track& t : kept) {
    ASSERT_GT(t.checked, taken);
    EXPECT_LE(t.checked - taken, 10 + kDt) << "a look comes at most 10 s after";
    headStarts.insert(t.headStart);
    EXPECT_NEAR(t.placed - t.checked, 120 - t.headStart, 2 * kDt);
  }
  EXPECT_EQ(*headStarts.begin(), 0);
  EXPECT_EQ(*headStarts.rbegin(), 9) << "the head start is 0 to 9 s, both ends included";
}

}  // namespace
