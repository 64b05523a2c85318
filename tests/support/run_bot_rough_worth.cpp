// What the rough player makes of a pick, reading only what a player sees: the names and texts of
// the cards on offer, their prices, the hit points an encounter card shows, and its own hit
// points, chips and deck. Heals are bought while hurt and a fight is met only where nothing
// better is offered; a card joins the deck only when its text helps, and a removal takes the
// worst card, not the best.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/render/label.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/choice_controller.h"
#include "game/events/event_scene.h"
#include "game/run/choice_ui.h"
#include "game/run/room_record.h"
#include "game/run/run_screen.h"
#include "game/services.h"
#include "game/widgets/card.h"
#include "game/widgets/room_choice_id_card.h"
#include "tests/support/run_bot.h"

namespace hitstand_test {

namespace {

// Points a choice loses each time it was clicked in the room: a refused buy or a choice that
// changed nothing gives way to the next one, and at last to the way out.
constexpr int TRIED_PENALTY = 3;

// What the player knows of itself: the numbers on its ID card.
struct Purse {
    int hitpoints = 0;
    int max_hitpoints = 0;
    int chips = 0;

    int missing() const { return max_hitpoints - hitpoints; }
    // Below four fifths: a heal is worth its price.
    bool hurt() const { return hitpoints * 10 < max_hitpoints * 8; }
    // Well enough for a fight: three fifths and more.
    bool fit() const { return hitpoints * 10 >= max_hitpoints * 6; }
};

bool has(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text.find(word) != std::string::npos) return true;
    return false;
}

// What a player makes of a text (lower case, English). `now`: the text says what happens at
// once (an event's choice), so a heal is worth most while hurt; else it is a card for the deck,
// whose heals come in later duels. Shields, damage to the other side, relics and more hit points
// help; curses, damage taken and cards lost hurt.
int worth_of_text(const std::string& text, bool now, bool hurt) {
    int worth = 0;
    if (has(text, {"heal", "restore", "regain"})) worth += now ? (hurt ? 8 : 1) : 3;
    if (has(text, {"max hit points", "maximum hit points", "max hp"})) worth += 4;
    if (has(text, {"shield", "block", "prevent"})) worth += 3;
    if (has(text, {"relic"})) worth += 3;
    if (has(text, {"deal", "opponent takes", "extra damage", "double"})) worth += 2;
    if (has(text, {"curse", "cursed"})) worth -= 6;
    // What helps the other side harms its holder, shields and heals included.
    if (has(text, {"other side gains", "other side heals", "opponent gains", "opponent heals"}))
        worth -= 9;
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

// The card of `node`'s tree under the point, the last drawn where cards overlap, or nullptr.
const game::Card* card_at(const engine::Node& node, engine::Vector2 point) {
    const game::Card* found = nullptr;
    if (auto* card = dynamic_cast<const game::Card*>(&node);
        card != nullptr && card->is_visible_in_tree()) {
        const engine::Vector2 at = card->get_global_position();
        constexpr engine::Vector2 CARD_SIZE = game::SystemParameters::CARD_SIZE;
        if (point.x >= at.x && point.x < at.x + CARD_SIZE.x && point.y >= at.y &&
            point.y < at.y + CARD_SIZE.y)
            found = card;
    }
    for (const engine::Node* child : node.get_children())
        if (const game::Card* c = card_at(*child, point)) found = c;
    return found;
}

// The choice screen on show, else the open event, else nullptr.
const engine::Node* shown_screen(const RunBot& bot) {
    const game::RunScreen* s = bot.screen();
    if (s != nullptr && s->choice_UI != nullptr) return s->choice_UI;
    return bot.open_event();
}

// An open card pick under `node` that takes the picked card out of the deck for good.
bool removal_pick_open(const engine::Node& node) {
    if (auto* overlay = dynamic_cast<const game::ChoiceController*>(&node);
        overlay != nullptr &&
        overlay->current_prompt() == game::ChoiceController::Prompt::CARD_CHOICE &&
        overlay->action_text == "CHOICE_PERMANENTLY_REMOVE")
        return true;
    for (const engine::Node* child : node.get_children())
        if (removal_pick_open(*child)) return true;
    return false;
}

// A deck of this size and more takes a new card only when it helps well.
constexpr int FULL_DECK = 16;

// Whether the room sells cards for the deck (on a table of its own, or the plain shop's screen).
bool in_card_shop(const game::RoomRecord* room) {
    return room != nullptr &&
           (room->type == "shop" || room->type == "event_shop_special_only" ||
            room->type == "event_shop_unchosen" || room->type == "event_shop_rerollable");
}

// The choices of the rooms a player learns to weigh by its hit points and chips: rest, pay or
// fight. `tried`: how often the choice was clicked in this room. Nothing for the others, which
// their texts decide.
std::optional<int> worth_of_choice(const std::string& name, const Purse& p, int tried) {
    // A night's rest: the suite while hurt and it can be paid, else the plain room, else the
    // free sofa, which is also all a healthy player takes.
    const bool rest = p.missing() >= 8;
    if (name == "EVENT_STAY_A_NIGHT_CHOICE_ONE_NAME") return rest && p.chips >= 65 ? 10 : -4;
    if (name == "EVENT_STAY_A_NIGHT_CHOICE_TWO_NAME") return rest && p.chips >= 45 ? 7 : -4;
    if (name == "EVENT_STAY_A_NIGHT_CHOICE_THREE_NAME") return 5;
    // Surrounded: throw a card first (once), bribe only when rich and low, else fight.
    if (name == "EVENT_SURROUNDED_CHOICE_ONE_NAME")
        return p.chips >= 450 && !p.fit() ? 4 - tried : -5;
    if (name == "EVENT_SURROUNDED_CHOICE_TWO_NAME") return 6;
    if (name == "EVENT_SURROUNDED_CHOICE_THREE_NAME") return 2;
    // Taxes: pay when it can; with few chips, give those up and take the blow while healthy;
    // else three cards.
    if (name == "EVENT_TAXES_CHOICE_ONE_NAME") return p.chips >= 1000 ? 6 : -5;
    if (name == "EVENT_TAXES_CHOICE_TWO_NAME") return 1;
    if (name == "EVENT_TAXES_CHOICE_THREE_NAME") return p.chips < 100 && p.fit() ? 3 : -2;
    // The trolley: the blow while healthy, the two cards while not.
    if (name == "EVENT_TROLLEY_PROBLEM_CHOICE_ONE_NAME") return p.fit() ? 3 : -3;
    if (name == "EVENT_TROLLEY_PROBLEM_CHOICE_TWO_NAME") return 0;
    // The sleeper: his chips once, while he is least likely to wake; then leave.
    if (name == "EVENT_SOFA_SLEEPER_CHOICE_TWO_NAME") return tried == 0 ? 3 : -3;
    if (name == "EVENT_SOFA_SLEEPER_CHOICE_FOUR_NAME") return 1;
    // A drink: the cheap one (a few hit points and a card removed), never the dear ones.
    if (name == "EVENT_HAVE_A_DRINK_CHOICE_ONE_NAME") return 1;
    if (name == "EVENT_HAVE_A_DRINK_CHOICE_TWO_NAME" ||
        name == "EVENT_HAVE_A_DRINK_CHOICE_THREE_NAME")
        return -3;
    // Keep the path; give the wanted card rather than fight for it.
    if (name == "EVENT_CHANGE_DIRECTION_CHOICE_TWO_NAME") return 2;
    if (name == "EVENT_COLLECTOR_SPECIFIC_CHOICE_ONE_NAME") return 4;
    // A removal bought only when chips are plenty.
    if (name == "EVENT_REMOVAL_SHOP_CHOICE_ONE_NAME") return p.chips >= 250 ? 1 - tried : -2;
    if (name == "EVENT_REMOVAL_SHOP_CHOICE_TWO_NAME" ||
        name == "EVENT_REMOVAL_SHOP_CHOICE_THREE_NAME")
        return -2;
    return std::nullopt;
}

// A room on offer: a rest while hurt and it can be paid, the collector's heal while badly hurt,
// a shop with chips to spend, a harmless event before a fight (hit points lost in a duel seldom
// come back), of two fights the weaker opponent by the hit points its card shows, and no room
// that only costs.
int worth_of_room(const engine::Node2D& card, const Purse& p) {
    if (auto* encounter = dynamic_cast<const game::RoomChoiceIDCard*>(&card)) {
        const std::string shown =
            encounter->health_label != nullptr ? encounter->health_label->get_text() : "";
        const int opponent =
            std::isdigit(static_cast<unsigned char>(shown.empty() ? 'x' : shown[0]))
                ? std::atoi(shown.c_str())
                : 100;
        return (p.fit() ? 1 : -3) - opponent / 15;
    }
    const auto* event = dynamic_cast<const game::Card*>(&card);
    const std::string room = event != nullptr ? event->card_description : "";
    if (room == "EVENT_STAY_A_NIGHT_ROOM_CHOICE_NAME")
        return p.missing() >= 15 && p.chips >= 45 ? 8 : p.missing() >= 8 ? 4 : 0;
    if (room == "EVENT_COLLECTOR_HEAL_ROOM_CHOICE_NAME") return p.missing() >= 20 ? 6 : -1;
    if (room == "EVENT_SHOP_EIGHT_CARD_NAME" || room == "EVENT_SHOP_SPECIAL_ONLY_NAME" ||
        room == "EVENT_SHOP_REROLLABLE_NAME" || room == "EVENT_SHOP_UNCHOSEN_NAME")
        return p.chips >= 130 ? 1 : -1;
    if (room == "EVENT_SHOP_REMOVAL_NAME") return -1;
    if (room == "EVENT_SURROUNDED_ROOM_CHOICE_NAME" || room == "EVENT_TAXES_ROOM_CHOICE_NAME")
        return -3;
    if (room == "EVENT_TROLLEY_PROBLEM_ROOM_CHOICE_NAME" ||
        room == "EVENT_LAYOFFS_ROOM_CHOICE_NAME")
        return -2;
    if (room == "EVENT_HAVE_A_DRINK_ROOM_CHOICE_NAME" ||
        room == "EVENT_COUNTERFEITER_CURSED_ROOM_CHOICE_NAME")
        return -1;
    return 1;
}

}  // namespace

int RunBot::worth_of(const game::EventChoicePoint& point) const {
    game::RunScreen* s = screen();
    if (s == nullptr) return 0;
    const game::RunState& run = s->state;
    const Purse purse{run.player_hitpoints, run.player_max_hitpoints, run.player_chips};
    const auto tried_entry = tried_in_room_.find(point.name);
    const int tried = tried_entry != tried_in_room_.end() ? tried_entry->second : 0;
    if (at_room_offer()) {
        const std::vector<engine::Node2D*> cards = offered_rooms();
        const size_t i =
            std::strtoul(point.name.c_str() + std::string_view("room_").size(), nullptr, 10);
        return i < cards.size() ? worth_of_room(*cards[i], purse) : 0;
    }
    if (const std::optional<int> worth = worth_of_choice(point.name, purse, tried))
        return *worth - TRIED_PENALTY * tried;
    std::string text = lower(game::Services::translate(point.name));
    const engine::Node* shown = shown_screen(*this);
    const game::Card* card = card_under(point.point);
    if (card != nullptr && !card->is_land)
        text += " " + lower(card->get_card_name()) + " " + lower(card->get_card_description());
    const bool removal = shown != nullptr && s->choice_UI == nullptr && removal_pick_open(*shown);
    const bool land = s->choice_UI != nullptr &&
                      s->choice_UI->current_screen() == game::ChoiceUI::Screen::LAND_CARDS;
    // A card for the deck (a reward, a shop's card, a card to take away) is worth what it does in
    // later duels; an event's choice what it does now.
    const bool joins_deck = card != nullptr && !land && !removal &&
                            (s->choice_UI != nullptr || in_card_shop(s->current_room));
    int worth = worth_of_text(text, !joins_deck && !removal, purse.hurt());
    // Where a card leaves the deck for good, the worst one goes.
    if (removal && card != nullptr) worth = -worth;
    if (joins_deck) {
        // A card that says nothing good only thins the deck's good draws, the more so the
        // bigger the deck.
        if (worth == 0) worth = -1;
        worth -= std::max(0, run.deck.size() - FULL_DECK) / 4;
        // In a shop on a floor with a paid rest, the price of a night stays in the pocket.
        const bool shop = in_card_shop(s->current_room) ||
                          s->choice_UI->current_screen() == game::ChoiceUI::Screen::SHOP;
        if (shop && run.floor_name == "tavern" && purse.chips < 130) worth -= 2;
    }
    return worth - TRIED_PENALTY * tried;
}

const game::Card* RunBot::card_under(engine::Vector2 point) const {
    const engine::Node* shown = shown_screen(*this);
    return shown != nullptr ? card_at(*shown, point) : nullptr;
}

}  // namespace hitstand_test
