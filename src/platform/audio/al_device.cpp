/*
 * Plays clips through OpenAL with a fixed set of sources made up front. Start takes a voice index
 * from the free list, Update pushes the frame's values to it, and Release puts it back. Samples
 * are uploaded once per clip and reused by later starts.
 */
#include "platform/audio/al_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

namespace eng {

std::unique_ptr<AlDevice> AlDevice::Open() {
  ALCdevice* dev = alcOpenDevice(nullptr);
  if (!dev) {
    Log("audio: no sound device; running silent");
    return nullptr;
  }
  ALCcontext* ctx = alcCreateContext(dev, nullptr);
  if (!ctx || !alcMakeContextCurrent(ctx)) {
    if (ctx) alcDestroyContext(ctx);
    alcCloseDevice(dev);
    Log("audio: could not start the sound device; running silent");
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it. Once d holds the device and
  // context, an early return releases both through the destructor.
  std::unique_ptr<AlDevice> d(new AlDevice());
  d->device_ = dev;
  d->context_ = ctx;
  // Attenuation and Doppler are worked out by the engine (the same with or
  // without a device); OpenAL only pans and mixes.
  alDistanceModel(AL_NONE);
  alDopplerFactor(0.0f);
  d->voices_.resize(kVoices);
  alGenSources(kVoices, d->voices_.data());
  if (alGetError() != AL_NO_ERROR) {
    Log("audio: could not make device voices; running silent");
    return nullptr;
  }
  d->paused_.assign(kVoices, false);
  // Filled backwards because Start takes from the end: voice 0 is lent first.
  for (int i = kVoices - 1; i >= 0; --i) d->free_.push_back(i);
  // Positions arrive in listener space, so OpenAL must not apply a listener position again.
  for (unsigned v : d->voices_) alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
  const ALCchar* name = alcGetString(dev, ALC_DEVICE_SPECIFIER);
  Log(std::string("audio: playing on ") + (name ? name : "the default device"));
  return d;
}

AlDevice::~AlDevice() {
  if (!voices_.empty()) {
    // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
    // source; the context goes last, as both kinds of delete need it current.
    for (unsigned v : voices_) alSourceStop(v);
    alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
  }
  for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
  alcMakeContextCurrent(nullptr);
  if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
  if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned AlDevice::BufferFor(const AudioClip& clip) {
  auto it = buffers_.find(&clip);
  if (it != buffers_.end()) {
    // Same address, same samples: the upload is reused. Otherwise another clip now lives at this
    // address and the old buffer is replaced.
    if (it->second.data == clip.samples.data() && it->second.count == clip.samples.size())
      return it->second.id;
    alDeleteBuffers(1, &it->second.id);
    buffers_.erase(it);
  }
  ALuint id = 0;
  alGenBuffers(1, &id);
  alBufferData(id, AL_FORMAT_MONO16, clip.samples.data(),
               static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
  buffers_[&clip] = {clip.samples.data(), clip.samples.size(), id};
  return id;
}

int AlDevice::Start(const AudioClip& clip, double offset, bool loop, const VoiceParams& p) {
  if (free_.empty()) return -1;
  int voice = free_.back();
  free_.pop_back();
  ALuint src = voices_[voice];
  alSourceStop(src);
  alSourcei(src, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
  // Cleared before Update so that it sees no change of pause state and leaves the first play to
  // the end of this method, after the seek.
  paused_[voice] = false;
  Update(voice, loop, false, p);
  alSourcef(src, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
  alSourcePlay(src);
  return voice;
}

void AlDevice::Update(int voice, bool loop, bool paused, const VoiceParams& p) {
  ALuint src = voices_[voice];
  alSourcei(src, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(src, AL_GAIN, std::max(p.gain, 0.0f));
  // OpenAL rejects a pitch of 0 or less, so 0 becomes 0.01.
  alSourcef(src, AL_PITCH, std::clamp(p.pitch, 0.01f, 10.0f));
  // OpenAL is right-handed (-Z forward); the engine looks along +Z.
  alSource3f(src, AL_POSITION, p.position.x, p.position.y, -p.position.z);
  // Acts only on a change: alSourcePlay on a source that is already playing would restart it from
  // the beginning.
  if (paused != paused_[voice]) {
    paused_[voice] = paused;
    if (paused)
      alSourcePause(src);
    else
      alSourcePlay(src);
  }
}

// Call once per successful Start; a second call would list the voice as free twice and lend it to
// two sounds. Detaching the buffer lets it be deleted later.
void AlDevice::Release(int voice) {
  alSourceStop(voices_[voice]);
  alSourcei(voices_[voice], AL_BUFFER, 0);
  free_.push_back(voice);
}

void AlDevice::SetMasterGain(float gain) { alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f)); }

}  // namespace eng
