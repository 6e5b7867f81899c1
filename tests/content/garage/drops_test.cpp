// The car parts lying in the city: picked up on foot or by car, ignored by
// anyone else, unlocking their item for good and showing the notice.
#include "flow/save_keys.h"
#include "garage_world.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"

namespace {

using eng::GameObject;
using eng::Prefs;
using eng::Vector3;
using UT = game::Upgrade_tuning;

// Puts the player, the driving car or a made-up body on the city's drops, or hands the garage a
// drop number directly, and checks the lock fields, the stored flags and the notice that follow.
// Load() comes before any use of gc or tuning, which it fetches again from each new world. Rings()
// counts the sound objects present in the scene at that moment, so it has to be read soon after
// the find.
int Rings() {
  int n = 0;
  for (auto* s : eng::FindObjectsOfType<eng::AudioSource>())
    if (s->gameObject().name == "ring_sound_destroy") ++n;
  return n;
}

// A body of the given tag that can be put on a drop.
GameObject& Visitor(const char* tag) {
  GameObject* go = GameObject::Create("visitor");
  go->tag = tag;
  auto* body = go->AddComponent<eng::Rigidbody>();
  // Kinematic, so gravity and contacts leave it where the test puts it while the frames run.
  body->SetKinematic(true);
  go->AddComponent<eng::SphereCollider>()->SetRadius(0.5f);
  return *go;
}

TEST_F(GarageWorld, WalkingOrDrivingIntoADropUnlocksItOnceWithTheNoticeAndTheRing) {
  struct Case {
    const char* who;
    const char* drop;
    keys::Flag key;
  };
  for (const Case& c : {Case{"Player", "Drop_wheel04", keys::unlock_wheel4_save},
                        Case{"Vehicle", "Drop_spoiler02", keys::unlock_spoiler2_save}}) {
    SCOPED_TRACE(c.who);
    // Cleared before Load(), because a drop whose flag is already stored is removed when the world
    // starts and Find would then return null.
    Prefs::DeleteAll();
    Load();
    GameObject* drop = GameObject::Find(c.drop);
    ASSERT_NE(drop, nullptr);
    const Vector3 at = drop->transform().position();
    GameObject& mover = std::string(c.who) == "Player" ? *GameObject::FindWithTag("Player") : *tuning->main_game_car;
    mover.transform().SetPosition(at + Vector3{0, 0.5f, 0});
    // A mover that still had speed could leave the drop before the frames below see the contact.
    // The check is there because a mover need not have a rigidbody.
    if (auto* body = mover.GetComponent<eng::Rigidbody>()) body->SetVelocity({0, 0, 0});
    Frames(3);
    EXPECT_EQ(GameObject::Find(c.drop), nullptr) << "the pickup goes";
    EXPECT_TRUE(keys::Has(c.key));
    EXPECT_EQ(Rings(), 1) << "one find, one ring";
    EXPECT_TRUE(gc->panelDropActive);
    EXPECT_TRUE(gc->ui_panel_find_drop->activeSelf());
    const bool wheel = std::string(c.drop).find("wheel") != std::string::npos;
    EXPECT_EQ(gc->image_drop_panel->sprite, wheel ? gc->wheel04sprite : gc->spoiler02sprite);
  }
}

TEST_F(GarageWorld, PedestriansAndUntaggedBodiesLeaveADropWhereItIs) {
  Load();
  const Vector3 at = GameObject::Find("Drop_wheel03")->transform().position();
  // Both bodies lie on the same drop at once, so it survives only if neither of them counts.
  for (const char* tag : {"Human", "Untagged"}) Visitor(tag).transform().SetPosition(at + Vector3{0, 0.8f, 0});
  Frames(3);
  EXPECT_NE(GameObject::Find("Drop_wheel03"), nullptr);
  EXPECT_FALSE(keys::Has(keys::unlock_wheel3_save));
  EXPECT_FALSE(gc->panelDropActive);
}

TEST_F(GarageWorld, EachIdentifierUnlocksItsItemAndOthersNothing) {
  struct Case {
    int id;
    bool UT::*lock;
    keys::Flag key;
    std::shared_ptr<eng::Sprite> game::Garage_controller::*picture;
  };
  // The numbers do not follow the sets: 1 to 3 are wheel sets 3 to 5, 4 and 5 are the spoilers,
  // and wheel set 6 comes last.
  const Case cases[] = {
      {1, &UT::unlock_wheel3, keys::unlock_wheel3_save, &game::Garage_controller::wheel03sprite},
      {2, &UT::unlock_wheel4, keys::unlock_wheel4_save, &game::Garage_controller::wheel04sprite},
      {3, &UT::unlock_wheel5, keys::unlock_wheel5_save, &game::Garage_controller::wheel05sprite},
      {4, &UT::unlock_spoiler2, keys::unlock_spoiler2_save, &game::Garage_controller::spoiler02sprite},
      {5, &UT::unlock_spoiler3, keys::unlock_spoiler3_save, &game::Garage_controller::spoiler03sprite},
      {6, &UT::unlock_wheel6, keys::unlock_wheel6_save, &game::Garage_controller::wheel06sprite},
  };
  Load();
  // The two values just outside 1 to 6 go first, while no notice is up; after a valid find
  // panelDropActive would already be true.
  for (int id : {0, 7}) {
    gc->GiveDropToMe(id);
    EXPECT_FALSE(gc->panelDropActive) << id;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The unlock_ fields read the opposite way to their names: true while the item is locked,
    // false once it is found. The stored flag is 1 after the find.
    ASSERT_TRUE(tuning->*c.lock);
    gc->GiveDropToMe(c.id);
    EXPECT_FALSE(tuning->*c.lock);
    EXPECT_EQ(Prefs::GetInt(c.key.name), 1);
    EXPECT_EQ(gc->image_drop_panel->sprite, gc->*c.picture);
  }
}

TEST_F(GarageWorld, TheNoticeShowsFiveSecondsFromTheLastFind) {
  Load();
  gc->GiveDropToMe(1);
  // The finds come at 0 s and 4 s. At 8 s the first notice's five seconds are over but the
  // second's run until 9 s, and the last check comes at 9.1 s.
  Seconds(4);
  gc->GiveDropToMe(2);
  Seconds(4);
  EXPECT_TRUE(gc->ui_panel_find_drop->activeSelf()) << "a second find starts the notice's time again";
  Seconds(1.1);
  EXPECT_FALSE(gc->ui_panel_find_drop->activeSelf());
  EXPECT_FALSE(gc->panelDropActive);
}

TEST_F(GarageWorld, AFoundItemIsOnSaleAtTheNextRefreshAndAfterARestart) {
  Load();
  gc->GiveDropToMe(2);  // wheel set 4
  EXPECT_TRUE(tuning->Image_block_corner_wheel4->activeSelf()) << "nothing refreshes at the find";
  // Entering the garage runs the refresh that swaps the lock picture for the select button and the
  // price.
  gc->button_garage_enter();
  EXPECT_FALSE(tuning->Image_block_corner_wheel4->activeSelf());
  EXPECT_TRUE(tuning->Button_select_wheel4->activeSelf());
  EXPECT_TRUE(tuning->panel_cost_in_wheel4->activeSelf());
  // The new world has only the stored flag to go by, so this shows that the find was saved and not
  // merely held in memory.
  Load();
  EXPECT_EQ(GameObject::Find("Drop_wheel04"), nullptr) << "the found pickup is removed at start";
  EXPECT_NE(GameObject::Find("Drop_wheel05"), nullptr);
  EXPECT_FALSE(tuning->unlock_wheel4);
  EXPECT_FALSE(tuning->Image_block_corner_wheel4->activeSelf());
}

}  // namespace
