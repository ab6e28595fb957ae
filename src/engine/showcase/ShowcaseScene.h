#pragma once

namespace mageborn::engine {

class Engine;

// Registers "Showcase" at the given build index: a small stage and a panel of widgets that
// exercise the engine layer (drawing, skeletons, particles, sound, every interface widget).
// The game keeps it beside its own scenes, reachable with `--scene Showcase`.
void RegisterShowcaseScene(Engine& engine, int buildIndex = 0);

}  // namespace mageborn::engine
