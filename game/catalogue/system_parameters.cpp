#include "game/catalogue/system_parameters.h"

#include <cmath>
#include <utility>

namespace game {

SystemParameters::SystemParameters(double animation_speed, std::string save_file_password)
    : save_file_password_(std::move(save_file_password)) {
    update_time_variables(animation_speed);
}

bool SystemParameters::update_time_variables(double animation_speed) {
    // The settings keep the speed within 0.75 to 3; a zero, negative or non-finite value would
    // turn every delay into infinity or a negative time, so it is refused.
    if (!std::isfinite(animation_speed) || animation_speed <= 0.0) return false;
    DELAY_TIME_SHORTEST = CONST_DELAY_TIME_SHORTEST / animation_speed;
    DELAY_TIME_SHORT = CONST_DELAY_TIME_SHORT / animation_speed;
    DELAY_TIME_MEDIUM = CONST_DELAY_TIME_MEDIUM / animation_speed;
    MOVEMENT_TIME_SHORT = CONST_MOVEMENT_TIME_SHORT / animation_speed;
    MOVEMENT_TIME_MEDIUM = CONST_MOVEMENT_TIME_MEDIUM / animation_speed;
    MOVEMENT_TIME_LONG_SWEEPING = CONST_MOVEMENT_TIME_LONG_SWEEPING / animation_speed;
    return true;
}

}  // namespace game
