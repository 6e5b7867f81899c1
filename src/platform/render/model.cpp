/*
 * Turns the bytes of a binary glTF file into a Model, and a Model into live objects. Load looks
 * for a living model in its cache, else reads the file and passes the bytes to Parse, where
 * tinygltf decodes them and Convert copies the result over. Convert goes through materials,
 * meshes, nodes and then skins, because later steps use indices settled by earlier ones. A failure
 * comes back as false or null with its reason in error, and ends as a log line and an empty model.
 */
#include "platform/render/model.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include <glm/gtx/matrix_decompose.hpp>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/renderers.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace eng {
namespace {

// glTF is right-handed; the game is left-handed with the same up and
// forward, so X is mirrored: positions and normals negate x, rotations
// negate their y and z parts, matrices are conjugated by the mirror, and
// triangles reverse their order to stay front-facing.
Vector3 Mirror(Vector3 v) { return {-v.x, v.y, v.z}; }
// The mirror is its own inverse, so the same s stands on both sides. A translation of (2, 5, 0)
// comes out as (-2, 5, 0), and mirroring twice gives the matrix back.
Matrix4 Mirror(const Matrix4& m) {
  const Matrix4 s = glm::scale(Matrix4(1.0f), Vector3{-1, 1, 1});
  return s * m * s;
}

// glTF colours are linear; the game's are display values.
Color Display(const double* c, double alpha) {
  // The clamp comes first because pow of a negative base with a fractional exponent is NaN. A
  // linear 0.5 becomes about 0.73; alpha is not a light value and passes unchanged.
  auto d = [](double v) { return float(std::pow(std::max(v, 0.0), 1.0 / 2.2)); };
  return {d(c[0]), d(c[1]), d(c[2]), float(alpha)};
}

float Component(const unsigned char* p, int type, bool normalized) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: { float f; std::memcpy(&f, p, 4); return f; }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? *p / 255.0f : float(*p);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t v; std::memcpy(&v, p, 2);
      return normalized ? v / 65535.0f : float(v);
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { uint32_t v; std::memcpy(&v, p, 4); return float(v); }
    // The signed range has one more step below zero than above: -128 / 127 is about -1.008, which
    // the max brings back to -1.
    case TINYGLTF_COMPONENT_TYPE_BYTE: return normalized ? std::max(int8_t(*p) / 127.0f, -1.0f) : float(int8_t(*p));
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      int16_t v; std::memcpy(&v, p, 2);
      return normalized ? std::max(v / 32767.0f, -1.0f) : float(v);
    }
  }
  return 0;
}

// The accessor's elements as rows of `width` floats (missing components 0,
// extra ones dropped); false when it points outside its buffer.
bool ReadAccessor(const tinygltf::Model& g, int index, int width, std::vector<float>& out) {
  if (index < 0 || size_t(index) >= g.accessors.size()) return false;
  const tinygltf::Accessor& a = g.accessors[size_t(index)];
  const int comps = tinygltf::GetNumComponentsInType(uint32_t(a.type));
  const int size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
  if (comps <= 0 || size <= 0 || a.bufferView < 0 || size_t(a.bufferView) >= g.bufferViews.size()) return false;
  const tinygltf::BufferView& v = g.bufferViews[size_t(a.bufferView)];
  if (v.buffer < 0 || size_t(v.buffer) >= g.buffers.size()) return false;
  const auto& data = g.buffers[size_t(v.buffer)].data;
  const size_t stride = v.byteStride ? v.byteStride : size_t(comps * size);
  const size_t start = v.byteOffset + a.byteOffset;
  // The last element needs only its own bytes, not a full stride: three 12-byte elements at stride
  // 16 end at 32 + 12 = 44. An empty accessor skips the test, since count - 1 would wrap around,
  // and reads as no rows.
  if (a.count > 0 && (start + stride * (a.count - 1) + size_t(comps * size) > data.size() ||
                      start + stride * (a.count - 1) + size_t(comps * size) > v.byteOffset + v.byteLength))
    return false;
  out.assign(a.count * size_t(width), 0.0f);
  for (size_t i = 0; i < a.count; ++i)
    for (int c = 0; c < std::min(comps, width); ++c)
      out[i * size_t(width) + size_t(c)] =
          Component(&data[start + stride * i + size_t(c * size)], a.componentType, a.normalized);
  return true;
}

std::shared_ptr<Material> MakeMaterial(const tinygltf::Material& m) {
  auto mat = std::make_shared<Material>();
  mat->name = m.name;
  const auto& f = m.pbrMetallicRoughness.baseColorFactor;
  mat->color = Display(f.data(), f[3]);
  if (m.emissiveFactor.size() == 3) mat->emission = Display(m.emissiveFactor.data(), 1);
  mat->transparent = m.alphaMode == "BLEND";
  mat->smoothness = float(std::clamp(1.0 - m.pbrMetallicRoughness.roughnessFactor, 0.0, 1.0));
  return mat;
}

// One primitive as a mesh; empty when it is not a triangle list or its data
// does not add up.
std::shared_ptr<Mesh> MakeMesh(const tinygltf::Model& g, const tinygltf::Primitive& p, std::string& error) {
  // The comma expression sets error, then yields the value after the comma; Convert reports its
  // failures the same way.
  if (p.mode != TINYGLTF_MODE_TRIANGLES) return error = "a primitive is not a triangle list", nullptr;
  auto attr = [&](const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
  };
  std::vector<float> pos, nrm, uv, col, joints, weights, idx;
  if (!ReadAccessor(g, attr("POSITION"), 3, pos)) return error = "positions are missing or damaged", nullptr;
  const size_t n = pos.size() / 3;
  // An absent attribute is fine and leaves its list empty, which the vertex loop tests. One that
  // is present must have a row for each position, or indexing it by vertex would run past its end.
  auto optional = [&](const char* name, int width, std::vector<float>& out) {
    if (attr(name) < 0) return true;
    return ReadAccessor(g, attr(name), width, out) && out.size() == n * size_t(width);
  };
  if (!optional("NORMAL", 3, nrm) || !optional("TEXCOORD_0", 2, uv) || !optional("JOINTS_0", 4, joints) ||
      !optional("WEIGHTS_0", 4, weights))
    return error = "a vertex attribute is damaged", nullptr;
  if (attr("COLOR_0") >= 0) {
    const bool rgb = g.accessors[size_t(attr("COLOR_0"))].type == TINYGLTF_TYPE_VEC3;
    if (!optional("COLOR_0", 4, col)) return error = "vertex colours are damaged", nullptr;
    // ReadAccessor fills the missing fourth component with 0, which would make RGB vertices fully
    // transparent, so alpha is set to 1.
    if (rgb)
      for (size_t i = 0; i < n; ++i) col[i * 4 + 3] = 1;
  }
  if (p.indices >= 0) {
    if (!ReadAccessor(g, p.indices, 1, idx)) return error = "indices are damaged", nullptr;
  } else {
    for (size_t i = 0; i < n; ++i) idx.push_back(float(i));
  }
  if (idx.size() % 3) return error = "indices are not whole triangles", nullptr;

  auto mesh = std::make_shared<Mesh>();
  for (size_t i = 0; i < n; ++i) {
    mesh->vertices.push_back(Mirror({pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]}));
    if (!nrm.empty()) mesh->normals.push_back(Mirror({nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]}));
    if (!uv.empty()) mesh->uv.push_back({uv[i * 2], uv[i * 2 + 1]});
    if (!col.empty()) {
      const double c[3] = {col[i * 4], col[i * 4 + 1], col[i * 4 + 2]};
      mesh->colors.push_back(Display(c, col[i * 4 + 3]));
    }
    if (!joints.empty() && !weights.empty()) {
      Vector4 w(weights[i * 4], weights[i * 4 + 1], weights[i * 4 + 2], weights[i * 4 + 3]);
      const float sum = w.x + w.y + w.z + w.w;
      // Weights are scaled to add up to 1, so (2, 1, 1, 0) becomes (0.5, 0.25, 0.25, 0). If they
      // sum to 0, the vertex hangs wholly on its first joint, which also avoids dividing by zero.
      mesh->boneWeights.push_back(sum > 0 ? w / sum : Vector4(1, 0, 0, 0));
      mesh->boneIndices.push_back({uint16_t(joints[i * 4]), uint16_t(joints[i * 4 + 1]), uint16_t(joints[i * 4 + 2]),
                                   uint16_t(joints[i * 4 + 3])});
    }
  }
  for (size_t t = 0; t < idx.size(); t += 3) {
    const uint32_t a = uint32_t(idx[t]), b = uint32_t(idx[t + 1]), c = uint32_t(idx[t + 2]);
    if (a >= n || b >= n || c >= n) return error = "an index points past the vertices", nullptr;
    mesh->triangles.insert(mesh->triangles.end(), {a, c, b});
  }
  if (nrm.empty()) mesh->RecalculateNormals();
  return mesh;
}

// Appends to the lists of out and stores positions in them as indices, so out must start empty. On
// false it is left half filled and must be thrown away, as Parse does.
bool Convert(const tinygltf::Model& g, Model& out, std::string& error) {
  for (const auto& m : g.materials) out.materials.push_back(MakeMaterial(m));
  // Parts of each glTF mesh.
  std::vector<std::vector<int>> meshParts;
  // Two meshes with two and one primitives give {0, 1} and {2}. Nodes that name the same mesh get
  // the same part indices.
  for (const auto& m : g.meshes) {
    meshParts.emplace_back();
    for (const auto& p : m.primitives) {
      auto mesh = MakeMesh(g, p, error);
      if (!mesh) return error = "mesh '" + m.name + "': " + error, false;
      const int material = p.material >= 0 && size_t(p.material) < out.materials.size() ? p.material : -1;
      meshParts.back().push_back(int(out.parts.size()));
      out.parts.push_back({std::move(mesh), material});
    }
  }
  // Nodes of the default scene, parents first; glTF indices map to ours.
  std::vector<int> ours(g.nodes.size(), -1);
  std::vector<std::pair<int, int>> open;  // glTF node, our parent
  // With no default scene named, the first is used. With no scenes at all, the loop below never
  // runs and the model stays empty.
  const int scene = g.defaultScene >= 0 ? g.defaultScene : 0;
  // Pushed in reverse so that the stack gives the roots back in file order; the first root thus
  // becomes node 0, whose object Instantiate returns.
  if (size_t(scene) < g.scenes.size())
    for (auto it = g.scenes[size_t(scene)].nodes.rbegin(); it != g.scenes[size_t(scene)].nodes.rend(); ++it)
      open.push_back({*it, -1});
  while (!open.empty()) {
    const auto [gi, parent] = open.back();
    open.pop_back();
    // A node that already has an entry in ours was reached twice, through a cycle or a second
    // parent. Refusing it keeps the tree a tree and makes the loop end.
    if (gi < 0 || size_t(gi) >= g.nodes.size() || ours[size_t(gi)] >= 0)
      return error = "the node tree is damaged", false;
    const tinygltf::Node& gn = g.nodes[size_t(gi)];
    ours[size_t(gi)] = int(out.nodes.size());
    ModelNode& node = out.nodes.emplace_back();
    node.name = gn.name;
    node.parent = parent;
    if (gn.matrix.size() == 16) {
      Matrix4 m;
      // Both sides store whole columns one after another, so element 12 lands in m[3][0], the x of
      // the translation.
      for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = float(gn.matrix[size_t(i)]);
      Vector3 skew;
      Vector4 persp;
      glm::decompose(Mirror(m), node.scale, node.rotation, node.position, skew, persp);
    } else {
      if (gn.translation.size() == 3)
        node.position = Mirror(Vector3(gn.translation[0], gn.translation[1], gn.translation[2]));
      // glTF stores x, y, z, w, while this constructor takes w first.
      if (gn.rotation.size() == 4)
        node.rotation = Quaternion(float(gn.rotation[3]), float(gn.rotation[0]), float(-gn.rotation[1]),
                                   float(-gn.rotation[2]));
      // Scale needs no mirroring: the two sign changes on x cancel out.
      if (gn.scale.size() == 3) node.scale = Vector3(gn.scale[0], gn.scale[1], gn.scale[2]);
    }
    if (gn.mesh >= 0) {
      if (size_t(gn.mesh) >= meshParts.size()) return error = "a node's mesh is missing", false;
      node.parts = meshParts[size_t(gn.mesh)];
    }
    // Copied unchecked because the skins are not converted yet; the last loop of this function
    // checks it. A negative value means no skin.
    node.skin = gn.skin;
    const int self = ours[size_t(gi)];
    for (auto it = gn.children.rbegin(); it != gn.children.rend(); ++it) open.push_back({*it, self});
  }
  for (const auto& s : g.skins) {
    ModelSkin& skin = out.skins.emplace_back();
    std::vector<float> m;
    if (s.inverseBindMatrices >= 0 && !ReadAccessor(g, s.inverseBindMatrices, 16, m))
      return error = "skin '" + s.name + "' has damaged bind matrices", false;
    for (size_t j = 0; j < s.joints.size(); ++j) {
      const int joint = s.joints[j];
      if (joint < 0 || size_t(joint) >= ours.size() || ours[size_t(joint)] < 0)
        return error = "skin '" + s.name + "' names a joint outside the scene", false;
      skin.joints.push_back(ours[size_t(joint)]);
      Matrix4 inv(1.0f);
      if (m.size() >= (j + 1) * 16)
        for (int i = 0; i < 16; ++i) inv[i / 4][i % 4] = m[j * 16 + size_t(i)];
      skin.inverseBinds.push_back(Mirror(inv));
    }
  }
  for (auto& node : out.nodes)
    if (node.skin >= int(out.skins.size())) return error = "a node's skin is missing", false;
  return true;
}

std::shared_ptr<Material> Placeholder() {
  auto m = Material::Make({1.0f, 0.0f, 1.0f, 1});
  m->emission = {0.4f, 0.0f, 0.4f, 1};
  return m;
}

}  // namespace

// Gives back a model even on failure, not null. That one is made afresh, because Convert may
// already have filled part of the first.
std::shared_ptr<Model> Model::Parse(const std::string& name, const unsigned char* data, size_t size) {
  auto model = std::make_shared<Model>();
  model->name = name;
  tinygltf::TinyGLTF loader;
  tinygltf::Model g;
  std::string error, warning;
  bool ok = loader.LoadBinaryFromMemory(&g, &error, &warning, data, unsigned(size));
  if (ok) ok = Convert(g, *model, error);
  if (!ok) {
    Log("model " + name + ": cannot read it (" + Escaped(error) + "); a placeholder stands in");
    auto empty = std::make_shared<Model>();
    empty->name = name;
    return empty;
  }
  return model;
}

// The cache holds weak pointers, so a model lives only as long as its users hold it, and a later
// call reads the file again. The empty model of a missing file is cached the same way, so the log
// line is not repeated while that model is held.
std::shared_ptr<const Model> Model::Load(const std::filesystem::path& path) {
  static std::map<std::filesystem::path, std::weak_ptr<const Model>> cache;
  auto& slot = cache[path];
  if (auto model = slot.lock()) return model;
  std::ifstream in(path, std::ios::binary);
  std::shared_ptr<const Model> model;
  if (!in) {
    Log("model " + path.stem().string() + ": no file " + path.string() + "; a placeholder stands in");
    auto empty = std::make_shared<Model>();
    empty->name = path.stem().string();
    model = empty;
  } else {
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    model = Parse(path.stem().string(), bytes.data(), bytes.size());
  }
  slot = model;
  return model;
}

int Model::Find(const std::string& nodeName) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == nodeName) return int(i);
  return -1;
}

// Climbs from the node to its root, putting each parent's matrix on the left. A child at (1, 0, 0)
// under a root at (0, 2, 0) with scale 2 ends up at (2, 2, 0). A negative index, such as the -1
// from Find, gives the identity; others must be valid.
Matrix4 Model::ModelMatrix(int node) const {
  Matrix4 m(1.0f);
  for (int i = node; i >= 0; i = nodes[size_t(i)].parent) {
    const ModelNode& n = nodes[size_t(i)];
    m = glm::translate(Matrix4(1.0f), n.position) * glm::mat4_cast(n.rotation) * glm::scale(Matrix4(1.0f), n.scale) * m;
  }
  return m;
}

// Makes all objects before adding renderers, since a skin's joint may come later in nodes than the
// mesh it moves. The first loop can look up the parent in made because parents come first. Further
// roots become siblings of the returned object, not children of it.
GameObject* Model::Instantiate(Transform* parent) const {
  if (empty()) {
    GameObject* box = GameObject::Create(name + "_placeholder", parent);
    auto* r = box->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Box({1, 1, 1});
    r->material = Placeholder();
    return box;
  }
  std::vector<GameObject*> made(nodes.size(), nullptr);
  for (size_t i = 0; i < nodes.size(); ++i) {
    const ModelNode& n = nodes[i];
    GameObject* go = GameObject::Create(n.name, n.parent >= 0 ? &made[size_t(n.parent)]->transform() : parent);
    go->transform().SetLocalPosition(n.position);
    go->transform().SetLocalRotation(n.rotation);
    go->transform().SetLocalScale(n.scale);
    made[i] = go;
  }
  static const auto white = Material::Make(Color::White());
  for (size_t i = 0; i < nodes.size(); ++i) {
    const ModelNode& n = nodes[i];
    for (int p : n.parts) {
      const ModelPart& part = parts[size_t(p)];
      MeshRenderer* r = nullptr;
      if (n.skin >= 0) {
        auto* s = made[i]->AddComponent<SkinnedMeshRenderer>();
        const ModelSkin& skin = skins[size_t(n.skin)];
        std::vector<Ref<Transform>> bones;
        // The joint order must be kept: the vertices' bone indices and inverseBinds both count by
        // it.
        for (int j : skin.joints) bones.emplace_back(&made[size_t(j)]->transform());
        s->SetBones(std::move(bones), skin.inverseBinds);
        r = s;
      } else {
        r = made[i]->AddComponent<MeshRenderer>();
      }
      r->mesh = part.mesh;
      r->material = part.material >= 0 ? materials[size_t(part.material)] : white;
    }
  }
  return made[0];
}

}  // namespace eng
