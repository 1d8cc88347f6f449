#pragma once
// The cash price of a service, for every bicycle: 500 for each upgrade level it carries, plus
// a hundredth of its unlock price. Recomputed into the profile store's `service_cost` each
// time the service screen opens; the ridden bicycle's price is shown on the screen.
#include "engine/core/Behaviour.h"

namespace frontend {

class Service_Cost : public engine::Behaviour {
public:
    static constexpr int kPricePerLevel = 500;

    void onEnable() override;

    /// The sum of the four upgrade levels of bicycle `index` (0-based).
    static int upgradeLevels(int index);
    /// The selected bicycle, 0-based (an odd "selectedcycle" reads as the first).
    static int selectedCycle();
    /// Recomputes every entry of `service_cost`, and shows the selected bicycle's price.
    static void recompute();
};

}  // namespace frontend
