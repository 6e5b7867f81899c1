/*
 * Tests here deal with two clocks: engine time moves only when frames run, while web requests
 * finish in real time. RunUntil drives the first, and Answer waits for the second and then runs
 * the frame that delivers the result. A case sets the store and the server's behaviour first, then
 * calls Build, which wires the terminal and runs its first frame. Many tests call TearDown and
 * SetUp themselves between cases, so the two must fully undo each other.
 */
#pragma once
// The rating terminal on a bare headless engine and an in-memory store: the
// garage controller (language), the main camera, the dark veil, and the
// terminal with its interface objects, labels, host animator and click.
// Connection checks go to the test's own HTTP server on the loopback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "garage/Garage_controller.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/device/device_fixture.h"
#include "platform/device/service_dialog.h"
#include "platform/device/settings.h"
#include "platform/device/test_http_server.h"
#include "platform/device/web_request.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "services/Rating_terminal.h"

class TerminalTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    eng::AudioSystem::SetHeadless(true);
    eng::Prefs::OpenInMemory();
    // Quiet and capture are separate: the tests read the captured lines, which Count searches.
    eng::log::SetQuiet(true);
    eng::log::StartCapture();
    server = std::make_unique<test::HttpServer>();
    // The default is a good connection; a test that wants a failure changes it before the check
    // goes out.
    server->Answer(204, "");
    // The server has to exist before its address can be put in the settings.
    eng::settings::connection_check_url = server->Url("/generate_204");
    // Kept short because a silent server makes the test wait this long in real time.
    eng::settings::connection_check_timeout = 0.5f;
  }
  void TearDown() override {
    eng::log::StopCapture();
    eng::log::SetQuiet(false);
    // The server and the store are released only after the base fixture has torn down, so nothing
    // it destroys finds them already gone.
    DeviceTest::TearDown();
    server.reset();
    eng::Prefs::Close();
  }

  eng::GameObject* Child(const char* name, eng::GameObject* parent) {
    return eng::GameObject::Create(name, &parent->transform());
  }
  eng::Text* Label(const char* name, eng::GameObject* parent) {
    auto* t = Child(name, parent)->AddComponent<eng::Text>();
    // The marker text shows whether the terminal ever wrote to a label: an untouched text_dialog
    // still reads "template text_dialog".
    t->SetText(std::string("template ") + name);
    return t;
  }

  // The world's objects and the terminal at the origin, the camera `distance`
  // metres away; Starts run in the next frame.
  void Build(float distance, float language = 0) {
    garage = eng::GameObject::Create("Garage_controller")->AddComponent<game::Garage_controller>();
    // Set before the frame at the end, so the terminal finds the language when it starts.
    garage->language_nomber = language;
    camera = eng::GameObject::Create("Main Camera");
    PlaceCamera(distance);
    veil = eng::GameObject::Create("Effect_darkUI");

    root = eng::GameObject::Create("Rate_terminal");
    root->AddComponent<eng::AudioSource>();
    t = root->AddComponent<game::Rating_terminal>();
    // All references are filled in before the first frame runs. The nesting follows the displays,
    // so hiding one also hides the buttons and labels under it.
    t->UI_rating_terminal = Child("UI_rating_terminal", root);
    t->UI_terminal_display = Child("UI_terminal_display", t->UI_rating_terminal);
    t->UI_display_no_connection = Child("UI_display_no_connection", t->UI_rating_terminal);
    t->UI_display_success = Child("UI_display_success", t->UI_rating_terminal);
    t->Button_rating = Child("Button_rating", t->UI_terminal_display);
    t->Button_no = Child("Button_no", t->UI_terminal_display);
    t->Button_changemind = Child("Button_changemind", t->UI_terminal_display);
    t->Button_delete = Child("Button_delete", t->UI_terminal_display);
    t->text_term_display = Label("text_term_display", t->UI_terminal_display);
    t->text_button_rating = Label("text_button_rating", t->Button_rating);
    t->text_button_no = Label("text_button_no", t->Button_no);
    t->text_button_changemind = Label("text_button_changemind", t->Button_changemind);
    t->text_button_delete = Label("text_button_delete", t->Button_delete);
    t->text_no_connect = Label("text_no_connect", t->UI_display_no_connection);
    t->text_button_to_gp = Label("text_button_to_gp", t->UI_display_success);
    t->text_dialog = Label("text_dialog", root);
    // Children are created active, so this one is hidden by hand; the tests expect it to show only
    // after a failed check.
    t->UI_display_no_connection->SetActive(false);

    // The two flags must be declared here, since the tests read them back from the host after
    // button presses. The single Idle state only gives the animator something to play.
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddBool("dialog_next_pose");
    controller->AddBool("dialog_success_pose");
    controller->AddState(eng::ClipState("Idle", 1));
    host = Child("host", root)->AddComponent<eng::Animator>();
    host->SetController(controller);
    t->Animator_human = host;
    // 800 samples at 8000 per second make a click of 0.1 s.
    t->click = eng::AudioClip::FromFloats("click", 8000, std::vector<float>(800, 0.1f));
    Frames(1);
  }
  // The terminal stays at the origin, so the x coordinate alone is the distance.
  void PlaceCamera(float distance) { camera->transform().SetPosition({distance, 0, 0}); }

  // Runs frames until `seconds` of level time have passed.
  void RunUntil(double seconds) {
    while (eng::Time::time < seconds) Frames(1);
  }
  // Lets the request out (if any) be answered, then delivers it.
  void Answer() {
    // Blocks in real time without moving engine time; the frame after it hands the result to the
    // terminal. With no request out, this only runs a frame.
    eng::WebRequest::WaitUntilIdle();
    Frames(1);
  }
  int Count(const std::string& line) const {
    int n = 0;
    // The match is exact, and each equal line adds one.
    for (const auto& l : eng::log::Captured()) n += l == line;
    return n;
  }
  // Reads the object's own flag and ignores its parents, so a button under a hidden display still
  // counts as shown if its own flag is set.
  bool Shown(const eng::Ref<eng::GameObject>& o) const { return o->activeSelf(); }
  bool Gone() const { return eng::GameObject::Find("Rate_terminal") == nullptr; }

  std::unique_ptr<test::HttpServer> server;
  game::Garage_controller* garage = nullptr;
  // Build overwrites these plain pointers each time. After TearDown they point at objects of the
  // old world until Build runs again.
  eng::GameObject *camera = nullptr, *veil = nullptr, *root = nullptr;
  game::Rating_terminal* t = nullptr;
  eng::Animator* host = nullptr;
};
