#pragma once
// Small builders shared by the test scenes.
#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderers.h"

namespace content {

// An object at a position with a mesh renderer of that mesh and material.
eng::MeshRenderer* AddShape(const std::string& name, std::shared_ptr<eng::Mesh> mesh,
                            std::shared_ptr<eng::Material> material, const eng::Vector3& position,
                            const eng::Vector3& euler = {0, 0, 0});

std::shared_ptr<eng::Material> Textured(eng::Color c, eng::TextureKind kind, float scale, float smoothness = 0.2f);

}  // namespace content
