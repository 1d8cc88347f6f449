/*
 * Advances a timer in update and draws it through show as bar fill and whole percent. onEnable
 * restarts it at 15 seconds, while Start1 alone keeps the current startTime.
 */
#include "ads/LoadingAd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace ads {

void LoadingAd::onEnable() {
    startTime = 15;
    Start1();
}

void LoadingAd::onDisable() { running_ = false; }

void LoadingAd::Start1() {
    elapsed_ = 0;
    fillamount = 0;
    running_ = true;
    show(0);
}

void LoadingAd::show(float percent) {
    fillamount = percent / 100.f;
    if (loading) loading->setFillAmount(fillamount);
    if (!PERCENTAGE) return;
    // Written in place: the bar moves every frame and allocates nothing.
    std::array<char, 8> text{};
    // 46.7 is written as "46"; the last byte is held back for the percent sign.
    char* end = std::to_chars(text.data(), text.data() + text.size() - 1, static_cast<int>(std::floor(percent))).ptr;
    *end++ = '%';
    PERCENTAGE->setText(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
}

void LoadingAd::update() {
    if (!running_) return;
    // Tested before time is added, so the update that reaches 100 % still draws it and the next
    // one closes.
    if (elapsed_ >= startTime) {
        running_ = false;
        gameObject().setActive(false);
        return;
    }
    elapsed_ += engine::Time::unscaledDeltaTime();
    show(std::min(elapsed_, startTime) * 100.f / startTime);
}

}  // namespace ads
