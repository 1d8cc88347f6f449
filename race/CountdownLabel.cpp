#include "race/CountdownLabel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace race {

namespace {
bool same(const engine::ui::Sprite& a, const engine::ui::Sprite& b) {
    return a.texture == b.texture && a.uvMin == b.uvMin && a.uvMax == b.uvMax;
}
} // namespace

void CountdownLabel::lateUpdate() {
    if (!image || !label) return;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (same(image->sprite(), steps[i])) {
            if (label->text() != words[i]) label->setText(words[i]);
            return;
        }
}

} // namespace race
