#pragma once
// The house style of every menu and HUD: deep blue rounded panels with a soft shadow, orange
// accents, strong white type (DejaVu Sans Bold for headings and buttons) with a dark outline
// so it reads over any 3D scene, and the standard sizes, all at the 1280x720 reference.
#include "engine/ui/Font.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine::ui::style {

/// 0xRRGGBB and an alpha as a 0..1 colour.
inline glm::vec4 rgb(std::uint32_t hex, float alpha = 1.f) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.f, static_cast<float>((hex >> 8) & 0xFF) / 255.f,
            static_cast<float>(hex & 0xFF) / 255.f, alpha};
}

// Palette.
inline const glm::vec4 kBackdrop = rgb(0x0B1238);      // behind everything in menus
inline const glm::vec4 kBackdropGlow = rgb(0x2B4FD8);  // the backdrop's upper glow
inline const glm::vec4 kPanel = rgb(0x16215E, 0.96f);  // panel bodies
inline const glm::vec4 kPanelHeader = rgb(0x22339A);   // header strips, chips
inline const glm::vec4 kPanelEdge = rgb(0x6F8BFF, 0.55f);
inline const glm::vec4 kWell = rgb(0x0A1240);       // inset fields, bar tracks
inline const glm::vec4 kAccent = rgb(0xFF8A1C);     // primary buttons, highlights
inline const glm::vec4 kAccentLip = rgb(0xB8520A);  // the darker lower edge of an accent button
inline const glm::vec4 kSecondary = rgb(0x3559E6);  // secondary buttons
inline const glm::vec4 kSecondaryLip = rgb(0x1C2F8F);
inline const glm::vec4 kGold = rgb(0xFFCF33);
inline const glm::vec4 kGood = rgb(0x44D977);
inline const glm::vec4 kWarn = rgb(0xFF4F5E);
inline const glm::vec4 kCyan = rgb(0x36D3FF);
inline const glm::vec4 kText = rgb(0xFFFFFF);
inline const glm::vec4 kTextMuted = rgb(0xA9B8FF);
inline const glm::vec4 kTextOutline = rgb(0x060A24, 0.9f);
inline const glm::vec4 kShadow = rgb(0x000000, 0.5f);

// Type.
inline constexpr FontStyle kHeadingFont = FontStyle::Bold;
inline constexpr FontStyle kButtonFont = FontStyle::Bold;
inline constexpr FontStyle kBodyFont = FontStyle::Regular;
inline constexpr float kTitleSize = 100.f;      // the game's name on the main menu
inline constexpr float kHeadingSize = 56.f;     // screen headings
inline constexpr float kSubheadingSize = 34.f;  // panel headers
inline constexpr float kButtonTextSize = 36.f;
inline constexpr float kBodySize = 32.f;
inline constexpr float kSmallSize = 24.f;
inline constexpr float kOutlineWidth = 2.5f;  // canvas units

// Sizes (canvas units).
inline const glm::vec2 kButtonSize{300.f, 90.f};
inline const glm::vec2 kFieldSize{420.f, 76.f};
inline constexpr float kButtonLip = 7.f;           // depth of a button's lower edge
inline constexpr float kPanelRadiusScale = 0.75f;  // 32 px sprite corners -> 24 units
inline constexpr float kButtonRadiusScale = 0.7f;
inline constexpr float kPadding = 24.f;
inline constexpr float kSpacing = 16.f;
inline constexpr float kHeaderHeight = 68.f;
inline constexpr float kScreenMargin = 60.f;

}  // namespace engine::ui::style
