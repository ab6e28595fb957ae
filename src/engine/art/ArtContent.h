#pragma once

#include "engine/anim/SkeletonData.h"
#include "engine/art/AssetSink.h"

namespace mageborn::engine::art {

// Each generator writes one family of assets; the names are listed in docs/art-assets.md.
void GenerateMage(AssetSink& sink);
void GenerateMonsters(AssetSink& sink);
void GeneratePets(AssetSink& sink);
void GenerateBosses(AssetSink& sink);
void GenerateThemes(AssetSink& sink);
void GenerateIcons(AssetSink& sink);
void GenerateInterface(AssetSink& sink);
void GenerateEffects(AssetSink& sink);
void GenerateSounds(AssetSink& sink);
void GenerateMusic(AssetSink& sink);
// The loading scene's tip icons, "LoadingTip/0".."LoadingTip/11", one per row of the tip sheet.
constexpr int kLoadingTipIcons = 12;
void GenerateLoadingTipIcons(AssetSink& sink);
// The names the game's sheets use; runs after the icons, effects and sounds it copies from.
void GenerateGameResources(AssetSink& sink);

// Draws a posed skeleton from pictures already in the sink (icons, contact sheet).
void DrawSkeleton(const AssetSink& sink, const SkeletonData& data, const std::string& skin,
                  const std::string& animation, float time, Canvas& into, Vec2 originPx, float pixelsPerUnit,
                  Color tint = Color::White());

}  // namespace mageborn::engine::art
