#pragma once

namespace mageborn {

namespace engine {
class Resources;
}

// The "ContentsMap/<mode>" templates: a mode's map from its layout file, with the mode's manager
// and its screen pieces (countdown, exit, counters, result popup) on the battle screen.
class ContentsMapTemplates {
 public:
  // Once per engine's resources; the field's templates must be registered first.
  static void Register(engine::Resources& resources);
};

}  // namespace mageborn
