#pragma once
// The advertising's persistent objects: the ad engine, and "AD_Loading" with the ad prompts
// (loading, interstitial loading, sorry, congratulation) and the house ads' banner and card.
namespace scenes {

inline constexpr int kAdPromptSortOrder = 60;  // over the game and the loading screen, under the splash

/// Builds them unless they exist (a reloaded boot scene, a menu started directly).
void buildAdObjects();

}  // namespace scenes
