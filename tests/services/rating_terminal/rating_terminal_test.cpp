// The rating terminal: texts and displays by language, stage and name;
// proximity; the connection checks against a local server; the buttons, the
// store key and the review flow; answers after their owner is gone.
#include "terminal_fixture.h"

#include "platform/device/device.h"
#include "platform/device/review_service.h"

namespace {

using eng::ServiceDialogKind;

// --- Texts ---------------------------------------------------------------

struct Expected {
  // The two tables below fill these fields by position, so a new field must be added at the same
  // place in both.
  const char *display, *no, *remove, *rate, *changemind, *noConnect, *toGp;
};
const Expected kEnglish{"Rate game on Google Play", "Not", "Remove", "Rate", "Change mind",
                        "NO INTERNET CONNECTION", "Go to Google Play"};
const Expected kRussian{"Поставить оценку в Google Play", "Нет", "Убрать", "Оценить", "Передумать",
                        "НЕТ ИНТЕРНЕТ СОЕДИНЕНИЯ", "Перейти в Google Play"};

// Builds the expected line separately from the terminal's own code. English uses the name only at
// stage 1, Russian at stages 1 to 3. The empty string at en[1] only keeps stages 2 and 3 at their
// own indexes, and stage must be 0 to 3 because the array is indexed directly. An empty name gives
// a line that starts with "!".
std::string Dialogue(int stage, bool russian, const std::string& name) {
  const char* en[] = {"Hello handsome! In this terminal you can rate the game", "",
                      "Goodbye! It's your choice, we'll never meet again...",
                      "Thanks! Your opinion is very important to us."};
  if (!russian) return stage == 1 ? name + "! I'm so sorry... Find me again if you change your mind..." : en[stage];
  switch (stage) {
    case 0: return "Привет красавчик! В этом терминале ты можешь оценить игру";
    case 1: return name + "! Мне так жаль... Найди меня снова, если ты передумаешь...";
    case 2: return "Прощай " + name + "! Это твой выбор, больше мы с тобой не увидимся...";
    default: return "Спасибо " + name + "! Твое мнение очень важно для нас.";
  }
}

TEST_F(TerminalTest, TextsAndDisplaysFollowLanguageStageAndName) {
  const std::string forty(40, 'W');
  // The last name holds 0xff and 0xc0, bytes that never occur in valid UTF-8, and two control
  // characters; all four must vanish and leave "Dobrash". Forty wide letters must come through
  // uncut.
  const struct {
    std::string stored, shown;
  } names[] = {{"Dobrash", "Dobrash"}, {"", ""}, {forty, forty}, {"Dob\xff\xc0rash\x01\n", "Dobrash"}};
  for (float language : {0.0f, 1.0f, 2.0f})
    for (const auto& name : names) {
      // The framework has already run SetUp for this test, so each case first tears that down and
      // starts with a fresh world and store. The framework's own TearDown then closes the last
      // case.
      TearDown();
      SetUp();
      // Stored before Build, because Build runs the frame in which the terminal starts.
      eng::Prefs::SetString("playername_save", name.stored);
      // At 30 m the terminal is out of range, so no connection check can disturb the displays.
      Build(30, language);
      for (int stage = 0; stage < 4; ++stage) {
        SCOPED_TRACE("language " + std::to_string(int(language)) + " stage " + std::to_string(stage) + " name " +
                     name.shown);
        // The stage is set directly instead of through the buttons, so no store key, sound or
        // review request takes part.
        t->dialog_stage = stage;
        t->UpdateInformation();
        EXPECT_EQ(Shown(t->Button_rating), stage == 0);
        EXPECT_EQ(Shown(t->Button_no), stage == 0);
        EXPECT_EQ(Shown(t->Button_changemind), stage == 1);
        EXPECT_EQ(Shown(t->Button_delete), stage == 1);
        // Stage 2 shows neither display: the main one ends after stage 1 and the success one
        // belongs to stage 3.
        EXPECT_EQ(Shown(t->UI_terminal_display), stage <= 1);
        EXPECT_EQ(Shown(t->UI_display_success), stage == 3);
        // Language 2 has no texts, so the labels must keep what Label gave them; the visibility
        // checks above still apply.
        if (language == 2) {
          EXPECT_EQ(t->text_dialog->text(), "template text_dialog") << "no text is set";
          EXPECT_EQ(t->text_button_no->text(), "template text_button_no");
          continue;
        }
        const Expected& e = language == 1 ? kRussian : kEnglish;
        EXPECT_EQ(t->text_dialog->text(), Dialogue(stage, language == 1, name.shown));
        EXPECT_EQ(t->text_term_display->text(), e.display);
        EXPECT_EQ(t->text_button_no->text(), e.no);
        EXPECT_EQ(t->text_button_delete->text(), e.remove);
        EXPECT_EQ(t->text_button_rating->text(), e.rate);
        EXPECT_EQ(t->text_button_changemind->text(), e.changemind);
        EXPECT_EQ(t->text_no_connect->text(), e.noConnect);
        EXPECT_EQ(t->text_button_to_gp->text(), e.toGp);
        EXPECT_EQ(t->text_dialog->missingGlyphCount(), 0);
      }
    }
}

// --- Proximity -------------------------------------------------------------

TEST_F(TerminalTest, VeilAndInterfaceFollowTheCameraDistanceEveryHalfSecond) {
  // Each pair of distances brackets one limit: the veil changes between 6.4 and 6.6, the interface
  // between 21.9 and 22.1. At 6.6 the veil is still on while the interface already shows.
  const struct {
    float distance;
    bool lit, shown;
  } cases[] = {{6.4f, true, true}, {6.6f, false, true}, {21.9f, false, true}, {22.1f, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    TearDown();
    SetUp();
    Build(c.distance);
    // Just short of the first half-second check, so even at 22.1 the interface still has the state
    // it was built with.
    RunUntil(0.45);
    EXPECT_TRUE(veil->activeSelf()) << "nothing before the first check";
    EXPECT_TRUE(Shown(t->UI_rating_terminal));
    EXPECT_FALSE(t->check_connection);
    RunUntil(0.51);
    EXPECT_EQ(veil->activeSelf(), !c.lit);
    EXPECT_EQ(Shown(t->UI_rating_terminal), c.shown);
    // Connection checks are switched on with the interface, not with the veil.
    EXPECT_EQ(t->check_connection, c.shown);
  }
}

// --- Connection ------------------------------------------------------------

TEST_F(TerminalTest, EachAnswerShowsConnectionOrNotAndNothingOfTheBody) {
  // The body mixes markup, a terminal escape, a header-like line and 1 << 20 = 1048576 letters, so
  // any part of it reaching a label or the log would be noticed.
  const std::string markup = "<b>HACKED</b>\x1b[31m\r\nSet-Cookie: x" + std::string(1 << 20, 'A');
  const struct {
    const char* name;
    int status;  // 0: the server closes; -1: it goes silent
    std::string body;
    bool online;
  } cases[] = {
      {"200", 200, "ok", true},        {"204", 204, "", true},       {"404", 404, "HACKED", false},
      {"503", 503, "HACKED", false},   {"closed", 0, "", false},     {"silent", -1, "", false},
      {"200 with markup", 200, markup, true},
  };
  for (float language : {0.0f, 1.0f})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (language == 1 ? " ru" : " en"));
      TearDown();
      SetUp();
      // Codes 0 and -1 are not HTTP statuses; they only choose the server mode below.
      if (c.status > 0) server->Answer(c.status, c.body);
      server->SetMode(c.status == 0    ? test::HttpServer::Mode::Close
                      : c.status < 0   ? test::HttpServer::Mode::Silent
                                       : test::HttpServer::Mode::Answer);
      Build(5, language);
      RunUntil(3.05);  // the first check after the first 3 s wait
      Answer();
      EXPECT_EQ(server->requests(), 1);
      EXPECT_EQ(Shown(t->UI_display_no_connection), !c.online);
      EXPECT_EQ(Shown(t->UI_terminal_display), c.online);
      // The label is checked in online cases too: its text is set even while its display is
      // hidden.
      EXPECT_EQ(t->text_no_connect->text(), language == 1 ? "НЕТ ИНТЕРНЕТ СОЕДИНЕНИЯ" : "NO INTERNET CONNECTION");
      // Count compares whole lines, so "no connection" is not counted as "connection".
      EXPECT_EQ(Count("connection"), c.online ? 1 : 0);
      EXPECT_EQ(Count("no connection"), c.online ? 0 : 1);
      for (const eng::Text* label : {t->text_dialog.get(), t->text_term_display.get(), t->text_no_connect.get()})
        EXPECT_EQ(label->text().find("HACKED"), std::string::npos);
      for (const auto& line : eng::log::Captured()) {
        EXPECT_EQ(line.find("HACKED"), std::string::npos) << "no body in the log";
        // Catches a body logged in part without its HACKED word, such as a long run of letters.
        EXPECT_LT(line.size(), 400u);
      }
    }
}

// The phases share one terminal and a running request count, so their order matters: 1 failure, 1
// recovery, 1 after coming back into range and 1 silent request make 4.
TEST_F(TerminalTest, ChecksRunOnlyNearAndBeforeRateOrRemoveAndRecoverWhenTheServerReturns) {
  server->Answer(503, "");
  Build(5);
  RunUntil(3.05);
  Answer();
  ASSERT_TRUE(Shown(t->UI_display_no_connection));
  server->Answer(204, "");
  // The second check follows another 3 s wait, near 6 s.
  RunUntil(6.1);
  Answer();
  EXPECT_FALSE(Shown(t->UI_display_no_connection)) << "the server's return restores the display";
  EXPECT_TRUE(Shown(t->UI_terminal_display));
  EXPECT_EQ(server->requests(), 2);

  PlaceCamera(30);
  // Long enough for several 3 s waits, so a check that ignored the distance would raise the count.
  RunUntil(20);
  EXPECT_EQ(server->requests(), 2) << "beyond 22 m none goes out";
  PlaceCamera(10);
  const double back = eng::Time::time;
  // Waiting for idle after each frame lets a request sent in that frame reach the server before
  // the count is read again. The time limit ends the loop if none is sent.
  while (server->requests() == 2 && eng::Time::time < back + 3.6) {
    Frames(1);
    eng::WebRequest::WaitUntilIdle();
  }
  EXPECT_EQ(server->requests(), 3);
  // Up to 0.5 s to notice the camera, 3 s of waiting and 0.05 s for frame steps: 3.55 s at most,
  // just inside the loop's 3.6 s.
  EXPECT_LE(eng::Time::time - back, 3.0 + 0.5 + 0.05) << "within a proximity check and a wait";
  Answer();

  // A check in flight across Remove: its late answer changes nothing.
  server->SetMode(test::HttpServer::Mode::Silent);
  while (server->requests() == 3) {
    Frames(1);
    eng::WebRequest::WaitUntilIdle();
  }
  // The silent request has timed out by now; its answer waits for the next input step.
  t->ButtonNo();
  // Both presses come before the next frame, so the stage is already 2 when the late answer is
  // delivered.
  t->ButtonDelete();
  Frames(1);
  EXPECT_FALSE(Shown(t->UI_display_no_connection));
  EXPECT_FALSE(Shown(t->UI_terminal_display));
  EXPECT_EQ(Count("no connection"), 1) << "only the first failure was shown";
  // Five seconds covers more than one 3 s wait yet ends before the terminal is removed at six, so
  // the count is taken while it still exists.
  RunUntil(eng::Time::time + 5);
  EXPECT_EQ(server->requests(), 4) << "none at stage 2";
}

// --- Buttons ---------------------------------------------------------------

TEST_F(TerminalTest, ButtonSequencesSetTheStageTheHostTheKeyAndTheClick) {
  // When the store key must appear: before any further frame, one frame later with the review
  // request's answer, or not at all.
  enum class Key { AtOnce, AfterRequest, Never };
  const struct {
    const char* name;
    // Pointers to the button methods, called in list order on the terminal built for the case.
    std::vector<void (game::Rating_terminal::*)()> presses;
    int stage;
    bool nextPose, successPose;
    Key key;
    bool storePage;
  } cases[] = {
      {"Rate", {&game::Rating_terminal::ButtonReview}, 3, false, true, Key::AfterRequest, false},
      {"Not", {&game::Rating_terminal::ButtonNo}, 1, true, false, Key::Never, false},
      {"Not, Remove", {&game::Rating_terminal::ButtonNo, &game::Rating_terminal::ButtonDelete}, 2, true, false,
       Key::AtOnce, false},
      {"Not, Change mind", {&game::Rating_terminal::ButtonNo, &game::Rating_terminal::ButtonReview}, 3, true, true,
       Key::AfterRequest, false},
      {"Rate, Go to Google Play", {&game::Rating_terminal::ButtonReview, &game::Rating_terminal::ButtonGoToGP}, 3,
       false, true, Key::AtOnce, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Build(4);
    game::Rating_terminal& terminal = *t;
    // No frame runs between the presses, so the checks up to the next Frames call see only what
    // the buttons do at once.
    for (auto press : c.presses) (terminal.*press)();
    EXPECT_EQ(t->dialog_stage, c.stage);
    EXPECT_EQ(host->GetBool("dialog_next_pose"), c.nextPose);
    // The poses are not exclusive: Not followed by Change mind leaves both flags set.
    EXPECT_EQ(host->GetBool("dialog_success_pose"), c.successPose);
    // Each press starts one click, and with no frame run since, none has ended.
    EXPECT_EQ(root->GetComponent<eng::AudioSource>()->activeOneShots(), int(c.presses.size()));
    EXPECT_EQ(eng::Prefs::HasKey("no_rating_save"), c.key == Key::AtOnce);
    Frames(1);  // the review request's answer
    EXPECT_EQ(eng::Prefs::HasKey("no_rating_save"), c.key != Key::Never);
    if (c.key != Key::Never) {
      EXPECT_EQ(eng::Prefs::GetInt("no_rating_save"), 1);
    }
    // The empty list matters as much as the address: the other sequences must open no page.
    EXPECT_EQ(eng::Device::OpenedURLs(),
              c.storePage ? std::vector<std::string>{eng::settings::store_details_url + "?id=" +
                                                     eng::settings::application_id}
                          : std::vector<std::string>{});
  }
}

TEST_F(TerminalTest, AfterRemoveTheTerminalGoesSixSecondsLater) {
  Build(4);
  RunUntil(1);
  t->ButtonNo();
  t->ButtonDelete();
  // Time is taken at the press, at about 1 s, so a delay counted from the terminal's start would
  // fail the 5.9 s check.
  const double pressed = eng::Time::time;
  RunUntil(pressed + 5.9);
  EXPECT_FALSE(Gone());
  RunUntil(pressed + 6.1);
  EXPECT_TRUE(Gone());
}

// --- Review ----------------------------------------------------------------

TEST_F(TerminalTest, ReviewErrorsAreLoggedAndTheSheetWaitsForThePlayer) {
  {
    // Set after SetUp and before the button is pressed. The later blocks expect a request without
    // this error, so they rely on the TearDown and SetUp between them to clear it.
    eng::ReviewManager::behaviour.requestError = eng::ReviewErrorCode::NetworkError;
    Build(4);
    t->ButtonReview();
    RunUntil(1);
    EXPECT_EQ(Count("Ошибка подключения"), 1);
    // A failed request leaves the key unset, though the stage has already moved to 3.
    EXPECT_FALSE(eng::Prefs::HasKey("no_rating_save"));
    EXPECT_EQ(t->dialog_stage, 3);
    EXPECT_EQ(eng::ServiceDialog::Pending(), ServiceDialogKind::None);
  }
  {
    TearDown();
    SetUp();
    eng::ReviewManager::behaviour.launchError = eng::ReviewErrorCode::InternalError;
    Build(4);
    t->ButtonReview();
    Frames(1);
    EXPECT_TRUE(eng::Prefs::HasKey("no_rating_save")) << "the key comes with the request's answer";
    RunUntil(1);
    EXPECT_EQ(Count("Ошибка подключения"), 1) << "the launch's error";
  }
  {
    TearDown();
    SetUp();
    Build(4);
    t->ButtonReview();
    Frames(1);  // the request's answer
    const double answered = eng::Time::time;
    while (eng::ServiceDialog::Pending() == ServiceDialogKind::None && eng::Time::time < answered + 1) Frames(1);
    EXPECT_EQ(eng::ServiceDialog::Pending(), ServiceDialogKind::Review);
    // The small margin absorbs rounding in the summed frame times.
    EXPECT_GE(eng::Time::time - answered, 0.1 - 1e-6) << "the launch waits 0.1 s";
    RunUntil(answered + 30);
    EXPECT_EQ(eng::ServiceDialog::Pending(), ServiceDialogKind::Review) << "the sheet waits for the player";
    // Finish stands for the player closing the sheet; the next frame lets the terminal take the
    // answer, which must log no error.
    eng::ServiceDialog::Finish(eng::DialogAnswer::Completed);
    Frames(1);
    EXPECT_EQ(Count("Ошибка подключения"), 0);
  }
}

// --- Owners gone -------------------------------------------------------------

TEST_F(TerminalTest, AnswersAfterTheTerminalIsGoneDoNothingAndTheSheetStaysUsable) {
  // In silent mode the check stays open until its timeout, so it can outlive the terminal that
  // sent it.
  server->SetMode(test::HttpServer::Mode::Silent);
  Build(4);
  RunUntil(3.05);  // a check is in flight
  t->ButtonReview();
  Frames(1);
  RunUntil(eng::Time::time + 0.2);
  ASSERT_EQ(eng::ServiceDialog::Pending(), ServiceDialogKind::Review);
  eng::Destroy(root);
  Frames(1);
  ASSERT_TRUE(Gone());
  // The check fails only now, with its owner destroyed; a handler still acting on it would log the
  // "no connection" line counted below.
  Answer();
  eng::ServiceDialog::Finish(eng::DialogAnswer::Completed);
  Frames(2);
  EXPECT_EQ(eng::ServiceDialog::Pending(), ServiceDialogKind::None);
  EXPECT_EQ(Count("no connection"), 0);

  // A new terminal's review works.
  Build(4);
  // Build has pointed t and root at the new terminal. If the first sheet had not been released,
  // this review could not open its own.
  t->ButtonReview();
  // Covers the frame for the request's answer and the 0.1 s wait before the launch.
  RunUntil(eng::Time::time + 0.5);
  EXPECT_EQ(eng::ServiceDialog::Pending(), ServiceDialogKind::Review);
}

}  // namespace
