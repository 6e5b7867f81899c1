// Cost of one physics step with 1, 8, 32 and 128 four-wheel cars circling on
// a flat static ground: our WheelCollider cars against the same chassis on
// Bullet's own btRaycastVehicle, in one run. Prints both costs, their ratio,
// the growth from 8 to 128 cars, and the wheel model's allocations per step
// after warm-up (every allocator entry, counted in this binary only).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace {

// Two scenes are built from the constants below, so both models carry the same load: each lays its
// cars along the x axis, drives them through Drive() for the warm-up steps, then times Drive()
// plus one physics step per iteration. Google Benchmark passes the results to TableReporter, which
// keeps the medians by car count, and main prints them side by side once every run is over.
constexpr float kStep = 0.02f;
constexpr float kSpacing = 80.0f;      // between circle centres: cars never meet
constexpr float kCruise = 15.0f;       // m/s
// Radius is wheelbase over the tangent of the angle: 2.7 / tan(5°) is about 31 m, so a circle is
// some 62 m across and fits within kSpacing.
constexpr float kSteer = 5.0f;         // degrees: circles of about 31 m
constexpr int kWarmUpSteps = 100;
// Wheels 0 and 1 are the front axle (z = +1.35), 2 and 3 the rear. Both Drive() methods rely on
// this order when they steer k < 2 and power k >= 2.
const float kWheelX[4] = {0.8f, -0.8f, 0.8f, -0.8f};
const float kWheelZ[4] = {1.35f, 1.35f, -1.35f, -1.35f};

// Half the ground's side. The last of 128 cars starts at x = 127 * 80 = 10160 and the edge lies at
// 11240, so even the outermost circle stays on the ground.
float Half(int cars) { return cars * kSpacing + 1000.0f; }

// ---- our cars ----

struct OurScene {
  explicit OurScene(int cars) {
    auto* ground = eng::GameObject::Create("Ground");
    const float h = Half(cars);
    // The index order makes each triangle's edge cross product point up, towards the cars.
    ground->AddComponent<eng::MeshCollider>()->SetMesh({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}},
                                                       {0, 2, 1, 0, 3, 2});
    for (int i = 0; i < cars; ++i) {
      auto* root = eng::GameObject::Create("Car");
      // The wheels hang 0.2 below the root, so they start 0.5 m up: within reach of the ground,
      // given 0.2 m of suspension and a 0.4 m radius.
      root->transform().SetPosition({i * kSpacing, 0.7f, 0});
      root->AddComponent<eng::BoxCollider>()->SetSize({1.8f, 0.8f, 4.2f});
      auto* rb = root->AddComponent<eng::Rigidbody>();
      rb->SetMass(1500);
      rb->SetCenterOfMass({0, -0.8f, 0});
      bodies.push_back(rb);
      for (int k = 0; k < 4; ++k) {
        auto* go = eng::GameObject::Create("Wheel", &root->transform());
        go->transform().SetLocalPosition({kWheelX[k], -0.2f, kWheelZ[k]});
        auto* w = go->AddComponent<eng::WheelCollider>();
        w->suspensionSpring.spring = 25000;
        w->suspensionSpring.damper = 1500;
        w->suspensionDistance = 0.2f;
        w->radius = 0.4f;
        w->mass = 1000;
        w->forwardFriction = {2.0f, 1.0f, 20.0f, 5000.0f, 2.0f};
        w->sidewaysFriction = {0.3f, 1.0f, 2.0f, 7500.0f, 2.0f};
        wheels.push_back(w);
      }
    }
  }
  // What a driving model does each step: throttle to cruise, a little steer.
  void Drive() {
    // Wheels were pushed four per car in the order of the bodies, so car i owns wheels[i * 4] to
    // wheels[i * 4 + 3]. The throttle is all or nothing: full torque on the rear wheels below
    // kCruise, none at or above it.
    for (size_t i = 0; i < bodies.size(); ++i) {
      const bool slow = glm::length(bodies[i]->velocity()) < kCruise;
      for (int k = 0; k < 4; ++k) {
        eng::WheelCollider* w = wheels[i * 4 + k];
        w->motorTorque = k >= 2 && slow ? 1500.0f : 0.0f;
        w->steerAngle = k < 2 ? kSteer : 0.0f;
      }
    }
  }
  // Plain pointers to components of the scene's game objects; this struct never deletes them.
  std::vector<eng::Rigidbody*> bodies;
  std::vector<eng::WheelCollider*> wheels;
};

void BM_WheelColliderCars(benchmark::State& state) {
  eng::log::SetQuiet(true);
  const int cars = static_cast<int>(state.range(0));
  eng::Engine engine;
  OurScene scene(cars);
  engine.RunFrames(1, kStep);  // wakes everything and builds the world
  eng::PhysicsWorld& world = eng::PhysicsWorld::Get();
  for (int i = 0; i < kWarmUpSteps; ++i) {
    scene.Drive();
    world.FixedStep(kStep);
  }
  // Only FixedStep is inside the allocation count, while Drive() is timed but not counted. The
  // average can be a fraction: 3 allocations in 1000 steps give 0.003.
  long steps = 0, allocs = 0;
  for (auto _ : state) {
    scene.Drive();
    allocs += alloc_count::During([&] { world.FixedStep(kStep); });
    ++steps;
  }
  state.counters["allocs/step"] = static_cast<double>(allocs) / steps;
  // Both benchmarks report the first car's speed, so a model whose cars failed to get going shows
  // up beside its cost.
  state.counters["speed"] = glm::length(scene.bodies[0]->velocity());
}

// ---- Bullet's raycast vehicle ----

struct BulletScene {
  explicit BulletScene(int cars)
      : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    world.setGravity(btVector3(0, -9.81f, 0));
    const float h = Half(cars);
    const float v[] = {-h, 0, -h, h, 0, -h, h, 0, h, -h, 0, h};
    const int tris[] = {0, 2, 1, 0, 3, 2};
    mesh = std::make_unique<btTriangleIndexVertexArray>(2, const_cast<int*>(tris), 3 * sizeof(int), 4,
                                                        const_cast<float*>(v), 3 * sizeof(float));
    groundShape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    // Zero mass makes the body static in Bullet.
    ground = std::make_unique<btRigidBody>(0.0f, nullptr, groundShape.get());
    world.addRigidBody(ground.get());
    // The same chassis: a box with the centre of mass 0.8 below its middle.
    box = std::make_unique<btBoxShape>(btVector3(0.9f, 0.4f, 2.1f));
    chassisShape = std::make_unique<btCompoundShape>();
    // Bullet takes the body's origin as the centre of mass, so the box is raised by 0.8 instead of
    // the centre being lowered.
    chassisShape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.8f, 0)), box.get());
    raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
    btVector3 inertia;
    chassisShape->calculateLocalInertia(1500, inertia);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = 25000.0f / 375.0f;  // per kg of chassis
    tuning.m_suspensionDamping = 1500.0f / 375.0f;
    tuning.m_suspensionCompression = 1500.0f / 375.0f;
    // In centimetres: the 0.2 m of suspensionDistance in our cars.
    tuning.m_maxSuspensionTravelCm = 20;
    tuning.m_frictionSlip = 2;
    for (int i = 0; i < cars; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(1500, nullptr, chassisShape.get(), inertia);
      auto body = std::make_unique<btRigidBody>(info);
      // The origin is the centre of mass, so the height is 0.7 - 0.8 = -0.1, which puts the box
      // exactly where our cars have theirs.
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(i * kSpacing, -0.1f, 0)));
      // A sleeping body would drop out of the step and make it look cheaper.
      body->setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(body.get());
      auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), raycaster.get());
      // Axis indices for right, up and forward: x, y, z.
      vehicle->setCoordinateSystem(0, 1, 2);
      // Measured from the centre of mass, the wheel height is -0.2 + 0.8 = 0.6, or 0.5 m above the
      // ground as in our cars. The last argument marks the front wheels.
      for (int k = 0; k < 4; ++k)
        vehicle->addWheel(btVector3(kWheelX[k], 0.6f, kWheelZ[k]), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                          0.2f, 0.4f, tuning, k < 2);
      // As an action, the vehicle is updated by the world inside each stepSimulation.
      world.addAction(vehicle.get());
      bodies.push_back(std::move(body));
      vehicles.push_back(std::move(vehicle));
    }
  }
  // The bodies and vehicles are declared after the world and so destroyed before it. They must be
  // taken out first, or the world's own destructor would follow pointers to dead objects.
  ~BulletScene() {
    for (auto& v : vehicles) world.removeAction(v.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeRigidBody(ground.get());
  }
  void Drive() {
    for (size_t i = 0; i < vehicles.size(); ++i) {
      const bool slow = bodies[i]->getLinearVelocity().length() < kCruise;
      for (int k = 0; k < 4; ++k) {
        // Bullet wants a force at the contact, not a torque: 1500 / 0.4 = 3750 N is the same
        // torque at the wheel's rim.
        vehicles[i]->applyEngineForce(k >= 2 && slow ? 1500.0f / 0.4f : 0.0f, k);
        // In radians, about 0.087. The sign only chooses which way the circle runs, not its size.
        vehicles[i]->setSteeringValue(k < 2 ? -kSteer * SIMD_RADS_PER_DEG : 0.0f, k);
      }
    }
  }

  // Members are constructed in declaration order, and the dispatcher and the world take the
  // addresses of those above them, so these five must keep their order.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btBvhTriangleMeshShape> groundShape;
  std::unique_ptr<btRigidBody> ground;
  std::unique_ptr<btBoxShape> box;
  std::unique_ptr<btCompoundShape> chassisShape;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
};

void BM_RaycastVehicleCars(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  BulletScene scene(cars);
  for (int i = 0; i < kWarmUpSteps; ++i) {
    scene.Drive();
    // With zero substeps Bullet advances by exactly the time given, in one step. Its accumulator
    // for fixed steps could otherwise run none or several in a call, and an iteration would no
    // longer be one step.
    scene.world.stepSimulation(kStep, 0, kStep);
  }
  for (auto _ : state) {
    scene.Drive();
    scene.world.stepSimulation(kStep, 0, kStep);
  }
  state.counters["speed"] = scene.bodies[0]->getLinearVelocity().length();
}

// Each count's two models one after the other, several times: on a shared
// machine the load moves between runs, and a ratio of two runs seconds apart
// picks that up. The table takes each run's median.
constexpr int kRepetitions = 5;
void Register() {
  // Keep 8 in the list: the table's growth column is measured against it and reads 0 without it.
  for (int cars : {1, 8, 32, 128}) {
    benchmark::RegisterBenchmark("BM_WheelColliderCars", BM_WheelColliderCars)
        ->Arg(cars)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_RaycastVehicleCars", BM_RaycastVehicleCars)
        ->Arg(cars)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
  }
}

// Keeps each run's cost per step so the table can set them side by side.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  // Called as results come in, with single repetitions as well as aggregates; only the median is
  // kept.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.aggregate_name != "median") continue;
      const std::string name = r.benchmark_name();
      const auto slash = name.find('/');
      // The car count follows the first slash, and atoi stops at the first character that is not a
      // digit, so a name beginning "BM_WheelColliderCars/128/" gives 128.
      const int cars = std::atoi(name.c_str() + slash + 1);
      // Given in the unit set at registration. The table heads its columns in microseconds, so the
      // two must change together.
      const double us = r.GetAdjustedCPUTime();
      if (name.rfind("BM_WheelColliderCars", 0) == 0) {
        ours[cars] = us;
        auto it = r.counters.find("allocs/step");
        if (it != r.counters.end()) allocs[cars] = it->second;
      } else {
        // Whatever is not a wheel collider run lands here; a third benchmark would need a branch
        // of its own or it would overwrite these figures.
        bullet[cars] = us;
      }
    }
  }
  void PrintTable() const {
    std::printf("\n%6s %14s %16s %7s %14s %12s\n", "cars", "ours us/step", "bullet us/step", "ratio",
                "ours vs 8 cars", "allocs/step");
    // Rows follow our model's results in ascending car count. A missing partner, as when a filter
    // leaves out Bullet's runs, prints as 0 rather than dividing by it. Cost growing in step with
    // the cars would show 128 / 8 = 16 in the growth column.
    for (const auto& [cars, us] : ours) {
      const auto b = bullet.find(cars);
      const double ratio = b != bullet.end() ? us / b->second : 0;
      const double vs8 = ours.count(8) ? us / ours.at(8) : 0;
      std::printf("%6d %14.1f %16.1f %7.2f %14.2f %12.3f\n", cars, us,
                  b != bullet.end() ? b->second : 0.0, ratio, vs8, allocs.count(cars) ? allocs.at(cars) : 0.0);
    }
  }

 private:
  std::map<int, double> ours, bullet, allocs;
};

}  // namespace

// Register() has to come before the run, since nothing here is registered statically, and
// PrintTable() after it, when the reporter's maps are filled.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Register();
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable();
  benchmark::Shutdown();
  return 0;
}
