// The hint prompt window: when requests open and close it, which words it
// shows in which language, and its sound.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/UIGame_promt.h"
#include "garage/Garage_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_values.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace {

using game::UIGame_promt;

// Plays timed requests into the prompt component's static flags and checks the window object, its
// two texts and its sound as engine time advances. SetUp builds a holder with the component and a
// child window, and fills all ten prompts with words that name their own number, so a title tells
// which prompt was chosen. A request opens the window 1 s later, and the window hides 10 s after
// that; the tests look just before and just after those moments. One frame must run before the
// first request, since anything raised earlier is dropped.
class PromptWindowTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    eng::ClassValues::ResetAll();
    eng::AudioSystem::SetHeadless(true);
    eng::Prefs::OpenInMemory();
    engine = std::make_unique<eng::Engine>();
    garage = eng::GameObject::Create("Garage_controller")->AddComponent<game::Garage_controller>();
    auto* holder = eng::GameObject::Create("UI_game_prompt");
    // No field here hands the source to the prompt; it sits on the same object and is added first.
    source = holder->AddComponent<eng::AudioSource>();
    prompt = holder->AddComponent<UIGame_promt>();
    prompt->garage_controller = &garage->gameObject();
    prompt->promptNotification = std::make_shared<eng::AudioClip>();
    // Silent samples give the clip a length, so its one-shot can still be counted about 0.1 s
    // after the window opens.
    prompt->promptNotification->samples.assign(44100, 0);
    // The window is a child of the holder, so hiding it leaves the component on the holder running
    // and able to open it again.
    window = eng::GameObject::Create("prompt_window", &holder->transform());
    prompt->prompt_name_text = eng::GameObject::Create("name", &window->transform())->AddComponent<eng::Text>();
    prompt->prompt_content_text = eng::GameObject::Create("content", &window->transform())->AddComponent<eng::Text>();
    prompt->prompt_window = window;
    NameEveryPrompt();
  }
  void TearDown() override {
    engine.reset();
    eng::Prefs::Close();
  }
  // A fresh start for the next case of a table.
  void Restart() {
    TearDown();
    SetUp();
  }

  // Titles "en N" / "ru N" and paragraphs "en text N" / "ru text N"; the
  // three bought houses share one title, so it reads "en 3".
  void NameEveryPrompt() {
    using P = UIGame_promt;
    // Pointers to members let one loop fill all the prompts. A row's index in the table is the
    // prompt number the tests ask for, so the order of the rows matters.
    struct Fields {
      std::string P::*ruName, P::*enName, P::*ruContent, P::*enContent;
    };
    const Fields fields[] = {
        {&P::prompt_startgame_ru_name, &P::prompt_startgame_en_name, &P::prompt_startgame_ru_content,
         &P::prompt_startgame_en_content},
        {&P::prompt_first_nearcar_ru_name, &P::prompt_first_nearcar_en_name, &P::prompt_first_nearcar_ru_content,
         &P::prompt_first_nearcar_en_content},
        {&P::prompt_sentence_buy_house_ru_name, &P::prompt_sentence_buy_house_en_name,
         &P::prompt_sentence_buy_house_ru_content, &P::prompt_sentence_buy_house_en_content},
        {&P::prompt_purchasedhouse_ru_name, &P::prompt_purchasedhouse_en_name, &P::prompt_purchasedhouse1_ru_content,
         &P::prompt_purchasedhouse1_en_content},
        {&P::prompt_purchasedhouse_ru_name, &P::prompt_purchasedhouse_en_name, &P::prompt_purchasedhouse2_ru_content,
         &P::prompt_purchasedhouse2_en_content},
        {&P::prompt_purchasedhouse_ru_name, &P::prompt_purchasedhouse_en_name, &P::prompt_purchasedhouse3_ru_content,
         &P::prompt_purchasedhouse3_en_content},
        {&P::prompt_lostmycar_ru_name, &P::prompt_lostmycar_en_name, &P::prompt_lostmycar_ru_content,
         &P::prompt_lostmycar_en_content},
        {&P::prompt_secretpack_ru_name, &P::prompt_secretpack_en_name, &P::prompt_secretpack_ru_content,
         &P::prompt_secretpack_en_content},
        {&P::prompt_secretpack_half_ru_name, &P::prompt_secretpack_half_en_name,
         &P::prompt_secretpack_half_ru_content, &P::prompt_secretpack_half_en_content},
        {&P::prompt_secretpack_complete_ru_name, &P::prompt_secretpack_complete_en_name,
         &P::prompt_secretpack_complete_ru_content, &P::prompt_secretpack_complete_en_content},
    };
    for (int n = 9; n >= 0; --n) {  // downwards, so the shared house title reads "3"
      const std::string k = std::to_string(n);
      prompt->*fields[n].ruName = "ru " + k;
      prompt->*fields[n].enName = "en " + k;
      prompt->*fields[n].ruContent = "ru text " + k;
      prompt->*fields[n].enContent = "en text " + k;
    }
  }

  // Stops at the frame nearest to t. The half-frame margin absorbs rounding in the summed time:
  // for t = 0.5 it stops after 30 frames even if the sum comes out slightly under 0.5. A t already
  // passed runs nothing, so callers must give times in rising order.
  void RunTo(double t) {
    while (eng::Time::time + kDt / 2 < t) engine->RunFrames(1, kDt);
  }
  bool Shown() const { return window->activeSelf(); }
  std::string Title() const { return prompt->prompt_name_text->text(); }
  std::string Content() const { return prompt->prompt_content_text->text(); }

  std::unique_ptr<eng::Engine> engine;
  // These raw pointers lead into the engine's world. After a Restart the old objects are gone, so
  // a pointer copied before it must not be used.
  game::Garage_controller* garage = nullptr;
  UIGame_promt* prompt = nullptr;
  eng::AudioSource* source = nullptr;
  eng::GameObject* window = nullptr;
};

// A request, or what the window shows at a moment (-1: closed).
struct Step {
  enum Kind { Raise, RaiseAndStop, Stop, Close, Expect } kind;
  double at;
  int number = 0;
};

TEST_F(PromptWindowTest, RequestSequencesOpenAndCloseTheWindow) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  using S = Step;
  // Times are seconds from the case's restart. A request at 0.5 opens at 1.5 and hides at 11.5, so
  // checks fall at 1.45 and 1.55, then 11.45 and 11.6. A prompt waiting for that hide opens 1 s
  // after it, at 12.5. A close request hides 10 s after it is made: made at 0.5 it ends at 10.5 a
  // prompt that opened at 3. Prompt 4 is expected as 3 because the houses share a title.
  const Case cases[] = {
      {"a request opens 1 s later and closes 10 s after that",
       {{S::Raise, 0.5, 0}, {S::Expect, 1.45, -1}, {S::Expect, 1.55, 0}, {S::Expect, 11.45, 0}, {S::Expect, 11.6, -1}}},
      {"a prompt raised while another is open waits for it to close",
       {{S::RaiseAndStop, 0.5, 1}, {S::Raise, 3, 0}, {S::Expect, 11.45, 1}, {S::Expect, 12.4, -1}, {S::Expect, 12.6, 0}}},
      {"the number current at opening time is shown",
       {{S::Raise, 0.5, 5}, {S::Raise, 0.9, 7}, {S::Expect, 1.6, 7}}},
      {"two stop requests within a second: only the later opens",
       {{S::RaiseAndStop, 0.5, 2}, {S::RaiseAndStop, 1.0, 4}, {S::Expect, 1.55, -1}, {S::Expect, 2.05, 3}}},
      {"getting in the car in the opening second: it never opens",
       {{S::RaiseAndStop, 0.5, 1}, {S::Stop, 1.0}, {S::Expect, 1.6, -1}, {S::Expect, 12, -1}}},
      {"a stop closes an open prompt at once",
       {{S::RaiseAndStop, 0.5, 1}, {S::Expect, 2, 1}, {S::Stop, 4}, {S::Expect, 4.05, -1}}},
      {"leaving the garage with nothing open keeps the window closed",
       {{S::Close, 0.5}, {S::Expect, 5, -1}, {S::Expect, 11, -1}}},
      {"a close request ends a prompt opened after it, the first hide wins",
       {{S::Close, 0.5}, {S::Raise, 2, 0}, {S::Expect, 3.1, 0}, {S::Expect, 10.45, 0}, {S::Expect, 10.6, -1}}},
      {"a close request later than the prompt's own hide changes nothing",
       {{S::RaiseAndStop, 0.5, 6}, {S::Close, 5}, {S::Expect, 11.45, 6}, {S::Expect, 11.6, -1}, {S::Expect, 15.5, -1}}},
      {"a number outside 0 to 9 opens the window with the old words",
       {{S::RaiseAndStop, 0.5, 8}, {S::RaiseAndStop, 3, 12}, {S::Expect, 4.1, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // The requests of this first frame are dropped, so it has to pass before any step raises one.
    engine->RunFrames(1, kDt);  // the window's first frame
    for (const Step& s : c.steps) {
      RunTo(s.at);
      switch (s.kind) {
        case S::Raise:
        case S::RaiseAndStop:
          UIGame_promt::prompt_nomber = s.number;
          UIGame_promt::prompt_active = true;
          // Or-ing means a plain Raise never clears a stop that is still pending.
          UIGame_promt::prompt_stopactive |= s.kind == S::RaiseAndStop;
          break;
        case S::Stop: UIGame_promt::prompt_stopactive = true; break;
        case S::Close: UIGame_promt::close_window_promt = true; break;
        case S::Expect:
          // Flags are set between frames, so the window needs a frame to act on them. One more
          // frame moves a check at 1.45 only to about 1.47, still before the opening at 1.5.
          engine->RunFrames(1, kDt);
          // Prompt 0 is a real prompt, so only a negative number means closed. The title is
          // compared only while the window is open.
          EXPECT_EQ(Shown(), s.number >= 0) << "at " << s.at;
          if (s.number >= 0) {
            EXPECT_EQ(Title(), "en " + std::to_string(s.number)) << "at " << s.at;
          }
          break;
      }
    }
  }
}

// The component already exists when the flags are set, but it has not run a frame. This is the
// rule that makes the table tests run one frame before their first step.
TEST_F(PromptWindowTest, ARequestBeforeTheFirstFrameIsDropped) {
  UIGame_promt::prompt_nomber = 0;
  UIGame_promt::prompt_active = true;
  UIGame_promt::close_window_promt = true;
  RunTo(12);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(prompt->prompt_visible);
}

TEST_F(PromptWindowTest, OpeningPlaysTheNotificationOnce) {
  RunTo(0.5);
  UIGame_promt::prompt_nomber = 3;
  UIGame_promt::prompt_active = true;
  RunTo(1.4);
  EXPECT_FALSE(source->isPlaying());
  RunTo(1.6);
  // An exact count catches a sound started again on each frame the window is open, which would
  // give more than one.
  EXPECT_EQ(source->activeOneShots(), 1);
  // The content tells prompt 3 from 4 and 5, which carry the same title.
  EXPECT_EQ(Content(), "en text 3");
}

TEST_F(PromptWindowTest, LanguageIsReadWhenTheWindowOpens) {
  struct Case {
    float language;
    const char* title;
    const char* content;
  };
  // Only 1 selects the Russian words here; 0.5 must fall to English, not round up.
  const Case cases[] = {{1, "ru 2", "ru text 2"}, {0, "en 2", "en text 2"}, {0.5f, "en 2", "en text 2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Restart();
    engine->RunFrames(1, kDt);
    UIGame_promt::prompt_nomber = 2;
    UIGame_promt::prompt_active = true;
    RunTo(0.5);
    // The request went out after the first frame, so the window opens at about 1.02 s. The change
    // at 0.5 s falls in between, and a language read at request time would give the earlier words.
    garage->language_nomber = c.language;  // changed while the window is opening
    RunTo(1.6);
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(Content(), c.content);
  }
}

}  // namespace
