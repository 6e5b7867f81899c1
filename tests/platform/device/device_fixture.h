#pragma once
// A headless engine for the device services: no browser is ever opened.
#include "platform/core/core_fixture.h"
#include "platform/device/device.h"

class DeviceTest : public CoreTest {
 protected:
  void SetUp() override {
    eng::Device::SetHeadless(true);
    CoreTest::SetUp();
  }
};
