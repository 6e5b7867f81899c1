#pragma once
// The recipes of the clip library, one function per sound, grouped by kind
// in clips_*.cpp. Each returns the finished float buffer (synth::kRate).
#include <cstdint>

#include "platform/audio/synth.h"

namespace eng::recipes {

// Vehicles (clips_vehicle.cpp). The loops repeat without a seam.
synth::Buffer EngineLoop();
synth::Buffer Horn();
synth::Buffer Crash();
synth::Buffer Skid();
synth::Buffer RollStreet();
synth::Buffer RollGrass();
synth::Buffer Nitro();

// Interface (clips_interface.cpp).
synth::Buffer Click();
synth::Buffer Coin();
synth::Buffer Notify();
synth::Buffer Purchase();
synth::Buffer Install();
synth::Buffer SprayPaint();
synth::Buffer Ring();
synth::Buffer BuyHouse();

// Feet and doors (clips_foley.cpp); variant picks one of several takes.
synth::Buffer StepStreet(uint32_t variant);
synth::Buffer StepGrass(uint32_t variant);
synth::Buffer StepFloor(uint32_t variant);
synth::Buffer DoorOpen();
synth::Buffer DoorClose();

// Street props knocked over (clips_props.cpp).
synth::Buffer CrashMetal();
synth::Buffer CrashWood();

// Surroundings and voices (clips_ambience.cpp).
synth::Buffer Sea();
synth::Buffer Cry(uint32_t variant);

}  // namespace eng::recipes
