/*
 * Splits a traffic light into what stays fixed and what switches. Pole, head and dark lenses are
 * baked in world space into the caller's mesh, while the lamps become child objects that start
 * inactive and are handed to the post's TrafficLight. Both halves are placed from the same pose
 * and spacing, so a change to one has to be matched in the other.
 */
#include "content/roads/light_post.h"

#include <memory>

#include "people/TrafficLight.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderers.h"

namespace content::roads {
namespace {

using eng::Color;
using eng::Vector3;

std::shared_ptr<eng::Material> LampMaterial(Color c) {
  auto m = eng::Material::Make(c);
  m->emission = c;
  return m;
}

eng::Matrix4 Place(const Vector3& p, float yaw, const Vector3& scale) {
  eng::Matrix4 m = glm::translate(eng::Matrix4(1.0f), p);
  m = m * glm::mat4_cast(eng::Quat::Euler(0, yaw, 0));
  return glm::scale(m, scale);
}

}  // namespace

void BuildLightPost(eng::GameObject& parent, const city::Pose& pose, eng::Transform& node, eng::Mesh& housing) {
  static const auto pole = eng::Mesh::Cylinder(0.08f, 1.0f, 8);
  static const auto cube = eng::Mesh::Box({1, 1, 1});
  static const auto disc = eng::Mesh::Cylinder(0.11f, 0.04f, 12);
  static const std::shared_ptr<eng::Material> lampMaterials[] = {
      LampMaterial({1.0f, 0.12f, 0.08f, 1}), LampMaterial({1.0f, 0.62f, 0.05f, 1}),
      LampMaterial({0.15f, 1.0f, 0.35f, 1})};
  constexpr Color kLens{0.15f, 0.15f, 0.15f, 1};

  const Vector3 foot = pose.pos;
  const eng::Quaternion facing = eng::Quat::Euler(0, pose.yaw, 0);
  const Vector3 head = foot + Vector3{0, kLightHeadHeight, 0};
  // The unit-high pole is stretched to 3.1 and centred at 1.55, so it ends just inside the head,
  // whose underside is at 3.6 - 0.525 = 3.075.
  housing.Append(*pole, Place(foot + Vector3{0, (kLightHeadHeight - 0.5f) / 2, 0}, 0, {1, kLightHeadHeight - 0.5f, 1}));
  housing.Append(*cube, Place(head, pose.yaw, {0.34f, 1.05f, 0.26f}));
  housing.Append(*cube, Place(head + eng::Quat::Rotate(facing, Vector3{0, 0, 0.15f}), pose.yaw, {0.3f, 1.0f, 0.04f}),
                 kLens);

  // The three lenses show dimly when dark, so a head reads as red, amber
  // and green with one of them lit; the lit lamp sits just in front.
  constexpr Color kDarkLenses[] = {{0.45f, 0.08f, 0.06f, 1}, {0.45f, 0.3f, 0.05f, 1}, {0.06f, 0.4f, 0.15f, 1}};
  // The discs stand along y; the quarter turn about x points their flat faces along the head's z.
  const eng::Matrix4 lensTurn = glm::mat4_cast(facing * eng::Quat::Euler(90, 0, 0));
  for (int i = 0; i < 3; ++i) {
    const Vector3 at = head + eng::Quat::Rotate(facing, Vector3{0, kLampSpacing * float(1 - i), 0.165f});
    housing.Append(*disc, glm::translate(eng::Matrix4(1.0f), at) * lensTurn, kDarkLenses[i]);
  }

  eng::GameObject* post = eng::GameObject::Create("traffic_light", &parent.transform());
  post->transform().SetPositionAndRotation(head, facing);
  auto* light = post->AddComponent<game::TrafficLight>();
  light->currentNode = &node;
  // These arrays, the lamp materials and the dark lenses share one index order from the top down:
  // i = 0 sits 0.32 above the head's centre, i = 2 as far below.
  eng::Ref<eng::GameObject>* lamps[] = {&light->redLight, &light->yellowLight, &light->greenLight};
  const char* names[] = {"red", "yellow", "green"};
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* lamp = eng::GameObject::Create(names[i], &post->transform());
    // The depths step forward so that no face hides the next: the plate ends at 0.17, a lens at
    // 0.185 and a lamp at 0.2.
    lamp->transform().SetLocalPosition({0, kLampSpacing * float(1 - i), 0.18f});
    lamp->transform().SetLocalEulerAngles({90, 0, 0});
    auto* r = lamp->AddComponent<eng::MeshRenderer>();
    r->mesh = disc;
    r->material = lampMaterials[i];
    lamp->SetActive(false);
    *lamps[i] = lamp;
  }
}

}  // namespace content::roads
