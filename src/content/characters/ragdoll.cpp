#include "content/characters/ragdoll.h"

#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"

namespace content {
using namespace eng;

void Ragdoll::SetLimbsFree(Transform& root, bool active) {
  for (Rigidbody* b : root.gameObject().GetComponentsInChildren<Rigidbody>(true))
    if (&b->transform() != &root) b->SetKinematic(!active);
  for (Collider* c : root.gameObject().GetComponentsInChildren<Collider>(true))
    if (&c->transform() != &root) c->SetEnabled(active);
}

void Ragdoll::Start() {
  // Each limb body joins the nearest body above it (not the character's own).
  for (Rigidbody* child : gameObject().GetComponentsInChildren<Rigidbody>(true)) {
    if (&child->transform() == &transform()) continue;
    for (Transform* t = child->transform().parent(); t && t != &transform(); t = t->parent())
      if (auto* parent = t->gameObject().GetComponent<Rigidbody>()) {
        joints_.push_back({parent, child,
                           parent->transform().InverseTransformPoint(child->transform().position())});
        break;
      }
  }
}

void Ragdoll::FixedUpdate() {
  // A live person's limbs are all kinematic, step after step: no body has
  // switched since they were last found so, nothing to hold together.
  if (Rigidbody::kinematicSwitches() == allHeldAt_) return;
  bool anyFree = false;
  for (const Joint& j : joints_) {
    Rigidbody* p = j.parent.get();
    Rigidbody* c = j.child.get();
    if (!p || !c || c->isKinematic()) continue;
    anyFree = true;
    const Vector3 anchor = p->transform().TransformPoint(j.parentAnchor);
    const Vector3 pivot = c->transform().position();
    const float mass = std::min(p->isKinematic() ? c->mass() : p->mass(), c->mass());
    // The spring pulls at the joint; the damping acts between the two
    // centres of mass, so it adds no spin that could feed back.
    const Vector3 spring = (anchor - pivot) * (jointStiffness * mass);
    const Vector3 damping = (p->velocity() - c->velocity()) * (jointDamping * mass);
    c->AddForceAtPosition(spring, pivot);
    c->AddForce(damping);
    if (!p->isKinematic()) {
      p->AddForceAtPosition(-spring, anchor);
      p->AddForce(-damping);
    }
  }
  allHeldAt_ = anyFree ? kNever : Rigidbody::kinematicSwitches();
}

}  // namespace content
