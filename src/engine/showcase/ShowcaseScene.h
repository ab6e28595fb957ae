#pragma once

namespace mageborn::engine {

class Engine;

// Registers build index 0, "Showcase": a small stage and a panel of widgets that exercise the
// engine layer (drawing, skeletons, particles, sound, every interface widget) until the game's
// own start scene takes that index.
void RegisterShowcaseScene(Engine& engine);

}  // namespace mageborn::engine
