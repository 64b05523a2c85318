/*
 * Walks the game through its menus, a run's first rooms, single rooms and both ends of a run, and
 * calls the look callback at the stops on the way. player_ handles the title, menus and pause
 * screens while bot_ plays the rooms, both on the same game, so each stage must leave the game
 * where the other can take over. Stages return false when a step they check fails, and failed()
 * also records the reason with the test.
 */
#include "tests/support/screen_tour.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/features.h"
#include "engine/core/scene_tree.h"
#include "engine/core/wait_registry.h"
#include "engine/input/hover_area.h"
#include "engine/input/input.h"
#include "game/encounter/game_controller.h"
#include "game/front_end/collection_scene.h"
#include "game/front_end/credits.h"
#include "game/front_end/customisation_menu.h"
#include "game/front_end/pause_menu.h"
#include "game/front_end/settings_pop_over.h"
#include "game/front_end/title_screen.h"
#include "game/run/choice_ui.h"
#include "game/run/room_list.h"
#include "game/run/run_screen.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/room_choice_id_card.h"
#include "game/widgets/standard_button.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/headless_game.h"

namespace hitstand_test {

using engine::Vector2;

namespace {

// Long enough for every tooltip's delay.
constexpr double kHoverSeconds = 1.0;
// Inside a card and a standard button, from the corner.
constexpr Vector2 kCardPoint{20, 30};
constexpr Vector2 kButtonPoint{4, 4};

// Records a failure without ending the test and returns false, so a stage can report and give up
// in one return statement.
bool failed(const std::string& why) {
    ADD_FAILURE() << "screen tour: " << why;
    return false;
}

}  // namespace

ScreenTour::ScreenTour(HeadlessGame& game, std::string language, Look look)
    : game_(game), look_(std::move(look)), player_(game), bot_(game) {
    // A release build: the run starts at the starting deck, not the testing room.
    engine::set_debug_build(false);
    engine::set_feature("test_build", false);
    game_.services().meta.create_meta_progression_file();
    // Stored for the boot screen, and shown at once for a run started without it.
    game_.services().settings.save_new_value("language", language);
    // Saving the setting alone would leave a run started without the boot screen in the former
    // language.
    game_.services().translation.set_locale(language);
    // The boot screen loads the card art; a room met at once needs it as well.
    EXPECT_TRUE(load_card_art(game_));
}

void ScreenTour::look(const std::string& where) {
    // With an empty callback the tour still plays, only nobody looks.
    if (look_) look_(where);
}

// Describes the present place for the look callback. Outside a run it gives the current scene's
// name, or "none" when there is no scene. Inside one it adds what applies, as in "room X on
// tavern, choice screen 2, at the table", where the 2 is the screen's enum value.
std::string ScreenTour::where_in_run() const {
    const game::RunScreen* run = bot_.screen();
    if (run == nullptr) {
        const engine::Node* scene = game_.tree().get_current_scene();
        return "screen " + (scene ? scene->get_name() : std::string("none"));
    }
    std::string out = "room " + run->current_room_id + " on " + run->state.floor_name;
    if (run->choice_UI != nullptr)
        out +=
            ", choice screen " + std::to_string(static_cast<int>(run->choice_UI->current_screen()));
    if (run->running_encounter() != nullptr) out += ", at the table";
    if (bot_.at_room_offer()) out += ", room offer";
    return out;
}

// Looks before it asks `stop`, so the state that ends the play is seen as well. `stop` may itself
// drive the game, as first_rooms does to open the pause menu.
bool ScreenTour::bot_until(const std::string& where, const std::function<bool()>& stop) {
    return bot_.play_until([&] {
        look(where + ": " + where_in_run());
        return stop();
    });
}

// Looks only where the game waits for the player or the goal is reached, so frames in between are
// passed over. `done` can be asked twice in one round, before and after the look, and so should
// change nothing.
bool ScreenTour::player_until(const std::string& where, const std::function<bool()>& done) {
    return player_.play_until(where, [&] {
        if (!engine::has_decision_point() && !done()) return false;
        look(where);
        return done();
    });
}

// --- the title and its menus ---

bool ScreenTour::open_title_menu(std::string_view card, const std::string& where) {
    game::Card* chosen = player_.title_card(card);
    if (chosen == nullptr) return failed("no title card " + std::string(card));
    player_.click_card(*chosen);
    return player_.rest(where);
}

namespace {

// Presses a menu's Back button through the pointer.
template <typename Menu>
void press_back(FrontEndPlayer& player, const Menu& menu) {
    // Works for any type whose back_button() has a click area, so full screens and the settings
    // panel share it.
    player.click_at(menu.back_button()->click_area()->get_global_position() + kButtonPoint);
}

// The menu screen on show, looked at, then left by its Back for the title.
template <typename Menu>
bool visit_menu_screen(FrontEndPlayer& player, HeadlessGame& game, const std::string& name,
                       const std::function<void(const std::string&)>& look) {
    // Fits only menus that become the current scene. The settings panel opens on the title itself
    // and is handled in title_and_menus.
    auto* menu = dynamic_cast<Menu*>(game.tree().get_current_scene());
    if (menu == nullptr) return failed(name + " did not open");
    look(name);
    press_back(player, *menu);
    // After the click `menu` is no longer used, since the title takes its place as the scene. The
    // final rest lets the title settle before the next card is clicked.
    return player.play_until(name + ", back", [&] { return player.title() != nullptr; }) &&
           player.rest("the title after " + name);
}

}  // namespace

bool ScreenTour::title_and_menus() {
    if (!player_.boot_to_title()) return false;
    look("the title");
    // The tooltips of the ID card and of the New game card.
    game::TitleScreen* title = player_.title();
    game_.input().move_pointer(title->id_card->get_global_position() + Vector2(20, 20));
    // Game time has to pass with the pointer still, or the tooltip would not be up when the look
    // comes.
    game_.step_for(kHoverSeconds);
    if (!player_.rest("title, the ID card hovered")) return false;
    look("the title, the ID card hovered");
    if (game::Card* new_game = player_.title_card(FrontEndPlayer::NEW_GAME)) {
        game_.input().move_pointer(new_game->get_global_position() + kCardPoint);
        game_.step_for(kHoverSeconds);
        if (!player_.rest("title, New game hovered")) return false;
        look("the title, New game hovered");
    }

    if (!open_title_menu("TITLE_SETTINGS", "title settings")) return false;
    game::SettingsPopOver* settings = player_.title()->settings_popover;
    if (settings == nullptr) return failed("the settings panel did not open");
    look("the title's settings panel");
    press_back(player_, *settings);
    // Waits for the panel to be gone and for the game to want input again, so that the next title
    // card is not clicked while the panel is closing.
    if (!player_.play_until("settings back", [this] {
            return player_.title() != nullptr && player_.title()->settings_popover == nullptr &&
                   engine::has_decision_point();
        }))
        return false;

    // visit_menu_screen is a free function, so it gets look() wrapped in a callable.
    const auto see = [this](const std::string& where) { look(where); };
    if (!open_title_menu("TITLE_COLLECTION", "title album") ||
        !visit_menu_screen<game::CollectionScene>(player_, game_, "the album", see))
        return false;
    // The title is asked for anew, because the album replaced the scene that the earlier `title`
    // pointer came from.
    player_.click_at(player_.title()->id_card->get_global_position() + Vector2(20, 20));
    if (!player_.rest("customisation") || !visit_menu_screen<game::CustomisationMenu>(
                                              player_, game_, "the portrait customisation", see))
        return false;
    return open_title_menu("TITLE_CREDITS", "credits") &&
           visit_menu_screen<game::Credits>(player_, game_, "the credits", see);
}

// --- a run ---

bool ScreenTour::first_rooms() {
    // Boots only when the title is not already on show, so this can follow title_and_menus
    // directly or start on its own.
    if (player_.title() == nullptr && !player_.boot_to_title()) return false;
    if (!player_.title_choose(FrontEndPlayer::NEW_GAME)) return false;
    // The starting deck, then the first room offer.
    if (!bot_until("the run's start", [this] { return bot_.at_room_offer(); })) return false;
    if (!pause_menus("the first room offer")) return false;
    // The first encounter: paused at the table mid-round, played to its rewards (paused there)
    // and on to the next offer.
    const int won = bot_.encounters_won;
    // The stop condition below is asked again and again during play; these flags make each pause
    // happen once.
    bool paused_at_table = false;
    bool paused_at_rewards = false;
    return bot_until("the first encounter", [&] {
        game::RunScreen* run = bot_.screen();
        if (run == nullptr) return false;
        // At least one move must have been made, so the round is under way, and the game must be
        // waiting for the player when the pause key is tapped.
        if (!paused_at_table && bot_.encounter_moves > 0 && run->running_encounter() != nullptr &&
            engine::has_decision_point()) {
            paused_at_table = true;
            if (!pause_menus("the table mid-round")) return true;
        }
        if (!paused_at_rewards && run->choice_UI != nullptr &&
            run->choice_UI->current_screen() == game::ChoiceUI::Screen::REWARDS) {
            paused_at_rewards = true;
            if (!pause_menus("the rewards")) return true;
        }
        // The win count is compared with the one at the start because a room offer is already on
        // show when this play begins; without it the play would stop at once.
        return bot_.encounters_won > won && bot_.at_room_offer();
    });
}

// Opens the pause menu over whatever is on show, visits the settings and the album, and resumes.
// Each step waits for its result before the next click, and the game ends unpaused so that bot_
// can play on.
bool ScreenTour::pause_menus(const std::string& over) {
    game::RunScreen* run = bot_.screen();
    auto* menu = run ? dynamic_cast<game::PauseMenu*>(run->pause_menu) : nullptr;
    if (menu == nullptr) return failed("no pause menu on " + over);
    game_.input().tap_action("ui_cancel");
    // The card at index 3 must exist before the menu counts as shown. The cards used below are 0
    // to resume, 1 for the album and 2 for the settings.
    auto cards_shown = [menu] { return menu->game_paused && menu->cards[3] != nullptr; };
    if (!player_until(over + ", paused", cards_shown)) return false;
    game_.input().move_pointer(menu->cards[0]->get_global_position() + kCardPoint);
    game_.step_for(kHoverSeconds);
    if (!player_until(over + ", paused, Resume hovered", cards_shown)) return false;

    player_.click_card(*menu->cards[2]);
    if (!player_until(over + ", paused, settings",
                      [menu] { return menu->settings_popover != nullptr; }))
        return false;
    press_back(player_, *menu->settings_popover);
    // The next click reads cards[1], so the cards must be there again first.
    if (!player_until(over + ", paused again", cards_shown)) return false;

    player_.click_card(*menu->cards[1]);
    if (!player_until(over + ", paused, album", [menu] { return menu->collection != nullptr; }))
        return false;
    press_back(player_, *menu->collection);
    if (!player_until(over + ", paused after the album", cards_shown)) return false;

    player_.click_card(*menu->cards[0]);
    // Both the menu's own flag and the tree's pause must be off. This waits through player_
    // directly, so the resumed game is not looked at here.
    return player_.play_until(over + ", resumed", [this, menu] {
        return !menu->game_paused && !game_.tree().is_paused();
    });
}

bool ScreenTour::room(std::string_view room) {
    if (!bot_.start_at_room(room)) return false;
    const std::string where = "room " + std::string(room);
    // Into the room (past its offer, unless it is entered at once), then on to the next offer,
    // or to the end of the run it ends.
    const size_t started = bot_.rooms.size();
    // A longer `rooms` list shows that a room was entered, and the second test passes over the
    // offer that led to it. The result is not used, since the room may end the run; end() decides
    // below.
    bot_until(where, [&] { return bot_.rooms.size() > started && !bot_.at_room_offer(); });
    // Skipped when the run is already over, as no further offer would come.
    if (bot_.end() == RunBot::End::NONE) bot_until(where, [this] { return bot_.at_room_offer(); });
    if (bot_.end() == RunBot::End::FAILED) return false;
    if (bot_.end() != RunBot::End::NONE) {
        if (!player_.rest(where + ", the end of the run")) return false;
        look(where + ", the end of the run");
    }
    return true;
}

// Plays a run to a loss, leaves its end screen, then enters the last room of the "upward" order to
// reach a win. The order matters: the lost-run screen has to be left before another run can be
// started.
bool ScreenTour::end_of_run_screens() {
    // Lost: one hit point and a player who always hits.
    const RunBot::Options keep = bot_.options;
    bot_.options.encounter_hitpoints = 1;
    bot_.options.hit_below = 100;
    bot_.options.moves_per_encounter = 0;
    bot_.open_new_run();
    // The condition never holds, so only the end of the run, or the bot giving up, stops the play.
    bot_until("a lost run", [] { return false; });
    // Put back before the result is checked, so that neither an early return nor the winning room
    // below keeps the losing settings.
    bot_.options = keep;
    if (bot_.end() != RunBot::End::LOST) return failed("the run was not lost");
    if (!player_.rest("the lost-run screen")) return false;
    look("the lost-run screen");
    if (!player_.leave_end_of_run_screen()) return false;

    // Won: the last room of the last floor up.
    const game::FloorSlots& upward = game_.services().rooms.order_array("upward");
    // The order may be empty and its last slot may hold no room; both are ruled out before the
    // slot is read.
    if (upward.empty() || !upward.back()) return failed("no last room up");
    if (!room(*upward.back())) return false;
    if (bot_.end() != RunBot::End::WON) return failed("the run was not won");
    return true;
}

// Picks one room id for each distinct screen, so a tour need not visit rooms that look alike.
// Opponents, bosses, the testing room and the win screen are left out.
std::vector<std::string> ScreenTour::event_rooms(const game::RoomList& rooms) {
    using namespace game::room_types;
    std::vector<std::string> out;
    std::set<std::string> screens;
    for (const auto& [id, record] : rooms.room_dictionary()) {
        if (record.type == OPPONENT || record.type == BOSS || record.type == TESTING_ROOM ||
            record.type == WIN_SCREEN)
            continue;
        // Plain events share one type, so their name tells them apart; other rooms go by type. Two
        // events named A and B give two ids, while two rooms of type "shop" give one.
        const std::string screen = record.type == EVENT ? record.name : record.type;
        // insert() reports true only for a screen not seen before, so the first id in the
        // dictionary's order stands for it.
        if (screens.insert(screen).second) out.push_back(id);
    }
    return out;
}

}  // namespace hitstand_test
