// The character's reactions to the car's other triggers and to the sea, and
// the seated driver figure thrown out when the car is taken over.
#include "drive_fixture.h"

#include <memory>

#include "content/characters/human_body.h"
#include "content/vehicles/car_body_elements.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

namespace {

using game::PlayerCarStatus;

// The array order defines the expected numbers, baggage 1 to BL door 5. The loop ends with the
// player in the BL door trigger, so that is the element Open_Car_Elements acts on next.
TEST_F(DriveTest, BodyElementTriggersSetTheirNumberUnlessAnElementMoves) {
  const content::CarBodyParts parts = content::CarBodyParts::Of(*car);
  const eng::Ref<eng::GameObject> triggers[] = {parts.baggageTrigger, parts.bonnetTrigger, parts.frDoorTrigger,
                                                parts.brDoorTrigger, parts.blDoorTrigger};
  for (int number = 1; number <= 5; ++number) {
    SCOPED_TRACE(number);
    eng::Vector3 at = triggers[number - 1]->transform().position();
    // Keeps only x and z of the trigger's position, because the street's top surface is at y = 0
    // and the player stands there.
    at.y = 0;
    player->transform().SetPosition(at);
    Seconds(0.2);
    EXPECT_EQ(hub->opencar_trigger_control, number);
  }
  hub->Open_Car_Elements();  // the BL door moves for 2 s: no other trigger takes over meanwhile
  player->transform().SetPosition(parts.baggageTrigger->transform().position() * eng::Vector3{1, 0, 1});
  Seconds(0.2);
  EXPECT_EQ(hub->opencar_trigger_control, 0);  // left the BL trigger, entered no other
  player->transform().SetPosition(car->transform().TransformPoint({-8, 0, 0}) * eng::Vector3{1, 0, 1});
  Seconds(0.2);
  EXPECT_EQ(hub->opencar_trigger_control, 0);
}

// The box is centred on (15, 1, 15) and spans 12 to 18 in x and z, so the player starts outside,
// is moved to its middle, and at 25 is well clear of it again. The silent first check shows that
// the sound does not start by itself.
TEST_F(DriveTest, SeaAmbiencePlaysOnlyInsideTheSeaZone) {
  auto* zone = eng::GameObject::Create("sea");
  zone->tag = "sea_zone";
  auto* box = zone->AddComponent<eng::BoxCollider>();
  box->SetSize({6, 4, 6});
  box->SetTrigger(true);
  zone->transform().SetPosition({15, 1, 15});
  eng::AudioSource* sea = drive->_seazone_track.get();
  ASSERT_NE(sea, nullptr);
  Seconds(0.2);
  EXPECT_FALSE(sea->isPlaying());
  player->transform().SetPosition({15, 0, 15});
  Seconds(0.2);
  EXPECT_TRUE(sea->isPlaying());
  player->transform().SetPosition({25, 0, 25});
  Seconds(0.2);
  EXPECT_FALSE(sea->isPlaying());
}

// Builds a driver by hand, since this fixture's parked car is tested here with a figure and cries
// of its own.
TEST_F(DriveTest, TakingOverACarThrowsItsSeatedDriverOutOnce) {
  auto* figure = eng::GameObject::Create("driver", &car->transform());
  content::AddHumanBody(*figure, content::ManBuild());
  auto* voice = figure->AddComponent<eng::AudioSource>();
  for (const char* name : {"cry_a", "cry_b"}) {
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = name;
    clip->samples.assign(44100, 0);
    seat->deathSoundClips.push_back(clip);
  }
  seat->driver = &figure->transform();
  // The figure was parented to the car with no position given; these frames let the seat bring it
  // to sitPoint.
  Frames(2);
  EXPECT_LT(eng::Vec3::Distance(figure->transform().position(), seat->sitPoint->position()), 1e-3f);

  hub->GetInVehicle();
  ASSERT_TRUE(RunUntilStep(PlayerCarStatus::inCar));
  Frames(2);
  // The reference turns false once the object is destroyed, so it can still be tested at the end,
  // when the raw figure pointer no longer may be used.
  const eng::Ref<eng::GameObject> thrown = figure;
  EXPECT_FALSE(seat->driving);
  EXPECT_FALSE(seat->driver);
  EXPECT_EQ(figure->transform().parent(), nullptr);
  for (auto* limb : figure->GetComponentsInChildren<eng::Rigidbody>()) EXPECT_FALSE(limb->isKinematic());
  for (auto* c : figure->GetComponentsInChildren<eng::Collider>()) EXPECT_TRUE(c->enabled());
  ASSERT_TRUE(voice->clip);
  // Either cry is accepted, as the choice between the clips is not fixed.
  EXPECT_TRUE(voice->clip == seat->deathSoundClips[0] || voice->clip == seat->deathSoundClips[1]);
  EXPECT_TRUE(voice->isPlaying());
  const auto firstCry = voice->clip;

  // Brackets the figure's removal: it must still exist after 9.5 s and be gone 1 s later.
  Seconds(9.5);
  ASSERT_TRUE(thrown);
  EXPECT_EQ(voice->clip, firstCry);  // thrown out once: no second cry
  Seconds(1);
  EXPECT_FALSE(thrown);
}

}  // namespace
