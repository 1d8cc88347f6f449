/*
 * Both methods look up the Image on their own object at each call and do nothing when there is
 * none; the fade itself is handed to a tween.
 */
#include "bike/CrossFade.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace bike {

void CrossFade::start() {
    if (auto* image = getComponent<engine::ui::Image>()) image->setAlpha(0.f);
}

void CrossFade::ChangeMyAlpha(float Amount, float Duration, bool TimeDep) {
    if (auto* image = getComponent<engine::ui::Image>())
        engine::ui::doFade(*image, Amount, Duration).setUpdate(TimeDep);
}

}  // namespace bike
