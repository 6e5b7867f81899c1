#pragma once
// Models read from glTF binary files (made by the scripts in tools/models/):
// the node tree with names and local transforms, meshes split by material,
// the materials and the skins, turned into the game's axes on load. A
// model's named nodes become objects of the same names, which is how game
// code finds wheels, doors, seats and bones in them.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace eng {

class GameObject;
class Transform;

struct ModelNode {
  std::string name;
  int parent = -1;  // index into Model::nodes, -1 for a root
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
  std::vector<int> parts;  // indices into Model::parts
  int skin = -1;           // index into Model::skins when the parts are skinned
};

// One mesh of one material.
struct ModelPart {
  std::shared_ptr<Mesh> mesh;
  int material = -1;  // index into Model::materials, -1 for a plain white one
};

struct ModelSkin {
  std::vector<int> joints;            // node indices, in the order the vertices' bone indices use
  std::vector<Matrix4> inverseBinds;  // model space to each joint's space at bind time
};

class Model {
 public:
  std::string name;  // the file's stem
  std::vector<ModelNode> nodes;  // parents before their children
  std::vector<ModelPart> parts;
  std::vector<std::shared_ptr<Material>> materials;
  std::vector<ModelSkin> skins;

  // Reads a .glb file, once per path while the model lives. A missing or
  // damaged file logs one line and gives an empty model (see Instantiate).
  static std::shared_ptr<const Model> Load(const std::filesystem::path& path);
  // The same from bytes in memory; `name` is used in the log line.
  static std::shared_ptr<Model> Parse(const std::string& name, const unsigned char* data, size_t size);

  bool empty() const { return nodes.empty(); }
  int Find(const std::string& nodeName) const;  // -1 when absent
  // A node's transform relative to the model's origin.
  Matrix4 ModelMatrix(int node) const;

  // Builds the nodes as objects under parent (at the model's origin) with
  // mesh renderers, skinned ones bound to the new joint objects. An empty
  // model builds a magenta box named after it, so a broken file shows.
  // Returns the object of the first root node (or the placeholder).
  GameObject* Instantiate(Transform* parent) const;
};

}  // namespace eng
