// Play state of sources kept by the engine without a sound device.
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"

namespace eng {
namespace {

// Each test builds a source through the fixture, issues commands on it, steps the engine a set
// number of frames and reads the play state back. Commands such as Play, Stop and disabling show
// in the state at once, while positions and natural endings move only as frames run. The first
// frame after a fresh Play leaves the position at 0, so n frames advance a sound by n - 1 steps.
// Every frame count here relies on that.
TEST_F(AudioTest, RunsWithoutDevice) {
  Source(Clip(1))->Play();
  Frames(2);
  EXPECT_FALSE(engine->System<AudioSystem>().hasDevice());
}

TEST_F(AudioTest, PlayPositionFollowsGameTimeTimesPitch) {
  struct Case {
    float pitch;
    float timeScale;
  };
  for (Case c : {Case{1, 1}, Case{2, 1}, Case{0.5f, 1}, Case{1, 0.5f}, Case{1, 0}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " timeScale " << c.timeScale);
    // The time scale is class-wide, so each row sets it again. With scale 0 the position must
    // stand still while the source still counts as playing.
    Time::timeScale = c.timeScale;
    AudioSource* s = Source(Clip(5));
    s->pitch = c.pitch;
    s->Play();
    // Two frames get the start, which adds no time, out of the way, so the 30 frames measured
    // below are all full steps.
    Frames(2);
    float before = s->time();
    Frames(30);
    EXPECT_NEAR(s->time() - before, 30 * kDt * c.pitch * c.timeScale, 1e-3);
    EXPECT_TRUE(s->isPlaying());
  }
}

TEST_F(AudioTest, NonLoopingClipStopsAtItsEndAndLoopingOneWraps) {
  AudioSource* once = Source(Clip(0.5f));
  AudioSource* looped = Source(Clip(0.5f), true);
  once->Play();
  looped->Play();
  Frames(20);
  EXPECT_TRUE(once->isPlaying());
  Frames(20);  // past 0.5 s
  EXPECT_FALSE(once->isPlaying());
  // Reaching the end rewinds as Stop does, rather than leaving the position at the clip's length.
  EXPECT_EQ(once->time(), 0.0f);
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_LT(looped->time(), 0.5f);
  // Long enough for many wraps, so an error that builds up at the loop point would show.
  Frames(600);
  EXPECT_TRUE(looped->isPlaying());
}

TEST_F(AudioTest, PauseHoldsPositionAndPlayResumesWhileStopRewinds) {
  AudioSource* s = Source(Clip(5));
  s->Play();
  Frames(20);
  s->Pause();
  float held = s->time();
  Frames(20);
  EXPECT_TRUE(s->isPaused());
  EXPECT_EQ(s->time(), held);
  s->Play();  // resumes where it was held
  Frames(10);
  // All 10 frames count here: a resumed sound moves on in its first frame, unlike a fresh start.
  EXPECT_NEAR(s->time(), held + 10 * kDt, 1e-3);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  s->Play();  // playing again starts from the beginning
  Frames(1);
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, PlayWhilePlayingRestarts) {
  AudioSource* s = Source(Clip(5));
  s->Play();
  Frames(30);
  // Only a paused source resumes; on one already sounding, Play goes back to 0.
  s->Play();
  Frames(1);
  EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioTest, OneShotsOverlapEndOnTheirOwnAndLeaveTheClipAlone) {
  AudioSource* s = Source(Clip(5), true);
  s->Play();
  s->PlayOneShot(Clip(0.3f), 0.5f);
  Frames(6);
  s->PlayOneShot(Clip(0.3f));
  Frames(1);
  EXPECT_EQ(s->activeOneShots(), 2);
  // By now the first one-shot has run 22 frames and the second 16, and 0.3 s lies between the two.
  Frames(15);  // the first one-shot is over, the second not yet
  EXPECT_EQ(s->activeOneShots(), 1);
  Frames(10);
  EXPECT_EQ(s->activeOneShots(), 0);
  EXPECT_TRUE(s->isPlaying());
  // 6 + 1 + 15 + 10 = 32 frames, less the starting one, gives 31 steps; the one-shots have not
  // moved the clip's own position.
  EXPECT_NEAR(s->time(), 31 * kDt, 1e-3);
}

TEST_F(AudioTest, OneShotAloneCountsAsPlayingUntilItEnds) {
  // With no clip set, isPlaying can only be answering for the one-shot.
  AudioSource* s = Source(nullptr);
  s->PlayOneShot(Clip(0.2f));
  Frames(5);
  EXPECT_TRUE(s->isPlaying());
  Frames(10);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, FullOneShotSlotsGiveWayToTheNewestSound) {
  AudioSource* s = Source(nullptr);
  auto longClip = Clip(10);
  for (int i = 0; i < AudioSource::kMaxOneShots; ++i) {
    s->PlayOneShot(longClip);
    Frames(1);
  }
  auto newest = Clip(0.1f);
  s->PlayOneShot(newest);
  // The new sound took over a busy slot, so the count stays at the limit instead of growing or the
  // call being dropped.
  EXPECT_EQ(s->activeOneShots(), AudioSource::kMaxOneShots);
  Frames(12);  // the short newest one ended; the rest go on
  EXPECT_EQ(s->activeOneShots(), AudioSource::kMaxOneShots - 1);
}

TEST_F(AudioTest, StopEndsOneShotsToo) {
  AudioSource* s = Source(Clip(5));
  s->Play();
  s->PlayOneShot(Clip(2));
  // Far short of the one-shot's 2 s, so only Stop can have ended it.
  Frames(3);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->activeOneShots(), 0);
}

TEST_F(AudioTest, SwappingTheClipStopsTheOldOne) {
  AudioSource* s = Source(Clip(5));
  s->Play();
  Frames(5);
  s->clip = Clip(5);
  // The swap is checked after a frame has run, and the source then stays silent until Play is
  // called for the new clip.
  Frames(1);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  Frames(3);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, MutedSourceKeepsPlayingAndKeepsItsSettings) {
  AudioSource* s = Source(Clip(5), true);
  s->volume = 0.3f;
  s->pitch = 1.5f;
  s->mute = true;
  s->Play();
  Frames(30);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_GT(s->time(), 0.0f);
  EXPECT_EQ(s->volume, 0.3f);
  EXPECT_EQ(s->pitch, 1.5f);
  EXPECT_TRUE(s->mute);
}

TEST_F(AudioTest, EmptySourceDoesNotPlay) {
  AudioSource* s = Source(nullptr);
  s->Play();
  Frames(2);
  EXPECT_FALSE(s->isPlaying());
  s->clip = std::make_shared<AudioClip>();  // no samples
  s->Play();
  // No frame runs in between: Play itself must turn down a clip without samples.
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, DisablingStopsAndPlayOnAwakeStartsOnEnable) {
  AudioSource* s = Source(Clip(5), true);
  s->Play();
  Frames(2);
  s->gameObject().SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  // Set while the object is inactive, so the next activation is what starts the sound.
  s->playOnAwake = true;
  s->gameObject().SetActive(true);
  EXPECT_TRUE(s->isPlaying());

  auto* made = GameObject::Create("ambience");
  // Holds back Awake and OnEnable until EndCreation, so the clip and playOnAwake set after
  // AddComponent are in place when the source is enabled.
  engine->BeginCreation();
  auto* sea = made->AddComponent<AudioSource>();
  sea->clip = Clip(3);
  sea->playOnAwake = true;
  engine->EndCreation();
  EXPECT_TRUE(sea->isPlaying());
}

TEST_F(AudioTest, FocusPauseFreezesEverySource) {
  AudioSource* s = Source(Clip(5));
  s->Play();
  s->PlayOneShot(Clip(0.1f));
  Frames(3);
  float held = s->time();
  AudioSystem::SetPaused(true);
  // Many times the one-shot's 0.1 s, so its still being active shows that one-shots freeze along
  // with the clip.
  Frames(60);
  EXPECT_EQ(s->time(), held);
  EXPECT_EQ(s->activeOneShots(), 1);
  AudioSystem::SetPaused(false);
  Frames(10);
  EXPECT_GT(s->time(), held);
  EXPECT_EQ(s->activeOneShots(), 0);
}

TEST_F(AudioTest, DestroyedSourceLeavesTheSystem) {
  AudioSource* s = Source(Clip(5));
  auto& sys = engine->System<AudioSystem>();
  ASSERT_EQ(sys.sources().size(), 1u);
  Destroy(&s->gameObject());
  // Destruction takes effect at the end of a frame, so the list is read after one.
  Frames(1);
  EXPECT_TRUE(sys.sources().empty());
}

TEST_F(AudioTest, A2DOneShotPlaysToItsEndWhenItsSourceGoes) {
  struct Case {
    const char* name;
    float spatialBlend;
    bool destroy;  // else only disabled
    int lingering;
  };
  const Case cases[] = {{"2D source destroyed", 0, true, 1},
                        {"3D source destroyed", 1, true, 0},
                        {"2D source disabled", 0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old engine must be gone before the next is built; assigning alone would construct the
    // new one first.
    engine.reset();
    engine = std::make_unique<eng::Engine>();
    eng::AudioSource* s = Source(nullptr);
    s->spatialBlend = c.spatialBlend;
    s->PlayOneShot(Clip(1.0f));
    engine->RunSeconds(0.3, kDt);
    if (c.destroy) eng::Destroy(&s->gameObject());
    else s->SetEnabled(false);
    engine->RunFrames(1, kDt);
    auto& audio = engine->System<eng::AudioSystem>();
    EXPECT_EQ(audio.lingeringVoices(), c.lingering);
    engine->RunSeconds(0.6, kDt);
    EXPECT_EQ(audio.lingeringVoices(), c.lingering) << "still sounding at 0.9 s";
    // Brings the total past 1.1 s, beyond the 1 s clip, so the voice left behind by the destroyed
    // 2D source has ended too.
    engine->RunSeconds(0.2, kDt);
    EXPECT_EQ(audio.lingeringVoices(), 0) << "ended with its clip";
  }
}

TEST_F(AudioTest, ListenerOnTheCameraBecomesActive) {
  auto& sys = engine->System<AudioSystem>();
  EXPECT_EQ(sys.activeListener(), nullptr);
  auto* l = GameObject::Create("Main Camera")->AddComponent<AudioListener>();
  EXPECT_EQ(sys.activeListener(), l);
  l->SetEnabled(false);
  EXPECT_EQ(sys.activeListener(), nullptr);
}

}  // namespace
}  // namespace eng
