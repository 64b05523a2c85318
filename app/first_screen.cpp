#include "app/first_screen.h"

namespace hitstand {

std::unique_ptr<engine::Node> make_first_screen() {
    // An empty scene until the game's boot screen takes this place.
    return std::make_unique<engine::Node>("FirstScreen");
}

}  // namespace hitstand
