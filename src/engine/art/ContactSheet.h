#pragma once

#include <string>

#include "engine/art/AssetSink.h"

namespace mageborn::engine::art {

// One PNG with every generated picture (scaled to fit a cell) and posed skeletons, for looking
// at the whole set at once.
void WriteContactSheet(const AssetSink& sink, const std::string& path);

}  // namespace mageborn::engine::art
