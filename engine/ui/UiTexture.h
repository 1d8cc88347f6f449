#pragma once
// Which texture a piece of UI geometry samples. The renderer owns the GL objects; logic code
// only names them, so layout and meshes work with no GL context.
#include <cstdint>

namespace engine::ui {

struct UiTexture {
    enum class Kind : std::uint8_t {
        SpriteSheet,  // the built-in procedural sprites (coverage only, on white)
        GlyphAtlas,   // a baked font atlas (coverage only); id = atlas slot
        External,     // a GL texture made elsewhere (RGBA); id = GL name
        PanelSprite,  // a panel look's baked layers (RGBA); id = its slot
    };
    Kind kind = Kind::SpriteSheet;
    std::uint32_t id = 0;
    bool operator==(const UiTexture&) const = default;
};

}  // namespace engine::ui
