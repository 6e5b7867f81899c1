// A pedestrian's life apart from cars: death, idle actions, destinations and
// talking pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "pedestrian_fixture.h"
#include "people/AICharacters_talk.h"
#include "people/PopulationSlot.h"
#include "platform/audio/audio_source.h"

using namespace eng;

// Adds a population manager and a fatal hit to the street fixture. Each test starts with no
// manager, so the ones that check counts call Manager() and then take the slots themselves.
class LifeTest : public PedestrianTest {
 protected:
  game::AIContoller& Manager() {
    auto* m = GameObject::Create("AIContoller")->AddComponent<game::AIContoller>();
    m->showStatus = false;
    return *m;
  }
  // Kills p with a fast car from the west.
  void RunOver(game::AICharacterControl& p) {
    // The car's box is 1.8 m wide in x, so its front face starts 1.3 - 0.9 = 0.4 m west of the
    // pedestrian's middle. At 15 m/s it covers 0.75 m in the three frames that follow, enough to
    // reach them. Its underside is 0.2 m above the street (0.9 - 0.7), so it doesn't scrape along
    // the slab.
    MakeCar(Pos(p) + Vector3{-1.3f, 0.9f, 0}, {15, 0, 0});
    Frames(3);
  }
};

TEST_F(LifeTest, DeathLeavesALimpBodyWithOneCryRemovedAtTenSecondsCountedOnce) {
  for (const bool withClips : {true, false}) {
    SCOPED_TRACE(withClips);
    // The framework has already set the fixture up once, so each case closes the running scene and
    // opens a new one. The body, counts and clock of the first case can't leak into the second.
    TearDown();
    SetUp();
    game::AIContoller& population = Manager();
    auto& p = MakePedestrian();
    // Death removes the control component, so p must not be used after RunOver. The reference to
    // the object stays usable and turns false once the body is removed.
    Ref<GameObject> self = &p.gameObject();
    population.TakeSlot(*self, true);
    if (!withClips) p.deathSoundClips.clear();
    Frames(30);
    RunOver(p);
    ASSERT_EQ(self->GetComponent<game::AICharacterControl>(), nullptr);
    EXPECT_TRUE(self->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(self->GetComponent<CapsuleCollider>()->isTrigger());
    EXPECT_FALSE(self->GetComponent<Animator>()->enabled());
    EXPECT_EQ(self->GetComponent<NavMeshAgent>(), nullptr);
    EXPECT_FALSE(self->GetComponent<game::ThirdPersonCharacter>()->enabled());
    // The root's own body is kinematic by now, so limbs are told apart by lying on another layer
    // than the root. Only those no longer kinematic count as hanging free.
    int freeLimbs = 0;
    for (Rigidbody* b : self->GetComponentsInChildren<Rigidbody>(true))
      if (b->gameObject().layer != self->layer) freeLimbs += !b->isKinematic();
    EXPECT_GE(freeLimbs, 8);
    for (Collider* c : self->GetComponentsInChildren<Collider>(true))
      if (c->gameObject().layer != self->layer) EXPECT_TRUE(c->enabled());
    AudioSource* voice = self->GetComponent<AudioSource>();
    if (withClips) {
      ASSERT_NE(voice->clip, nullptr);
      EXPECT_TRUE(voice->clip->name == "cry_1" || voice->clip->name == "cry_2");
      EXPECT_TRUE(voice->isPlaying());
    } else {
      EXPECT_FALSE(voice->isPlaying());
    }
    EXPECT_EQ(population.currentHumans, 1);  // the body still lies there
    EXPECT_EQ(population.tally().humansKilled, 1);
    // These 588 frames and the 3 of RunOver make about 9.85 s since the car was placed. The 20
    // after them reach about 10.2 s, so the two checks stand on either side of the ten-second
    // removal.
    Frames(int(9.8f * 60));
    EXPECT_TRUE(self);
    Frames(20);
    EXPECT_FALSE(self);
    EXPECT_EQ(population.currentHumans, 0);
    // One more second would show a late second lowering of the count.
    Frames(60);
    EXPECT_EQ(population.currentHumans, 0);
  }
}

TEST_F(LifeTest, ABodyDespawnedFirstIsNotCountedAgainByItsRemoval) {
  game::AIContoller& population = Manager();
  auto& p = MakePedestrian();
  GameObject* self = &p.gameObject();
  population.TakeSlot(*self, true);
  // Stands at z = 5, outside the car's path, which spans z from -2 to 2. With two people counted,
  // one release leaves 1 and a second release would leave 0, so the final check can tell them
  // apart.
  auto& other = MakePedestrian({5, 0, 5});
  population.TakeSlot(other.gameObject(), true);
  Frames(30);
  RunOver(p);
  EXPECT_TRUE(population.FreeSlot(*self));  // a despawn while it lies there
  Destroy(self);
  // Runs past the ten seconds at which the body would have been removed, had it not been destroyed
  // already.
  Frames(11 * 60);
  EXPECT_EQ(population.currentHumans, 1);
}

TEST_F(LifeTest, PhoneSitsInTheHandUntilThePauseEndsAndCarsAreIgnoredMeanwhile) {
  auto& p = MakePedestrian();
  // Draws until a phone action comes (30 in 100 checks, half of them phones).
  while (!p.this_my_phone && Time::time < 600) Frames(1);
  // The search gives up at 600 s of game time, so a pedestrian who never draws a phone fails here
  // instead of hanging the test.
  ASSERT_TRUE(p.this_my_phone);
  EXPECT_TRUE(Anim(p).GetBool("phone_look"));
  EXPECT_TRUE(p.human_action);
  EXPECT_TRUE(p.agent->isStopped);
  // The timer may already have run for a moment when the phone is first seen, so the lower bound
  // allows 0.05 s, or three frames, below 4.
  const float pause = p.action_timer;
  EXPECT_GE(pause, 4 - 0.05f);
  EXPECT_LE(pause, 19);
  Transform& phone = p.this_my_phone->transform();
  EXPECT_EQ(phone.parent(), p.my_right_hand.get());
  EXPECT_NEAR(Vec3::Distance(phone.localPosition(), {-0.155f, -0.07f, -0.02f}), 0, 1e-4f);
  // A car close by meanwhile: no stop of its own, no turn.
  GameObject& car = MakeCar(Pos(p) + Vector3{-3, 0, 0});
  car.GetComponent<BoxCollider>()->SetEnabled(false);
  // Stops 0.3 s short of the end, so that near_car is checked only while the pause surely still
  // runs. The loop of up to 30 frames below, 0.5 s, then covers the end itself.
  const double until = Time::time + pause - 0.3;
  while (Time::time < until) {
    Frames(1);
    EXPECT_FALSE(p.near_car);
  }
  // Taken before the pause ends, because this_my_phone is cleared then and the object could no
  // longer be reached through it.
  GameObject* held = p.this_my_phone.get();
  for (int f = 0; f < 30 && p.this_my_phone; ++f) Frames(1);
  // The frame the pause ends (a next action may come right after).
  EXPECT_FALSE(Anim(p).GetBool("phone_look"));
  EXPECT_FALSE(p.this_my_phone);
  EXPECT_FALSE(held->activeSelf());  // put away, kept for the next time
  EXPECT_FALSE(p.human_action);
}

TEST_F(LifeTest, BottleGoesAfterFourAndAHalfSeconds) {
  auto& p = MakePedestrian();
  while (!p.this_my_bootle && Time::time < 600) Frames(1);
  ASSERT_TRUE(p.this_my_bootle);
  EXPECT_FALSE(Anim(p).GetBool("drink"));  // a 0.1 s pulse, over before the bottle comes
  GameObject* bottle = p.this_my_bootle.get();
  EXPECT_EQ(bottle->transform().parent(), p.my_right_hand.get());
  // 264 frames bring the bottle to about 4.4 s, where it must still be shown. Twelve more bring it
  // to about 4.6 s, past the limit of four and a half.
  Frames(int(4.4f * 60));
  EXPECT_TRUE(bottle->activeSelf());
  Frames(12);
  EXPECT_FALSE(bottle->activeSelf());
  EXPECT_FALSE(p.this_my_bootle);
}

TEST_F(LifeTest, NoIdleActionsWhileFearfulOrTalking) {
  for (const bool talking : {false, true}) {
    SCOPED_TRACE(talking);
    TearDown();
    SetUp();
    auto& p = MakePedestrian();
    if (talking) {
      p.talk_mode = true;
      // Far longer than the 200 s watched below, so the talk can't run out and let idle actions
      // begin.
      p.talk_timer = 1000;
    } else {
      p.fear = true;
    }
    // Idle actions are drawn at random, so a short run without one would prove little. 12,000
    // frames give the draw many chances to go wrong.
    for (int s = 0; s < 200 * 60; ++s) {
      Frames(1);
      ASSERT_FALSE(p.this_my_phone || p.this_my_bootle || Anim(p).GetBool("podbor")) << Time::time;
    }
  }
}

TEST_F(LifeTest, RandomDestinationsLieOnTheWalkableMeshInsideItsBox) {
  auto& p = MakePedestrian();
  Frames(1);
  // Called for its side effect: the first call fills in the bounds checked below. The point itself
  // may be empty and isn't used.
  std::optional<Vector3> first = p.GetRandomTargetPoint();
  EXPECT_NEAR(p.minBoundsPoint.x, -30, 0.5f);
  EXPECT_NEAR(p.maxBoundsPoint.x, 30, 0.5f);
  EXPECT_NEAR(p.minBoundsPoint.z, -10, 0.5f);
  EXPECT_NEAR(p.maxBoundsPoint.z, 10, 0.5f);
  const float size = p.boundsSize;
  EXPECT_NEAR(size, Vec3::Distance(p.minBoundsPoint, p.maxBoundsPoint), 1e-4f);
  // The box is kept: a changed mesh is not read again.
  NavMeshSource bigger;
  // Reaches x = ±80 where the street ended at ±30. If the bounds were read again, boundsSize would
  // change and targets could fall beyond the 30.5 m allowed below.
  bigger.AddRect(-80, -10, 80, 10, 0, NavArea::Walkable);
  ASSERT_TRUE(NavMesh::LoadOrBuild(bigger, NavMeshBuildSettings{}, {}));
  int hits = 0;
  for (int k = 0; k < 200; ++k) {
    std::optional<Vector3> t = p.GetRandomTargetPoint();
    if (!t) continue;
    ++hits;
    EXPECT_LE(std::abs(t->x), 30.5f);
    NavMeshHit on;
    EXPECT_TRUE(NavMesh::SamplePosition(*t, on, 0.05f, 1));
  }
  EXPECT_EQ(p.boundsSize, size);
  EXPECT_GT(hits, 150);  // a flat mesh: the box's height is that of the mesh
  (void)first;
}

TEST_F(LifeTest, ADrawOffTheMeshSetsNoDestinationAndALaterFrameTriesAgain) {
  NavMeshSource two;  // two far apart patches: most of their box is off the mesh
  two.AddRect(-30, -10, -25, -5, 0, NavArea::Walkable);
  two.AddRect(25, 5, 30, 10, 0, NavArea::Walkable);
  ASSERT_TRUE(NavMesh::LoadOrBuild(two, NavMeshBuildSettings{}, {}));
  auto& p = MakePedestrian({-27, 0, -7});
  int misses = 0, found = 0;
  // Counts each draw as found or missed. The box round both patches is 60 x 20 m, 1200 square
  // metres, and the patches cover 50 of them, so most draws should miss while a few still land.
  for (int k = 0; k < 100; ++k) (p.GetRandomTargetPoint() ? found : misses)++;
  EXPECT_GT(misses, 50);
  EXPECT_GT(found, 0);
  Frames(1);
  // An empty draw leaves the agent without a path, so frames run until a later draw succeeds, for
  // at most 5 s.
  const double start = Time::time;
  while (!p.agent->hasPath() && Time::time < start + 5) Frames(1);
  EXPECT_TRUE(p.agent->hasPath());
}

TEST_F(LifeTest, TalkingPairStandsTalksOnceAndLeavesTogether) {
  // Collects the talk lengths drawn over all seeds, so that the shortest and the longest can be
  // checked at the end.
  std::set<int> timers;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    Random::InitState(seed);
    auto* spot = GameObject::Create("spot");
    auto* pair = spot->AddComponent<game::AICharacters_talk>();
    pair->humansTemplates = content::people::PedestrianTemplates();
    // The stands are 1.2 m apart and turned towards each other: yaw 90 faces +x and -90 faces -x.
    // Templates and points must be set before the first frame, in which the spot creates its
    // people and goes.
    for (auto [x, yaw, point] : {std::tuple{-0.6f, 90.0f, &pair->AI_1_point}, std::tuple{0.6f, -90.0f, &pair->AI_2_point}}) {
      auto* stand = GameObject::Create("stand", &spot->transform());
      stand->transform().SetPositionAndRotation({x, 0, 0}, Quat::Euler(0, yaw, 0));
      *point = &stand->transform();
    }
    Ref<GameObject> spotRef = spot;
    Frames(1);
    EXPECT_FALSE(spotRef);  // the spot removes itself
    const std::vector<game::AICharacterControl*> people = FindObjectsOfType<game::AICharacterControl>();
    ASSERT_EQ(people.size(), 2u);
    game::AICharacterControl* a = people[0];
    game::AICharacterControl* b = people[1];
    // The first frame has already taken its time off the timer. Adding one frame back and rounding
    // gives the whole number drawn: 12 - 1/60 + 1/60 is 12.
    timers.insert(int(std::lround(a->talk_timer + Time::deltaTime)));
    EXPECT_TRUE(a->talk_mode && b->talk_mode);
    EXPECT_EQ(a->talk_timer, b->talk_timer);
    EXPECT_TRUE(a->agent->isStopped && b->agent->isStopped);  // talking from their first frame
    EXPECT_NEAR(a->transform().position().x, -0.6f, 1e-4f);
    // All pairs but the last serve only for their first frame. They are destroyed and a frame is
    // run, so that the next seed's search again finds exactly two people.
    if (seed < 400) {
      Destroy(&a->gameObject());
      Destroy(&b->gameObject());
      Frames(1);
      continue;
    }
    // The last pair lives its talk out, next to a car it never reacts to.
    GameObject& car = MakeCar({0, 0.7f, 3});
    car.GetComponent<BoxCollider>()->SetEnabled(false);
    int talks = 0;
    bool wasTalking = false;
    const double end = Time::time + a->talk_timer;
    // Ends 0.25 s early to keep the end of the talk for the loop after it, where the agents are no
    // longer required to stand.
    while (Time::time < end - 0.25) {
      Frames(1);
      int now = 0;
      for (int k = 1; k <= 8; ++k) now += Anim(*a).GetBool("talk_anim0" + std::to_string(k));
      // Counts only the change from no talk flag to some flag, so a flag held over many frames is
      // one talk.
      if (now && !wasTalking) ++talks;
      wasTalking = now;
      ASSERT_FALSE(a->near_car || b->near_car);
      ASSERT_TRUE(a->agent->isStopped && b->agent->isStopped);
    }
    EXPECT_EQ(talks, 1);
    int held = 0;
    while (a->talk_mode) {
      Frames(1);
      held += Anim(*a).GetBool("talk_stop");
      EXPECT_EQ(a->talk_mode, b->talk_mode);  // both leave in the same frame
    }
    EXPECT_NEAR(held, 6, 1);  // about 0.1 s
    EXPECT_FALSE(a->agent->isStopped || b->agent->isStopped);
  }
  EXPECT_EQ(*timers.begin(), 12);
  EXPECT_EQ(*timers.rbegin(), 44);
}

TEST_F(LifeTest, APairWithNoTemplatesCreatesNothing) {
  auto* spot = GameObject::Create("spot");
  // The pair may remove itself once it finds nothing to create: hold it by a reference that knows.
  eng::Ref<game::AICharacters_talk> pair = spot->AddComponent<game::AICharacters_talk>();
  Frames(2);
  // Either outcome is accepted: the spot has removed itself, or it remains with neither person
  // set.
  EXPECT_TRUE(!pair || !(pair->AI_human_1 || pair->AI_human_2));
  EXPECT_TRUE(FindObjectsOfType<game::AICharacterControl>().empty());
}
