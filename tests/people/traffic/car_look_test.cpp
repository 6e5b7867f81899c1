// A traffic car's paint, drawn from its list onto its own material, and a
// crowd of idling traffic that leaves the player's horn a voice.
#include <gtest/gtest.h>

#include <set>

#include "people/AIcar_randomcolor.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/clip_library.h"
#include "platform/core/random.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "traffic_fixture.h"

namespace {

using eng::Color;

class CarLookTest : public TrafficTest {
 protected:
  // Each car gets its own renderer but starts with the same material object. The colours go in
  // before the next frame runs, so callers must run a frame before reading the paint.
  game::AIcar_randomcolor* Painted(std::vector<Color> colors, const std::shared_ptr<eng::Material>& shared) {
    eng::GameObject* go = eng::GameObject::Create("body");
    auto* r = go->AddComponent<eng::MeshRenderer>();
    r->mesh = eng::Mesh::Box();
    r->material = shared;
    auto* paint = go->AddComponent<game::AIcar_randomcolor>();
    paint->car_colors = std::move(colors);
    return paint;
  }
  static float Red(const game::AIcar_randomcolor& p) { return p.thisRenderer->material->color.r; }
};

TEST_F(CarLookTest, EveryPaintOfTheListCanBeDrawnOntoTheCarsOwnMaterial) {
  eng::Random::InitState(3);
  const Color kGrey{0.5f, 0.5f, 0.5f, 1};
  auto shared = eng::Material::Make(kGrey);
  struct Case {
    std::vector<Color> colors;
    std::set<float> reds;  // the paints seen over many cars
  };
  // The sets are compared exactly: a paint never drawn fails the case just as a colour outside the
  // list does. An empty list must leave the 0.5 red of the shared grey.
  const Case cases[] = {{{{0.1f, 0, 0, 1}, {0.9f, 0, 0, 1}}, {0.1f, 0.9f}},
                        {{{0.3f, 0, 0, 1}}, {0.3f}},
                        {{}, {0.5f}}};  // nothing painted
  for (const Case& c : cases) {
    std::vector<game::AIcar_randomcolor*> cars;
    // Forty cars make it very unlikely that one of two paints never turns up, and the fixed seed
    // keeps the draw repeatable.
    for (int i = 0; i < 40; ++i) cars.push_back(Painted(c.colors, shared));
    engine->Frame(kDt);
    std::set<float> seen;
    for (auto* p : cars) seen.insert(Red(*p));
    EXPECT_EQ(seen, c.reds) << c.colors.size() << " paints";
    // This round's cars go, with a frame to finish it, before the next list is tried. The shared
    // material is kept across the rounds, so the check after the loop covers all 120 cars.
    for (auto* p : cars) eng::Destroy(&p->gameObject());
    engine->Frame(kDt);
  }
  EXPECT_EQ(shared->color.r, kGrey.r) << "the shared material keeps its colour";
}

TEST_F(CarLookTest, TrafficCarsComeInSeveralPaints) {
  Build(Cross(), {0, 100, 400});
  std::set<float> reds;
  for (int i = 0; i < 12; ++i) {
    // Twelve cars on nodes 2 to 13 take the three bodies in turn. At least four different reds are
    // required below, more than one fixed paint per body could give.
    game::AIVehicle& car = Car("n", 2 + i, 2, content::TrafficBody(i % 3));
    engine->Frame(kDt);
    auto* body = car.transform().Find("body")->GetComponent<eng::MeshRenderer>();
    reds.insert(body->material->color.r);
    // Compares the material objects, not their colours: painting the body must not tint the glass.
    EXPECT_NE(body->material, car.transform().Find("glass")->GetComponent<eng::MeshRenderer>()->material);
  }
  EXPECT_GE(reds.size(), 4u);
}

TEST_F(CarLookTest, WithAHundredAndTwentyEightCarsIdlingRoundThePlayerTheHornGetsAVoice) {
  Build(Cross(), {0, 100, 400});
  for (int i = 0; i < 128; ++i) {
    // Odd and even cars alternate between the two arms, 64 on each, spread over nodes 2 to 18, so
    // a node gets three or four of them.
    game::AIVehicle& car = Car(i % 2 ? "n" : "s", 2 + (i / 2) % 17, 2);
    car.vehicleStatus = game::VehicleStatus::EmptyOn;  // parked, engine running
  }
  eng::GameObject* ear = eng::GameObject::Create("ear");
  ear->AddComponent<eng::AudioListener>();
  ear->transform().SetPosition({0, 0, 0});
  auto* horn = ear->AddComponent<eng::AudioSource>();
  horn->clip = eng::ClipLibrary::Get("horn");
  // The horn is fully positional but sits on the listener's own object, at distance 0 and so
  // inside its 5 m minimum: distance takes nothing from its loudness.
  horn->spatialBlend = 1;
  horn->minDistance = 5;
  // The crowd runs for a second first, so the horn has to win its voice from sounds already
  // playing.
  Seconds(1);
  horn->Play();
  engine->Frame(kDt);
  EXPECT_TRUE(horn->mainVoice().heard);
}

}  // namespace
