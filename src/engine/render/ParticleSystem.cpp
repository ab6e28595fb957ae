/*
 * Simulates and draws one emitter's particles. Spawn fills the next free slot of pool_, Update
 * emits, ages and moves, and Draw turns age into size and colour; all three rely on the live
 * particles being the first alive_ entries. Update also leaves the world box that WorldBounds
 * reports for culling. Positions are world coordinates or offsets from the transform, depending on
 * worldSpace, which is read at spawn, update and draw alike.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"

namespace mageborn::engine {

void ParticleSystem::OnEnable() {
  Drawable::OnEnable();
  lastOrigin_ = transform().position();
  if (playOnEnable) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  playTime_ = 0;
  emitAccumulator_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) alive_ = 0;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  const size_t cap = static_cast<size_t>(std::max(1, settings.maxParticles));
  if (pool_.size() < cap) pool_.resize(cap);
  if (alive_ >= cap) return;
  Random& rnd = random();
  Particle& p = pool_[alive_++];
  // Half the spread to either side: direction 90 with spread 60 gives angles from 60 to 120
  // degrees.
  const float angle = (settings.direction + rnd.Range(-0.5f, 0.5f) * settings.spread) * mathf::kDeg2Rad;
  const float speed = rnd.Range(settings.speedMin, settings.speedMax);
  p.position = settings.worldSpace ? transform().position() : Vec2{};
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  p.age = 0;
  // The floor keeps Draw's age / lifetime from dividing by zero.
  p.lifetime = std::max(0.01f, rnd.Range(settings.lifetimeMin, settings.lifetimeMax));
  p.rotation = rnd.Range(0.0f, 360.0f);
  p.spin = rnd.Range(settings.spinMin, settings.spinMax);
}

void ParticleSystem::Update() {
  const float dt = time().deltaTime();
  if (playing_) {
    playTime_ += dt;
    if (settings.rate > 0) {
      emitAccumulator_ += settings.rate * dt;
      const int n = static_cast<int>(emitAccumulator_);
      // The fraction carries over so slow rates still emit: at rate 20 and dt 0.016 a frame adds
      // 0.32, and the fourth reaches 1.28, emits one and keeps 0.28.
      emitAccumulator_ -= static_cast<float>(n);
      Emit(n);
    }
    if (!settings.looping && playTime_ >= settings.duration) playing_ = false;
  }
  const Vec2 g = settings.gravity * settings.gravityScale;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  const Vec2 origin = settings.worldSpace ? Vec2{} : transform().position();
  for (size_t i = 0; i < alive_;) {
    Particle& p = pool_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // Swap with the last live one: the pool stays packed.
      p = pool_[--alive_];
      // i stays put, because the particle just moved into this slot has not been updated yet.
      continue;
    }
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    const Vec2 w = origin + p.position;
    x0 = std::min(x0, w.x);
    y0 = std::min(y0, w.y);
    x1 = std::max(x1, w.x);
    y1 = std::max(y1, w.y);
    ++i;
  }
  // A full size of padding covers a rotated square, whose corners lie about 0.71 sizes from its
  // centre.
  const float pad = std::max(settings.startSize, settings.endSize);
  bounds_ = alive_ > 0 ? Rect{x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad} : Rect{};
}

bool ParticleSystem::WorldBounds(Rect& out) const {
  out = bounds_;
  return true;
}

void ParticleSystem::Preload(Renderer& renderer) {
  if (textureLoaded_) return;
  if (!settings.texture.empty()) texture_ = renderer.LoadTexture(settings.texture);
  // Set even when loading fails or the path is empty, so Draw does not try again on later frames.
  textureLoaded_ = true;
}

void ParticleSystem::Draw(Renderer& renderer, const Camera2D& camera) {
  if (alive_ == 0) return;
  Preload(renderer);
  const float ppu = camera.pixelsPerUnit();
  const Vec2 origin = settings.worldSpace ? Vec2{} : transform().position();
  for (size_t i = 0; i < alive_; ++i) {
    const Particle& p = pool_[i];
    const float t = p.age / p.lifetime;
    const float size = mathf::Lerp(settings.startSize, settings.endSize, t) * ppu;
    const Color c = Color::Lerp(settings.startColor, settings.endColor, t);
    const Vec2 at = camera.WorldToScreen(origin + p.position);
    if (texture_) {
      DrawParams params;
      // Particle angles turn counter-clockwise in the y-up world; output y points down, so the
      // sign flips.
      params.rotation = -p.rotation;
      params.tint = c;
      renderer.DrawTexture(texture_, {}, {at.x - size * 0.5f, at.y - size * 0.5f, size, size}, params);
    } else {
      renderer.FillCircle(at, size * 0.5f, c);
    }
  }
}

}  // namespace mageborn::engine
