/*
 * Builds the litter as one coloured mesh and wraps it in a prefab that gives it a renderer and a
 * timed removal. The mesh and material are made when the first instance is built and shared by
 * later ones, so another spill costs only its object and two components.
 */
#include "content/props/rubbish.h"

#include <memory>

#include "content/city/prop_shapes.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"
#include "world/DestroyTimeObject.h"

namespace content::props {
namespace {

using eng::Color;
using eng::Mesh;
using eng::Vector3;

// Scale acts first, along the shape's own axes, then the turn, then the move; a can is therefore
// stretched to its length before it is laid on its side.
eng::Matrix4 At(const Vector3& p, const Vector3& euler, const Vector3& scale) {
  eng::Matrix4 m = glm::translate(eng::Matrix4(1.0f), p) * glm::mat4_cast(eng::Quat::Euler(euler.x, euler.y, euler.z));
  return glm::scale(m, scale);
}

std::shared_ptr<Mesh> Spill() {
  static const auto ball = Mesh::Sphere(1.0f, 6);
  static const auto can = Mesh::Cylinder(1.0f, 1.0f, 8);
  static const auto box = Mesh::Box({1, 1, 1});
  const float floor = -city::kBinShape.height / 2;
  constexpr Color kPaper{0.92f, 0.92f, 0.88f, 1}, kGrey{0.7f, 0.7f, 0.68f, 1}, kRed{0.8f, 0.15f, 0.1f, 1},
      kTin{0.75f, 0.77f, 0.8f, 1}, kCard{0.6f, 0.45f, 0.28f, 1};
  auto m = std::make_shared<Mesh>();
  struct Bit {
    const Mesh& mesh;
    Vector3 at, euler, scale;
    Color tint;
  };
  // Each bit's y is half its height, so it rests on the floor: a can of radius 0.035, turned 90
  // degrees about z, lies with its axis at 0.035, and the 0.03 thick box sits at 0.015.
  const Bit bits[] = {
      {*ball, {0.55f, 0.07f, 0.2f}, {0, 0, 0}, {0.08f, 0.07f, 0.09f}, kPaper},
      {*ball, {-0.4f, 0.06f, 0.5f}, {0, 30, 0}, {0.07f, 0.06f, 0.06f}, kGrey},
      {*ball, {0.1f, 0.06f, -0.65f}, {0, 70, 0}, {0.06f, 0.06f, 0.07f}, kPaper},
      {*ball, {0.8f, 0.05f, -0.3f}, {0, 10, 0}, {0.05f, 0.05f, 0.05f}, kGrey},
      {*can, {-0.6f, 0.035f, -0.2f}, {0, 40, 90}, {0.035f, 0.12f, 0.035f}, kRed},
      {*can, {0.35f, 0.035f, 0.7f}, {0, -25, 90}, {0.035f, 0.12f, 0.035f}, kTin},
      {*box, {-0.15f, 0.015f, 0.35f}, {0, 20, 0}, {0.28f, 0.03f, 0.2f}, kCard},
  };
  for (const Bit& b : bits) m->Append(b.mesh, At(b.at + Vector3{0, floor, 0}, b.euler, b.scale), b.tint);
  return m;
}

}  // namespace

const eng::Prefab& Rubbish() {
  static const eng::Prefab prefab{"rubbish", [](eng::GameObject& root) {
    static const std::shared_ptr<Mesh> mesh = Spill();
    static const std::shared_ptr<eng::Material> material = eng::Material::Make({1, 1, 1, 1});
    auto* r = root.AddComponent<eng::MeshRenderer>();
    r->mesh = mesh;
    r->material = material;
    r->castShadows = false;
    root.AddComponent<game::DestroyTimeObject>()->destroy_time = kRubbishTime;
  }};
  return prefab;
}

}  // namespace content::props
