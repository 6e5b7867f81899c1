// The driving display in the world, per frame: GameUI with the speed label
// changing every frame (its text layout included), the nitro mid-burst and
// the big map mid-drag. Prints the cost of each and the heap allocations.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "frame_measure.h"
#include "people/AIContoller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "vehicle/AIVehicle.h"
#include "vehicle/GameUI.h"
#include "vehicle/MoveMap.h"
#include "vehicle/Nitro.h"
#include "vehicle/VehicleCamera.h"
#include "world_start.h"

namespace {

struct World {
  World() {
    LoadWorldScene(engine);
    engine.RunFrames(3);
    ui = eng::FindObjectsOfType<game::GameUI>().front();
    car = eng::GameObject::Find("PlayerCar")->GetComponent<game::AIVehicle>();
    nitro = car->GetComponent<game::Nitro>();
    move = eng::FindObjectsOfType<game::MoveMap>(true).front();
    game::AIContoller::manager->vehicleCamera->SetEnabled(true);
    engine.RunFrames(2);
    eng::Time::deltaTime = 1.0f / 60.0f;
  }
  BenchStart start;
  eng::Engine engine;
  game::GameUI* ui = nullptr;
  game::AIVehicle* car = nullptr;
  game::Nitro* nitro = nullptr;
  game::MoveMap* move = nullptr;
};

void BM_GameUiFrameWithANewSpeed(benchmark::State& state) {
  World w;
  eng::Text& label = *w.ui->vehicleUI.speedText;
  label.layout();
  int frame = 0;
  Measure(state, [&] {
    w.car->vehicleSpeed = float(frame++ % 240);  // a different number every frame
    w.car->motorRPM = 800.0f + float(frame % 5000);
    w.ui->Update();
    label.layout();
  });
}
BENCHMARK(BM_GameUiFrameWithANewSpeed)->Unit(benchmark::kMicrosecond);

void BM_NitroFrameMidBurst(benchmark::State& state) {
  World w;
  game::Nitro::nitro_unlocked = true;
  w.nitro->Nitro_begin();
  Measure(state, [&] {
    w.nitro->nitro_timer = 3;  // held mid-burst
    w.nitro->Update();
  });
}
BENCHMARK(BM_NitroFrameMidBurst)->Unit(benchmark::kMicrosecond);

void BM_MoveMapFrameMidDrag(benchmark::State& state) {
  World w;
  w.move->OnPointerDown({});
  eng::PointerEvent drag;
  drag.delta = {3, -2};
  Measure(state, [&] { w.move->OnPointerHeld(drag); });
}
BENCHMARK(BM_MoveMapFrameMidDrag)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
