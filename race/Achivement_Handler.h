#pragma once
// Achievement progress for podium finishes. It listens to the race's result and advances the
// achievements of the mode the game is in with the player's place. The games-service reports
// land with the achievements work; until then a podium place is only counted, so the race
// can be checked.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace race {

class Achivement_Handler : public engine::Behaviour {
public:
    static engine::Ref<Achivement_Handler> instance;

    /// Publishes itself and listens to decided races.
    void awake() override;
    void onDestroy() override;

    /// A classic race finished on the podium, `place` 1..3.
    static void Classic_Achivement(int place);
    /// Podium finishes reported so far (tests).
    static int classicReports;
    static int lastClassicPlace;

private:
    void podiumPlace(int place);

    engine::Subscription decided_;
};

}  // namespace race
