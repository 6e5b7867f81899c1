/*
 * Checks when an animator calls the handlers bound to a clip's events: once per loop, once per
 * play of a clip that does not loop, and no further in a frame whose handler restarts the state.
 * Each test builds a one-state controller through Make, whose handlers append to one list, then
 * runs frames and compares that list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_fixture.h"

using namespace eng;

class AnimatorEvents : public AnimTest {
 protected:
  std::vector<std::string> fired;
  Animator* Make(bool loop, float length, std::vector<AnimationEvent> events) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorState s = ClipState("Clip", length, loop);
    s.events = std::move(events);
    c->AddState(s);
    Animator* a = MakeAnimated(c);
    // Bound before any frame runs, because an event at 0 already fires in the first one.
    for (const char* f : {"Start", "Mid", "End"})
      a->BindEvent(f, [this](const AnimationEvent& e) {
        fired.push_back(e.functionName + ":" + std::to_string(e.intParameter));
      });
    return a;
  }
};

TEST_F(AnimatorEvents, LoopingClipFiresEachEventOncePerLoop) {
  Animator* a = Make(true, 1, {Event(0, "Start"), Event(0.5f, "Mid", 7)});
  Step(1);  // the event at 0 fires as the clip starts
  EXPECT_EQ(fired, (std::vector<std::string>{"Start:0"}));
  Step(49 + 50 + 24);  // to 2.48 s
  EXPECT_EQ(fired, (std::vector<std::string>{"Start:0", "Mid:7", "Start:0", "Mid:7", "Start:0"}));
  fired.clear();
  // One long frame over several loops still fires once per loop.
  engine->RunFrames(1, 0.3f);  // Time::maximumDeltaTime is 1/3 s
  a->speed = 10;
  engine->RunFrames(1, 0.3f);  // 2.78 -> 5.78
  // The first long frame passes 2.5; the second covers 3 s and passes 3, 3.5, 4, 4.5, 5 and 5.5,
  // which makes seven events in time order.
  EXPECT_EQ(fired, (std::vector<std::string>{"Mid:7", "Start:0", "Mid:7", "Start:0", "Mid:7",
                                             "Start:0", "Mid:7"}));
}

TEST_F(AnimatorEvents, ClipPlayedOnceFiresOnceUnlessReplayed) {
  Animator* a = Make(false, 0.5f, {Event(1, "End", 2)});
  Step(24);
  EXPECT_TRUE(fired.empty());
  Step(100);
  EXPECT_EQ(fired, (std::vector<std::string>{"End:2"}));
  a->Play("Clip", 0, 0);
  Step(30);
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(AnimatorEvents, HandlerMayRestartTheState) {
  Animator* a = Make(true, 1, {Event(0.5f, "Mid"), Event(0.6f, "End")});
  // This replaces the handler bound in Make, so the list gets "Mid" and not "Mid:0".
  a->BindEvent("Mid", [&](const AnimationEvent&) {
    fired.push_back("Mid");
    a->Play("Clip", 0, 0);
  });
  engine->RunFrames(1, 0.3f);
  engine->RunFrames(1, 0.3f);  // passes both 0.5 and 0.6; the restart cuts the rest
  EXPECT_EQ(fired, (std::vector<std::string>{"Mid"}));
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}
