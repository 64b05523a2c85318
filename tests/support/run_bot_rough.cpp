// The run bot's seeded policy: at choice screens and events, what a sensible player picks by
// reading the cards on offer (heals while hurt, shields, damage, relics; no curses), ties and
// the room offer at random as a player who tries things would; and clicks that come twice in
// one frame.

#include <algorithm>
#include <cctype>
#include <cmath>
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

// Points a choice loses each time it was clicked in the room: a refused buy or a choice that
// changed nothing gives way to the next one, and at last to the way out.
constexpr int TRIED_PENALTY = 3;

bool has(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text.find(word) != std::string::npos) return true;
    return false;
}

// What a player makes of a card's text (lower case, English): heals are worth most while hurt;
// shields, damage to the other side, relics and more hit points help; curses, damage taken and
// cards lost hurt.
int worth_of_text(const std::string& text, bool hurt) {
    int worth = 0;
    if (has(text, {"heal", "restore", "regain"})) worth += hurt ? 8 : 1;
    if (has(text, {"max hit points", "maximum hit points", "max hp"})) worth += 4;
    if (has(text, {"shield", "block", "prevent"})) worth += 3;
    if (has(text, {"relic"})) worth += 3;
    if (has(text, {"deal", "opponent takes", "extra damage", "double"})) worth += 2;
    if (has(text, {"curse", "cursed"})) worth -= 6;
    if (has(text, {"you take", "take {", "lose", "costs you"}) ||
        (has(text, {"damage"}) && has(text, {"take "})))
        worth -= hurt ? 6 : 3;
    if (has(text, {"leave your deck", "leaves your deck", "takes {", "cards of your deck",
                   "goes missing", "stays behind"}))
        worth -= 2;
    return worth;
}

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The card under `node` whose middle is nearest the point (within a card's reach), or nullptr.
const game::Card* card_at(const engine::Node& node, engine::Vector2 point, double& best) {
    const game::Card* found = nullptr;
    if (auto* card = dynamic_cast<const game::Card*>(&node);
        card != nullptr && card->is_visible_in_tree()) {
        const engine::Vector2 middle = card->to_global(CARD_MIDDLE);
        const double d = std::hypot(middle.x - point.x, middle.y - point.y);
        if (d < best) best = d, found = card;
    }
    for (const engine::Node* child : node.get_children())
        if (const game::Card* c = card_at(*child, point, best)) found = c;
    return found;
}

}  // namespace

int RunBot::worth_of(const game::EventChoicePoint& point) const {
    game::RunScreen* s = screen();
    if (s == nullptr) return 0;
    const game::RunState& run = s->state;
    const bool hurt = run.player_hitpoints * 10 < run.player_max_hitpoints * 8;
    // The room offer while badly hurt: a room without a fight.
    if (at_room_offer()) {
        const std::vector<engine::Node2D*> cards = offered_rooms();
        const size_t i =
            std::strtoul(point.name.c_str() + std::string_view("room_").size(), nullptr, 10);
        const bool fight =
            i < cards.size() && dynamic_cast<const game::RoomChoiceIDCard*>(cards[i]) != nullptr;
        return !fight && run.player_hitpoints * 2 < run.player_max_hitpoints ? 1 : 0;
    }
    std::string text = lower(game::Services::translate(point.name));
    const engine::Node* shown =
        s->choice_UI != nullptr ? static_cast<const engine::Node*>(s->choice_UI) : open_event();
    double reach = 48;
    const game::Card* card = shown != nullptr ? card_at(*shown, point.point, reach) : nullptr;
    if (card != nullptr && !card->is_land)
        text += " " + lower(card->get_card_name()) + " " + lower(card->get_card_description());
    int worth = worth_of_text(text, hurt);
    // Where the deck's cards are offered to take away, the bad ones go first.
    if (s->current_room != nullptr && s->current_room->name == "EventShopCardRemoval" &&
        card != nullptr)
        worth = -worth;
    // A reward or shop card that says nothing good only thins the deck's good draws.
    if (s->choice_UI != nullptr && card != nullptr && worth == 0 &&
        s->choice_UI->current_screen() != game::ChoiceUI::Screen::LAND_CARDS)
        worth = -1;
    const auto tried = tried_in_room_.find(point.name);
    if (tried != tried_in_room_.end()) worth -= TRIED_PENALTY * tried->second;
    return worth;
}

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
    // From outside onto the thing, as a hand moves.
    game_.input().move_pointer({639, 200});
    game_.step();
    click_at(pick.point);
    return true;
}

}  // namespace hitstand_test
