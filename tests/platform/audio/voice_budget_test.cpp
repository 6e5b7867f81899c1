// The device's voices go to the loudest playing sounds; muted sounds and
// positional sounds beyond their range hold none. Worked out each frame
// with or without a device.
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/audio/audio_listener.h"

namespace eng {
namespace {

class VoiceBudgetTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    GameObject::Create("ear")->AddComponent<AudioListener>();
  }
  AudioSource* LoopAt(const Vector3& at) {
    AudioSource* s = Source(Clip(2), true);
    s->spatialBlend = 1;
    s->maxDistance = 120;
    s->transform().SetPosition(at);
    s->Play();
    return s;
  }
  static int Heard(const std::vector<AudioSource*>& all) {
    int n = 0;
    for (AudioSource* s : all) n += s->mainVoice().heard;
    return n;
  }
};

TEST_F(VoiceBudgetTest, TheLoudestSoundsGetTheVoicesWhenMorePlay) {
  std::vector<AudioSource*> loops;
  for (int i = 0; i < 100; ++i) loops.push_back(LoopAt({20.0f + float(i), 0, 0}));
  engine->Frame(kDt);
  EXPECT_EQ(Heard(loops), AudioSystem::kVoices);
  for (int i = 0; i < AudioSystem::kVoices; ++i) EXPECT_TRUE(loops[i]->mainVoice().heard) << i;

  // A horn close by, started last, takes the place of the faintest loop.
  AudioSource* horn = Source(Clip(1));
  horn->spatialBlend = 1;
  horn->transform().SetPosition({2, 0, 0});
  horn->Play();
  engine->Frame(kDt);
  EXPECT_TRUE(horn->mainVoice().heard);
  EXPECT_EQ(Heard(loops), AudioSystem::kVoices - 1);
  EXPECT_FALSE(loops[AudioSystem::kVoices - 1]->mainVoice().heard);
}

TEST_F(VoiceBudgetTest, MutedAndOutOfRangeSoundsHoldNoVoice) {
  AudioSource* near = LoopAt({5, 0, 0});
  AudioSource* muted = LoopAt({5, 0, 0});
  muted->mute = true;
  AudioSource* far = LoopAt({121, 0, 0});  // logarithmic fades hold beyond the range
  AudioSource* flat = LoopAt({500, 0, 0});
  flat->spatialBlend = 0;  // heard everywhere
  AudioSource* oneShots = LoopAt({5, 0, 0});
  oneShots->Stop();
  oneShots->PlayOneShot(Clip(1));
  engine->Frame(kDt);
  EXPECT_TRUE(near->mainVoice().heard);
  EXPECT_FALSE(muted->mainVoice().heard);
  EXPECT_FALSE(far->mainVoice().heard);
  EXPECT_TRUE(flat->mainVoice().heard);
  EXPECT_FALSE(oneShots->mainVoice().heard);
  EXPECT_TRUE(oneShots->oneShots()[0].heard || oneShots->oneShots()[1].heard);
  // Coming into range it gets one.
  far->transform().SetPosition({100, 0, 0});
  engine->Frame(kDt);
  EXPECT_TRUE(far->mainVoice().heard);
}

}  // namespace
}  // namespace eng
