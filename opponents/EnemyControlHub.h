#pragma once
// An opponent's control hub, on its bicycle. Only the drive input and the brake flag are ever
// written (by the throttle driver); the rest keep their first values.
#include "engine/core/Behaviour.h"

namespace opponents {

class EnemyControlHub : public engine::Behaviour {
public:
    float EnemyVertical = 0;
    float EnemyHorizontal = 0;
    float tap_factor = 5;
    float EnemyVerticalMassShift = 0;
    float EnemyHorizontalMassShift = 0;
    bool EnemyESPMode = false;
    bool EnemyrearBrakeOn = false;
    bool EnemyrestartBike = false;
    bool EnemyfullRestartBike = false;
    bool Enemyreverse = false;
};

}  // namespace opponents
