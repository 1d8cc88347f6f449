#pragma once
// The sounds of a scene, wired from the sound bank: the scene's sound manager, the race's
// bicycle sounds and music, the opponents' tyres, the result jingles, the click of every
// button and the menu's music. Call once the scene's objects are built.
namespace scenes {

/// A track: the sound manager, the player's bicycle sounds and the race music, the opponents'
/// rolling, the jingles and the HUD's button clicks.
void addTrackAudio();
/// The main menu: the sound manager, the menu music (when "sound" is 0) and the clicks.
void addMenuAudio();

}  // namespace scenes
