// The next-floor choice: the floors as land cards, the pick, and the new floor's mat fading in.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/render/rich_label.h"
#include "game/catalogue/card_art.h"
#include "game/catalogue/system_parameters.h"
#include "game/run/choice_ui.h"
#include "game/run/floor_land_cards.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/music_player.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/card.h"
#include "game/widgets/card_widget_assets.h"

namespace game {

using engine::Vector2;

namespace {

constexpr std::string_view kChooseFloor = "EVENT_CHOOSE_FLOOR_DESCRIPTION";
constexpr std::string_view kCompleted = "EVENT_CHOOSE_FLOOR_HOVER_COMPLETED";
constexpr std::string_view kEligible = "EVENT_CHOOSE_FLOOR_HOVER_ELIGIBLE";
constexpr std::string_view kLocked = "EVENT_CHOOSE_FLOOR_HOVER_LOCKED";

enum class FloorStatus { COMPLETED, ELIGIBLE, LOCKED };

// One dealt floor card: which floor, where it ends up and how it may be used. The floor is a view,
// so it has to point at text that outlives the deal, as the constant floor tables do.
struct LandCardPlace {
    std::string_view floor;
    Vector2 position;
    FloorStatus status;
};

// The floors the tavern leads to, in the order they are dealt.
constexpr LandCardPlace kFromTavern[] = {
    {"tavern", {160, 159}, FloorStatus::COMPLETED},
    {"basement", {315, 203}, FloorStatus::ELIGIBLE},
    {"lounge", {315, 115}, FloorStatus::ELIGIBLE},
};
// The single card offered on the floors "upward" and "downward", where there is nothing else to
// pick.
constexpr LandCardPlace kLandlordsOffice = {"landlords_office", {248, 145}, FloorStatus::ELIGIBLE};
// Card i of a path stands at x = 4 + 120 * i, so five cards lie at 4, 124, 244, 364 and 484.
constexpr double kPathLeft = 4;
constexpr double kPathStep = 120;

// Any text but "up" or "down", an empty one included, gives null, and callers have to test for it.
const std::array<std::string_view, 5>* path_of(std::string_view path) {
    if (path == "up") return &UP_PATH_FLOORS;
    if (path == "down") return &DOWN_PATH_FLOORS;
    return nullptr;
}

// The floors of the run's path, each completed, the next one to choose or locked.
std::vector<LandCardPlace> path_places(const RunState& state, double card_y, double gap_y) {
    const std::array<std::string_view, 5>* path = path_of(state.floor_path);
    auto on = [&state](const std::array<std::string_view, 5>* p) {
        return p != nullptr && std::find(p->begin(), p->end(), state.floor_name) != p->end();
    };
    // The stored path counts only while it contains the current floor. If it does not, the floor
    // itself decides, with the up path tried first.
    if (!on(path))
        path = on(&UP_PATH_FLOORS)     ? &UP_PATH_FLOORS
               : on(&DOWN_PATH_FLOORS) ? &DOWN_PATH_FLOORS
                                       : nullptr;
    // An empty list tells deal_land_cards that the floor is on neither path.
    if (path == nullptr) return {};
    // The search cannot miss here, because the path was just checked to contain the floor, so
    // current is a valid index.
    const auto current =
        static_cast<int>(std::find(path->begin(), path->end(), state.floor_name) - path->begin());
    // The sign tilts the row around its middle card, i = 2, which sits at card_y. On the up path
    // card 0 gets card_y + 2 * gap_y and card 4 gets card_y - 2 * gap_y; the down path mirrors
    // this.
    const double rise = path == &UP_PATH_FLOORS ? -1 : 1;
    std::vector<LandCardPlace> places;
    for (int i = 0; i < static_cast<int>(path->size()); ++i) {
        // With current = 1, cards 0 and 1 are completed, card 2 is eligible, and cards 3 and 4 are
        // locked.
        const FloorStatus status = i <= current       ? FloorStatus::COMPLETED
                                   : i == current + 1 ? FloorStatus::ELIGIBLE
                                                      : FloorStatus::LOCKED;
        places.push_back({(*path)[static_cast<size_t>(i)],
                          {kPathLeft + kPathStep * i, card_y + rise * (i - 2) * gap_y},
                          status});
    }
    return places;
}

}  // namespace

void ChoiceUI::show_land_cards() {
    if (land_card_choice == nullptr || run() == nullptr) return;
    screen_ = Screen::LAND_CARDS;
    update_player_wait();
    if (MusicPlayer* music = services_.music()) music->play_elevator_track();
    deal_land_cards();
}

// Needs a run: run() is dereferenced untested, since show_land_cards has already returned when
// there is none.
void ChoiceUI::deal_land_cards() {
    const RunState& state = *run();
    std::vector<LandCardPlace> places;
    if (state.floor_name == "tavern") {
        places.assign(std::begin(kFromTavern), std::end(kFromTavern));
        explanation_label->set_position(TAVERN_LABEL_POSITION);
        explanation_label->set_size({TAVERN_LABEL_WIDTH, EXPLANATION_LABEL_SIZE.y});
    } else if (state.floor_name == "upward" || state.floor_name == "downward") {
        places.push_back(kLandlordsOffice);
    } else {
        places = path_places(state, card_y, card_gap_y);
        if (places.empty()) {
            // A floor on neither path (a damaged save): the run goes on from the tavern's choice.
            engine::print_error("choice screen: floor \"" + state.floor_name +
                                "\" lies on no path; "
                                "offering the floors after the tavern");
            places.assign(std::begin(kFromTavern), std::end(kFromTavern));
        }
    }

    const CardArt* store = services_.card_art();
    const engine::TextureRef highlight =
        card_widget_assets::load(card_widget_assets::LAND_CARD_HIGHLIGHT);
    std::vector<Card*> cards;
    std::vector<Vector2> ends;
    for (const LandCardPlace& place : places) {
        // A floor without a land card is left out, and its place with it, so the others keep their
        // positions.
        const std::optional<FloorLandCard> floor = floor_land_card(place.floor);
        if (!floor) continue;
        // The art stays empty when there is no store or the frame is out of range. A negative
        // frame becomes a huge number in the cast and fails the same test.
        engine::TextureRef art;
        if (store != nullptr &&
            static_cast<size_t>(floor->frame) < store->land_card_art_array.size())
            art = store->land_card_art_array[static_cast<size_t>(floor->frame)];
        // The name key is the card's link back to its floor: choose_floor looks the floor up again
        // from card_name.
        Card* card = make_custom_card(land_card_choice, floor->name_key, place.position, art,
                                      highlight, Shape::LAND);
        switch (place.status) {
            case FloorStatus::COMPLETED:
                card->set_card_description(std::string(kCompleted));
                card->make_card_grey(true);
                break;
            case FloorStatus::ELIGIBLE:
                card->set_card_description(std::string(kEligible));
                // Of the three cases this is the one that connects the click leading to a choice.
                connect_click(*card);
                break;
            case FloorStatus::LOCKED:
                card->set_card_description(std::string(kLocked));
                card->lock_card(false);
                break;
        }
        // Both lists grow together, so ends[i] is always the place of cards[i], even after a
        // skipped floor.
        cards.push_back(card);
        ends.push_back(place.position);
    }
    set_explanation_label_text(kChooseFloor);
    deal_cards(cards, ends);
    show_only(land_card_choice);
}

// Writes the choice into the run state first and animates afterwards, so the state already names
// the new floor while the cards move. Without a run or a known floor, it ends the click and
// changes nothing.
void ChoiceUI::choose_floor(Card& card) {
    RunState* state = run();
    const std::optional<FloorLandCard> floor = floor_of_name_key(card.card_name);
    if (state == nullptr || !floor) {
        finish_handling();
        return;
    }
    ended_ = true;
    update_player_wait();
    if (MusicPlayer* music = services_.music()) music->fade_all_players_to_mute();
    // The rooms belong to the floor being left, so they go together with its name.
    state->floor_rooms_array.clear();
    state->floor_name = std::string(floor->floor);
    // The path is settled at the fork after the tavern. Every later floor leaves floor_path as it
    // is, and path_places reads it to lay out the row.
    if (floor->floor == "lounge") state->floor_path = "up";
    if (floor->floor == "basement") state->floor_path = "down";

    // The chosen card is kept out of the collected ones, because close_with_land_card gives it a
    // flight of its own.
    std::vector<Card*> others;
    for (Card* other : cards_of(land_card_choice))
        if (other != &card) others.push_back(other);
    // The callback runs later, so it carries the id and looks the card up again instead of holding
    // a reference that may have gone stale.
    const engine::ObjectId chosen = card.get_instance_id();
    collect_and_end(others, [this, chosen] { close_with_land_card(chosen); });
}

// Runs once the other cards are collected. If the controller or the card is gone, land_card_chosen
// is still emitted, so whoever waits for the choice is not left hanging.
void ChoiceUI::close_with_land_card(engine::ObjectId chosen) {
    MacroController* controller = run_controller();
    Card* card = engine::object_from_id_as<Card>(chosen);
    if (controller == nullptr || card == nullptr) {
        land_card_chosen.emit();
        return;
    }
    // The new floor's mat fades in over the old one and goes when it has; the run controller
    // sets its own mat to the new floor at the next room offer.
    auto* mat = controller->make_child<BackgroundScene>();
    mat->show_rules = false;
    // Index 1 puts the mat just above the controller's first child. The minimum covers a
    // controller with no other child: the count is then 1 and the index 0.
    controller->move_child(mat, std::min(1, controller->get_child_count() - 1));
    mat->set_current_floor(controller->run_state().floor_name);
    // Fully transparent before the tween starts, or the new mat would show at full strength at
    // once.
    mat->set_modulate(engine::Color(1, 1, 1, 0));
    auto fade = engine::create_tween(*mat);
    fade->tween_property([mat] { return mat->get_modulate(); },
                         [mat](engine::Color c) { mat->set_modulate(c); },
                         engine::Color(1, 1, 1, 1), movement_time_long());
    fade->finished.connect([mat] { mat->queue_free(); }, mat);

    // The flight lasts as long as the mat's fade, so both end at about the same time.
    tween_card(*card, SystemParameters::LAND_CARD_DEALER_POSITION, movement_time_long(),
               engine::TransitionType::Back, engine::EaseType::InOut)
        ->finished.wait(
            [this] {
                // A listener of the first signal may free this screen. The id is therefore copied
                // beforehand, and no member is touched again until it proves still valid.
                const engine::ObjectId self = get_instance_id();
                land_card_movement_complete.emit();
                if (engine::is_instance_valid(self)) land_card_chosen.emit();
            },
            this, "choice screen: the chosen land card leaves the table");
}

}  // namespace game
