// The stand-ins of the review service and the two rewarded-video networks
// report what they are told to, in the order the real services do, on the
// main thread at a later input step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device_fixture.h"
#include "platform/device/ad_network_b.h"
#include "platform/device/review_service.h"
#include "platform/device/rewarded_ad.h"
#include "platform/device/settings.h"

namespace eng {
namespace {

// Writes each callback of an ad as a short string into one list, so a test can compare both which
// events came and their order. Tests clear the list when earlier events, such as "loaded", would
// get in the way.
class RewardedAdTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    ad = MakeAd();
  }
  std::unique_ptr<RewardedAd> MakeAd() {
    auto a = std::make_unique<RewardedAd>(std::string(settings::network_a_rewarded_unit_id));
    // Handlers are attached before the ad is handed out, so no caller can start a load that goes
    // unrecorded. They write to the fixture, so ads made for the same test share one list.
    RewardedAd* raw = a.get();
    raw->OnRewardedAdLoaded = [this] { events.push_back("loaded"); };
    raw->OnRewardedAdFailedToLoad = [this](const std::string& m) { events.push_back("failed: " + m); };
    raw->OnReturnedToApplication = [this] { events.push_back("returned"); };
    raw->OnLeftApplication = [this] { events.push_back("left"); };
    raw->OnRewardedAdShown = [this] { events.push_back("shown"); };
    raw->OnRewardedAdDismissed = [this] { events.push_back("dismissed"); };
    raw->OnImpression = [this](const std::string&) { events.push_back("impression"); };
    raw->OnRewarded = [this](const Reward& r) { events.push_back("rewarded " + std::to_string(r.amount) + " " + r.type); };
    return a;
  }
  std::unique_ptr<RewardedAd> ad;
  std::vector<std::string> events;
};

TEST_F(RewardedAdTest, LoadReportsFillOrFailureAtTheNextInputStep) {
  ad->LoadAd(AdRequest{});
  // Nothing is reported from inside LoadAd; the caller gets to finish its own work first.
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(ad->IsLoaded());
  Frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(ad->IsLoaded());

  // The behaviour is static and so applies to every ad, including the one made next.
  RewardedAd::behaviour.fill = false;
  RewardedAd::behaviour.failMessage = "no fill";
  auto other = MakeAd();
  events.clear();
  other->LoadAd(AdRequest{});
  Frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"failed: no fill"});
  EXPECT_FALSE(other->IsLoaded());
}

TEST_F(RewardedAdTest, HowTheViewEndsDecidesTheEvents) {
  struct Case {
    DialogAnswer answer;
    std::vector<std::string> events;
  };
  // A skipped view gives no reward, while a click through to the advertiser still does, after the
  // return to the game. The dismissal comes last in each case, so a game can use it as the end of
  // the view.
  const Case cases[] = {
      {DialogAnswer::Completed, {"shown", "impression", "rewarded 7 coins", "dismissed"}},
      {DialogAnswer::Skipped, {"shown", "impression", "dismissed"}},
      {DialogAnswer::ClickedThrough, {"shown", "impression", "left", "returned", "rewarded 7 coins", "dismissed"}},
  };
  RewardedAd::behaviour.autoClose = true;
  RewardedAd::behaviour.reward = {7, "coins"};
  for (const Case& c : cases) {
    RewardedAd::behaviour.autoAnswer = c.answer;
    // Showing uses the ad up, so each case has to load again.
    ad->LoadAd(AdRequest{});
    Frames(1);
    events.clear();
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
    Frames(3);
    EXPECT_EQ(events, c.events) << static_cast<int>(c.answer);
    EXPECT_EQ(ServiceDialog::Pending(), ServiceDialogKind::None);
  }
}

TEST_F(RewardedAdTest, AdWaitsOnScreenUntilThePlayerEndsIt) {
  ad->LoadAd(AdRequest{});
  Frames(1);
  ad->Show();
  // autoClose isn't switched on here, so only Finish ends the view, however many frames pass.
  Frames(30);
  EXPECT_EQ(ServiceDialog::Pending(), ServiceDialogKind::RewardedVideoA);
  EXPECT_EQ(events.back(), "impression");
  ServiceDialog::Finish(DialogAnswer::Completed);
  // The dialog is gone as soon as Finish returns, but the events it causes wait for the next
  // frame.
  EXPECT_EQ(ServiceDialog::Pending(), ServiceDialogKind::None);
  Frames(1);
  EXPECT_EQ(events.back(), "dismissed");
}

TEST_F(RewardedAdTest, ShowWithoutALoadedAdDoesNothing) {
  ad->Show();
  Frames(2);
  // Not even a failure is reported, unlike network B, which answers such a call with Failed.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(ServiceDialog::Pending(), ServiceDialogKind::None);
}

TEST_F(RewardedAdTest, DestroyedAdReportsNothingMore) {
  ad->LoadAd(AdRequest{});
  // The load is still under way here; destroying the ad drops its pending result.
  ad->Destroy();
  Frames(2);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(RewardedAdTest, RewardHandlerMayReplaceTheAd) {
  // The game reloads (destroys and remakes) the ad inside its reward handler.
  RewardedAd::behaviour.autoClose = true;
  ad->LoadAd(AdRequest{});
  Frames(1);
  ad->OnRewarded = [this](const Reward&) {
    events.push_back("rewarded");
    // This destroys the ad whose handler is running, and the next line still uses the pointer that
    // handler captured. The service therefore has to keep the called function alive itself and
    // leave the old ad alone afterwards.
    ad = MakeAd();
    ad->LoadAd(AdRequest{});
  };
  ad->Show();
  // Clearing after Show loses nothing, as its events come with later frames: "shown" still heads
  // the list below.
  events.clear();
  Frames(3);
  // The old ad's "dismissed" is missing because the ad was gone before it was due; "loaded" comes
  // from the new one.
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "impression", "rewarded", "loaded"}));
  EXPECT_TRUE(ad->IsLoaded());
}

class NetworkBTest : public DeviceTest {
 protected:
  const std::string placement{settings::network_b_rewarded_placement};
};

TEST_F(NetworkBTest, UnsupportedDeviceIsNeverReady) {
  AdNetworkB::behaviour.supported = false;
  EXPECT_FALSE(AdNetworkB::isSupported());
  // Initialising an unsupported device has no effect, even after frames have run.
  AdNetworkB::Initialize(settings::network_b_game_id, true);
  Frames(2);
  EXPECT_FALSE(AdNetworkB::isInitialized());
  EXPECT_FALSE(AdNetworkB::IsReady(placement));
}

TEST_F(NetworkBTest, ReadyAfterInitialiseForItsPlacementOnly) {
  EXPECT_FALSE(AdNetworkB::IsReady(placement));
  AdNetworkB::Initialize(settings::network_b_game_id, settings::network_b_test_mode);
  Frames(1);
  EXPECT_TRUE(AdNetworkB::isInitialized());
  EXPECT_TRUE(AdNetworkB::IsReady(placement));
  EXPECT_FALSE(AdNetworkB::IsReady("video"));
  // Fill is looked up at each IsReady call, so a placement that was ready can stop being so
  // without a new initialisation.
  AdNetworkB::behaviour.fill = false;
  EXPECT_FALSE(AdNetworkB::IsReady(placement));
}

TEST_F(NetworkBTest, ShowReportsHowTheViewEnded) {
  struct Case {
    DialogAnswer answer;
    ShowResult result;
  };
  AdNetworkB::Initialize(settings::network_b_game_id, true);
  Frames(1);
  AdNetworkB::behaviour.autoClose = true;
  for (Case c : {Case{DialogAnswer::Completed, ShowResult::Finished}, Case{DialogAnswer::Skipped, ShowResult::Skipped},
                 Case{DialogAnswer::ClickedThrough, ShowResult::Finished}}) {
    AdNetworkB::behaviour.autoAnswer = c.answer;
    std::vector<ShowResult> got;
    // The callback writes to a local of this loop turn, so the result has to arrive in the frames
    // run below.
    AdNetworkB::Show(placement, [&](ShowResult r) { got.push_back(r); });
    EXPECT_FALSE(AdNetworkB::IsReady(placement)) << "busy while on screen";
    Frames(2);
    EXPECT_EQ(got, std::vector<ShowResult>{c.result});
    // Ready again without another load, unlike the ads of the other network.
    EXPECT_TRUE(AdNetworkB::IsReady(placement));
  }
}

TEST_F(NetworkBTest, ShowingWhenNotReadyFails) {
  std::vector<ShowResult> got;
  AdNetworkB::Show(placement, [&](ShowResult r) { got.push_back(r); });
  // The failure also waits for the next frame, so a caller never gets its callback from inside
  // Show.
  EXPECT_TRUE(got.empty());
  Frames(1);
  EXPECT_EQ(got, std::vector<ShowResult>{ShowResult::Failed});
  EXPECT_EQ(ServiceDialog::Pending(), ServiceDialogKind::None);
}

class ReviewTest : public DeviceTest {
 protected:
  // Requests a flow and runs a frame; the info when it succeeded.
  std::optional<ReviewInfo> Request(ReviewErrorCode& error) {
    // The callback holds references to this local and to the caller's error, so it has to run
    // within the one frame below.
    std::optional<ReviewInfo> info;
    manager.RequestReviewFlow([&](ReviewErrorCode e, std::optional<ReviewInfo> i) {
      error = e;
      info = i;
    });
    Frames(1);
    return info;
  }
  ReviewManager manager;
};

TEST_F(ReviewTest, RequestGivesInfoOrTheConfiguredError) {
  // Starts as an error, so the NoError check proves that the callback ran and wrote it.
  ReviewErrorCode error = ReviewErrorCode::InternalError;
  EXPECT_TRUE(Request(error));
  EXPECT_EQ(error, ReviewErrorCode::NoError);
  ReviewManager::behaviour.requestError = ReviewErrorCode::NetworkError;
  EXPECT_FALSE(Request(error));
  EXPECT_EQ(error, ReviewErrorCode::NetworkError);
}

TEST_F(ReviewTest, LaunchShowsTheSheetUntilClosedAndEachInfoWorksOnce) {
  ReviewErrorCode error;
  auto info = Request(error);
  ASSERT_TRUE(info);
  std::vector<ReviewErrorCode> launches;
  manager.LaunchReviewFlow(*info, [&](ReviewErrorCode e) { launches.push_back(e); });
  Frames(5);
  EXPECT_EQ(ServiceDialog::Pending(), ServiceDialogKind::Review);
  EXPECT_TRUE(launches.empty());
  // Closing the sheet reports NoError even with the answer Skipped: the game learns that the flow
  // ended, not whether a review was written.
  ServiceDialog::Finish(DialogAnswer::Skipped);
  Frames(1);
  EXPECT_EQ(launches, std::vector<ReviewErrorCode>{ReviewErrorCode::NoError});

  manager.LaunchReviewFlow(*info, [&](ReviewErrorCode e) { launches.push_back(e); });
  Frames(1);
  // The info was spent by the first launch; another launch needs a new request.
  EXPECT_EQ(launches.back(), ReviewErrorCode::InvalidRequest);
}

TEST_F(ReviewTest, LaunchErrorIsReportedWithoutASheet) {
  // Request and launch have separate errors, so the request below still succeeds.
  ReviewManager::behaviour.launchError = ReviewErrorCode::PlayStoreNotFound;
  ReviewErrorCode error;
  auto info = Request(error);
  ASSERT_TRUE(info);
  std::optional<ReviewErrorCode> launched;
  manager.LaunchReviewFlow(*info, [&](ReviewErrorCode e) { launched = e; });
  Frames(1);
  EXPECT_EQ(launched, ReviewErrorCode::PlayStoreNotFound);
  EXPECT_EQ(ServiceDialog::Pending(), ServiceDialogKind::None);
}

TEST_F(ReviewTest, OnlyOneServiceDialogAtATime) {
  ReviewManager::behaviour.autoClose = false;
  ReviewErrorCode error;
  auto info = Request(error);
  // The launch result isn't needed here, so no callback is passed.
  manager.LaunchReviewFlow(*info, nullptr);
  AdNetworkB::Initialize(settings::network_b_game_id, true);
  // One frame both opens the sheet and completes the network's initialisation, so the failure
  // below comes from the open sheet and not from missing set-up.
  Frames(1);
  std::vector<ShowResult> got;
  AdNetworkB::Show(settings::network_b_rewarded_placement, [&](ShowResult r) { got.push_back(r); });
  Frames(1);
  EXPECT_EQ(got, std::vector<ShowResult>{ShowResult::Failed});
  EXPECT_EQ(ServiceDialog::Pending(), ServiceDialogKind::Review);
}

}  // namespace
}  // namespace eng
