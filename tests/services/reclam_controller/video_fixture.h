#pragma once
// The rewarded video on a bare headless engine and an in-memory store: a
// "Garage_controller" with its garage flag and language, the shop's watch
// label, and the "reclam_controller" object with both ad components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garage/Garage_controller.h"
#include "platform/core/log.h"
#include "platform/device/ad_network_b.h"
#include "platform/device/device_fixture.h"
#include "platform/device/rewarded_ad.h"
#include "platform/device/service_dialog.h"
#include "platform/device/settings.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "services/Reclam_contr_ya_rewarded.h"
#include "services/reclam_controller.h"

class VideoTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    eng::Prefs::OpenInMemory();
    eng::log::SetQuiet(true);
    eng::log::StartCapture();
  }
  void TearDown() override {
    eng::log::StopCapture();
    eng::log::SetQuiet(false);
    DeviceTest::TearDown();
    eng::Prefs::Close();
  }

  // The world's video objects; their Start runs in the next frame, the ad
  // loads in the frame after.
  void Build(eng::SystemLanguage language = eng::SystemLanguage::English) {
    eng::Device::OverrideSystemLanguage(language);
    garageObject = eng::GameObject::Create("Garage_controller");
    garage = garageObject->AddComponent<game::Garage_controller>();
    label = eng::GameObject::Create("text_whatchvideo")->AddComponent<eng::Text>();
    videoObject = eng::GameObject::Create("reclam_controller");
    a = videoObject->AddComponent<game::Reclam_contr_ya_rewarded>();
    video = videoObject->AddComponent<game::reclam_controller>();
    video->garage_controller = garageObject;
    video->text_whatchvideo = label;
    video->_rewardedVideo = eng::settings::network_b_rewarded_placement;
    Frames(2);
  }
  // The shop's watch button, then one frame to act on it.
  void Watch() {
    game::reclam_controller::reclam_video_on = true;
    Frames(1);
  }
  // Captured log lines from `from` on.
  std::vector<std::string> LogFrom(size_t from) const {
    const auto& all = eng::log::Captured();
    return {all.begin() + long(std::min(from, all.size())), all.end()};
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : eng::log::Captured()) n += l == line;
    return n;
  }

  eng::GameObject* garageObject = nullptr;
  eng::GameObject* videoObject = nullptr;
  game::Garage_controller* garage = nullptr;
  game::Reclam_contr_ya_rewarded* a = nullptr;
  game::reclam_controller* video = nullptr;
  eng::Text* label = nullptr;
};
