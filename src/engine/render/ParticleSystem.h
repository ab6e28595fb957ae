#pragma once

#include <string>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Texture.h"

namespace mageborn::engine {

// How an emitter throws particles. Sizes and speeds in world units; angles in degrees,
// counter-clockwise from +x.
struct ParticleSettings {
  float rate = 20.0f;  // particles per second while playing; 0 for bursts only
  int maxParticles = 256;
  bool looping = true;
  float duration = 1.0f;  // seconds of emission when not looping
  float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
  float speedMin = 1.0f, speedMax = 2.0f;
  float direction = 90.0f;
  float spread = 360.0f;  // full cone width around the direction
  Vec2 gravity{0, -9.81f};
  float gravityScale = 0.0f;
  float startSize = 0.2f, endSize = 0.05f;
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0.0f);
  float spinMin = 0, spinMax = 0;  // degrees per second
  // Resource path of the particle picture; empty draws soft round dots.
  std::string texture;
  // Off: particles move with the emitter.
  bool worldSpace = true;
};

// A pooled emitter in world space: particles live in one fixed block and never allocate while
// playing.
class ParticleSystem : public Drawable {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings s) : settings(std::move(s)) {}

  ParticleSettings settings;
  bool playOnEnable = true;

  void Play();
  void Stop(bool clear = false);
  void Emit(int count);
  void Clear() { alive_ = 0; }
  bool isPlaying() const { return playing_; }
  int aliveCount() const { return static_cast<int>(alive_); }
  // True while playing or while particles are still alive.
  bool isAlive() const { return playing_ || alive_ > 0; }

  void Draw(Renderer& renderer, const Camera2D& camera) override;
  bool WorldBounds(Rect& out) const override;
  void Preload(Renderer& renderer) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float rotation = 0;
    float spin = 0;
  };
  void Spawn();

  std::vector<Particle> pool_;
  size_t alive_ = 0;
  float emitAccumulator_ = 0;
  float playTime_ = 0;
  bool playing_ = false;
  Vec2 lastOrigin_;
  Texture texture_;
  bool textureLoaded_ = false;
  Rect bounds_;
};

}  // namespace mageborn::engine
