/*
 * Steps a widget world by a rounded number of frames and sets its input gate directly.
 */
#include "tests/support/fake_table_widgets.h"

namespace hitstand_test {

WidgetWorld::WidgetWorld() : services(game::ServicesConfig{.user_data_folder = folder.path()}) {}

WidgetWorld::~WidgetWorld() = default;

void WidgetWorld::run_for(double seconds, double frame) {
    // Adding 0.5 rounds: 0.3 s at 1/60 makes 18 frames.
    const int frames = static_cast<int>(seconds / frame + 0.5);
    for (int i = 0; i < frames; ++i)
        step(frame);
}

void WidgetWorld::set_state(game::InteractionState::States state) {
    interaction_state.current_state = state;
}

}  // namespace hitstand_test
