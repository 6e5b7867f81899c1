/*
 * Registers the listener with the AudioSystem while it is enabled, and removes it when disabled.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace eng {

void AudioListener::OnEnable() { Engine::Get().System<AudioSystem>().Register(this); }
void AudioListener::OnDisable() { Engine::Get().System<AudioSystem>().Unregister(this); }

}  // namespace eng
