#pragma once

namespace scenes {

/// A menu built from every UI element in the house style, to look at and to test against.
inline constexpr const char* kUiGalleryScene = "ui-gallery";

/// Builds the UI gallery: a main-menu screen with title, buttons (one locked), a horizontal,
/// a vertical and a radial fill, a name field and a HUD strip.
void buildUiGalleryScene();

}  // namespace scenes
