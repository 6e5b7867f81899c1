/*
 * Drives a car in fixed steps. FixedUpdate measures the speed, reads the commands, lets the
 * gearbox and reverse handling act on them, then goes through the wheels for brakes, slip,
 * friction and display, and last works out engine speed, motor torque and steering. Slip, boost
 * and the wanted wheel speed are shared by the four wheels, so what one wheel's pass writes is
 * seen by the next. Update handles what belongs to frames: engine muting, gear keys and the values
 * copied to the AIVehicle. The collision handlers feed in through slip2.
 */
#include "vehicle/VehicleControl.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/input/input.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "vehicle/AIVehicle.h"
#include "vehicle/GameControl.h"

namespace game {

using eng::Mathf::Clamp;
using eng::Mathf::Lerp;
using eng::Mathf::MoveTowards;

namespace {

constexpr float kSpeedUnit = 2.7f;  // |velocity| in m/s to the speed shown as km/h
constexpr float kLightOn = 8.0f;
constexpr float kAirbornePush = 5000.0f;
// The tyre stiffness is divided by the slip factors; standing still drives
// `slip` towards 0.01, the smallest divisor the model means to use.
constexpr float kMinSlipDivisor = 0.01f;

float LevelTime() { return static_cast<float>(eng::Time::timeSinceLevelLoad); }

void EaseLight(eng::Light& light, float target) {
  light.intensity = MoveTowards(light.intensity, target, 0.5f);
  light.SetEnabled(light.intensity != 0.0f);
}

}  // namespace

// ---- set-up ----

void VehicleControl::Awake() {
  AIVScript = GetComponent<AIVehicle>();
  myRigidbody = GetComponent<eng::Rigidbody>();
  if (carSounds.horn) AIVScript->horn = carSounds.horn;

  // FixedUpdate leaves the lights alone in this state, so they are put out here.
  if (AIVScript->vehicleStatus == VehicleStatus::EmptyOff) {
    carOff = true;
    for (auto& l : carLights.brakeLights) l->SetEnabled(false);
    for (auto& l : carLights.reverseLights) l->SetEnabled(false);
  } else {
    carOff = false;
  }
  // An automatic gearbox has no way out of neutral, and neutral holds the car with coasting brake
  // torque and no motor torque.
  if (carSetting.automaticGear) NeutralGear = false;

  const ConnectWheel& cw = carWheels.wheels;
  wheels[0] = SetWheelComponent(*cw.frontRight, carSetting.maxSteerAngle, cw.frontWheelDrive);
  wheels[1] = SetWheelComponent(*cw.frontLeft, carSetting.maxSteerAngle, cw.frontWheelDrive);
  wheels[2] = SetWheelComponent(*cw.backRight, 0.0f, cw.backWheelDrive);
  wheels[3] = SetWheelComponent(*cw.backLeft, 0.0f, cw.backWheelDrive);

  if (carSetting.carSteer) steerCurAngle = carSetting.carSteer->localEulerAngles();

  for (auto& w : wheels) {
    eng::WheelCollider& c = *w.collider;
    c.suspensionDistance = carWheels.setting.Distance;
    c.suspensionSpring.spring = carSetting.springs;
    c.suspensionSpring.damper = carSetting.dampers;
    c.radius = carWheels.setting.Radius;
    c.mass = carWheels.setting.Weight;
    c.forwardFriction.asymptoteValue = 5000.0f;
    c.forwardFriction.extremumSlip = 2.0f;
    c.forwardFriction.asymptoteSlip = 20.0f;
    c.forwardFriction.stiffness = carSetting.stiffness;
    c.sidewaysFriction.asymptoteValue = 7500.0f;
    c.sidewaysFriction.asymptoteSlip = 2.0f;
    c.sidewaysFriction.stiffness = carSetting.stiffness;
  }
}

// The collider gets its own node under the root, so spinning and steering the visible model does
// not turn it. The start height is read after the world pose is set, in the root's frame;
// WheelGround applies it to the model's local height.
WheelComponent VehicleControl::SetWheelComponent(eng::Transform& wheel, float maxSteer, bool drive) {
  eng::Transform& root = transform().root();
  eng::GameObject* node = eng::GameObject::Create(wheel.gameObject().name + "WheelCollider");
  node->transform().SetParent(&root, true);
  node->transform().SetPositionAndRotation(wheel.position(), transform().rotation());
  WheelComponent w;
  w.wheel = &wheel;
  w.collider = node->AddComponent<eng::WheelCollider>();
  w.maxSteer = maxSteer;
  w.drive = drive;
  w.startPos = node->transform().localPosition();
  w.pos_y = w.startPos.y;
  return w;
}

// ---- gearbox ----

void VehicleControl::ShiftUp() {
  const float now = LevelTime();
  if (now < shiftDelay) return;
  if (currentGear >= static_cast<int>(carSetting.gears.size()) - 1) return;
  // A manual box steps from reverse to neutral to first. Neutral is gear 0 with NeutralGear set,
  // so leaving reverse takes two calls.
  if (!carSetting.automaticGear && currentGear == 0) {
    if (NeutralGear) {
      currentGear = 1;
      NeutralGear = false;
    } else {
      NeutralGear = true;
    }
  } else {
    ++currentGear;
  }
  // For a second no change in either direction is taken, which keeps the automatic box from
  // running through the gears at once.
  shiftDelay = now + 1.0f;
  shiftTime = 1.5f;
}

void VehicleControl::ShiftDown() {
  const float now = LevelTime();
  if (now < shiftDelay) return;
  // Reverse has nothing below it. Awake clears NeutralGear on an automatic, so this also stops its
  // decrement at 0.
  if (!(currentGear > 0 || NeutralGear)) return;
  if (carSetting.automaticGear) {
    --currentGear;
  } else if (currentGear == 0) {
    NeutralGear = false;
  } else if (currentGear == 1) {
    currentGear = 0;
    NeutralGear = true;
  } else {
    --currentGear;
  }
  shiftDelay = now + 0.1f;
  shiftTime = 2.0f;
}

// ---- every frame ----

void VehicleControl::Update() {
  const VehicleStatus status = AIVScript->vehicleStatus;
  if (carSounds.IdleEngine) {
    if (status != VehicleStatus::EmptyOff && carOff) {
      carSounds.IdleEngine->mute = false;
      carOff = false;
    }
    if (status == VehicleStatus::EmptyOff) carSounds.IdleEngine->mute = true;
  }

  if (status == VehicleStatus::AI) {
    AIVScript->AIActive = true;
    return;
  }
  AIVScript->AIActive = false;
  if (status != VehicleStatus::Player) return;
  AIVScript->automaticGear = carSetting.automaticGear;
  AIVScript->neutralGear = NeutralGear;
  AIVScript->currentGear = currentGear;
  AIVScript->motorRPM = motorRPM;
  AIVScript->powerShift = powerShift;
  if (!carSetting.automaticGear) {
    // GetKeyDown is true for a single frame, which a physics step could miss.
    if (eng::Input::GetKeyDown(eng::KeyCode::PageUp)) ShiftUp();
    if (eng::Input::GetKeyDown(eng::KeyCode::PageDown)) ShiftDown();
  }
}

// ---- collisions ----

void VehicleControl::OnCollisionEnter(const eng::Collision& collision) {
  if (!carSounds.crash->isPlaying()) {
    carSounds.crash->volume = Clamp(eng::Vec3::Magnitude(myRigidbody->velocity()) / 10.0f, 0.1f, 1.0f);
    carSounds.crash->Play();
  }
  if (collision.gameObject->CompareTag("Water")) eng::SceneManager::ReloadCurrentScene();

  auto* other = collision.gameObject->transform().root().gameObject().GetComponent<VehicleControl>();
  if (!other) return;
  // Loosens the other car's tyres, not this car's. An impact at 4 m/s gives 4, which FixedUpdate
  // wears off by 0.1 a step, in about 40 steps if the contact ends at once.
  other->slip2 = Clamp(eng::Vec3::Magnitude(collision.relativeVelocity), 0.0f, 10.0f);
  const eng::Vector3 av = myRigidbody->angularVelocity();
  myRigidbody->SetAngularVelocity({av.x * -0.5f, av.y * 0.5f, av.z * -0.5f});
  const eng::Vector3 v = myRigidbody->velocity();
  myRigidbody->SetVelocity({v.x, v.y * 0.5f, v.z});
}

void VehicleControl::OnCollisionStay(const eng::Collision& collision) {
  auto* other = collision.gameObject->transform().root().gameObject().GetComponent<VehicleControl>();
  // Contact holds the value at exactly 2, which lowers grip but stays outside the "above 2" test
  // that slows the steering.
  if (other) other->slip2 = 2.0f;
}

// ---- every physics step ----

void VehicleControl::FixedUpdate() {
  const float dt = eng::Time::fixedDeltaTime;

  speed = eng::Vec3::Magnitude(myRigidbody->velocity()) * kSpeedUnit;
  AIVScript->vehicleSpeed = speed;

  // A sudden loss of speed breaks the grip: from 90 to 70 in one step gives slip 6. lastSpeed
  // starts at -10, so the first step cannot trigger it.
  if (speed < lastSpeed - 10.0f && slip < 10.0f) slip = lastSpeed / 15.0f;
  lastSpeed = speed;

  if (slip2 != 0.0f) slip2 = MoveTowards(slip2, 0.0f, 0.1f);

  myRigidbody->SetCenterOfMass(carSetting.shiftCentre);

  ReadCommands();
  if (!carWheels.wheels.frontWheelDrive && !carWheels.wheels.backWheelDrive) accel = 0.0f;

  if (carSetting.carSteer)
    carSetting.carSteer->SetLocalEulerAngles(
        {steerCurAngle.x, steerCurAngle.y, steerCurAngle.z - 120.0f * steer});

  // The gearbox needs the command's own sign, so it runs before ReverseLogic can flip it. The
  // lights come after, so that reversing under power does not show as braking.
  if (carSetting.automaticGear) AutomaticGearbox();
  ReverseLogic();
  if (AIVScript->vehicleStatus != VehicleStatus::EmptyOff) UpdateLights();

  // Closes a tenth of the gap to 5500 × accel each step: 0, 550, 1045 at full throttle.
  // TorqueAndSteering uses it as a ceiling on wheel speed.
  wantedRPM = 0.9f * wantedRPM + 0.1f * 5500.0f * accel;

  float feedback = 0.0f;
  int counted = 0;
  for (int i = 0; i < kWheelCount; ++i) {
    WheelComponent& w = wheels[i];
    const bool rear = i >= 2;
    if (w.drive) {
      // In neutral, or held by the hand brake in gear 0 or 1, the engine answers the throttle and
      // not the wheels.
      if (NeutralGear || (brake && currentGear <= 1))
        feedback += carSetting.idleRPM * accel;
      else
        feedback += w.collider->rpm();
      ++counted;
    }
    WheelBrakesAndSlip(w, rear);
    WheelFriction(w);
    Boost(dt);
    WheelDisplay(w, dt);
    WheelGround(i, rear, dt);
  }

  EngineSpeed(feedback, counted);

  const float ratio = carSetting.gears[currentGear];
  // At 2100 rpm the cell is 8, with efficiency 1, so third gear gives 120 × 4.5 × 1 = 540. The
  // clamp is needed at 5500 rpm, which would give 22, one past the end.
  const int cell = Clamp(static_cast<int>(motorRPM / efficiencyTableStep), 0, kEfficiencyCells - 1);
  TorqueAndSteering(curTorque * ratio * efficiencyTable[cell]);

  if (AIVScript->vehicleStatus != VehicleStatus::EmptyOff && carSounds.IdleEngine) EngineSound();
}

void VehicleControl::ReadCommands() {
  switch (AIVScript->vehicleStatus) {
    case VehicleStatus::EmptyOn:
      shift = brake = false;
      steer = accel = 0.0f;
      break;
    case VehicleStatus::AI:
      accel = AIVScript->AIAccel;
      steer = AIVScript->AISteer;
      brake = AIVScript->AIBrake;
      break;
    case VehicleStatus::Player: {
      if (!carWheels.wheels.frontWheelDrive && !carWheels.wheels.backWheelDrive) break;
      // Without a command hub in the scene there is no control mode: nothing changes.
      GameControl* hub = GameControl::manager.get();
      if (!hub) break;
      if (hub->controlMode == ControlMode::touch) {
        accel = GameControl::accelFwd != 0.0f ? GameControl::accelFwd : GameControl::accelBack;
        // A change of 1 takes 15 steps here and about 10 in simple mode.
        steer = MoveTowards(steer, GameControl::steerAmount, 0.07f);
        brake = GameControl::brake;
        shift = GameControl::shift;
      } else if (hub->controlMode == ControlMode::simple) {
        steer = MoveTowards(steer, eng::Input::GetAxis("Horizontal"), 0.1f);
        accel = eng::Input::GetAxis("Vertical");
        brake = eng::Input::GetButton("Jump");
        shift = eng::Input::GetKey(eng::KeyCode::LeftShift) || eng::Input::GetKey(eng::KeyCode::RightShift);
      }
      break;
    }
    case VehicleStatus::EmptyOff:
      break;
  }
}

void VehicleControl::AutomaticGearbox() {
  if (currentGear == 0 && accel > 0.0f) {
    if (speed < 5.0f) ShiftUp();
  } else if (currentGear == 1 && accel < 0.0f) {
    if (speed < 5.0f) ShiftDown();
  } else if (motorRPM > carSetting.shiftUpRPM && accel > 0.0f && speed > 10.0f && !brake) {
    // Going from second to third at 2500 rpm brings the engine towards 2500 × 4.5 / 6 = 1875,
    // above the 1500 at which it would shift back.
    ShiftUp();
  } else if (motorRPM < carSetting.shiftDownRPM && currentGear >= 2) {
    ShiftDown();
  }
}

// In gear 0 a backward command has to drive and a forward one to brake, so the sign of accel is
// flipped. Backward is gained below speed 1 and lost at 100 or more (-10 × -10), after which the
// car must almost stop to regain it.
void VehicleControl::ReverseLogic() {
  if (speed < 1.0f) Backward = true;
  if (currentGear == 0 && Backward) {
    if (speed < -10.0f * carSetting.gears[0])
      accel = -accel;
    else
      Backward = false;
  }
}

void VehicleControl::UpdateLights() {
  const float brakeTarget = (brake || accel < 0.0f || speed < 1.0f) ? kLightOn : 0.0f;
  for (auto& l : carLights.brakeLights) EaseLight(*l, brakeTarget);
  const float reverseTarget = (speed > 2.0f && currentGear == 0) ? kLightOn : 0.0f;
  for (auto& l : carLights.reverseLights) EaseLight(*l, reverseTarget);
}

// Sets this wheel's brake torque and eases the shared slip, where more slip means less grip.
// Coasting or neutral brakes with 1000, driving with 0. A negative accel brakes all four wheels,
// the hand brake alone only the rear pair.
void VehicleControl::WheelBrakesAndSlip(WheelComponent& w, bool rear) {
  eng::WheelCollider& c = *w.collider;
  if (!brake && accel >= 0.0f) {
    c.brakeTorque = (accel == 0.0f || NeutralGear) ? 1000.0f : 0.0f;
    if (speed > 100.0f)
      slip = Lerp(slip, 1.0f + std::fabs(steer), 0.02f);
    else if (speed > 0.0f)
      slip = Lerp(slip, 1.5f, 0.02f);
    else
      slip = Lerp(slip, 0.01f, 0.02f);
    w_rotate = w.rotation;
  } else if (accel < 0.0f || rear) {
    if (accel > 0.0f)
      slip = Lerp(slip, 5.0f, 0.01f * accel);
    else
      slip = Lerp(slip, 1.0f, speed > 1.0f ? 0.002f : 0.02f);
    // With the ceiling at 0, TorqueAndSteering cuts the motor from a turning wheel, and the drive
    // has to build up again once the brake is let go.
    wantedRPM = 0.0f;
    c.brakeTorque = carSetting.brakePower;
    // Putting back the last saved rolling angle each step keeps WheelDisplay's turns from adding
    // up, so the wheel looks locked.
    w.rotation = w_rotate;
  }
  // Hand brake on a front wheel: its brake torque stays as it was.
}

void VehicleControl::WheelFriction(WheelComponent& w) {
  eng::WheelCollider& c = *w.collider;
  // With stiffness 2, a slip of 1.5 gives 1.33; a hard hit adding 10 drops it to 0.17.
  const float stiffness = carSetting.stiffness / std::max(slip + slip2, kMinSlipDivisor);
  c.forwardFriction.asymptoteValue = 5000.0f;
  c.forwardFriction.extremumSlip = 2.0f;
  c.forwardFriction.asymptoteSlip = 20.0f;
  c.forwardFriction.stiffness = stiffness;
  c.sidewaysFriction.stiffness = stiffness;
  c.sidewaysFriction.extremumSlip = 0.3f + std::fabs(steer);
  // Feeds on its own last value: above speed 50 it grows each step up to 3, below 50 it falls to
  // 1.
  c.sidewaysFriction.extremumValue = Clamp(c.sidewaysFriction.extremumValue * speed / 50.0f, 1.0f, 3.0f);
}

// Runs once per wheel, so in a second the reserve falls by 40 or refills by 20. Emptying it clears
// shifmotor, and boosting stays locked until the reserve has passed 20 again, so a held key gives
// bursts and not a flicker.
void VehicleControl::Boost(float dt) {
  if (shift && currentGear >= 2 && speed > 50.0f && shifmotor && std::fabs(steer) < 0.2f) {
    if (powerShift == 0.0f) shifmotor = false;
    powerShift = MoveTowards(powerShift, 0.0f, 10.0f * dt);
    curTorque = powerShift > 0.0f ? carSetting.shiftPower : carSetting.carPower;
  } else {
    if (powerShift > 20.0f) shifmotor = true;
    powerShift = MoveTowards(powerShift, 100.0f, 5.0f * dt);
    curTorque = carSetting.carPower;
  }
}

void VehicleControl::WheelDisplay(WheelComponent& w, float dt) {
  eng::WheelCollider& c = *w.collider;
  w.rotation = eng::Mathf::Repeat(w.rotation + dt * c.rpm() * 360.0f / 60.0f, 360.0f);
  w.rotation2 = Lerp(w.rotation2, c.steerAngle, 0.1f);
  w.wheel->SetLocalRotation(eng::Quat::Euler(w.rotation, w.rotation2, 0.0f));
}

void VehicleControl::WheelGround(int index, bool rear, float dt) {
  WheelComponent& w = wheels[index];
  eng::WheelCollider& c = *w.collider;
  eng::Transform& node = *w.wheel;
  eng::Vector3 local = node.localPosition();
  eng::WheelHit hit;
  if (c.GetGroundHit(hit)) {
    if (carParticles.brakeParticleTemplate) TyreEffect(index, rear, hit, dt);
    const eng::Transform& car = transform();
    // The node's place from its parent's pose: its own whole pose is worked
    // out only where the wheel is drawn.
    const eng::Vector3 at = node.parent() ? node.parent()->ChildPosition(local) : node.position();
    const float d = eng::Vec3::Dot(at - hit.point, car.up()) / car.lossyScale().x;
    // A wheel centre 0.5 above the contact with radius 0.4 is lowered by 0.1; pos_y stops it from
    // rising above its starting height.
    local.y = Clamp(local.y - (d - c.radius), -10.0f, w.pos_y);
  } else {
    if (particleSystems_[index]) particleSystems_[index]->emissionEnabled = false;
    // Applied per airborne wheel, so a car with all four off the ground gets 20000 downward.
    myRigidbody->AddForce({0.0f, -kAirbornePush, 0.0f});
    local.y = w.startPos.y - carWheels.setting.Distance;
  }
  node.SetLocalPosition(local);
}

void VehicleControl::TyreEffect(int index, bool rear, const eng::WheelHit& hit, float dt) {
  if (!Particle[index]) {
    eng::GameObject* fx = eng::Instantiate(*carParticles.brakeParticleTemplate,
                                           wheels[index].wheel->position(), eng::Quat::identity);
    fx->name = "WheelParticle";
    fx->transform().SetParent(&transform(), true);
    auto* source = fx->AddComponent<eng::AudioSource>();
    source->volume = 0.2f;
    source->maxDistance = 50.0f;
    source->spatialBlend = 1.0f;
    source->dopplerLevel = 5.0f;
    source->rolloffMode = eng::AudioRolloffMode::Custom;
    Particle[index] = fx;
    particleSystems_[index] = fx->GetComponentInChildren<eng::ParticleSystem>();
    particleSounds_[index] = source;
  }
  eng::ParticleSystem* ps = particleSystems_[index].get();
  eng::AudioSource& sound = *particleSounds_[index];

  const float sideSlip = std::fabs(hit.sidewaysSlip);
  const bool skidding = brake || sideSlip > 0.5f;
  bool loose = false;
  const std::string& groundTag = hit.collider->gameObject().tag;
  // Each matching entry is applied, so with a repeated tag the last one decides. An unlisted tag
  // counts as firm ground and leaves the clip alone.
  for (const HitGround& g : carSetting.hitGround) {
    if (g.tag != groundTag) continue;
    loose = g.grounded;
    if (skidding && speed > 1.0f) {
      // The skid sound replaces the clip at once, while the rolling sound waits for the current
      // one to end.
      if (sound.clip != g.brakeSound) sound.clip = g.brakeSound;
    } else if (sound.clip != g.groundSound && !sound.isPlaying()) {
      sound.clip = g.groundSound;
    }
    if (ps) ps->startColor = g.brakeColor;
  }

  auto emit = [&](bool on) {
    if (!ps) return;
    ps->emissionEnabled = on;
    if (on && !ps->isPlaying()) ps->Play();
  };
  if (loose && speed > 5.0f && !brake) {
    emit(true);
    sound.volume = 0.2f;
    if (!sound.isPlaying()) sound.Play();
  } else if ((brake || sideSlip > 0.6f) && speed > 1.0f) {
    // A front wheel with accel at 0 or above is left as it was, neither started nor faded.
    if (accel < 0.0f || rear) {
      if (!sound.isPlaying()) sound.Play();
      emit(true);
      sound.volume = 0.3f;
    }
  } else {
    emit(false);
    sound.volume = Lerp(sound.volume, 0.0f, 10.0f * dt);
  }
}

// Engine speed moves a twentieth of the way per step towards the average driven wheel speed times
// the gear ratio: 300 rpm in third aims at 1350. The absolute value is needed because the reverse
// ratio is negative.
void VehicleControl::EngineSpeed(float feedback, int counted) {
  if (counted > 1) feedback /= static_cast<float>(counted);
  const float ratio = carSetting.gears[currentGear];
  motorRPM = 0.95f * motorRPM + 0.05f * std::fabs(feedback * ratio);
  if (motorRPM > 5500.0f) motorRPM = 5200.0f;  // rev-limiter drop
}

void VehicleControl::TorqueAndSteering(float driveTorque) {
  for (auto& w : wheels) {
    eng::WheelCollider& c = *w.collider;
    if (w.drive) {
      if (std::fabs(c.rpm()) > std::fabs(wantedRPM)) {
        c.motorTorque = 0.0f;
      } else if (brake || accel == 0.0f || NeutralGear) {
        c.motorTorque = 0.0f;
      } else if ((speed < carSetting.LimitForwardSpeed && currentGear > 0) ||
                 (speed < carSetting.LimitBackwardSpeed && currentGear == 0)) {
        // The old torque keeps 0.9 of itself, so a steady 540 builds towards 5400.
        c.motorTorque = 0.9f * c.motorTorque + driveTorque;
      } else {
        c.motorTorque = 0.0f;
        c.brakeTorque = 2000.0f;
      }
    }
    const float target = steer * w.maxSteer;
    // Under the hand brake or after a hard hit the wheels turn only 2% of the way per step.
    // Otherwise the angle shrinks with speed: at 100, a 25 degree lock becomes 25 / 4 = 6.25.
    if (brake || slip2 > 2.0f)
      c.steerAngle = Lerp(c.steerAngle, target, 0.02f);
    else
      c.steerAngle = target / Clamp(speed / carSetting.maxSteerAngle, 1.0f, carSetting.maxSteerAngle);
  }
}

void VehicleControl::EngineSound() {
  eng::AudioSource& engine = *carSounds.IdleEngine;
  // This is 0 at idle and 1 at the upshift speed, giving pitch 0.6 at 500 rpm and 1.1 at 2500. The
  // two settings must differ.
  const float revs = (motorRPM - carSetting.idleRPM) / (carSetting.shiftUpRPM - carSetting.idleRPM);
  engine.pitch = Clamp(revs * 0.5f + 0.6f, 0.0f, 10.0f);
  engine.volume = MoveTowards(engine.volume, std::fabs(accel) + 0.5f, 0.01f);
}

}  // namespace game
