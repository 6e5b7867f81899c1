#pragma once
// Makes a car drive. Sits on the car's root beside its rigid body and its
// AIVehicle, builds four wheel colliders when the car is created and, every
// physics step, turns the driving commands into wheel torques, steering and
// tyre friction; runs the gearbox, the engine speed, the lights, the engine
// and tyre sounds and the tyre dust.
//
// Wheel order everywhere: 0 front right, 1 front left, 2 back right,
// 3 back left. Speeds are |velocity| × 2.7 ("km/h").
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/core/object.h"
#include "platform/core/prefab.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"

namespace game {

class AIVehicle;

struct ConnectWheel {
  bool frontWheelDrive = true;
  eng::Ref<eng::Transform> frontRight, frontLeft;
  bool backWheelDrive = true;
  eng::Ref<eng::Transform> backRight, backLeft;
};

struct WheelSetting {
  float Radius = 0.4f;    // wheel collider radius, m
  float Weight = 1000.0f;  // wheel collider mass
  float Distance = 0.2f;  // suspension travel, m
};

struct CarWheels {
  ConnectWheel wheels;
  WheelSetting setting;
};

struct CarLights {
  std::vector<eng::Ref<eng::Light>> brakeLights;
  std::vector<eng::Ref<eng::Light>> reverseLights;
};

struct CarSounds {
  eng::Ref<eng::AudioSource> IdleEngine;  // engine loop, pitch and volume follow the engine
  eng::Ref<eng::AudioSource> crash;
  eng::Ref<eng::AudioSource> horn;        // handed to the AIVehicle at creation
  eng::Ref<eng::AudioSource> nitro;
  eng::Ref<eng::AudioSource> closeDoor, openDoor;
};

struct CarParticles {
  // The per-wheel tyre effect (a particle system); without it no tyre
  // effects or tyre sounds are made.
  const eng::Prefab* brakeParticleTemplate = nullptr;
  eng::Ref<eng::ParticleSystem> shiftParticle1, shiftParticle2;

 private:
  std::array<eng::Ref<eng::GameObject>, 4> wheelParticle;  // kept for the template contract
};

// One ground kind, found by the tag of the ground collider.
struct HitGround {
  std::string tag = "street";
  bool grounded = false;  // loose ground: the tyres raise dust while driving
  std::shared_ptr<eng::AudioClip> brakeSound;
  std::shared_ptr<eng::AudioClip> groundSound;
  eng::Color brakeColor;
};

struct CarSetting {
  bool showNormalGizmos = false;
  eng::Ref<eng::Transform> carSteer;  // steering-wheel model, optional
  std::vector<HitGround> hitGround;
  float springs = 25000.0f;
  float dampers = 1500.0f;
  float carPower = 120.0f;    // engine torque figure in normal driving
  float shiftPower = 150.0f;  // engine torque figure while boosting
  float brakePower = 8000.0f;
  eng::Vector3 shiftCentre{0.0f, -0.8f, 0.0f};  // centre of mass, re-applied every step
  float maxSteerAngle = 25.0f;
  float shiftDownRPM = 1500.0f;
  float shiftUpRPM = 2500.0f;
  float idleRPM = 500.0f;
  float stiffness = 2.0f;
  bool automaticGear = true;
  std::vector<float> gears{-10.0f, 9.0f, 6.0f, 4.5f, 3.0f, 2.5f};  // index 0 is reverse
  float LimitBackwardSpeed = 60.0f;
  float LimitForwardSpeed = 220.0f;
};

// Runtime record of one wheel.
struct WheelComponent {
  eng::Ref<eng::Transform> wheel;          // the visible wheel model
  eng::Ref<eng::WheelCollider> collider;
  eng::Vector3 startPos{0, 0, 0};          // collider node's local position
  float rotation = 0;                      // spin angle, degrees in [0, 360)
  float rotation2 = 0;                     // displayed steering angle, degrees
  float maxSteer = 0;
  bool drive = false;
  float pos_y = 0;                         // highest local height of the wheel model
};

class VehicleControl : public eng::Component {
 public:
  CarWheels carWheels;
  CarLights carLights;
  CarSounds carSounds;
  CarParticles carParticles;
  CarSetting carSetting;
  bool brake = false;       // hand brake
  float curTorque = 100.0f;  // carPower or shiftPower, this step
  float powerShift = 100.0f;  // boost reserve, 0 … 100
  bool shift = false;       // boost command
  float speed = 0;
  int currentGear = 0;      // index into carSetting.gears; 0 is reverse
  bool NeutralGear = true;  // manual gearbox in neutral
  float motorRPM = 0;
  bool Backward = false;    // the car may be driven backwards in gear 0

  void ShiftUp();
  void ShiftDown();

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnCollisionStay(const eng::Collision& collision) override;

 private:
  friend struct VehicleControlTestAccess;

  static constexpr int kWheelCount = 4;
  static constexpr int kEfficiencyCells = 22;

  WheelComponent SetWheelComponent(eng::Transform& wheel, float maxSteer, bool drive);
  void ReadCommands();
  void AutomaticGearbox();
  void ReverseLogic();
  void UpdateLights();
  void WheelBrakesAndSlip(WheelComponent& w, bool rear);
  void WheelFriction(WheelComponent& w);
  void Boost(float dt);
  void WheelDisplay(WheelComponent& w, float dt);
  void WheelGround(int index, bool rear, float dt);
  void TyreEffect(int index, bool rear, const eng::WheelHit& hit, float dt);
  void EngineSpeed(float feedback, int counted);
  void TorqueAndSteering(float driveTorque);
  void EngineSound();

  eng::Ref<AIVehicle> AIVScript;
  float steer = 0;
  float accel = 0;
  bool shifmotor = false;
  float torque = 100.0f;  // not used by the driving model
  float lastSpeed = -10.0f;
  bool shifting = false;  // not used by the driving model
  bool carOff = true;
  std::array<float, kEfficiencyCells> efficiencyTable{
      0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 1.0f, 1.0f, 0.95f, 0.8f,
      0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f, 0.05f};
  float efficiencyTableStep = 250.0f;
  float Pitch = 0, PitchDelay = 0;  // not used by the driving model
  float shiftTime = 0;              // set by the gearbox, read by nothing
  float shiftDelay = 0;             // level time before which no gear change is taken
  float wantedRPM = 0;
  float w_rotate = 0;  // spin angle saved by the last rolling wheel
  float slip = 0;      // the car's own tyre slip factor
  float slip2 = 0;     // extra slip from collisions with other cars, decays to 0
  std::array<eng::Ref<eng::GameObject>, kWheelCount> Particle;
  eng::Vector3 steerCurAngle{0, 0, 0};
  eng::Ref<eng::Rigidbody> myRigidbody;
  std::array<WheelComponent, kWheelCount> wheels;

  // The tyre effect's parts, looked up once when it is made.
  std::array<eng::Ref<eng::ParticleSystem>, kWheelCount> particleSystems_;
  std::array<eng::Ref<eng::AudioSource>, kWheelCount> particleSounds_;
};

}  // namespace game
