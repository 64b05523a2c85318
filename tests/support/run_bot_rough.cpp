// The run bot's seeded policy: at choice screens, events and room offers the pick worth most
// (run_bot_rough_worth.cpp), ties at random as a player who tries things would; and clicks that
// come twice in one frame.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/encounter/choice_controller.h"
#include "game/events/event_scene.h"
#include "game/run/choice_ui.h"
#include "game/run/room_list.h"
#include "game/run/run_screen.h"
#include "game/services.h"
#include "game/widgets/card.h"
#include "game/widgets/room_choice_id_card.h"
#include "game/widgets/small_button.h"
#include "tests/support/headless_game.h"
#include "tests/support/run_bot.h"

namespace hitstand_test {

namespace {

// Answers after which a room is left where it offers a way out.
constexpr int LEAVE_AFTER_ANSWERS = 12;

bool is_way_out(const std::string& name) {
    for (const char* word : {"LEAVE", "Leave", "leave", "Skip", "SKIP", "Finished", "FINISHED"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

RunBot::Options RunBot::rough(uint64_t seed) {
    Options o;
    o.encounter_hitpoints = 0;
    o.opponent_hitpoints_at_most = 0;
    o.moves_per_encounter = 0;
    o.seed = seed;
    o.choice_seed = seed * 0x2545F4914F6CDD1Dull + 1;
    o.double_click_chance = 0.15;
    o.careful_duels = true;
    // A duel at full hit points on both sides can take many moves.
    o.actions_per_room = 3000;
    // Many times a long duel's game time, and well inside the rough room watchdog
    // (rough_player_test.cpp), which leaves the duel given up the time to end.
    o.give_up_after_seconds = 1200;
    return o;
}

uint64_t RunBot::next_choice() {
    // splitmix64: a stream of its own, apart from the game's.
    uint64_t z = (choice_state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void RunBot::press_here(engine::Vector2 point) {
    const bool twice =
        options.double_click_chance > 0 &&
        static_cast<double>(next_choice() % 1000) < options.double_click_chance * 1000;
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        game_.input().press_mouse(point);
        game_.input().release_mouse(point);
    }
    if (twice) ++double_clicks;
}

namespace {

// The peek button of an overlay under `node` whose offer is put aside, or nullptr.
const game::SmallButton* peeking_button(const engine::Node& node) {
    if (auto* overlay = dynamic_cast<const game::ChoiceController*>(&node);
        overlay != nullptr && overlay->peeking && overlay->peek_button != nullptr)
        return overlay->peek_button;
    for (const engine::Node* child : node.get_children())
        if (const game::SmallButton* found = peeking_button(*child)) return found;
    return nullptr;
}

}  // namespace

bool RunBot::answer_at_random() {
    std::vector<game::EventChoicePoint> points = offered_points();
    // An offer put aside to look at the table (the peek button): its button brings it back.
    if (game::EventScene* event = open_event(); points.empty() && event != nullptr)
        if (const game::SmallButton* peek = peeking_button(*event))
            points.push_back({"peek", peek->get_global_position()});
    if (points.empty()) return fail("the screen offers nothing to click");
    // Counted from its own picks: the moves of the room's duel are no answers here, and a
    // reward after a long duel is still chosen.
    int answers = 0;
    for (const auto& [name, times] : tried_in_room_)
        answers += times;
    if (answers > LEAVE_AFTER_ANSWERS) {
        std::vector<game::EventChoicePoint> out;
        std::copy_if(points.begin(), points.end(), std::back_inserter(out),
                     [](const game::EventChoicePoint& p) { return is_way_out(p.name); });
        if (!out.empty()) points = out;
    }
    // The best by what the cards say; the room offer, the land cards and ties at random.
    std::vector<int> worth;
    for (const game::EventChoicePoint& p : points)
        worth.push_back(worth_of(p));
    const int best = *std::max_element(worth.begin(), worth.end());
    std::vector<size_t> best_ones;
    for (size_t i = 0; i < points.size(); ++i)
        if (worth[i] == best) best_ones.push_back(i);
    const game::EventChoicePoint& pick = points[best_ones[next_choice() % best_ones.size()]];
    ++tried_in_room_[pick.name];
    if (std::getenv("HITSTAND_ROUGH_TRACE")) {
        std::string offer;
        for (size_t i = 0; i < points.size(); ++i)
            offer += " " + points[i].name + "=" + std::to_string(worth[i]);
        std::fprintf(stderr, "rough: picks %s of%s\n", pick.name.c_str(), offer.c_str());
    }
    // From outside onto the thing, as a hand moves.
    game_.input().move_pointer({639, 200});
    game_.step();
    click_at(pick.point);
    return true;
}

}  // namespace hitstand_test
