// A world reload while a video or the review sheet is open: the late answer
// does nothing, the overlay (kept across the load) still ends the dialog,
// and the new world's next request works.
#include <gtest/gtest.h>

#include "content/services/service_dialog_overlay.h"
#include "content/world_scene/world_scene.h"
#include "garage/Garage_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/device/device_fixture.h"
#include "platform/device/review_service.h"
#include "platform/prefs/prefs.h"
#include "services/reclam_controller.h"

namespace {

using eng::ServiceDialogKind;

// Loads the real world scene over an in-memory store, with the overlay built beforehand. The store
// is opened before the scene loads and closed only after the base teardown, so it is there for the
// world's whole life.
class WorldReload : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    eng::AudioSystem::SetHeadless(true);
    eng::log::SetQuiet(true);
    eng::Prefs::OpenInMemory();
    content::RegisterWorldScene();
    // Built once and never looked up again: the test uses this same pointer after each reload,
    // which holds only because the overlay is not part of the world scene.
    overlay = &content::BuildServiceDialogOverlay();
    engine->LoadSceneNow(content::kWorldSceneIndex);
    engine->RunSeconds(1);
  }
  void TearDown() override {
    DeviceTest::TearDown();
    eng::Prefs::Close();
    eng::log::SetQuiet(false);
  }
  void Reload() {
    eng::SceneManager::ReloadCurrentScene();
    engine->RunSeconds(1);
  }
  content::ServiceDialogOverlay* overlay = nullptr;
};

// Three rounds share one engine: a video cut off by a reload, a video played through in the new
// world, and a review sheet cut off by a second reload.
TEST_F(WorldReload, OpenVideoOrSheetAcrossAReloadEndsHarmlesslyAndTheNextRequestWorks) {
  game::reclam_controller::reclam_video_on = true;
  engine->RunSeconds(0.5);
  ASSERT_NE(eng::ServiceDialog::Pending(), ServiceDialogKind::None);
  Reload();
  EXPECT_NE(eng::ServiceDialog::Pending(), ServiceDialogKind::None) << "the dialog outlives the world";
  // Long enough for the video to count as watched: the same 15.5 s earns 400 in the next round. So
  // the zero below means the answer was dropped, not that the video was closed too early.
  engine->RunSeconds(15.5);
  overlay->Close();
  engine->RunSeconds(0.5);
  EXPECT_EQ(game::Garage_controller::moneys, 0) << "the old world's controller is gone";

  game::reclam_controller::reclam_video_on = true;
  engine->RunSeconds(0.5);
  ASSERT_NE(eng::ServiceDialog::Pending(), ServiceDialogKind::None);
  engine->RunSeconds(15.5);
  overlay->Close();
  engine->RunSeconds(0.5);
  // Money goes from 0 to exactly 400, so the second video paid and the first one added nothing
  // late.
  EXPECT_EQ(game::Garage_controller::moneys, 400);

  // Declared in the test body, so the manager itself outlives the reload. Its launch callback is
  // empty because only the pending state is checked.
  eng::ReviewManager reviews;
  reviews.RequestReviewFlow([&](eng::ReviewErrorCode, std::optional<eng::ReviewInfo> info) {
    reviews.LaunchReviewFlow(*info, [](eng::ReviewErrorCode) {});
  });
  engine->RunSeconds(0.5);
  ASSERT_EQ(eng::ServiceDialog::Pending(), ServiceDialogKind::Review);
  Reload();
  overlay->EndReview();
  engine->RunSeconds(0.5);
  EXPECT_EQ(eng::ServiceDialog::Pending(), ServiceDialogKind::None);
}

}  // namespace
