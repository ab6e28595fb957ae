#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace mageborn::engine {

class AnimationState;
class Skeleton;
class SkeletonData;

// A posed skeleton drawn inside a widget's rect, in the canvas's order and clip: a character, a
// pet or a boss on a menu. The skeleton's origin (its root, the feet of a character) sits at
// `origin` within the rect (0..1 from the bottom-left) and one skeleton unit is `unitSize`
// canvas units; with `fitToRect` both are chosen so the setup pose, and what its bones hold,
// stands centred inside the rect on its bottom edge. An animation plays on unscaled time, so a
// menu over a paused field still moves.
class SkeletonImage : public Graphic {
 public:
  // A picture held on a bone and drawn over the skeleton, placed and turned as the bone is but
  // not scaled with it (a weapon in a hand).
  struct BonePicture {
    std::string bone;
    Sprite sprite;  // pixelsPerUnit: texture pixels per skeleton unit
  };

  Vec2 origin{0.5f, 0};
  float unitSize = 100;
  bool fitToRect = false;
  float fitMargin = 0;  // canvas units kept clear inside the rect when fitting
  // Prepended to each attachment's image name to form its resource path.
  std::string imagePrefix = "images/";

  SkeletonImage();
  ~SkeletonImage() override;

  // Shows a new skeleton in the given skin (the default skin when it has none by that name);
  // null shows nothing. The skeleton already shown, in the same skin, goes on as it was.
  void SetSkeleton(std::shared_ptr<const SkeletonData> data, const std::string& skin = "default");
  Skeleton* skeleton() const { return skeleton_.get(); }
  // Loops (or plays once) an animation on track 0; false when the skeleton has none of that name.
  // The loop already playing goes on without starting over.
  bool SetAnimation(const std::string& name, bool loop = true);
  std::string CurrentAnimation() const;

  void SetBonePictures(std::vector<BonePicture> pictures);
  const std::vector<BonePicture>& bonePictures() const { return bonePictures_; }

  // Where the last draw put the skeleton and its bone pictures, in canvas units; empty before
  // the first draw or with nothing shown.
  const Rect& drawnBounds() const { return drawnBounds_; }

  void Draw(UiDrawContext& context) override;
  void Preload(Renderer& renderer, float scale) override;

 protected:
  void Update() override;

 private:
  struct Quad {
    Vec2 corners[4];  // skeleton units: bottom-left, bottom-right, top-right, top-left
    Rect uv;          // of the texture, v down
    std::string texture;
    Color color;
  };
  void CollectQuads(Renderer& renderer, const Skeleton& pose, std::vector<Quad>& out);
  const Texture& TextureFor(Renderer& renderer, const std::string& path);

  std::shared_ptr<Skeleton> skeleton_;
  std::string skinAsked_;
  std::unique_ptr<AnimationState> animation_;
  std::vector<BonePicture> bonePictures_;
  std::unordered_map<std::string, Texture> textures_;
  std::vector<Quad> quads_;  // reused each draw
  bool measured_ = false;
  Rect setupBounds_;  // skeleton units
  Rect drawnBounds_;
};

}  // namespace mageborn::engine
