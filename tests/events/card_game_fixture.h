#pragma once

// The card-game rooms' tests: an event room on the stand-in run screen, clicked through what it
// offers, with the run deck's ids at hand and a table look for goldens.

#include <string>
#include <vector>

#include "game/widgets/background_scene.h"
#include "tests/events/event_fixture.h"
#include "tests/support/fake_full_table.h"

namespace event_test {

class CardGameTest : public EventTest {
  protected:
    // Clicks what the event offers under that name, then lets the click land.
    bool click(const game::EventScene& event, const std::string& what) {
        const bool clicked = hitstand_test::click_event_choice(game, event, what);
        step(3);
        return clicked;
    }
    std::vector<std::string> deck_ids() const {
        std::vector<std::string> ids;
        for (const auto& card : run->state.deck.cards())
            ids.push_back(card.card_id);
        return ids;
    }
    // The card pictures, the floor's mat under the room and the run ID card, for a golden.
    void lay_golden_table(const std::string& floor, int chips) {
        ASSERT_TRUE(hitstand_test::load_card_art(game));
        auto* mat = run->make_child<game::BackgroundScene>();
        // As the run screen's mat: the logo without the table's rules.
        mat->show_rules = false;
        run->move_child(mat, 0);
        mat->set_current_floor(floor);
        run->id_card->initialise_id_card("PLAYER", 0, chips, 85, 100, false, true);
    }
};

}  // namespace event_test
