// The service dialog overlay through its keys: how a video or the review
// sheet ends, and that nothing beneath it hears a key while it is up.
#include "content/services/service_dialog_overlay.h"

#include <gtest/gtest.h>

#include <optional>

#include "content/driving_controls/keyboard_controls.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/core/time.h"
#include "platform/device/ad_network_b.h"
#include "platform/device/device_fixture.h"
#include "platform/device/review_service.h"
#include "platform/device/settings.h"
#include "platform/core/held_keys.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace {

using eng::KeyCode;
using eng::ServiceDialogKind;
using eng::ShowResult;

// The fixture drives the overlay by hand: keys come from a held-key source and time moves only
// when a test runs frames. ShowVideo leaves the video's answer in `result`, and an empty value
// means that no answer has come yet. Tests that loop over cases call TearDown and SetUp
// themselves, so both have to work several times within one test.
class OverlayTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    eng::AudioSystem::SetHeadless(true);
    engine->System<eng::UISystem>();
    // The input system is handed the address of a fixture member, so TearDown has to take it out
    // again before the base class's own teardown runs.
    engine->System<eng::InputSystem>().AddSource(&keys);
    overlay = &content::BuildServiceDialogOverlay();
    eng::AdNetworkB::Initialize(eng::settings::network_b_game_id, true);
    Frames(1);
  }
  void TearDown() override {
    engine->System<eng::InputSystem>().RemoveSource(&keys);
    DeviceTest::TearDown();
  }
  // One press takes two frames: the key is down in the first and up in the second. Whatever is
  // checked straight after Press is therefore seen on the release frame.
  void Press(KeyCode k) {
    keys.Hold(k);
    Frames(1);
    keys.Release(k);
    Frames(1);
  }
  // A network B video; its result lands in `result`.
  void ShowVideo() {
    // Emptied first, so that an answer from an earlier video cannot pass for this one's.
    result.reset();
    eng::AdNetworkB::Show(eng::settings::network_b_rewarded_placement, [this](ShowResult r) { result = r; });
    Frames(1);
  }
  HeldKeys keys;
  content::ServiceDialogOverlay* overlay = nullptr;
  std::optional<ShowResult> result;
};

// The cases fall on either side of the 15 second count. At 5 s only Escape does anything, and it
// skips. At 15.1 s the end buttons are up and all three keys finish the video.
TEST_F(OverlayTest, VideoEndsByItsKeysOnlyWhenEachIsOffered) {
  const struct {
    const char* name;
    float watch;  // seconds before the key
    KeyCode key;
    std::optional<ShowResult> expected;
  } cases[] = {
      {"Esc during the count skips", 5, KeyCode::Escape, ShowResult::Skipped},
      {"Enter during the count does nothing", 5, KeyCode::Return, std::nullopt},
      {"L during the count does nothing", 5, KeyCode::L, std::nullopt},
      {"Enter after it completes", 15.1f, KeyCode::Return, ShowResult::Finished},
      {"Esc after it completes", 15.1f, KeyCode::Escape, ShowResult::Finished},
      {"L after it clicks through (paid as finished)", 15.1f, KeyCode::L, ShowResult::Finished},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest has already run SetUp once, so each case takes that engine down before building
    // its own. The last SetUp is paired with GoogleTest's final TearDown.
    TearDown();
    SetUp();
    ShowVideo();
    EXPECT_TRUE(overlay->video->activeSelf());
    EXPECT_TRUE(overlay->tune->isPlaying());
    // Waits on engine time, not on a number of frames, so the key comes on the first frame at or
    // past the mark.
    const double until = eng::Time::time + c.watch;
    while (eng::Time::time < until) Frames(1);
    EXPECT_EQ(overlay->endButtons->activeSelf(), c.watch > 15);
    Press(c.key);
    Frames(1);
    EXPECT_EQ(result, c.expected);
    // Tells an ignored key from one that ended the video without an answer: where no result is
    // expected, the dialog must still be pending.
    EXPECT_EQ(eng::ServiceDialog::Pending() == ServiceDialogKind::None, c.expected.has_value());
    if (c.expected) {
      EXPECT_FALSE(overlay->video->activeSelf());
      EXPECT_FALSE(overlay->tune->isPlaying());
    }
  }
}

// Submit and "not now" both report NoError, so the caller cannot learn from the answer which of
// the two the player chose.
TEST_F(OverlayTest, ReviewSheetTakesStarsAndEndsOnSubmitOrNotNow) {
  for (KeyCode end : {KeyCode::Return, KeyCode::Escape}) {
    TearDown();
    SetUp();
    eng::ReviewManager reviews;
    std::optional<eng::ReviewErrorCode> done;
    // The launch sits inside the request's answer because it needs the info handed over there.
    // That is why two frames run before the sheet is expected. Both callbacks write to locals of
    // this loop pass.
    reviews.RequestReviewFlow([&](eng::ReviewErrorCode, std::optional<eng::ReviewInfo> info) {
      reviews.LaunchReviewFlow(*info, [&](eng::ReviewErrorCode e) { done = e; });
    });
    Frames(2);
    ASSERT_EQ(eng::ServiceDialog::Pending(), ServiceDialogKind::Review);
    EXPECT_TRUE(overlay->review->activeSelf());
    Press(KeyCode::Alpha4);
    EXPECT_EQ(overlay->chosenStars(), 4);
    Press(end);
    Frames(1);
    EXPECT_EQ(done, eng::ReviewErrorCode::NoError);
    EXPECT_FALSE(overlay->review->activeSelf());
  }
}

// While a video plays, a bound key of the game (the shop's watch key, say)
// and the walking keys reach nothing; the key that closes it neither.
TEST_F(OverlayTest, NothingBeneathHearsAKeyWhileADialogIsUp) {
  auto* gameKeys = eng::GameObject::Create("game_keys")->AddComponent<content::KeyboardControls>();
  auto* canvasChild = eng::GameObject::Create("button");
  canvasChild->AddComponent<eng::RectTransform>();
  auto* watch = canvasChild->AddComponent<eng::Button>();
  int clicks = 0;
  watch->onClick = [&] { ++clicks; };
  // Pressing the bound key before any dialog is up proves the binding works. Without that, an
  // unchanged click count later would prove nothing.
  gameKeys->Bind(watch, KeyCode::Alpha1);
  Press(KeyCode::Alpha1);
  ASSERT_EQ(clicks, 1) << "the key works without a dialog";

  ShowVideo();
  keys.Hold(KeyCode::W);
  Frames(1);
  EXPECT_FALSE(eng::Input::GetKey(KeyCode::W));
  EXPECT_EQ(eng::Input::GetAxis("Vertical"), 0.0f);
  keys.Release(KeyCode::W);
  Press(KeyCode::Alpha1);
  EXPECT_EQ(clicks, 1);
  Press(KeyCode::Escape);  // skips
  // The key that closed the video must not turn up a frame late as a new press for the game.
  EXPECT_FALSE(eng::Input::GetKeyDown(KeyCode::Escape));
  Frames(1);
  Press(KeyCode::Alpha1);
  EXPECT_EQ(clicks, 2) << "keys work again once it is gone";
}

}  // namespace
