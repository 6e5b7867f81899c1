#pragma once
// A component that writes every contact callback it gets as a line
// "<its object> <event> <other object>" into a shared log.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/physics/collision.h"
#include "platform/physics/colliders.h"

struct ContactRecorder : eng::Component {
  std::vector<std::string>* log = nullptr;
  std::vector<eng::Collision> collisions;  // every collision enter, as given

  void Add(const char* what, const eng::GameObject& other) {
    log->push_back(gameObject().name + " " + what + " " + other.name);
  }
  void OnTriggerEnter(eng::Collider& o) override { Add("enter", o.gameObject()); }
  void OnTriggerStay(eng::Collider& o) override { Add("stay", o.gameObject()); }
  void OnTriggerExit(eng::Collider& o) override { Add("exit", o.gameObject()); }
  void OnCollisionEnter(const eng::Collision& c) override {
    Add("hit", *c.gameObject);
    collisions.push_back(c);
  }
  void OnCollisionStay(const eng::Collision& c) override { Add("touch", *c.gameObject); }
};
