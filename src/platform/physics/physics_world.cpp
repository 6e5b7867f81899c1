#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/block_pool.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/colliders.h"
#include "platform/physics/compound_gate.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/dynamics_world.h"
#include "platform/physics/object_handle.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_ids.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/physics/wheel_solver.h"

namespace eng {
namespace {

using physics_detail::EraseValue;
using physics_detail::HandleOf;
using physics_detail::InsertById;
using physics_detail::SortUnique;
using physics_detail::ToBt;
using physics_detail::ToGlm;

// Bullet's memory from the block pool: pairs, their contact algorithms and
// broad-phase nodes come and go every step as bodies meet and part. Set
// before main, so that no block Bullet frees came from elsewhere. The pool
// starts with room for the pairs of a busy street (a car meeting a static
// group takes a block of 64 and one of 512 bytes) and for SQLite's saves,
// so that reaching a new peak while driving needs no malloc either.
[[maybe_unused]] const bool kBulletPooled = [] {
  btAlignedAllocSetCustom([](size_t n) { return block_pool::Allocate(n); },
                          [](void* p) { block_pool::Free(p); });
  // Enough for a street of traffic: every car meeting city cells packs a
  // pointer per child of each cell's compound.
  block_pool::Reserve(1024, 4096);
  block_pool::Reserve(16384, 256);  // and for the pedestrians' pairs with cars and city cells
  return true;
}();

// A body without colliders of its own (a limb waiting to go limp) has
// nothing to touch: it gets no pairs. It re-enters the world when it gains
// a collider, and is paired again then.
bool Empty(const physics_detail::ObjectHandle& h) { return h.parts && h.parts->empty(); }

// Pairs by the layer matrix; never two static objects, nor a body with
// its own triggers, nor an empty body.
struct LayerFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* h0 = HandleOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    auto* h1 = HandleOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!h0 || !h1) return false;
    if (h0->isStatic && h1->isStatic) return false;
    if (Empty(*h0) || Empty(*h1)) return false;
    if (h0->body && h0->body == h1->body) return false;
    return !Physics::GetIgnoreLayerCollision(h0->gameObject->layer, h1->gameObject->layer);
  }
};

// World pose of a collider's shape: its object's pose plus the scaled centre.
btTransform ShapePose(const Collider& c, const Vector3& center) {
  const Transform& t = c.transform();
  const Quaternion rot = t.rotation();
  return ToBt(t.position() + rot * (center * t.lossyScale()), rot);
}

Vector3 AbsScale(const Transform& t) { return glm::abs(t.lossyScale()); }

// Whether only turns of t about its own up axis may have moved a shape on it
// since its pose was taken: t turns on the spot, nothing above it turns
// (which would carry it round), and nothing else changed.
bool OnlyTurnedOnTheSpot(const Transform& t, uint64_t posedPlaceStamp) {
  if (!t.turnsOnTheSpot() || t.placeStamp() != posedPlaceStamp) return false;
  for (const Transform* p = t.parent(); p; p = p->parent())
    if (p->turnsOnTheSpot()) return false;
  return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(physics_detail::RoomForCompoundGates())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<physics_detail::DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                             config_.get())),
      filter_(std::make_unique<LayerFilter>()),
      contacts_(std::make_unique<ContactTracker>()),
      wheelSolver_(std::make_unique<WheelSolver>()) {
  physics_detail::UseCompoundGates(*dispatcher_, *config_);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setForceUpdateAllAabbs(false);
  world_->setGravity(ToBt(Physics::gravity));
  gravity_ = Physics::gravity;
}

PhysicsWorld::~PhysicsWorld() {
  // Objects normally leave before the engine drops its systems.
  for (Rigidbody* rb : bodies_) {
    if (rb->body_->getBroadphaseHandle()) world_->removeRigidBody(rb->body_.get());
    rb->inWorld_ = false;
  }
  for (auto* list : {&staticObjects_, &followers_})
    for (Collider* c : *list) world_->removeCollisionObject(c->object_.get());
  for (auto& g : groups_)
    if (g->object->getBroadphaseHandle()) world_->removeCollisionObject(g->object.get());
}

PhysicsWorld* PhysicsWorld::Find() {
  return Engine::Exists() ? Engine::Get().FindSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Get().System<PhysicsWorld>(); }

// ---- registration ----

void PhysicsWorld::AddCollider(Collider* c) {
  c->registered_ = true;
  dirtyColliders_.push_back(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  if (!c->registered_) return;
  c->registered_ = false;
  Unplace(c);
  EraseValue(dirtyColliders_, c);
  contacts_->ColliderRemoved(c);
}

void PhysicsWorld::ColliderChanged(Collider* c) {
  if (!c->registered_) return;
  Unplace(c);
  dirtyColliders_.push_back(c);
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
  if (rb->inWorld_) return;
  rb->inWorld_ = true;
  InsertById(bodies_, rb);
  dirtyBodies_.push_back(rb);
  // Colliders already placed below it now belong to it.
  for (Collider* c : rb->gameObject().GetComponentsInChildren<Collider>())
    if (c->registered_) dirtyColliders_.push_back(c);
  wheelsDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
  if (!rb->inWorld_) return;
  rb->inWorld_ = false;
  if (rb->body_->getBroadphaseHandle()) world_->removeRigidBody(rb->body_.get());
  EraseValue(bodies_, rb);
  EraseValue(wheeledBodies_, rb);
  EraseValue(dirtyBodies_, rb);
  // Its colliders become static, or join a body further up.
  while (rb->shape_->getNumChildShapes() > 0)
    rb->shape_->removeChildShapeByIndex(rb->shape_->getNumChildShapes() - 1);
  for (Collider* c : rb->parts_) {
    c->placed_ = false;
    c->body_ = nullptr;
    if (c->registered_) dirtyColliders_.push_back(c);
  }
  rb->parts_.clear();
  for (size_t i = 0; i < followers_.size();) {
    Collider* c = followers_[i];
    if (c->body_ == rb) {
      Unplace(c);
      if (c->registered_) dirtyColliders_.push_back(c);
    } else {
      ++i;
    }
  }
  wheelsDirty_ = true;
}

void PhysicsWorld::BodyChanged(Rigidbody* rb) {
  if (rb->inWorld_) dirtyBodies_.push_back(rb);
}

void PhysicsWorld::AddWheel(WheelCollider* w) {
  w->registered_ = true;
  InsertById(wheels_, w);
  wheelsDirty_ = true;
}

void PhysicsWorld::RemoveWheel(WheelCollider* w) {
  w->registered_ = false;
  EraseValue(wheels_, w);
  if (w->body_) EraseValue(w->body_->wheels_, w);
  w->body_ = nullptr;
  wheelsDirty_ = true;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) const {
  const auto* h = HandleOf(o);
  if (!h) return nullptr;
  if (h->collider) return h->collider;
  if (h->parts && childIndex >= 0 && childIndex < static_cast<int>(h->parts->size()))
    return (*h->parts)[childIndex];
  return nullptr;
}

// ---- placing colliders in Bullet ----

void PhysicsWorld::Place(Collider* c, Rigidbody* rb) {
  Unplace(c);
  c->shape_ = c->MakeShape(AbsScale(c->transform()));
  if (!c->shape_) return;
  c->body_ = rb;
  c->placed_ = true;
  const bool compoundPart = !c->isTrigger() && !dynamic_cast<MeshCollider*>(c);
  if (compoundPart && rb) {
    InsertById(rb->parts_, c);
    dirtyBodies_.push_back(rb);
    return;
  }
  if (compoundPart) return AddToGroup(c);
  if (!c->object_) {
    c->object_ = std::make_unique<btCollisionObject>();
    c->handle_ = std::make_unique<physics_detail::ObjectHandle>();
    c->object_->setUserPointer(c->handle_.get());
  }
  *c->handle_ = {rb, c, &c->gameObject(), rb == nullptr};
  btCollisionObject& o = *c->object_;
  o.setCollisionShape(c->shape_.get());
  int flags = rb ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setFriction(c->friction);
  o.setRestitution(c->bounciness);
  o.setWorldTransform(ShapePose(*c, c->ShapeCenter()));
  c->placedStamp_ = c->transform().changeStamp();
  c->posedPlaceStamp_ = c->transform().placeStamp();
  world_->addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Static objects never move by themselves: Bullet need not look at them.
  o.forceActivationState(rb ? ACTIVE_TAG : ISLAND_SLEEPING);
  InsertById(rb ? followers_ : staticObjects_, c);
}

void PhysicsWorld::Unplace(Collider* c) {
  if (!c->placed_) return;
  c->placed_ = false;
  if (c->group_) {
    RemoveFromGroup(c);
  } else if (c->object_ && c->object_->getBroadphaseHandle()) {
    world_->removeCollisionObject(c->object_.get());
    EraseValue(staticObjects_, c);
    EraseValue(followers_, c);
  } else if (Rigidbody* rb = c->body_) {
    rb->shape_->removeChildShape(c->shape_.get());
    EraseValue(rb->parts_, c);
    dirtyBodies_.push_back(rb);
  }
  c->body_ = nullptr;
}

void PhysicsWorld::AddToGroup(Collider* c) {
  using physics_detail::StaticGroup;
  const Transform& t = c->transform();
  const Vector3 center = c->ShapeCenter() * t.lossyScale();
  const glm::ivec3 cell = glm::floor(center / StaticGroup::kCellSize);
  const StaticGroup::Key key{&c->gameObject(), c->friction, c->bounciness, cell.x, cell.y, cell.z};
  StaticGroup*& g = groupOf_[key];
  if (!g) {
    auto made = std::make_unique<StaticGroup>();
    g = made.get();
    g->id = ++lastGroupId_;
    g->key = key;
    g->handle = {nullptr, nullptr, &c->gameObject(), true, &g->parts};
    g->object->setUserPointer(&g->handle);
    g->object->setCollisionShape(g->shape.get());
    g->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    g->object->setFriction(c->friction);
    g->object->setRestitution(c->bounciness);
    groups_.push_back(std::move(made));  // ids grow, so the list stays in id order
  }
  // Children sit at their centres in the object's frame, which the group follows.
  g->object->setWorldTransform(ToBt(t.position(), t.rotation()));
  g->placedStamp = t.changeStamp();
  c->group_ = g;
  c->groupIndex_ = static_cast<int>(g->parts.size());
  g->shape->addChildShape(ToBt(center, Quat::identity), c->shape_.get());
  g->parts.push_back(c);
  grownGroups_.push_back(g);
}

void PhysicsWorld::RemoveFromGroup(Collider* c) {
  physics_detail::StaticGroup* g = c->group_;
  // Bullet moves the last child into the freed slot; the parts follow suit.
  g->shape->removeChildShapeByIndex(c->groupIndex_);
  g->parts[c->groupIndex_] = g->parts.back();
  g->parts[c->groupIndex_]->groupIndex_ = c->groupIndex_;
  g->parts.pop_back();
  c->group_ = nullptr;
  c->groupIndex_ = -1;
  if (!g->parts.empty()) return;
  if (g->object->getBroadphaseHandle()) world_->removeCollisionObject(g->object.get());
  EraseValue(grownGroups_, g);
  groupOf_.erase(g->key);
  groups_.erase(std::find_if(groups_.begin(), groups_.end(), [g](const auto& p) { return p.get() == g; }));
}

// Groups with new children get their bounds, and enter the world when new.
void PhysicsWorld::BoundGroups() {
  SortUnique(grownGroups_);
  for (physics_detail::StaticGroup* g : grownGroups_) {
    btCollisionObject& o = *g->object;
    if (o.getBroadphaseHandle()) {
      world_->updateSingleAabb(&o);
      continue;
    }
    world_->addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    o.forceActivationState(ISLAND_SLEEPING);
  }
  grownGroups_.clear();
}

void PhysicsWorld::RebuildBody(Rigidbody* rb) {
  btRigidBody& body = *rb->body_;
  if (body.getBroadphaseHandle()) world_->removeRigidBody(&body);
  btCompoundShape& shape = *rb->shape_;
  while (shape.getNumChildShapes() > 0) shape.removeChildShapeByIndex(shape.getNumChildShapes() - 1);
  const Transform& bt = rb->transform();
  const Vector3 bodyPos = bt.position();
  const Quaternion bodyRot = bt.rotation();
  const Quaternion inv = glm::inverse(bodyRot);
  for (Collider* c : rb->parts_) {
    const btTransform world = ShapePose(*c, c->ShapeCenter());
    const Vector3 local = inv * (ToGlm(world.getOrigin()) - bodyPos) - rb->centerOfMass_;
    shape.addChildShape(ToBt(local, inv * ToGlm(world.getRotation())), c->shape_.get());
  }
  rb->ApplyShape();
  body.setWorldTransform(ToBt(bodyPos + bodyRot * rb->centerOfMass_, bodyRot));
  body.setInterpolationWorldTransform(body.getWorldTransform());
  rb->writtenPosition_ = bodyPos;
  rb->writtenRotation_ = bodyRot;
  rb->ForgetPlacing();
  // A kinematic body without colliders (a limb until it goes limp) has
  // nothing to simulate or touch: it stays out of Bullet's world, so its
  // broad phase never walks the limbs of every walker.
  if (!(rb->kinematic_ && rb->parts_.empty())) {
    world_->addRigidBody(&body);
  } else {
    // Unposed by the steps while out, it has no speed of its own.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  }
  rb->ApplyFlags();
}

void PhysicsWorld::ResolveWheels() {
  wheelsDirty_ = false;
  for (Rigidbody* rb : bodies_) rb->wheels_.clear();
  wheeledBodies_.clear();
  for (WheelCollider* w : wheels_) {
    Rigidbody* rb = w->GetComponentInParent<Rigidbody>();
    w->body_ = rb && rb->inWorld_ ? rb : nullptr;
    if (w->body_) rb->wheels_.push_back(w);
  }
  for (Rigidbody* rb : bodies_)
    if (!rb->wheels_.empty()) wheeledBodies_.push_back(rb);
}

void PhysicsWorld::Sync() {
  if (!dirtyColliders_.empty()) {
    SortUnique(dirtyColliders_);
    // Placing may not add to this list, so plain iteration is safe. Objects
    // carry thousands of colliders: their body is looked up once per object.
    const GameObject* object = nullptr;
    Rigidbody* body = nullptr;
    for (Collider* c : dirtyColliders_) {
      if (!c->registered_) continue;
      if (&c->gameObject() != object) {
        object = &c->gameObject();
        body = c->GetComponentInParent<Rigidbody>();
        if (body && !body->inWorld_) body = nullptr;
      }
      Place(c, body);
    }
    dirtyColliders_.clear();
  }
  if (!grownGroups_.empty()) BoundGroups();
  if (!dirtyBodies_.empty()) {
    SortUnique(dirtyBodies_);
    for (Rigidbody* rb : dirtyBodies_)
      if (rb->inWorld_) RebuildBody(rb);
    dirtyBodies_.clear();
  }
  if (wheelsDirty_) ResolveWheels();
}

// ---- the step ----

void PhysicsWorld::SyncPoses(float dt) {
  for (Rigidbody* rb : bodies_) {
    btRigidBody& body = *rb->body_;
    // Kinematic outside Bullet's world (a limb until it goes limp), it
    // touches nothing: it is posed when it enters (RebuildBody).
    if (rb->kinematic_ && !body.getBroadphaseHandle()) continue;
    const Transform& t = rb->transform();
    if (rb->kinematic_) {
      // Placed twice from the same pose (a body the game leaves still):
      // placing it again gives the same pose and the same velocities as
      // the last time, so it is left as it is.
      const bool unmoved = t.changeStamp() == rb->placedStamp_;
      if (unmoved && rb->placedStill_) continue;
      rb->placedStill_ = unmoved;
      const Vector3 pos = t.position();
      const Quaternion rot = t.rotation();
      rb->placedStamp_ = t.changeStamp();
      // Velocities from the move, so that pushed bodies get the right speed.
      // The step takes them again from the interpolation pose (where the
      // last step left the body) to the new one, so that pose stays behind.
      const btTransform next = ToBt(pos + rot * rb->centerOfMass_, rot);
      btVector3 lin, ang;
      btTransformUtil::calculateVelocity(body.getWorldTransform(), next, dt, lin, ang);
      body.setLinearVelocity(lin);
      body.setAngularVelocity(ang);
      body.setWorldTransform(next);
      rb->writtenPosition_ = pos;
      rb->writtenRotation_ = rot;
      continue;
    }
    const Vector3 pos = t.position();
    const Quaternion rot = t.rotation();
    if (pos != rb->writtenPosition_ || rot != rb->writtenRotation_) {
      // Game code moved the object: the body jumps there and keeps its velocity.
      body.setCenterOfMassTransform(ToBt(pos + rot * rb->centerOfMass_, rot));
      body.setInterpolationWorldTransform(body.getWorldTransform());
      body.activate(true);
      world_->updateSingleAabb(&body);
      rb->writtenPosition_ = pos;
      rb->writtenRotation_ = rot;
    }
  }
  for (Collider* c : staticObjects_) {
    const Transform& t = c->transform();
    if (t.changeStamp() == c->placedStamp_) continue;
    // A pickup's trigger sphere turning on the spot stays where it is: its
    // bounds and what it overlaps hold, whatever the turn of its pose. The
    // broad phase hears of the move all the same, as it does of any moved
    // object, so that its tree and the pairs it finds stay as they were.
    if (!(c->isTrigger() && c->KeptByTurnsAboutUp() && OnlyTurnedOnTheSpot(t, c->posedPlaceStamp_))) {
      c->object_->setWorldTransform(ShapePose(*c, c->ShapeCenter()));
      c->posedPlaceStamp_ = t.placeStamp();
    }
    world_->updateSingleAabb(c->object_.get());
    c->placedStamp_ = t.changeStamp();
  }
  for (auto& g : groups_) {
    const Transform& t = g->parts.front()->transform();
    if (t.changeStamp() == g->placedStamp) continue;
    g->object->setWorldTransform(ToBt(t.position(), t.rotation()));
    world_->updateSingleAabb(g->object.get());
    g->placedStamp = t.changeStamp();
  }
}

void PhysicsWorld::FollowBodies() {
  for (Collider* c : followers_) {
    btCollisionObject& o = *c->object_;
    const bool awake = c->body_->body_->isActive();
    o.forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
    if (!awake) continue;
    o.setWorldTransform(ShapePose(*c, c->ShapeCenter()));
    world_->updateSingleAabb(&o);
  }
}

void PhysicsWorld::PrepareBodies(float dt) {
  for (Rigidbody* rb : bodies_) {
    btRigidBody& body = *rb->body_;
    rb->activeBeforeStep_ = !rb->kinematic_ && body.isActive();
    if (!rb->activeBeforeStep_) {
      rb->preStepVelocity_ = ToGlm(body.getLinearVelocity());
      rb->preStepAngularVelocity_ = ToGlm(body.getAngularVelocity());
      continue;
    }
    btVector3 v = body.getLinearVelocity() * btMax(btScalar(0), btScalar(1) - rb->drag * dt);
    btVector3 w = body.getAngularVelocity() * btMax(btScalar(0), btScalar(1) - rb->angularDrag * dt);
    body.setLinearVelocity(v);
    body.setAngularVelocity(w);
    rb->preStepVelocity_ = ToGlm(v);
    rb->preStepAngularVelocity_ = ToGlm(w);
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* rb : bodies_) {
    if (!rb->activeBeforeStep_) continue;
    const btTransform& wt = rb->body_->getWorldTransform();
    const Quaternion rot = glm::normalize(ToGlm(wt.getRotation()));
    Transform& t = rb->transform();
    t.SetPositionAndRotation(ToGlm(wt.getOrigin()) - rot * rb->centerOfMass_, rot);
    rb->writtenPosition_ = t.position();
    rb->writtenRotation_ = t.rotation();
  }
}

void PhysicsWorld::FixedStep(float dt) {
  ++stepCount_;
  Sync();
  SyncPoses(dt);
  FollowBodies();
  if (Physics::gravity != gravity_) {
    gravity_ = Physics::gravity;
    world_->setGravity(ToBt(gravity_));
    for (Rigidbody* rb : bodies_) rb->ApplyFlags();
  }
  for (Rigidbody* rb : wheeledBodies_) wheelSolver_->StepBody(*rb, *this, dt);
  PrepareBodies(dt);
  world_->stepSimulation(dt, 0, dt);
  BalanceStillTree();
  WriteBack();
  FollowBodies();
  // Fresh bounds for the wheels' rays and the queries of the coming frame.
  world_->updateAabbs();
  contacts_->Collect(*dispatcher_, *this);
  contacts_->Dispatch();
}

void PhysicsWorld::BalanceStillTree() {
  // The broad phase grows its tree of objects at rest one insertion at a
  // time; when a scene's colliders have all come to rest it is rebuilt
  // whole, so that rays and queries walk fewer of its nodes.
  btDbvt& still = static_cast<btDbvtBroadphase&>(*broadphase_).m_sets[1];
  if (std::abs(still.m_leaves - balancedLeaves_) <= std::max(64, balancedLeaves_ / 2)) return;
  still.optimizeTopDown();
  balancedLeaves_ = still.m_leaves;
}

void PhysicsWorld::SceneUnloaded() { Sync(); }

}  // namespace eng
