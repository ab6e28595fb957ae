/*
 * Shared base for the physics tests: an engine fixture with box builders, access to the current
 * scene's physics world, and a component that turns contact callbacks into text. Tests attach the
 * journal to an object, step the engine, and compare the entries or count them.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/core/EngineFixture.h"

namespace mageborn::engine::testing {

// Writes every contact callback as "<kind>:<other object>" into a shared journal.
class ContactJournal : public Component {
 public:
  explicit ContactJournal(std::vector<std::string>& log) : log_(log) {}
  void OnCollisionEnter2D(const Collision2D& c) override {
    log_.push_back("enter:" + c.gameObject().name());
    // Replaced at each solid contact and kept after the exit, so a test can inspect the landing
    // later; triggers leave it alone.
    lastEnter = c;
  }
  void OnCollisionExit2D(const Collision2D& c) override { log_.push_back("exit:" + c.gameObject().name()); }
  void OnTriggerEnter2D(Collider2D& other) override { log_.push_back("tenter:" + other.gameObject().name()); }
  void OnTriggerStay2D(Collider2D& other) override { log_.push_back("tstay:" + other.gameObject().name()); }
  void OnTriggerExit2D(Collider2D& other) override { log_.push_back("texit:" + other.gameObject().name()); }

  Collision2D lastEnter;

 private:
  // Held by reference, so the vector must outlive the component.
  std::vector<std::string>& log_;
};

class PhysicsFixture : public EngineFixture {
 protected:
  // The settings are global to the process. Resetting them before and after each test keeps
  // changed layer names, ignored pairs and query options from leaking into the next.
  PhysicsFixture() { PhysicsSettings::Global().Reset(); }
  ~PhysicsFixture() override { PhysicsSettings::Global().Reset(); }

  // Looked up anew at each call, so after a scene load it gives the new scene's world.
  PhysicsWorld& world() { return scene().System<PhysicsWorld>(); }

  GameObject& StaticBox(const std::string& name, Vec2 position, Vec2 size, int layer = 0) {
    GameObject& o = scene().CreateGameObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(position);
    // No Rigidbody2D is added, which is what makes the box static.
    o.AddComponent<BoxCollider2D>(size);
    return o;
  }

  GameObject& DynamicBox(const std::string& name, Vec2 position, Vec2 size = {1, 1}, int layer = 0) {
    GameObject& o = scene().CreateGameObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(position);
    o.AddComponent<Rigidbody2D>();
    o.AddComponent<BoxCollider2D>(size);
    return o;
  }

  // Entries of the journal equal to text.
  int Count(const std::string& text) const {
    int n = 0;
    // Whole entries are compared, so "enter:X" does not count "tenter:X".
    for (const auto& e : log) n += e == text ? 1 : 0;
    return n;
  }
};

}  // namespace mageborn::engine::testing
