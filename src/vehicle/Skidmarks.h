#pragma once
// Dark marks where tyres slide sideways. One scene object carries this: a
// ring buffer of mark sections in world coordinates, rebuilt into a single
// strip mesh after the frame's updates whenever a section was added. On its
// first frame it gives every wheel collider in the scene a WheelSkidmarks.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math/math.h"
#include "platform/render/mesh.h"

namespace game {

// One point of a mark.
struct markSection {
  eng::Vector3 pos{0, 0, 0};     // contact point lifted by groundOffset
  eng::Vector3 normal{0, 0, 0};  // ground normal
  eng::Vector4 tangent{0, 0, 0, 0};  // the mark's sideways direction, and 1
  eng::Vector3 posl{0, 0, 0}, posr{0, 0, 0};  // left and right edge points
  float intensity = 0;           // 0 … 1
  int lastIndex = 0;             // number of the previous section of the mark, -1 for a first one
};

class Skidmarks : public eng::Component {
 public:
  int maxMarks = 1024;        // ring buffer size, in sections
  float markWidth = 0.275f;   // metres
  float groundOffset = 0.02f; // lift above the contact point along the normal
  float minDistance = 0.1f;   // plays no part
  int indexShift = 0;         // plays no part
  int numMarks = 0;           // sections added so far; a section's number is its value when added
  std::vector<markSection> skidmarks;  // section n lives in slot n mod maxMarks
  bool updated = false;       // a section was added since the last rebuild
  bool skidmake = false;      // the wheel colliders have been equipped

  // Adds a section; returns its number, or -1 when nothing was added.
  int AddSkidMark(const eng::Vector3& pos, const eng::Vector3& normal, float intensity, int lastIndex);

  // The strip mesh (the renderer's on this object, or one of its own).
  const eng::Mesh& mesh() const { return *mesh_; }

  // The first of the scene's skid mark objects, found without a search of
  // every object (each wheel asks when its car is made).
  static Skidmarks* First();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  static std::vector<Skidmarks*>& Live();
  void EquipWheels();
  void RebuildMesh();
  markSection& Slot(int number) { return skidmarks[size_t(number % maxMarks)]; }

  std::shared_ptr<eng::Mesh> mesh_;
};

}  // namespace game
