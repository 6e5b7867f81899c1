// Coin pickups: the kind drawn on the first frame, what a touch credits and
// stores, who may take one, and the ring left behind.
#include <algorithm>
#include <cmath>
#include <vector>

#include "pickups_fixture.h"

namespace {

using eng::GameObject;
using eng::Prefs;
using eng::Ref;
using game::Garage_controller;
using game::moneta;

// With even draws, about 20 in 98 of the 1500 coins, some 306, remove themselves, and the bounds
// of 200 and 420 leave wide room around that. So many draws also make it very unlikely that 1 or
// 98 fails to turn up.
TEST_F(PickupsTest, CoinsDrawOneToNinetyEightRemoveThemselvesToTwentyAndShowOnlyTheirKind) {
  // The draws are read at the end of the first frame, before the removals
  // take effect.
  struct Watch : eng::Component {
    std::vector<Ref<moneta>>* coins = nullptr;
    // Both start outside the range of 1 to 98, so the first coin replaces them.
    float lowest = 99, highest = 0;
    int nothing = 0;
    bool lowGone = true;
    void LateUpdate() override {
      for (auto& c : *coins) {
        lowest = std::min(lowest, c->random_chance);
        highest = std::max(highest, c->random_chance);
        if (c->random_chance <= 20) {
          ++nothing;
          // Once one low coin has no removal requested, this stays false for the rest of the run.
          lowGone = lowGone && c->gameObject().IsDestroyRequested();
        }
      }
    }
  };
  std::vector<Ref<moneta>> coins;
  // The coins form a grid of 40 per row, 3 m apart; i / 40 is a whole-number division, so coin
  // 1499 lands in column 19 of row 37.
  for (int i = 0; i < 1500; ++i) coins.emplace_back(Coin({3.0f * (i % 40), 0, 3.0f * (i / 40)}));
  auto* watch = GameObject::Create("watch")->AddComponent<Watch>();
  watch->coins = &coins;
  Frames(1);
  EXPECT_EQ(watch->lowest, 1);
  EXPECT_EQ(watch->highest, 98) << "a part is possible";
  EXPECT_TRUE(watch->lowGone);
  EXPECT_GT(watch->nothing, 200) << "about 20 in 98";
  EXPECT_LT(watch->nothing, 420);
  for (auto& c : coins) {
    // Coins that drew 20 or less are destroyed by now and their references are empty; the
    // survivors must all be above 20.
    if (!c) continue;
    const moneta& m = *c;
    SCOPED_TRACE(m.random_chance);
    // The draw is a whole number held in a float, which is what makes the exact comparison with 98
    // below dependable.
    ASSERT_EQ(m.random_chance, std::floor(m.random_chance));
    ASSERT_GT(m.random_chance, 20);
    const bool part = m.random_chance == 98;
    EXPECT_EQ(m.crystal_change, part);
    EXPECT_EQ(m.money_change, !part);
    EXPECT_EQ(m.goldpartmodel->activeSelf(), part);
    EXPECT_EQ(m.goldpartLight->activeSelf(), part);
    EXPECT_EQ(m.moneymodel->activeSelf(), !part);
    EXPECT_EQ(m.moneyLight->activeSelf(), !part);
  }
}

TEST_F(PickupsTest, OnFootOrByCarACoinCreditsItsKindStoresItAndRingsOnce) {
  struct Case {
    const char* tag;
    int boxes;
    bool part;
  };
  // The vehicle has two boxes, so two colliders can meet the same coin, yet it must be credited
  // only once.
  for (const Case& c : {Case{"Player", 0, false}, Case{"Player", 0, true}, Case{"Vehicle", 2, false},
                        Case{"Vehicle", 2, true}}) {
    SCOPED_TRACE(std::string(c.tag) + (c.part ? " part" : " money"));
    Garage_controller::moneys = 100;
    Garage_controller::gold_parts = 4;
    Prefs::DeleteAll();
    Ref<moneta> m = CoinOfKind(c.part);
    // The position is copied now because the coin no longer exists when the ring is compared with
    // it.
    const eng::Vector3 at = m->transform().position();
    eng::Rigidbody& body = Body(c.tag, c.boxes);
    int rings = 0;
    // The body moves from 5 m before the coin to 5 m beyond it in steps of 0.2 m. The loop ends as
    // soon as the coin is gone, so rings holds the count of that frame, before the ring's 1 s has
    // run out.
    for (int i = 0; i <= 50 && m; ++i) {
      body.MovePosition(at + eng::Vector3{-5.0f + 0.2f * i, 0, 0});
      Frames(1);
      rings = Rings();
    }
    EXPECT_FALSE(m) << "taken";
    EXPECT_EQ(rings, 1);
    if (c.part) {
      EXPECT_EQ(Garage_controller::moneys, 100);
      EXPECT_EQ(Garage_controller::gold_parts, 5);
      EXPECT_EQ(Prefs::GetInt("goldparts_save"), 5);
      EXPECT_FALSE(Prefs::HasKey("moneys_save"));
    } else {
      // From 100, the smallest coin gives 135 and the largest 179.
      EXPECT_GE(Garage_controller::moneys, 135);
      EXPECT_LE(Garage_controller::moneys, 179) << "credited once";
      EXPECT_EQ(Prefs::GetInt("moneys_save"), Garage_controller::moneys);
      EXPECT_EQ(Garage_controller::gold_parts, 4);
      EXPECT_FALSE(Prefs::HasKey("goldparts_save"));
    }
    auto rings_now = eng::FindObjectsOfType<game::money_ring_destroy>();
    ASSERT_EQ(rings_now.size(), 1u);
    EXPECT_NEAR(glm::distance(rings_now[0]->transform().position(), at), 0, 1e-4f) << "rings where it was";
    EXPECT_TRUE(rings_now[0]->GetComponent<eng::AudioSource>()->isPlaying());
    Seconds(1.05);
    EXPECT_EQ(Rings(), 0) << "the ring lives 1 s";
    // The body is removed so that it cannot touch the coin of the next case.
    eng::Destroy(&body.gameObject());
    Frames(1);
  }
}

// There are 45 possible amounts, so 400 coins give nearly nine of each on average, enough to
// expect both ends to appear.
TEST_F(PickupsTest, CoinMoneyIsThirtyFiveToSeventyNineBothEndsIncluded) {
  GameObject* player = GameObject::Create("player");
  player->tag = "Player";
  auto* collider = player->AddComponent<eng::SphereCollider>();
  int lowest = 1000, highest = 0;
  for (int i = 0; i < 400; ++i) {
    moneta* m = CoinOfKind(false);
    const int before = Garage_controller::moneys;
    // The touch is delivered by calling the handler with a collider tagged "Player", so no physics
    // movement is needed. The balance is not reset between coins, hence the difference from
    // before.
    m->OnTriggerEnter(*collider);
    const int got = Garage_controller::moneys - before;
    lowest = std::min(lowest, got);
    highest = std::max(highest, got);
    Frames(1);
  }
  EXPECT_EQ(lowest, 35);
  EXPECT_EQ(highest, 79);
}

TEST_F(PickupsTest, PedestriansAndUntaggedBodiesLeaveCoinsAndPacks) {
  for (const char* tag : {"Human", "Untagged"}) {
    SCOPED_TRACE(tag);
    Ref<moneta> m = CoinOfKind(false);
    Ref<game::secretpack> p = Pack(3, {0, 0, 10});
    Frames(1);
    PassThrough(Body(tag), m->transform().position());
    PassThrough(Body(tag), p->transform().position());
    EXPECT_TRUE(m);
    EXPECT_TRUE(p);
    EXPECT_EQ(Garage_controller::moneys, 0);
    EXPECT_EQ(Garage_controller::secretpack, 0);
    EXPECT_EQ(Rings(), 0);
    EXPECT_FALSE(Prefs::HasKey("check_get_secretpack_3"));
    // Nobody took the coin or the pack, so they are destroyed by hand; otherwise they would still
    // be there for the next tag.
    eng::Destroy(&m->gameObject());
    eng::Destroy(&p->gameObject());
    Frames(1);
  }
}

TEST_F(PickupsTest, CoinsAndPacksSpinFiftyDegreesASecondAboutTheVertical) {
  Ref<moneta> m = CoinOfKind(false);
  Ref<game::secretpack> p = Pack(1, {0, 0, 10});
  Frames(1);
  // The angles are compared as differences, so the angle a pickup starts at does not matter. At 50
  // frames a second each frame turns it by 1 degree, and the tolerance is half of that.
  const float coinStart = m->rotate_y, packStart = p->rotate_y;
  Frames(50);  // 1 s
  EXPECT_NEAR(m->rotate_y - coinStart, 50, 0.5f);
  EXPECT_NEAR(p->rotate_y - packStart, 50, 0.5f);
  // A turn about the vertical leaves the up vector unchanged; any tilt would bring its y below 1.
  const eng::Vector3 up = m->transform().rotation() * eng::Vector3{0, 1, 0};
  EXPECT_NEAR(up.y, 1, 1e-5f);
}

}  // namespace
