/*
 * Holds no state between calls: the caller owns the image, the message buffer and the hide time,
 * and must keep calling hideWhenDue, since show only stores a moment and schedules nothing.
 */
#include "race/TimedPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace race {

void TimedPopUp::show(const engine::Ref<engine::ui::Image>& popUp, std::string_view message_, float& timeWhenDisappear,
                      float seconds) {
    if (!popUp) return;
    popUp->gameObject().setActive(true);
    // A repeated show with the same variable moves the hide time on, so the newer message gets its
    // full period.
    timeWhenDisappear = engine::Time::time() + seconds;
    if (engine::ui::Text* text = message(popUp)) text->setText(message_);
}

void TimedPopUp::hideWhenDue(const engine::Ref<engine::ui::Image>& popUp, float timeWhenDisappear) {
    if (popUp && popUp->gameObject().activeSelf() && engine::Time::time() >= timeWhenDisappear)
        popUp->gameObject().setActive(false);
}

void TimedPopUp::makeRoom(const engine::Ref<engine::ui::Image>& popUp, std::string& message_) {
    message_.reserve(messageRoom);
    engine::ui::Text* text = message(popUp);
    if (!text) return;
    // A copy, because the padding written next replaces the text it has to restore.
    const std::string shown = text->text();
    text->setText(std::string(messageRoom, ' '));
    text->setText(shown);
}

engine::ui::Text* TimedPopUp::message(const engine::Ref<engine::ui::Image>& popUp) {
    if (!popUp) return nullptr;
    engine::Transform* t = popUp->transform().find("lastLapSpeed");
    return t ? t->gameObject().getComponent<engine::ui::Text>() : nullptr;
}

}  // namespace race
