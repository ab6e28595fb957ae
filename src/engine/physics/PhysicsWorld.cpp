/*
 * Ties the engine's rigidbodies and colliders to a Box2D world, tells components about contacts,
 * and answers ray, cast and overlap queries. A fixed step pushes changed transforms into Box2D,
 * runs the solver, copies moved bodies back to their transforms and then turns touching contacts
 * into enter, stay and exit calls. The pair table carries what was touching from one step to the
 * next, keyed by collider serials, so rebuilt fixtures do not break a pair. Version numbers stored
 * on bodies and colliders separate moves made by game code from those the solver wrote. Queries
 * collect candidates by bounding box first and then test exact shapes.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Box2DBridge.h"

#include <box2d/b2_timer.h>

// Box2D times each step and each island with the system clock to fill its b2Profile, which the
// engine never reads; on a map of monsters that was a tenth of the physics cost. The library calls
// its timer through the dynamic symbol table, so these definitions take the place of its own.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
// With a constant zero the profile times come out as zero; the solver's results do not depend on
// them.
float b2Timer::GetMilliseconds() const { return 0.0f; }

namespace mageborn::engine {

using detail::ColliderOf;
using detail::FromB2;
using detail::PairKey;
using detail::PairState;
using detail::ToB2;

namespace {

// Takes world position and rotation, turning degrees into the radians Box2D expects. Scale has no
// place in a b2Transform, so BuildFixtures passes it to the shapes separately.
b2Transform PoseOf(const Transform& t) {
  return b2Transform(ToB2(t.position()), b2Rot(t.rotation() * mathf::kDeg2Rad));
}

// The limit applies to the squared length, so it stands for a distance of 1e-5. A scale that goes
// from 1 to 1.00002 differs by 4e-10 squared and already counts as changed.
bool Near(Vec2 a, Vec2 b) { return (a - b).SqrLength() < 1e-10f; }

// A body that does not move this step cannot pass through anything.
bool MovesThisStep(const b2Body& body, float dt) {
  // Compares the distance covered in one step with Box2D's slop. With a slop of 0.005 and a dt of
  // 0.02, a body has to be faster than 0.25 units per second to count.
  return body.GetType() == b2_dynamicBody && body.IsAwake() && body.IsEnabled() &&
         body.GetLinearVelocity().Length() * dt > b2_linearSlop;
}

// One thing that happened to a pair during the last step, told to both sides afterwards.
struct ContactEvent {
  // There is no stay for solid pairs: a collision that goes on produces no event until it ends.
  enum Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerStay, TriggerExit } kind;
  // Kept so that delivery can look the pair up again and notice that an earlier callback ended it.
  PairKey key;
  // Refs instead of raw pointers, because a callback earlier in the same batch may destroy either
  // collider before this event is told.
  Ref<Collider2D> lo;
  Ref<Collider2D> hi;
  std::vector<ContactPoint2D> points;  // normals from lo towards hi
  // For an enter these are the velocities recorded when contact began, where there is such a
  // record; for an exit they are read when the exit is noted.
  Vec2 velocityLo;
  Vec2 velocityHi;
};

// A collider without a rigidbody counts as standing still.
Vec2 BodyVelocity(const Collider2D& c) {
  Rigidbody2D* rb = c.attachedRigidbody();
  return rb != nullptr ? rb->velocity() : Vec2{};
}

// The scene check drops objects that a callback has carried over to another scene, whose contacts
// this world no longer speaks for.
bool Usable(const Collider2D* c, const PhysicsWorld* world) {
  return c != nullptr && !c->gameObject().destroyed() && c->gameObject().activeInHierarchy() &&
         &c->gameObject().scene() == &world->scene();
}

// Every live, enabled component of the collider's object, and of its body's object when that
// is another one. Refs keep the walk safe when a callback destroys or adds components.
template <typename F>
void DeliverTo(Collider2D& self, F&& call) {
  // The second slot stays null when the body sits on the collider's own object, so that its
  // components are not told twice.
  GameObject* objects[2] = {&self.gameObject(), nullptr};
  if (Rigidbody2D* rb = self.attachedRigidbody(); rb != nullptr && &rb->gameObject() != objects[0]) {
    objects[1] = &rb->gameObject();
  }
  for (GameObject* object : objects) {
    if (object == nullptr) continue;
    // The list is copied before the first call, since a callback that adds or removes components
    // would invalidate a walk over the live one. Components added meanwhile do not hear this
    // event.
    std::vector<Ref<Component>> targets;
    targets.reserve(object->components().size());
    for (const auto& c : object->components()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
      Component* c = ref.get();
      // The object's own check too: while it is being switched off, components later in its
      // list have not had OnDisable yet.
      if (c != nullptr && c->isActiveAndEnabled() && !c->destroyed() && !object->destroyed() &&
          object->activeInHierarchy()) {
        call(*c);
      }
    }
  }
}

// Tells one or both sides. DispatchContacts sends enters and stays in two calls, one per side, so
// that it can check the pair again in between; exits go to both in one call.
void DeliverEvent(const ContactEvent& e, bool toLo, bool toHi) {
  Collider2D* lo = e.lo.get();
  Collider2D* hi = e.hi.get();
  if (lo == nullptr || hi == nullptr) return;
  // Builds the event from the receiver's point of view. If lo moves at (4, 0) into a still hi, lo
  // gets a relative velocity of (-4, 0) and hi gets (4, 0).
  auto send = [&](Collider2D& self, Collider2D& other, float normalSign, Vec2 vSelf, Vec2 vOther) {
    switch (e.kind) {
      case ContactEvent::CollisionEnter:
      case ContactEvent::CollisionExit: {
        Collision2D collision;
        collision.collider = &other;
        collision.ownCollider = &self;
        collision.rigidbody = other.attachedRigidbody();
        collision.relativeVelocity = vOther - vSelf;
        // Exits carry no points, so their contact list stays empty.
        for (const ContactPoint2D& p : e.points)
          collision.contacts.push_back({p.point, p.normal * normalSign, p.separation});
        const bool enter = e.kind == ContactEvent::CollisionEnter;
        DeliverTo(self, [&](Component& c) {
          if (enter) {
            c.OnCollisionEnter2D(collision);
          } else {
            c.OnCollisionExit2D(collision);
          }
        });
        break;
      }
      case ContactEvent::TriggerEnter:
        DeliverTo(self, [&](Component& c) { c.OnTriggerEnter2D(other); });
        break;
      case ContactEvent::TriggerStay:
        DeliverTo(self, [&](Component& c) { c.OnTriggerStay2D(other); });
        break;
      case ContactEvent::TriggerExit:
        DeliverTo(self, [&](Component& c) { c.OnTriggerExit2D(other); });
        break;
    }
  };
  // Normals point from the other collider towards the receiver.
  if (toLo) send(*lo, *hi, -1.0f, e.velocityLo, e.velocityHi);
  // The refs are read again because the callbacks on the lo side may have destroyed either
  // collider.
  if (toHi && e.lo.get() != nullptr && e.hi.get() != nullptr) send(*hi, *lo, 1.0f, e.velocityHi, e.velocityLo);
}

// Ends are told in pair order, not in the order the hash map happens to keep them.
void SortByPair(std::vector<ContactEvent>& events) {
  // Keys are built from serials, so the order does not depend on addresses or hashing. Enters and
  // stays keep the order of Box2D's contact list.
  std::sort(events.begin(), events.end(), [](const ContactEvent& a, const ContactEvent& b) { return a.key < b.key; });
}

// The kind comes from the stored state and not from the collider's present trigger flag, so a pair
// that entered as a collision also leaves as one. Either ref may be null by now, which leaves that
// velocity at its default.
ContactEvent ExitOf(const PairKey& key, const PairState& state) {
  ContactEvent e{
      state.trigger ? ContactEvent::TriggerExit : ContactEvent::CollisionExit, key, state.lo, state.hi, {}, {}, {}};
  if (Collider2D* lo = state.lo.get()) e.velocityLo = BodyVelocity(*lo);
  if (Collider2D* hi = state.hi.get()) e.velocityHi = BodyVelocity(*hi);
  return e;
}

// Shared filter of the queries. It reads the object's current layer, so a layer change counts for
// queries at once, while contacts wait for the refilter in SyncBeforeStep. The layer collision
// matrix plays no part here.
bool AcceptFixture(const b2Fixture* f, uint32_t mask, bool triggers) {
  const Collider2D* c = ColliderOf(f);
  if (c == nullptr || (f->IsSensor() && !triggers)) return false;
  return (mask & LayerMask::Bit(c->gameObject().layer())) != 0;
}

// An explicit choice by the caller wins over the project setting.
bool HitTriggers(QueryTriggers t) {
  return t == QueryTriggers::UseSettings ? PhysicsSettings::Global().queriesHitTriggers() : t == QueryTriggers::Collide;
}

// Keeps the nearest hit per collider and orders them nearest first.
void NearestPerCollider(std::vector<RaycastHit2D>& hits) {
  // Stable, so hits with equal fractions keep the order they were found in. Hits on A at 0.2, B at
  // 0.3 and A at 0.5 become A at 0.2 and B at 0.3.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
  std::vector<RaycastHit2D> unique;
  for (const RaycastHit2D& h : hits) {
    if (std::none_of(unique.begin(), unique.end(), [&](const RaycastHit2D& u) { return u.collider == h.collider; })) {
      unique.push_back(h);
    }
  }
  hits.swap(unique);
}

// The fixture must have passed AcceptFixture, because its collider is used without a null check. A
// fraction of 0.25 on a cast of length 8 gives a distance of 2.
RaycastHit2D MakeHit(const b2Fixture* f, Vec2 point, Vec2 normal, Vec2 centroid, float fraction, float length) {
  RaycastHit2D hit;
  hit.collider = ColliderOf(f);
  hit.rigidbody = hit.collider->attachedRigidbody();
  hit.point = point;
  hit.normal = normal;
  hit.centroid = centroid;
  hit.fraction = fraction;
  hit.distance = fraction * length;
  return hit;
}

// Fixtures whose broad-phase box touches the given one, in tree order.
std::vector<b2Fixture*> Candidates(const b2World& world, const b2AABB& box, uint32_t mask, bool triggers) {
  struct Collector : b2QueryCallback {
    std::vector<b2Fixture*> found;
    uint32_t mask;
    bool triggers;
    bool ReportFixture(b2Fixture* f) override {
      if (AcceptFixture(f, mask, triggers)) found.push_back(f);
      // Returning true keeps the tree query going; false would end it at this fixture.
      return true;
    }
  } collector;
  collector.mask = mask;
  collector.triggers = triggers;
  // Box2D keeps slightly enlarged boxes in its tree, so a candidate may not really touch the query
  // shape and callers must still run an exact test.
  world.QueryAABB(&collector, box);
  return collector.found;
}

// Sweeps a convex shape along a line. Candidates come from one box around the whole path; then
// each fixture child is tested for overlap at the start and, failing that, cast against.
std::vector<RaycastHit2D> ShapeCastAll(const b2World& world, const b2Shape& shape, Vec2 origin, float angleDeg,
                                       Vec2 direction, float distance, uint32_t mask, bool triggers) {
  const Vec2 dir = direction.Normalized();
  // An infinite or NaN distance becomes kUnlimited, and a negative finite one becomes 0.
  distance = std::clamp(std::isfinite(distance) ? distance : PhysicsWorld::kUnlimited, 0.0f, PhysicsWorld::kUnlimited);
  // Without a direction the cast turns into an overlap test at the start, unlike RaycastAll, which
  // then returns nothing.
  if (dir.SqrLength() == 0.0f) distance = 0.0f;
  const b2Transform start(ToB2(origin), b2Rot(angleDeg * mathf::kDeg2Rad));
  const b2Vec2 translation = ToB2(dir * distance);
  b2AABB box, end;
  shape.ComputeAABB(&box, start, 0);
  end.lowerBound = box.lowerBound + translation;
  end.upperBound = box.upperBound + translation;
  // The union covers start and end. A box with half size 0.5 at the origin, swept 4 to the right,
  // searches from about -0.5 to 4.5 in x.
  box.Combine(end);

  const bool startInside = PhysicsSettings::Global().queriesStartInColliders();
  std::vector<RaycastHit2D> hits;
  b2DistanceProxy castProxy;
  castProxy.Set(&shape, 0);
  for (b2Fixture* f : Candidates(world, box, mask, triggers)) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      // A child that overlaps at the start is not cast in either case: it is reported at distance
      // 0 with a normal against the motion, or left out when the setting is off.
      if (b2TestOverlap(f->GetShape(), child, &shape, 0, xf, start)) {
        if (startInside) hits.push_back(MakeHit(f, origin, -dir, origin, 0.0f, distance));
        continue;
      }
      if (distance <= 0.0f) continue;
      b2ShapeCastInput input;
      input.proxyA.Set(f->GetShape(), child);
      input.proxyB = castProxy;
      input.transformA = xf;
      input.transformB = start;
      // Only the query shape moves; the fixture has no translation, so lambda is the fraction of
      // the query's own path.
      input.translationB = translation;
      b2ShapeCastOutput out;
      if (!b2ShapeCast(&out, &input)) continue;
      Vec2 normal = FromB2(out.normal).Normalized();
      // The cast reports the separating axis; a hit normal faces the moving shape.
      if (Vec2::Dot(normal, dir) > 0.0f) normal = -normal;
      // The centroid is where the moving shape's origin stands at first touch. With a distance of
      // 10 and a lambda of 0.3 it lies 3 units along the path.
      hits.push_back(
          MakeHit(f, FromB2(out.point), normal, origin + dir * (distance * out.lambda), out.lambda, distance));
    }
  }
  NearestPerCollider(hits);
  return hits;
}

std::vector<Collider2D*> OverlapShape(const b2World& world, const b2Shape& shape, const b2Transform& xf, uint32_t mask,
                                      bool triggers, bool firstOnly) {
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  std::vector<Collider2D*> out;
  for (b2Fixture* f : Candidates(world, box, mask, triggers)) {
    Collider2D* c = ColliderOf(f);
    // A collider can own several fixtures; once one of them has matched, the rest need no test.
    if (std::find(out.begin(), out.end(), c) != out.end()) continue;
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      if (b2TestOverlap(f->GetShape(), child, &shape, 0, f->GetBody()->GetTransform(), xf)) {
        out.push_back(c);
        break;
      }
    }
    // The first match is the first in tree order, not the nearest.
    if (firstOnly && !out.empty()) break;
  }
  return out;
}

// Negative sizes count as positive, and each half extent is at least the slop, because Box2D needs
// a polygon with some area. A size of (2, 0) gives half extents of 1 and one slop.
b2PolygonShape QueryBox(Vec2 size) {
  b2PolygonShape box;
  box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, b2_linearSlop), std::max(std::fabs(size.y) * 0.5f, b2_linearSlop));
  return box;
}

// A zero or negative radius becomes the slop, so the query acts almost like a point.
b2CircleShape QueryCircle(float radius) {
  b2CircleShape circle;
  circle.m_radius = std::max(radius, b2_linearSlop);
  return circle;
}

}  // namespace

// Puts the smaller serial first, so serials 7 and 3 give the key {3, 7} whichever way round Box2D
// reports the fixtures.
PairKey PhysicsWorld::Impl::KeyOf(const Collider2D& a, const Collider2D& b) {
  return a.serial_ < b.serial_ ? PairKey{a.serial_, b.serial_} : PairKey{b.serial_, a.serial_};
}

// ---- Box2D callbacks: they only record; game code runs after the step.

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  // Box2D asks this when it makes a contact and again when a fixture has been flagged for
  // refiltering. A changed layer or matrix therefore reaches existing contacts only through
  // Refilter.
  const Collider2D* ca = ColliderOf(a);
  const Collider2D* cb = ColliderOf(b);
  return ca != nullptr && cb != nullptr &&
         PhysicsSettings::Global().LayersCollide(ca->gameObject().layer(), cb->gameObject().layer());
}

// Box2D finds new contacts at the start of a step, before the solver has changed the velocities. A
// ball that lands at speed 10 may be almost still after the step, yet its enter event can report
// the 10.
void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
  impactVelocity[contact] = {contact->GetFixtureA()->GetBody()->GetLinearVelocity(),
                             contact->GetFixtureB()->GetBody()->GetLinearVelocity()};
}

// The map is keyed by contact address and Box2D reuses that memory, so an entry left behind could
// be taken for a later contact's.
void PhysicsWorld::Impl::EndContact(b2Contact* contact) { impactVelocity.erase(contact); }

// ---- world

PhysicsWorld::PhysicsWorld(Scene& scene)
    : SceneSystem(scene), impl_(std::make_unique<Impl>(PhysicsSettings::Global().gravity())) {
  // Starting from the current version spares the first step a refilter of the whole world.
  impl_->matrixVersion = PhysicsSettings::Global().matrixVersion();
}

// Clears the back pointers while the b2World still exists; impl_ is released after this body has
// run. No exit events are sent from here.
PhysicsWorld::~PhysicsWorld() {
  // Survivors carried to another scene still point here; the b2World frees what they held.
  for (Rigidbody2D* rb : impl_->bodies) {
    rb->body_ = nullptr;
    rb->world_ = nullptr;
  }
  for (Collider2D* c : impl_->colliders) {
    c->fixtures_.clear();
    c->body_ = nullptr;
    c->attached_ = nullptr;
    c->world_ = nullptr;
  }
}

Vec2 PhysicsWorld::gravity() const { return FromB2(impl_->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 g) {
  impl_->world.SetGravity(ToB2(g));
  // Sleeping bodies are not integrated, so without this a resting body would ignore the new
  // gravity until something else woke it.
  for (b2Body* b = impl_->world.GetBodyList(); b != nullptr; b = b->GetNext()) b->SetAwake(true);
}

size_t PhysicsWorld::bodyCount() const { return static_cast<size_t>(impl_->world.GetBodyCount()); }

size_t PhysicsWorld::contactCount() const { return static_cast<size_t>(impl_->world.GetContactCount()); }

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  b2BodyDef def;
  def.type = rb.type_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
             : rb.type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                      : b2_staticBody;
  def.position = ToB2(rb.transform().position());
  def.angle = rb.transform().rotation() * mathf::kDeg2Rad;
  // RemoveBody stores the last velocities in these fields, so a body that is made again carries on
  // with its old motion.
  def.linearVelocity = ToB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ * mathf::kDeg2Rad;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation_;
  def.bullet = rb.continuous_;
  // A body that is switched off is still created, but disabled, so it takes no part in contacts or
  // movement.
  def.enabled = rb.simulated_ && rb.isActiveAndEnabled();
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = impl_->world.CreateBody(&def);
  rb.world_ = this;
  // Marks the transform as already applied; otherwise the next step would take it for a move by
  // game code.
  rb.syncedVersion_ = rb.transform().version();
  impl_->bodies.push_back(&rb);
  rb.ApplyMass();
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  if (rb.body_ != nullptr) {
    // Keep what the body was doing, in case it is made again.
    rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * mathf::kRad2Deg;
    // Colliders still on it (only when the whole scene goes) lose their fixtures with it.
    for (Collider2D* c : impl_->colliders) {
      // DestroyBody frees the fixtures too, so these pointers have to be dropped before it runs.
      if (c->body_ == rb.body_) {
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->attached_ = nullptr;
      }
    }
    impl_->world.DestroyBody(rb.body_);
  }
  rb.body_ = nullptr;
  rb.world_ = nullptr;
  std::erase(impl_->bodies, &rb);
}

// Moves colliders between bodies. When rb arrives, colliders below it that now find it as their
// body are rebuilt on it; when it leaves, those attached to it are rebuilt on the next body up or
// on a static body of their own.
void PhysicsWorld::RebindColliders(Rigidbody2D& rb, bool leaving) {
  // Only the body's own subtree can be affected; pooled objects switch on and off often.
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>(true)) {
    if (c->world_ != this) continue;
    const bool rebind = leaving ? c->attached_ == &rb
                                : c->attached_ != &rb && c->gameObject().GetComponentInParent<Rigidbody2D>() == &rb;
    if (!rebind) continue;
    // Pairs and serials stay as they are, so two colliders that still touch after the next step
    // get no exit and no second enter.
    DestroyFixtures(*c);
    BuildFixtures(*c, leaving ? &rb : nullptr);
  }
}

void PhysicsWorld::AddCollider(Collider2D& c) {
  if (c.world_ == this) return;
  c.world_ = this;
  // Serials are not reused: a collider that is removed and added again gets a new one and so
  // starts new pairs.
  c.serial_ = ++impl_->lastSerial;
  c.layer_ = c.gameObject().layer();
  impl_->colliders.push_back(&c);
  BuildFixtures(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  if (c.world_ != this) return;
  // Whoever was touching it hears that it ended, now, while the collider still exists.
  std::vector<ContactEvent> exits;
  for (auto it = impl_->pairs.begin(); it != impl_->pairs.end();) {
    if (it->first.lo == c.serial_ || it->first.hi == c.serial_) {
      // An enter that was not told gets no exit either, which keeps the two matched for game code.
      if (it->second.announced) exits.push_back(ExitOf(it->first, it->second));
      it = impl_->pairs.erase(it);
    } else {
      ++it;
    }
  }
  // Comes after the exits are gathered, because they read velocities through the attached body.
  DestroyFixtures(c);
  std::erase(impl_->colliders, &c);
  c.world_ = nullptr;
  // A scene being unloaded tells nobody: its objects are going all at once.
  if (scene().tearingDown()) return;
  SortByPair(exits);
  // Told last, when the pair table, the collider list and Box2D no longer hold the collider, so a
  // callback may itself add or remove colliders.
  for (const ContactEvent& e : exits) DeliverEvent(e, true, true);
}

// Finds the body the collider belongs to, or makes a static one for it, then creates its fixtures
// in that body's frame. Old fixtures must be gone first, since new ones are appended and body_ is
// overwritten.
void PhysicsWorld::BuildFixtures(Collider2D& c, const Rigidbody2D* leaving) {
  c.attached_ = nullptr;
  Rigidbody2D* rb = nullptr;
  // Starts at the collider's own object and climbs, so the nearest body wins. The leaving body is
  // still a component at this point and has to be passed over by hand.
  for (Transform* t = &c.transform(); t != nullptr && rb == nullptr; t = t->parent()) {
    for (Rigidbody2D* candidate : t->gameObject().GetComponents<Rigidbody2D>()) {
      if (candidate != leaving) {
        rb = candidate;
        break;
      }
    }
  }
  const Transform* bodyTransform = &c.transform();
  if (rb != nullptr) {
    c.body_ = rb->EnsureBody();
    c.attached_ = rb;
    c.ownsBody_ = false;
    bodyTransform = &rb->transform();
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(c.transform().position());
    def.angle = c.transform().rotation() * mathf::kDeg2Rad;
    c.body_ = impl_->world.CreateBody(&def);
    c.ownsBody_ = true;
  }
  detail::ShapeFrame frame;
  frame.collider = &c.transform();
  frame.body = PoseOf(*bodyTransform);
  frame.lossyScale = c.transform().lossyScale();
  c.builtScale_ = frame.lossyScale;
  // Position in the body's frame, compared later to notice a child that moved relative to its
  // body. With the body at (10, 0) turned 90 degrees and the collider at (10, 2), the offset is
  // (2, 0).
  c.builtOffset_ = FromB2(b2MulT(frame.body, ToB2(c.transform().position())));
  c.builtAngle_ = c.transform().rotation() - bodyTransform->rotation();
  // The shapes now match this version, so the next step does not check them again unless the
  // transform changes.
  c.syncedVersion_ = c.transform().version();

  detail::ShapeList shapes;
  c.BuildShapes(shapes, frame);
  auto add = [&](const b2Shape& shape) {
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1.0f;
    fd.friction = c.material_.friction;
    fd.restitution = c.material_.bounciness;
    fd.isSensor = c.isTrigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // CreateFixture clones the shape, so the local shape list may go out of scope afterwards.
    c.fixtures_.push_back(c.body_->CreateFixture(&fd));
  };
  for (const auto& s : shapes.polygons) add(s);
  for (const auto& s : shapes.circles) add(s);
  for (const auto& s : shapes.edges) add(s);
  // Box2D recomputes a body's mass as fixtures with density are added, so the rigidbody has to
  // apply its own again.
  if (rb != nullptr) rb->ApplyMass();
  // Box2D leaves sleeping bodies alone when a shape appears among them: a body resting inside
  // a trigger that comes back would never hear of it.
  WakeTouching(c);
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
  if (c.body_ != nullptr) {
    if (c.ownsBody_) {
      // An own static body takes its fixtures with it. A shared body stays, and only this
      // collider's fixtures are removed from it.
      impl_->world.DestroyBody(c.body_);
    } else {
      for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
      if (c.attached_ != nullptr) c.attached_->ApplyMass();
    }
  }
  // With body_ null, a second call does nothing to Box2D.
  c.fixtures_.clear();
  c.body_ = nullptr;
  c.ownsBody_ = false;
}

void PhysicsWorld::WakeTouching(Collider2D& c) {
  if (c.body_ == nullptr) return;
  c.body_->SetAwake(true);
  // Wakes what rested on or against the body, so that it reacts to the change.
  for (b2ContactEdge* e = c.body_->GetContactList(); e != nullptr; e = e->next) e->other->SetAwake(true);
  if (c.fixtures_.empty()) return;
  // Sleeping bodies the shape now overlaps have no contact with it yet.
  struct Waker : b2QueryCallback {
    const b2Body* self = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetBody() != self) f->GetBody()->SetAwake(true);
      return true;
    }
  } waker;
  waker.self = c.body_;
  // This is a box test only, so it may also wake a neighbour that does not quite touch; that body
  // can go back to sleep by itself.
  const Rect box = c.bounds();
  b2AABB aabb;
  aabb.lowerBound.Set(box.x, box.y);
  aabb.upperBound.Set(box.xMax(), box.yMax());
  impl_->world.QueryAABB(&waker, aabb);
}

// ---- the step

void PhysicsWorld::OnFixedStep(float dt) {
  // Moves requested on a body are divided by dt, so a zero step must not get any further.
  if (dt <= 0.0f) return;
  impl_->lastDt = dt;
  SyncBeforeStep(dt);
  const auto& settings = PhysicsSettings::Global();
  impl_->world.Step(dt, settings.velocityIterations(), settings.positionIterations());
  SyncAfterStep();
  // Runs after the transforms are written, so callbacks see the positions this step produced.
  DispatchContacts();
}

// Pushes into Box2D what game code changed since the last step: jumps, requested moves, layers,
// and colliders that moved or were scaled. Bodies go first, then colliders.
void PhysicsWorld::SyncBeforeStep(float dt) {
  const auto& settings = PhysicsSettings::Global();
  bool refilterAll = false;
  if (impl_->matrixVersion != settings.matrixVersion()) {
    impl_->matrixVersion = settings.matrixVersion();
    refilterAll = true;
  }
  bool sweep = false;
  for (Rigidbody2D* rb : impl_->bodies) {
    b2Body* body = rb->body_;
    if (body == nullptr) continue;
    const uint64_t version = rb->transform().version();
    if (version != rb->syncedVersion_) {
      // Game code moved the object: the body jumps there.
      body->SetTransform(ToB2(rb->transform().position()), rb->transform().rotation() * mathf::kDeg2Rad);
      body->SetAwake(true);
      rb->syncedVersion_ = version;
    }
    // A requested move becomes the velocity that covers the gap in one step, so the body can push
    // things on its way. From x = 1 to 1.5 with a dt of 0.02 that is 25 units per second.
    // SyncAfterStep puts the saved velocity back.
    if (rb->movePosition_ || rb->moveRotation_) {
      rb->velocityBeforeMove_ = FromB2(body->GetLinearVelocity());
      rb->angularVelocityBeforeMove_ = body->GetAngularVelocity() * mathf::kRad2Deg;
      if (rb->movePosition_) body->SetLinearVelocity(ToB2((*rb->movePosition_ - FromB2(body->GetPosition())) / dt));
      if (rb->moveRotation_) body->SetAngularVelocity((*rb->moveRotation_ * mathf::kDeg2Rad - body->GetAngle()) / dt);
      body->SetAwake(true);
      // A request lasts for one step; game code has to ask again to keep moving the body.
      rb->movePosition_.reset();
      rb->moveRotation_.reset();
      rb->moving_ = true;
    }
    if (rb->continuous_ && !sweep) sweep = MovesThisStep(*body, dt);
  }
  // Box2D sweeps every moving body against the static world each step, which on a map of
  // monsters cost as much as solving their contacts. Only continuous bodies ask for sweeps, so
  // they run on the steps where one of those moves; the others are discrete.
  impl_->world.SetContinuousPhysics(sweep);
  // By index: rebuilding fixtures leaves the list alone, but the loop stays safe if it grows.
  for (size_t i = 0; i < impl_->colliders.size(); ++i) {
    Collider2D* c = impl_->colliders[i];
    bool refilter = refilterAll;
    // layer_ is the layer the contacts were last filtered with, so a difference means they are out
    // of date.
    if (const int layer = c->gameObject().layer(); layer != c->layer_) {
      c->layer_ = layer;
      refilter = true;
    }
    if (refilter) {
      for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
    const uint64_t version = c->transform().version();
    if (version == c->syncedVersion_) continue;
    c->syncedVersion_ = version;
    const Vec2 scale = c->transform().lossyScale();
    // Scale is built into the shapes, so a new scale needs new fixtures, whereas a plain move may
    // not.
    bool rebuild = !Near(scale, c->builtScale_);
    // A collider with a static body of its own can simply be moved along with that body. Bodies
    // resting there must be woken, or they would stay asleep where it used to be.
    if (!rebuild && c->ownsBody_ && c->body_ != nullptr) {
      c->body_->SetTransform(ToB2(c->transform().position()), c->transform().rotation() * mathf::kDeg2Rad);
      WakeTouching(*c);
      continue;
    }
    if (!rebuild && c->attached_ != nullptr) {
      // A child collider moved relative to its body: its shapes are in the body's frame.
      const Transform& bodyT = c->attached_->transform();
      const Vec2 offset = FromB2(b2MulT(PoseOf(bodyT), ToB2(c->transform().position())));
      const float angle = c->transform().rotation() - bodyT.rotation();
      // When the collider moved together with its body, offset and angle are unchanged and the
      // fixtures stay.
      rebuild = !Near(offset, c->builtOffset_) || std::fabs(angle - c->builtAngle_) > 1e-4f;
    }
    if (rebuild) {
      DestroyFixtures(*c);
      BuildFixtures(*c);
    }
  }
}

void PhysicsWorld::SyncAfterStep() {
  for (Rigidbody2D* rb : impl_->bodies) {
    b2Body* body = rb->body_;
    if (body == nullptr) continue;
    // The saved velocities replace whatever the solver made of the move, so the body does not fly
    // on at the speed that was needed to reach its target.
    if (rb->moving_) {
      body->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
      body->SetAngularVelocity(rb->angularVelocityBeforeMove_ * mathf::kDeg2Rad);
      rb->moving_ = false;
    }
    // Sleeping and static bodies were not moved by the solver; leaving them out also leaves their
    // transform versions alone.
    if (!body->IsEnabled() || !body->IsAwake() || body->GetType() == b2_staticBody) continue;
    Transform& t = rb->transform();
    t.SetPosition(FromB2(body->GetPosition()));
    const float degrees = body->GetAngle() * mathf::kRad2Deg;
    // Skips the write when the angle differs only by rounding from the conversion between degrees
    // and radians.
    if (std::fabs(degrees - t.rotation()) > 1e-5f) t.SetRotation(degrees);
    // Records the solver's own write; without this the next SyncBeforeStep would take it for a
    // jump and wake the body every time.
    rb->syncedVersion_ = t.version();
  }
}

// Compares the contacts touching now with the pair table and sorts the differences into exits,
// enters and stays. Callbacks start once the lists are complete, because they may destroy the
// contacts and pairs being walked.
void PhysicsWorld::DispatchContacts() {
  auto& pairs = impl_->pairs;
  // Pairs still touching are marked with this step's number; the unmarked ones ended.
  const uint64_t step = ++impl_->contactStep;
  std::vector<ContactEvent> exits, enters, stays;

  for (b2Contact* contact = impl_->world.GetContactList(); contact != nullptr; contact = contact->GetNext()) {
    // A contact exists as soon as two bounding boxes overlap; the shapes themselves may still be
    // apart.
    if (!contact->IsTouching()) continue;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (ca == nullptr || cb == nullptr || ca == cb) continue;
    const PairKey key = Impl::KeyOf(*ca, *cb);
    const bool aIsLo = key.lo == ca->serial_;
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    auto [it, inserted] = pairs.try_emplace(key);
    PairState& state = it->second;
    // The first contact of a pair stands for the whole pair this step, so an enter carries the
    // points of that contact alone.
    if (!inserted && state.seenStep == step) continue;  // another fixture of the same two colliders
    state.seenStep = step;
    // The pair goes on as the same kind. Triggers get a stay, but only if their enter was told;
    // solid pairs get nothing.
    if (!inserted && state.trigger == trigger) {
      if (trigger && state.announced) stays.push_back({ContactEvent::TriggerStay, key, state.lo, state.hi, {}, {}, {}});
      continue;
    }
    // Must come before the state is overwritten, because the exit takes its kind and its colliders
    // from the old values.
    if (!inserted && state.announced) exits.push_back(ExitOf(key, state));  // solid became trigger or back
    state.lo = Ref<Collider2D>(aIsLo ? ca : cb);
    state.hi = Ref<Collider2D>(aIsLo ? cb : ca);
    state.trigger = trigger;
    // Stays false until the enter is about to be told, so a pair whose enter is dropped sends no
    // exit.
    state.announced = false;
    ContactEvent e{
        trigger ? ContactEvent::TriggerEnter : ContactEvent::CollisionEnter, key, state.lo, state.hi, {}, {}, {}};
    if (!trigger) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      // Box2D's normal points from fixture A to fixture B. It is flipped when A is the hi side, so
      // the stored one points from lo to hi.
      const Vec2 normal = FromB2(wm.normal) * (aIsLo ? 1.0f : -1.0f);
      for (int32 i = 0; i < contact->GetManifold()->pointCount; ++i) {
        e.points.push_back({FromB2(wm.points[i]), normal, wm.separations[i]});
      }
    }
    b2Vec2 va = fa->GetBody()->GetLinearVelocity(), vb = fb->GetBody()->GetLinearVelocity();
    // The solver has already changed the current velocities, so those recorded in BeginContact are
    // preferred; the current ones are the fallback.
    if (auto iv = impl_->impactVelocity.find(contact); iv != impl_->impactVelocity.end()) {
      va = iv->second.first;
      vb = iv->second.second;
    }
    e.velocityLo = FromB2(aIsLo ? va : vb);
    e.velocityHi = FromB2(aIsLo ? vb : va);
    enters.push_back(std::move(e));
  }
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->second.seenStep == step) {
      ++it;
      continue;
    }
    if (it->second.announced) exits.push_back(ExitOf(it->first, it->second));
    it = pairs.erase(it);
  }

  SortByPair(exits);
  // Callbacks may destroy, deactivate or move anything; each event checks again that both
  // sides are still there before it is told.
  for (const ContactEvent& e : exits) {
    // One usable side is enough here, since the loss of the other may be the very reason the
    // contact ended. Enters and stays need both.
    if (Usable(e.lo.get(), this) || Usable(e.hi.get(), this)) DeliverEvent(e, true, true);
  }
  for (const ContactEvent& e : enters) {
    auto it = pairs.find(e.key);
    if (it == pairs.end() || !Usable(e.lo.get(), this) || !Usable(e.hi.get(), this)) continue;
    // Set before the call: if the callback removes one of the colliders, RemoveCollider sees an
    // announced pair and sends the matching exit.
    it->second.announced = true;
    DeliverEvent(e, true, false);
    // The lo side's callbacks may have ended the pair or switched off an object, so the check is
    // repeated before hi is told.
    if (pairs.contains(e.key) && Usable(e.lo.get(), this) && Usable(e.hi.get(), this)) DeliverEvent(e, false, true);
  }
  for (const ContactEvent& e : stays) {
    // The exit and enter callbacks above may have removed pairs for which a stay was already
    // queued.
    if (!pairs.contains(e.key) || !Usable(e.lo.get(), this) || !Usable(e.hi.get(), this)) continue;
    DeliverEvent(e, true, false);
    if (pairs.contains(e.key) && Usable(e.lo.get(), this) && Usable(e.hi.get(), this)) DeliverEvent(e, false, true);
  }
}

// ---- queries

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                                   QueryTriggers triggers) const {
  const Vec2 dir = direction.Normalized();
  distance = std::clamp(std::isfinite(distance) ? distance : kUnlimited, 0.0f, kUnlimited);
  const bool hitTriggers = HitTriggers(triggers);
  std::vector<RaycastHit2D> hits;
  // A ray without a direction hits nothing, not even a collider around its origin.
  if (dir.SqrLength() == 0.0f) return hits;
  // Box2D's ray cast does not report shapes that contain the start, so these are looked up
  // separately, as hits at distance 0 with the normal facing back along the ray.
  if (PhysicsSettings::Global().queriesStartInColliders()) {
    b2AABB box;
    box.lowerBound = ToB2(origin) - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = ToB2(origin) + b2Vec2(b2_linearSlop, b2_linearSlop);
    for (b2Fixture* f : Candidates(impl_->world, box, layerMask, hitTriggers)) {
      if (f->TestPoint(ToB2(origin))) hits.push_back(MakeHit(f, origin, -dir, origin, 0.0f, distance));
    }
  }
  if (distance > 0.0f) {
    struct Collector : b2RayCastCallback {
      std::vector<RaycastHit2D>* hits;
      uint32_t mask;
      bool triggers;
      float length;
      float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        // For Box2D, -1 means ignore this fixture and go on, while 0 would end the ray.
        if (!AcceptFixture(f, mask, triggers)) return -1.0f;
        hits->push_back(MakeHit(f, FromB2(point), FromB2(normal), FromB2(point), fraction, length));
        // A return of 1 keeps the ray at full length, so farther hits are reported too; returning
        // the fraction would cut it off here.
        return 1.0f;
      }
    } collector;
    collector.hits = &hits;
    collector.mask = layerMask;
    collector.triggers = hitTriggers;
    collector.length = distance;
    impl_->world.RayCast(&collector, ToB2(origin), ToB2(origin + dir * distance));
  }
  NearestPerCollider(hits);
  return hits;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                   QueryTriggers triggers) const {
  std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, layerMask, triggers);
  // The list is sorted nearest first, so the front is the closest hit. A miss gives a default
  // RaycastHit2D.
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> PhysicsWorld::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                                   uint32_t layerMask, QueryTriggers triggers) const {
  const b2PolygonShape box = QueryBox(size);
  return ShapeCastAll(impl_->world, box, origin, angle, direction, distance, layerMask, HitTriggers(triggers));
}

RaycastHit2D PhysicsWorld::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                   uint32_t layerMask, QueryTriggers triggers) const {
  std::vector<RaycastHit2D> hits = BoxCastAll(origin, size, angle, direction, distance, layerMask, triggers);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> PhysicsWorld::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                      uint32_t layerMask, QueryTriggers triggers) const {
  const b2CircleShape circle = QueryCircle(radius);
  // The angle is 0 because turning a circle about its centre changes nothing.
  return ShapeCastAll(impl_->world, circle, origin, 0.0f, direction, distance, layerMask, HitTriggers(triggers));
}

RaycastHit2D PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, uint32_t layerMask,
                                      QueryTriggers triggers) const {
  std::vector<RaycastHit2D> hits = CircleCastAll(origin, radius, direction, distance, layerMask, triggers);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask,
                                                        QueryTriggers triggers) const {
  const b2CircleShape circle = QueryCircle(radius);
  return OverlapShape(impl_->world, circle, b2Transform(ToB2(point), b2Rot(0)), layerMask, HitTriggers(triggers),
                      false);
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 point, float radius, uint32_t layerMask, QueryTriggers triggers) const {
  const b2CircleShape circle = QueryCircle(radius);
  auto found =
      OverlapShape(impl_->world, circle, b2Transform(ToB2(point), b2Rot(0)), layerMask, HitTriggers(triggers), true);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vec2 point, Vec2 size, float angle, uint32_t layerMask,
                                                     QueryTriggers triggers) const {
  const b2PolygonShape box = QueryBox(size);
  return OverlapShape(impl_->world, box, b2Transform(ToB2(point), b2Rot(angle * mathf::kDeg2Rad)), layerMask,
                      HitTriggers(triggers), false);
}

Collider2D* PhysicsWorld::OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t layerMask,
                                     QueryTriggers triggers) const {
  const b2PolygonShape box = QueryBox(size);
  auto found = OverlapShape(impl_->world, box, b2Transform(ToB2(point), b2Rot(angle * mathf::kDeg2Rad)), layerMask,
                            HitTriggers(triggers), true);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, uint32_t layerMask, QueryTriggers triggers) const {
  b2AABB box;
  // The point is widened by one slop on each side to get a search box; TestPoint below makes the
  // exact decision.
  box.lowerBound = ToB2(point) - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = ToB2(point) + b2Vec2(b2_linearSlop, b2_linearSlop);
  std::vector<Collider2D*> out;
  for (b2Fixture* f : Candidates(impl_->world, box, layerMask, HitTriggers(triggers))) {
    Collider2D* c = ColliderOf(f);
    if (f->TestPoint(ToB2(point)) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  return out;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask, QueryTriggers triggers) const {
  // Builds the full list and returns its first entry, again in tree order.
  auto found = OverlapPointAll(point, layerMask, triggers);
  return found.empty() ? nullptr : found.front();
}

}  // namespace mageborn::engine
