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

// Only sources with a voice started are looked at each frame: one falls off
// that list when it goes silent and comes back with its next sound, and one
// that goes while sounding leaves it.
TEST_F(VoiceBudgetTest, SourcesFallSilentAndSoundAgain) {
  const int n = AudioSystem::kVoices + 2;
  std::vector<AudioSource*> loops;
  for (int i = 0; i < n; ++i) loops.push_back(LoopAt({20.0f + float(i), 0, 0}));
  AudioSystem& audio = engine->System<AudioSystem>();
  engine->Frame(kDt);
  EXPECT_EQ(audio.soundingSources(), n);

  loops[0]->Stop();
  loops[1]->Stop();
  loops[1]->PlayOneShot(Clip(0.05f));  // ends on its own
  engine->Frame(kDt);
  EXPECT_FALSE(loops[0]->mainVoice().heard);
  EXPECT_TRUE(loops[1]->oneShots()[0].heard || loops[1]->oneShots()[1].heard);
  EXPECT_TRUE(loops[AudioSystem::kVoices]->mainVoice().heard);  // the voice [0] gave up
  for (int i = 0; i < 4; ++i) engine->Frame(kDt);
  EXPECT_FALSE(loops[1]->isPlaying());
  EXPECT_EQ(audio.soundingSources(), n - 2);
  EXPECT_EQ(Heard(loops), AudioSystem::kVoices);

  loops[0]->Play();
  loops[1]->Play();
  engine->Frame(kDt);
  EXPECT_EQ(audio.soundingSources(), n);
  EXPECT_TRUE(loops[0]->mainVoice().heard);
  EXPECT_FALSE(loops[AudioSystem::kVoices]->mainVoice().heard);

  Destroy(&loops[2]->gameObject());
  loops.erase(loops.begin() + 2);
  engine->Frame(kDt);
  EXPECT_EQ(audio.soundingSources(), n - 1);
  EXPECT_TRUE(loops[AudioSystem::kVoices - 1]->mainVoice().heard);  // the one behind the last heard
  EXPECT_FALSE(loops.back()->mainVoice().heard);
}

}  // namespace
}  // namespace eng
