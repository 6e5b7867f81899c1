// Rigidbody_forObjects_and_destroy: a fixed prop loosens once when a car,
// or with humans_s a walker, runs into it: one body, one crash sound, one
// extra object, a fade over the last second, removal at destroytime, and
// the run's count of props hit and removed.
#include "world/Rigidbody_forObjects_and_destroy.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/core/prefab.h"
#include "platform/core/time.h"
#include "world/DestroyTimeObject.h"
#include "world_fixture.h"

namespace {

using eng::GameObject;
using eng::Vector3;
using game::Rigidbody_forObjects_and_destroy;

// The extra object outlives the prop by 2 s, which leaves a span where the prop is gone and the
// rubbish can still be counted.
constexpr float kDestroyTime = 6;
constexpr float kRubbishTime = 8;

class PropsTest : public WorldTest {
 protected:
  // Props take the address of this prefab, so it is a fixture member and not a local of Prop().
  const eng::Prefab rubbish{"rubbish", [](GameObject& root) {
    root.AddComponent<game::DestroyTimeObject>()->destroy_time = kRubbishTime;
  }};

  // A bin-sized prop at the origin: a solid box and a trigger 0.3 m larger
  // all round, a renderer to fade.
  Rigidbody_forObjects_and_destroy& Prop(bool vehicles, bool humans) {
    GameObject* go = GameObject::Create("bin");
    // Half the height of 0.9, so the bin stands on the ground at y = 0.
    go->transform().SetPosition({0, 0.45f, 0});
    auto* solid = go->AddComponent<eng::BoxCollider>();
    solid->SetSize({0.6f, 0.9f, 0.6f});
    auto* near = go->AddComponent<eng::BoxCollider>();
    // Wider by (1.2 - 0.6) / 2 = 0.3 on each side in x and z, so a visitor touches the trigger
    // before it reaches the solid box. The height stays the same.
    near->SetSize({1.2f, 0.9f, 1.2f});
    near->SetTrigger(true);
    Box(*go);
    auto* p = go->AddComponent<Rigidbody_forObjects_and_destroy>();
    p->vehicle_s = vehicles;
    p->humans_s = humans;
    p->destroytime = kDestroyTime;
    p->mass_object = 4;
    p->DestroySound = eng::ClipLibrary::Get("crash");
    p->extra_instantiate = true;
    p->extra_template = &rubbish;
    return *p;
  }

  // A body tagged `tag` moving along +x through the prop's place at `speed`.
  eng::Rigidbody& Visitor(const std::string& tag, float speed, float mass, float startX = -4) {
    GameObject* go = GameObject::Create(tag);
    go->tag = tag;
    go->transform().SetPosition({startX, 0.6f, 0});
    auto* body = go->AddComponent<eng::Rigidbody>();
    body->SetMass(mass);
    // Without gravity or rotation the body glides level: its underside is at 0.6 - 0.4 = 0.2,
    // clear of the ground, so friction there does not slow it.
    body->SetUseGravity(false);
    body->SetFreezeRotation(true, true, true);
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->SetSize({1.0f, 0.8f, 0.8f});
    body->SetVelocity({speed, 0, 0});
    return *body;
  }

  // Walks the transforms because several objects may share a name, and the tests need to tell one
  // from two.
  static int Count(const char* name) {
    int n = 0;
    for (eng::Transform* t : eng::FindObjectsOfType<eng::Transform>())
      if (t->gameObject().name == name) ++n;
    return n;
  }
  // Runs frames until the prop is hit; the time of the hit (-1: none in 5 s).
  double UntilHit(Rigidbody_forObjects_and_destroy& p) {
    // 250 frames of 0.02 s make the 5 s limit. A fixed prop has no Rigidbody, so the appearance of
    // one marks the hit.
    for (int i = 0; i < 250; ++i) {
      Frames(1);
      if (p.GetComponent<eng::Rigidbody>()) return eng::Time::time;
    }
    return -1;
  }
  // Runs until t seconds after `from`.
  void Until(double from, double t) { Seconds(from + t - eng::Time::time); }

  static int Rubbish() { return int(eng::FindObjectsOfType<game::DestroyTimeObject>().size()); }
};

TEST_F(PropsTest, WhoLoosensWhichProp) {
  struct Case {
    bool vehicles, humans;
    const char* tag;
    bool hit;
  };
  const Case cases[] = {
      {true, false, "Player", false},  // a vehicle-only prop walked into stays
      {true, false, "Human", false},
      {true, false, "Vehicle", true},
      {false, true, "Vehicle", false},
      {true, true, "Player", true},
      {true, true, "Human", true},
      {true, true, "Untagged", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.vehicles ? " vehicles" : "") + (c.humans ? " humans" : ""));
    eng::Ref<Rigidbody_forObjects_and_destroy> p = &Prop(c.vehicles, c.humans);
    eng::Ref<eng::Rigidbody> v = &Visitor(c.tag, 2, 70);
    // At speed 2 from x = -4 the visitor meets the trigger after about 1.5 s. Three seconds cover
    // that and still end before a hit prop's 6 s are up.
    Seconds(3);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetComponent<eng::Rigidbody>() != nullptr, c.hit);
    EXPECT_EQ(Count("DestroySound1"), c.hit ? 1 : 0);
    EXPECT_EQ(Rubbish(), c.hit ? 1 : 0);
    if (!c.hit) {
      // Unhindered, the visitor would be at -4 + 2 * 3 = 2. The solid box stops its centre near
      // -0.3 - 0.5 = -0.8.
      EXPECT_LT(v->transform().position().x, -0.2f) << "a fixed prop stops a walker";
    }
    // The cases share one world and one spot, so the prop, visitor and rubbish are destroyed, and
    // a frame is run, before the next prop is built there.
    for (GameObject* go : {&p->gameObject(), &v->gameObject()}) eng::Destroy(go);
    for (auto* r : eng::FindObjectsOfType<game::DestroyTimeObject>()) eng::Destroy(&r->gameObject());
    Frames(1);
  }
  // The tally adds up over the whole table, in which three rows expect a hit.
  EXPECT_EQ(Rigidbody_forObjects_and_destroy::tally.hit, 3);
  EXPECT_EQ(Rigidbody_forObjects_and_destroy::tally.removed, 0) << "props taken down before their time";
}

TEST_F(PropsTest, CarThenPedestrianMakesOneBodyOneSoundOneExtraThenAllGoInTime) {
  eng::Ref<Rigidbody_forObjects_and_destroy> p = &Prop(true, true);
  eng::Rigidbody& car = Visitor("Vehicle", 3, 1500);
  const double hitAt = UntilHit(*p);
  ASSERT_GT(hitAt, 0);
  Seconds(0.2);
  ASSERT_TRUE(p->DestroyAudio);
  EXPECT_TRUE(p->DestroyAudio->GetComponent<eng::AudioSource>()->isPlaying());
  // The car is taken away so that the bin can settle and the later push can come from the
  // pedestrian alone.
  eng::Destroy(&car.gameObject());
  Seconds(1);  // the loose bin comes to rest
  const Vector3 rest = p->transform().position();
  // The bin may have moved in y and z too, so the walker is lined up with where it rests. The 0.15
  // keeps the usual height difference, 0.6 - 0.45. At speed 3 it covers 4.5 m in 1.5 s, enough for
  // the 3 m gap.
  Visitor("Human", 3, 70, rest.x - 3).transform().SetPosition({rest.x - 3, rest.y + 0.15f, rest.z});
  Seconds(1.5);
  EXPECT_GT(eng::Vec3::Distance(p->transform().position(), rest), 0.3f) << "the pedestrian ran into it";

  ASSERT_TRUE(p);
  // The second collision must not add another body, sound or extra object to a prop that is
  // already loose.
  EXPECT_EQ(p->gameObject().GetComponents<eng::Rigidbody>().size(), 1u);
  EXPECT_FLOAT_EQ(p->GetComponent<eng::Rigidbody>()->mass(), 4);
  ASSERT_EQ(Count("DestroySound1"), 1);
  ASSERT_TRUE(p->DestroyAudio);
  EXPECT_EQ(p->DestroyAudio->transform().parent(), &p->transform()) << "the sound goes with the prop";
  auto* sound = p->DestroyAudio->GetComponent<eng::AudioSource>();
  ASSERT_NE(sound, nullptr);
  EXPECT_FLOAT_EQ(sound->minDistance, 5);
  EXPECT_FALSE(sound->loop);
  EXPECT_EQ(sound->clip, p->DestroySound);
  EXPECT_EQ(Rubbish(), 1);
  // Prop() set this flag to true; the hit uses it up.
  EXPECT_FALSE(p->extra_instantiate);
  EXPECT_EQ(Rigidbody_forObjects_and_destroy::tally.hit, 1);

  // The checks at 5.95 and 6.05 s bracket the removal, with 0.05 s, or two and a half frames, of
  // slack on either side.
  Until(hitAt, kDestroyTime - 0.05);
  EXPECT_TRUE(p);
  EXPECT_EQ(Rigidbody_forObjects_and_destroy::tally.removed, 0);
  Until(hitAt, kDestroyTime + 0.05);
  EXPECT_FALSE(p);
  EXPECT_EQ(Rigidbody_forObjects_and_destroy::tally.removed, 1);
  EXPECT_EQ(Count("DestroySound1"), 0);
  EXPECT_EQ(Rubbish(), 1) << "the rubbish has its own time";
  Until(hitAt, kRubbishTime + 0.05);
  EXPECT_EQ(Rubbish(), 0);
}

TEST_F(PropsTest, AHitPropFadesOverItsLastSecond) {
  eng::Ref<Rigidbody_forObjects_and_destroy> p = &Prop(true, false);
  Visitor("Vehicle", 6, 1500, -1.5f);
  const double hitAt = UntilHit(*p);
  ASSERT_GT(hitAt, 0);
  auto alpha = [&] { return p->GetComponent<eng::MeshRenderer>()->materialInstance().color.a; };
  // With 1.1 s left the fade has not begun. From one second on, alpha follows the time left: about
  // 0.5 at half a second and 0.05 at the last check, where the limit of 0.08 allows for a frame's
  // difference.
  Until(hitAt, kDestroyTime - 1.1);
  EXPECT_FLOAT_EQ(alpha(), 1) << "opaque until its last second";
  Until(hitAt, kDestroyTime - 0.5);
  EXPECT_NEAR(alpha(), 0.5f, 0.05f);
  EXPECT_TRUE(p->GetComponent<eng::MeshRenderer>()->materialInstance().transparent);
  Until(hitAt, kDestroyTime - 0.05);
  EXPECT_LT(alpha(), 0.08f);
}

}  // namespace
