#pragma once
// A fresh folder for the running test's files under the system's temporary
// folder, named by the test and the process: ctest runs tests in parallel and
// several checkouts run at once. Parameterised tests' '/' stays out of it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

inline std::filesystem::path FreshTestFolder() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name =
      "zelvar_" + std::string(test->test_suite_name()) + "_" + test->name() + "_" + std::to_string(::getpid());
  std::replace(name.begin(), name.end(), '/', '_');
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
