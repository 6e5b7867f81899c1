// Cost of the preference store on a real file in a temporary folder.
// The figure that matters is the periodic save: the world writes money,
// parts and the positions of car and player every couple of seconds, each
// set a committed transaction. Target: well under 0.5 ms per batch.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace {

namespace fs = std::filesystem;

// A fresh store file for one benchmark run, removed afterwards.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    eng::Prefs::Open(dir_ / "prefs.sqlite");
  }
  ~TempStore() {
    eng::Prefs::Close();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

 private:
  fs::path dir_;
};

void PeriodicSave(int i) {
  const float t = static_cast<float>(i) * 0.01f;
  eng::Prefs::SetInt("moneys_save", 1000 + i);
  eng::Prefs::SetInt("goldparts_save", 20 + (i & 7));
  eng::Prefs::SetFloat("maincar_posX", 696.4f + t);
  eng::Prefs::SetFloat("maincar_posY", 20.65f);
  eng::Prefs::SetFloat("maincar_posZ", 799.6f - t);
  eng::Prefs::SetFloat("maincar_rotY", -90.1f + t);
  eng::Prefs::SetFloat("player_posX", 695.7f + t);
  eng::Prefs::SetFloat("player_posY", 20.3f);
  eng::Prefs::SetFloat("player_posZ", 828.14f - t);
  eng::Prefs::SetInt("player_incar", i & 1);
}

void BM_PeriodicSaveBatch(benchmark::State& state) {
  TempStore store;
  int i = 0;
  for (auto _ : state) PeriodicSave(i++);
  state.SetLabel("10 sets, file");
}
BENCHMARK(BM_PeriodicSaveBatch)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_PeriodicSaveBatchInMemory(benchmark::State& state) {
  eng::Prefs::OpenInMemory();
  int i = 0;
  for (auto _ : state) PeriodicSave(i++);
  eng::Prefs::Close();
  state.SetLabel("10 sets, in memory (SQL cost without the file)");
}
BENCHMARK(BM_PeriodicSaveBatchInMemory)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_SetInt(benchmark::State& state) {
  TempStore store;
  int i = 0;
  for (auto _ : state) eng::Prefs::SetInt("moneys_save", i++);
}
BENCHMARK(BM_SetInt)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GetFloat(benchmark::State& state) {
  TempStore store;
  eng::Prefs::SetFloat("GameSoundVolume", 0.7f);
  for (auto _ : state) benchmark::DoNotOptimize(eng::Prefs::GetFloat("GameSoundVolume"));
}
BENCHMARK(BM_GetFloat)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HasKeyAbsent(benchmark::State& state) {
  TempStore store;
  for (auto _ : state) benchmark::DoNotOptimize(eng::Prefs::HasKey("check_get_secretpack_12"));
}
BENCHMARK(BM_HasKeyAbsent)->Repetitions(5)->ReportAggregatesOnly(true);

// Start-up: open an existing store of ~60 keys (integrity check included)
// and close it.
void BM_OpenAndClose(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return;
  const fs::path file = fs::path(pattern) / "prefs.sqlite";
  eng::Prefs::Open(file);
  for (int k = 0; k < 60; ++k) eng::Prefs::SetInt("key_" + std::to_string(k), k);
  eng::Prefs::Close();
  for (auto _ : state) {
    eng::Prefs::Open(file);
    eng::Prefs::Close();
  }
  std::error_code ec;
  fs::remove_all(pattern, ec);
}
BENCHMARK(BM_OpenAndClose)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  eng::log::SetQuiet(true);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
