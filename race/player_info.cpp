#include "race/player_info.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace race {

namespace {
// The first text named `name` below `t`, depth first (a row may nest its texts in badges).
engine::ui::Text* childText(const engine::Transform& t, const char* name) {
    for (engine::Transform* c : t.children()) {
        if (c->gameObject().name() == name)
            if (auto* text = c->gameObject().getComponent<engine::ui::Text>()) return text;
        if (auto* deeper = childText(*c, name)) return deeper;
    }
    return nullptr;
}
}  // namespace

void player_info::bindChildren() {
    const engine::Transform& row = transform();
    Rank = childText(row, "Rank");
    Name = childText(row, "Name");
    Speed = childText(row, "Speed");
    Lap = childText(row, "Lap");
    background = getComponent<engine::ui::Image>();
}

}  // namespace race
