/*
 * Drives all playing sound once a frame through Render: play positions advance, the loudest voices
 * are marked heard, the device is brought into line with those marks, and sources that fell silent
 * leave the list. The steps share sounding_ and mixes_, which are matched by index, so the list
 * must not change between AssignVoices and SyncDevice. Without a device only the SyncDevice step
 * drops out, so play state moves on the same way.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/audio/al_device.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/spatial_mix.h"
#include "platform/core/class_values.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace eng {

// AssignVoices marks up to kVoices sounds as heard and SyncDevice asks the device for a voice for
// each, so both limits must be the same number.
static_assert(AudioSystem::kVoices == AlDevice::kVoices);

namespace {
bool g_headless = false;
bool g_paused = false;
// Restores volume and pause only; g_headless keeps whatever SetHeadless gave it.
ClassValues::Registrar g_reset([] {
  AudioListener::volume = 1.0f;
  g_paused = false;
});

// Unset, empty and exactly "0" leave sound on; any other value, even "false", turns it off.
bool HeadlessFromEnvironment() {
  const char* v = std::getenv("ZELVAR_NO_AUDIO");
  return v && *v && std::strcmp(v, "0") != 0;
}
}  // namespace

void AudioSystem::SetHeadless(bool headless) { g_headless = headless; }
bool AudioSystem::IsHeadless() { return g_headless || HeadlessFromEnvironment(); }
void AudioSystem::SetPaused(bool paused) { g_paused = paused; }
bool AudioSystem::IsPaused() { return g_paused; }

AudioSystem::AudioSystem() {
  if (!IsHeadless()) device_ = AlDevice::Open();
  lingering_.reserve(AudioSource::kMaxOneShots);
}

// Copies the voice, device index included, and then clears the index in the source's own voice.
// Without that, Unregister would release the device voice and cut the sound short.
void AudioSystem::KeepPlaying(AudioSource::Voice& voice, float gain, float pitch) {
  if (!voice.active()) return;
  lingering_.push_back({voice, gain, pitch});
  voice.device = -1;  // the device voice goes on with the copy
}

void AudioSystem::AdvanceLingering(float dt) {
  for (size_t i = 0; i < lingering_.size();) {
    AudioSource::Voice& v = lingering_[i].voice;
    // A fresh voice skips its first advance, so it starts from its set position instead of one
    // frame in. After that, dt 0.02 at pitch 1.5 adds 0.03; a negative pitch counts as 0, so the
    // position never runs backwards.
    if (!v.fresh) v.position += double(dt) * std::max(lingering_[i].pitch, 0.0f);
    v.fresh = false;
    if (v.position < v.clip->length()) {
      if (device_ && v.device >= 0)
        device_->Update(v.device, false, g_paused, {lingering_[i].gain, lingering_[i].pitch, {0, 0, 0}});
      ++i;
      continue;
    }
    // The entry holds the last copy of the device index, so the voice is released before the entry
    // is erased. The erase moves the next entry into slot i, which is why i stays put here.
    if (device_ && v.device >= 0) device_->Release(v.device);
    lingering_.erase(lingering_.begin() + long(i));
  }
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::Register(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) return;
  sources_.push_back(s);
  // Numbers start at 1 and are not reused, so a source that registers again after leaving sorts
  // behind those already present.
  s->registrationOrder = ++registrations_;
  // Room for this frame's mixes and voices, so frames allocate nothing.
  sounding_.reserve(sources_.capacity());
  mixes_.reserve(sources_.capacity());
  candidates_.reserve(2 * sources_.capacity());
  // A source may have started playing before it was registered; this puts it on the list.
  if (s->isPlaying()) Sounds(s);
}

// Inserts by registration number with a binary search: with 2, 5 and 9 listed, number 7 goes in
// before 9. The flag keeps a source from being listed twice.
void AudioSystem::Sounds(AudioSource* s) {
  if (s->sounding) return;
  s->sounding = true;
  auto later = [](uint64_t order, const AudioSource* o) { return order < o->registrationOrder; };
  sounding_.insert(std::upper_bound(sounding_.begin(), sounding_.end(), s->registrationOrder, later), s);
}

void AudioSystem::DropSilent() {
  // A source that fell silent has no voice heard, and SyncDevice gave back
  // its device voices this frame.
  auto silent = [](AudioSource* s) {
    if (s->isPlaying()) return false;
    s->sounding = false;
    return true;
  };
  // remove_if keeps the remaining order, which the binary search in Sounds depends on. Clearing
  // the flag lets Sounds list the source again later.
  sounding_.erase(std::remove_if(sounding_.begin(), sounding_.end(), silent), sounding_.end());
}

void AudioSystem::Unregister(AudioSource* s) {
  auto it = std::find(sources_.begin(), sources_.end(), s);
  if (it == sources_.end()) return;
  // Once the source is off the lists SyncDevice no longer reaches it, so its device voices are
  // given back first.
  if (device_) {
    auto release = [&](AudioSource::Voice& v) {
      if (v.device >= 0) device_->Release(v.device);
      v.device = -1;
    };
    release(s->mainVoice());
    for (auto& v : s->oneShots()) release(v);
  }
  sources_.erase(it);
  // The flag is set only while the source is in sounding_, so the find succeeds and erase never
  // receives end().
  if (s->sounding) sounding_.erase(std::find(sounding_.begin(), sounding_.end(), s));
  s->sounding = false;
}

void AudioSystem::Register(AudioListener* l) {
  if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void AudioSystem::Unregister(AudioListener* l) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

// The listener registered last wins; when it leaves, the one before it takes over.
AudioListener* AudioSystem::activeListener() const {
  return listeners_.empty() ? nullptr : listeners_.back();
}

void AudioSystem::Render() {
  const float dt = Time::deltaTime;
  if (!g_paused) {
    for (AudioSource* s : sounding_) s->Advance(dt);  // the silent rest have nothing to advance
    AdvanceLingering(dt);
  }
  // Runs while paused too, so that last positions and the heard marks stay current.
  AssignVoices(ListenerNow(dt), dt);
  if (device_) SyncDevice();
  DropSilent();
}

// Call once a frame, since it overwrites the last position. Moving 0.5 units in 0.02 s gives a
// speed of 25 units per second; the first frame and a zero dt leave the default velocity.
ListenerPose AudioSystem::ListenerNow(float dt) {
  ListenerPose pose;
  if (AudioListener* l = activeListener()) {
    pose.position = l->transform().position();
    pose.rotation = l->transform().rotation();
  }
  if (hasListenerPosition_ && dt > 0) pose.velocity = (pose.position - lastListenerPosition_) / dt;
  lastListenerPosition_ = pose.position;
  hasListenerPosition_ = true;
  return pose;
}

void AudioSystem::AssignVoices(const ListenerPose& pose, float dt) {
  candidates_.clear();
  // Entries of sources skipped below may hold old values; SyncDevice uses a mix only for voices
  // marked heard.
  mixes_.resize(sounding_.size());
  for (size_t i = 0; i < sounding_.size(); ++i) {
    AudioSource* s = sounding_[i];
    const Vector3 pos = s->transform().position();
    Vector3 vel{0, 0, 0};
    if (s->hasLastPosition && dt > 0) vel = (pos - s->lastPosition) / dt;
    s->lastPosition = pos;
    s->hasLastPosition = true;
    if (s->anyHeard) {
      s->mainVoice().heard = false;
      for (auto& v : s->oneShots()) v.heard = false;
      s->anyHeard = false;
    }
    // A sound out of range holds no voice, so it needs no mix either.
    if (!s->isPlaying()) continue;
    if (s->spatialBlend > 0 && Vec3::Distance(pos, pose.position) > s->maxDistance) continue;
    mixes_[i] = MixFor(*s, pos, vel, pose);
    auto consider = [&](AudioSource::Voice& v) {
      if (!v.active()) return;
      const float loudness = mixes_[i].gain * v.volumeScale;
      // A gain of 0.5 and a volume scale of 0.4 compete as 0.2; a loudness of zero never takes a
      // place.
      if (loudness > 0) candidates_.push_back({s, &v, loudness});
    };
    consider(s->mainVoice());
    if (s->activeOneShots() > 0)
      for (auto& v : s->oneShots()) consider(v);
  }
  // The silent sources hold no voice heard (they dropped off the list after
  // a frame with none); they only note where they are.
  for (AudioSource* s : sources_) {
    if (s->sounding) continue;
    s->lastPosition = s->transform().position();
    s->hasLastPosition = true;
  }
  auto louder = [](const Candidate& a, const Candidate& b) { return a.loudness > b.loudness; };
  // Only a split is needed, not a full sort: with 60 candidates the 48 loudest come first in no
  // set order, and the other 12 stay unheard.
  if (candidates_.size() > size_t(kVoices))
    std::nth_element(candidates_.begin(), candidates_.begin() + kVoices, candidates_.end(), louder);
  const size_t heard = std::min(candidates_.size(), size_t(kVoices));
  for (size_t i = 0; i < heard; ++i) {
    candidates_[i].voice->heard = true;
    candidates_[i].source->anyHeard = true;
  }
}

void AudioSystem::SyncDevice() {
  device_->SetMasterGain(g_paused ? 0.0f : AudioListener::volume);
  // Voices that lost their place give it up before others take one.
  for (AudioSource* s : sounding_) {
    auto release = [&](AudioSource::Voice& v) {
      if (v.heard || v.device < 0) return;
      device_->Release(v.device);
      v.device = -1;
    };
    release(s->mainVoice());
    for (auto& v : s->oneShots()) release(v);
  }
  for (size_t i = 0; i < sounding_.size(); ++i) {
    AudioSource* s = sounding_[i];
    const VoiceMix& mix = mixes_[i];
    const bool paused = g_paused || s->isPaused();
    auto sync = [&](AudioSource::Voice& v, bool looping) {
      if (!v.heard) return;
      AlDevice::VoiceParams p{mix.gain * v.volumeScale, mix.pitch, mix.direction};
      // Matching serials mean the device voice already plays this start of the sound, so only its
      // parameters change. Otherwise it is released and started anew.
      if (v.device >= 0 && v.deviceSerial == v.serial) {
        device_->Update(v.device, looping, paused, p);
        return;
      }
      if (v.device >= 0) device_->Release(v.device);
      // Starting at v.position lets a sound that lost its voice come back where it would have been
      // by now. If the result is negative, the next frame tries again while the voice is still
      // heard.
      v.device = device_->Start(*v.clip, v.position, looping, p);
      v.deviceSerial = v.serial;
      // Start takes no pause flag, so a voice started while paused is held by an Update straight
      // after.
      if (v.device >= 0 && paused) device_->Update(v.device, looping, paused, p);
    };
    sync(s->mainVoice(), s->loop);
    for (auto& v : s->oneShots()) sync(v, false);
  }
}

}  // namespace eng
