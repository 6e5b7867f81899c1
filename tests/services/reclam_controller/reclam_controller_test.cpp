// The rewarded video: which network serves a request, what each way of
// ending a view pays, the cooldown and its label, and answers arriving after
// their owner is gone.
#include <climits>

#include "video_fixture.h"

namespace {

using eng::DialogAnswer;
using eng::ServiceDialogKind;
using eng::SystemLanguage;
using game::Garage_controller;
using game::reclam_controller;

// One device language and ad supply, with the dialog that a single request must open; None means
// neither network could serve it.
struct OrderCase {
  SystemLanguage language;
  bool aReady, bReady;
  ServiceDialogKind opened;
  bool aTried;  // so "Rewarded Ad is not ready yet" when A was not ready
};

// Russian and Belarusian ask A first, the other languages listed ask B first, and the second
// network is asked only when the first isn't ready. English with only A ready goes to B, then A;
// Ukrainian with both ready stops at B, so A logs nothing.
TEST_F(VideoTest, DeviceLanguageAndReadinessChooseTheNetwork) {
  const OrderCase cases[] = {
      {SystemLanguage::Russian, true, true, ServiceDialogKind::RewardedVideoA, true},
      {SystemLanguage::Russian, false, true, ServiceDialogKind::RewardedVideoB, true},
      {SystemLanguage::Belarusian, true, false, ServiceDialogKind::RewardedVideoA, true},
      {SystemLanguage::Ukrainian, true, true, ServiceDialogKind::RewardedVideoB, false},
      {SystemLanguage::English, true, false, ServiceDialogKind::RewardedVideoA, true},
      {SystemLanguage::Unknown, false, false, ServiceDialogKind::None, true},
      {SystemLanguage::Russian, false, false, ServiceDialogKind::None, true},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(std::string(eng::LanguageName(c.language)) + (c.aReady ? " A" : "") + (c.bReady ? " B" : ""));
    // googletest has already run SetUp before the first row and runs TearDown after the last, so
    // this order keeps the pairs balanced while each row gets an empty store and log.
    TearDown();
    SetUp();
    // Fill has to be set before Build, whose two frames include the one in which the ads load.
    eng::RewardedAd::behaviour.fill = c.aReady;
    eng::AdNetworkB::behaviour.fill = c.bReady;
    Build(c.language);
    EXPECT_EQ(video->select_advert, c.language == SystemLanguage::Russian || c.language == SystemLanguage::Belarusian ? 0 : 1);
    const size_t before = eng::log::Captured().size();
    Watch();
    EXPECT_EQ(eng::ServiceDialog::Pending(), c.opened);
    // The request flag is cleared even when neither network could serve, so an unserved request
    // isn't repeated in later frames.
    EXPECT_FALSE(reclam_controller::reclam_video_on);
    const auto lines = LogFrom(before);
    // This has to end the test on failure, as back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "ShowRewards");
    const bool notReady = std::find(lines.begin(), lines.end(), "Rewarded Ad is not ready yet") != lines.end();
    EXPECT_EQ(notReady, c.aTried && !c.aReady);
  }
}

// One ending of a view on one network. The log is compared whole and in order, so an extra line
// fails the row as much as a missing one.
struct OutcomeCase {
  const char* name;
  SystemLanguage language;  // Russian: A first; English: B first
  DialogAnswer answer;
  bool paid;
  std::vector<std::string> log;  // after "ShowRewards", through the next frame
};

TEST_F(VideoTest, HowTheViewEndsDecidesThePayAndTheReload) {
  const std::string rewarded = "HandleRewarded event received: amout = 1, type = reward";
  const OutcomeCase cases[] = {
      {"A completed", SystemLanguage::Russian, DialogAnswer::Completed, true,
       {"HandleRewardedAdShown event received", rewarded, "+400 moneys", "HandleRewardedAdLoaded event received"}},
      {"A skipped", SystemLanguage::Russian, DialogAnswer::Skipped, false,
       {"HandleRewardedAdShown event received", "HandleRewardedAdDismissed event received"}},
      {"A clicked through", SystemLanguage::Russian, DialogAnswer::ClickedThrough, true,
       {"HandleRewardedAdShown event received", "HandleLeftApplication event received",
        "HandleReturnedToApplication event received", rewarded, "+400 moneys",
        "HandleRewardedAdLoaded event received"}},
      {"B completed", SystemLanguage::English, DialogAnswer::Completed, true, {"+400 moneys"}},
      {"B skipped", SystemLanguage::English, DialogAnswer::Skipped, false, {}},
      {"B clicked through", SystemLanguage::English, DialogAnswer::ClickedThrough, true, {"+400 moneys"}},
  };
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Stored before Build so that the balance starts at 1000; 1400 afterwards shows that the 400
    // was added to it, not put in its place.
    eng::Prefs::SetInt("moneys_save", 1000);
    Build(c.language);
    Watch();
    ASSERT_NE(eng::ServiceDialog::Pending(), ServiceDialogKind::None);
    // "ShowRewards" is the last line Watch logs, so its index is the size less one; starting there
    // leaves out the load messages from Build.
    const size_t before = eng::log::Captured().size() - 1;  // from "ShowRewards"
    Frames(1);                                              // the ad's shown events
    eng::ServiceDialog::Finish(c.answer);
    Frames(2);
    std::vector<std::string> expected{"ShowRewards"};
    expected.insert(expected.end(), c.log.begin(), c.log.end());
    EXPECT_EQ(LogFrom(before), expected);
    EXPECT_EQ(Garage_controller::moneys, c.paid ? 1400 : 1000);
    EXPECT_EQ(eng::Prefs::GetInt("moneys_save"), c.paid ? 1400 : 1000);
    EXPECT_FLOAT_EQ(video->timer, c.paid ? 20.0f : 0.0f) << "the cooldown runs only with the garage open";
    // In the English rows B played, so A still holds the ad loaded during Build. In the Russian
    // rows A's ad was used up.
    EXPECT_EQ(a->rewardedAd->IsLoaded(), c.language == SystemLanguage::English || c.paid)
        << "A is reloaded only after a reward";
  }
}

// The first request uses up A. The second finds A not ready (first log line) and B blocked by the
// open dialog. The third finds A still empty (second line), but the dialog is closed by now, so B
// opens.
TEST_F(VideoTest, AfterASkippedAdANetworkBServesAndAnOpenVideoMakesBFail) {
  Build(SystemLanguage::Russian);
  Watch();
  ASSERT_EQ(eng::ServiceDialog::Pending(), ServiceDialogKind::RewardedVideoA);
  Watch();  // a second request while A plays: A is used, B cannot open over it
  Frames(1);
  EXPECT_EQ(Garage_controller::moneys, 0) << "B's failure pays nothing";
  eng::ServiceDialog::Finish(DialogAnswer::Skipped);
  Frames(2);
  Watch();
  EXPECT_EQ(eng::ServiceDialog::Pending(), ServiceDialogKind::RewardedVideoB) << "A was not reloaded";
  EXPECT_EQ(Count("Rewarded Ad is not ready yet"), 2);
}

// Garage time only: a request 10 s after a reward is dropped, one at 19.6 s
// served; the label counts 20 … 1, then "Get reward", never 0; closed, the
// cooldown holds.
TEST_F(VideoTest, CooldownRunsWithTheGarageOpenAndItsLabelCountsToGetReward) {
  for (float language : {0.0f, 1.0f}) {
    SCOPED_TRACE(language);
    TearDown();
    SetUp();
    Build();
    garage->language_nomber = language;
    garage->garage_active = true;
    Frames(1);
    EXPECT_EQ(label->text(), language == 1 ? "Получить награду" : "Get reward");
    // Called directly, without a dialog, to start the 20 s cooldown at a known frame.
    video->GetRewards();
    std::vector<std::string> seen;
    for (int frame = 0; frame < 21 * 60; ++frame) {
      Frames(1);
      // Only changes are recorded, so a label held for 60 frames gives one entry and the whole run
      // gives 21: twenty numbers and the final text.
      if (seen.empty() || seen.back() != label->text()) seen.push_back(label->text());
      if (frame == 10 * 60) {
        Watch();
        EXPECT_EQ(eng::ServiceDialog::Pending(), ServiceDialogKind::None) << "10 s left: dropped";
      }
    }
    std::vector<std::string> expected;
    for (int s = 20; s >= 1; --s) expected.push_back((language == 1 ? "Ждите: " : "Wait: ") + std::to_string(s));
    expected.push_back(language == 1 ? "Получить награду" : "Get reward");
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(video->timer, 0.0f);
  }

  // Carries on with the objects of the last pass, so the garage is open and the labels are
  // Russian. After 1175 frames 20 - 19.58 = 0.42 s are left, and Watch's own frame brings that to
  // 0.4 s.
  video->GetRewards();
  Frames(int(19.6f * 60) - 1);
  EXPECT_GT(video->timer, 0.4f);
  Watch();
  EXPECT_LT(video->timer, 0.5f);
  EXPECT_NE(eng::ServiceDialog::Pending(), ServiceDialogKind::None) << "0.4 s left: served";

  // 5 s open, an hour closed: 15 s are left.
  eng::ServiceDialog::Finish(DialogAnswer::Skipped);
  video->timer = 20;
  Frames(5 * 60);
  garage->garage_active = false;
  // 10800 frames of a third of a second make up the hour with far fewer steps than 60 a second
  // would take.
  for (int i = 0; i < 3 * 3600; ++i) engine->Frame(1.0f / 3.0f);
  EXPECT_NEAR(video->timer, 15.0f, 0.02f);
  const std::string closedLabel = label->text();
  garage->garage_active = true;
  Frames(1);
  // One more open frame leaves about 14.98 s, which still reads as 15.
  EXPECT_EQ(label->text(), "Ждите: 15") << "was " << closedLabel;
}

// Adding 400 to INT_MAX - 100 would overflow a signed int, so the sum has to stop at the limit, in
// memory and in the store. The second reward starts from a balance already at the limit.
TEST_F(VideoTest, RewardSaturatesAtTheLargestBalance) {
  eng::Prefs::SetInt("moneys_save", INT_MAX - 100);
  Build();
  video->GetRewards();
  EXPECT_EQ(Garage_controller::moneys, INT_MAX);
  EXPECT_EQ(eng::Prefs::GetInt("moneys_save"), INT_MAX);
  video->GetRewards();
  EXPECT_EQ(Garage_controller::moneys, INT_MAX);
}

TEST_F(VideoTest, UnsupportedBIsNeverReadyAndAFailedLoadIsOneEscapedLineNotRetried) {
  eng::AdNetworkB::behaviour.supported = false;
  eng::RewardedAd::behaviour.fill = false;
  eng::RewardedAd::behaviour.failMessage = "no fill\nFAKE LINE\x01";
  Build();
  EXPECT_FALSE(eng::AdNetworkB::isInitialized());
  // Three requests and two more seconds give a retry every chance to log the failure again; the
  // count of 1 below rules it out.
  for (int i = 0; i < 3; ++i) {
    Watch();
    EXPECT_EQ(eng::ServiceDialog::Pending(), ServiceDialogKind::None);
  }
  Frames(120);
  // The doubled backslashes stand for literal text: the newline in the message is logged as the
  // four characters \x0a, so it can't begin a second log line.
  EXPECT_EQ(Count("HandleRewardedAdFailedToLoad event received with message: no fill\\x0aFAKE LINE\\x01"), 1);
  for (const auto& line : eng::log::Captured()) EXPECT_EQ(line.find('\n'), std::string::npos);
}

// A view still open when its controller goes (a world reload): the answer
// does nothing, and a new controller's request works.
TEST_F(VideoTest, AnswersAfterTheControllerIsGoneDoNothing) {
  for (SystemLanguage language : {SystemLanguage::Russian, SystemLanguage::English}) {
    SCOPED_TRACE(eng::LanguageName(language));
    TearDown();
    SetUp();
    Build(language);
    Watch();
    ASSERT_NE(eng::ServiceDialog::Pending(), ServiceDialogKind::None);
    eng::Destroy(videoObject);
    Frames(1);
    eng::ServiceDialog::Finish(DialogAnswer::Completed);
    Frames(2);
    EXPECT_EQ(Garage_controller::moneys, 0);
    EXPECT_EQ(Count("+400 moneys"), 0);

    // Only the video object is made again; the garage object lives on. Both pointers must be
    // replaced, as the old ones refer to components of the destroyed object.
    videoObject = eng::GameObject::Create("reclam_controller");
    a = videoObject->AddComponent<game::Reclam_contr_ya_rewarded>();
    video = videoObject->AddComponent<game::reclam_controller>();
    video->garage_controller = garageObject;
    video->_rewardedVideo = eng::settings::network_b_rewarded_placement;
    Frames(2);
    Watch();
    Frames(1);
    eng::ServiceDialog::Finish(DialogAnswer::Completed);
    Frames(1);
    // Exactly one reward: 800 here would mean that the old view's answer had been paid late.
    EXPECT_EQ(Garage_controller::moneys, 400);
  }
}

}  // namespace
