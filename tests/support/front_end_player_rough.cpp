// The scripted player's rough mode: the same player through the same screens, with disturbances
// at seeded random moments (a pause in any frame, also right after a screen asked for a state;
// two clicks in one frame; the pointer resting where cards will land; the deck view and the
// settings opened and closed; quit to the title and continue), and checks of the run after
// every room and after every Continue.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/scene_tree.h"
#include "engine/core/wait_registry.h"
#include "engine/input/input_event.h"
#include "engine/io/config_file.h"
#include "game/events/event_scene.h"
#include "game/events/simple_choice_event.h"
#include "game/front_end/pause_menu.h"
#include "game/run/choice_ui.h"
#include "game/run/room_choice_ui.h"
#include "game/run/room_list.h"
#include "game/run/room_record.h"
#include "game/run/run_save_format.h"
#include "game/run/run_screen.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/card.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/id_card.h"
#include "tests/support/front_end_player.h"
#include "tests/support/headless_game.h"

namespace hitstand_test {

using engine::Vector2;
using States = game::InteractionState::States;

namespace {

// Game time the game may stay busy between two rests.
constexpr double BUSY_SECONDS = 120;

// What the rules allow a room to change, from the loosest to the strictest.
enum class Ledger {
    // Nothing may be paid: the room gives or does nothing.
    FREE,
    // Whatever is paid (chips, hit points) buys something.
    EXCHANGE,
    // As an exchange, and nothing comes without paying chips.
    SHOP,
    // Chips, hit points and cards may be lost for nothing (a fight, a tax, a gamble).
    LOSS,
};

Ledger ledger_of(const game::RoomRecord& room) {
    namespace types = game::room_types;
    const std::string& type = room.type;
    if (room.is_encounter()) return Ledger::LOSS;
    if (type == "shop" || type == "event_shop_special_only" || type == "event_shop_unchosen")
        return Ledger::SHOP;
    if (type == "event_roulette" || type == "event_crown_anchor" ||
        type == "event_shop_rerollable" || type == "event_loot_box" ||
        type == "event_three_card_monte" || type == "event_crypto_bro")
        return Ledger::LOSS;
    if (type == "event_collector_heal" || type == "event_trade_offer" ||
        type == "event_card_printer")
        return Ledger::EXCHANGE;
    if (type == types::EVENT) {
        const std::string& name = room.name;
        if (name == "EventShopCardRemoval") return Ledger::SHOP;
        // The drink's removal may take the very card it brought, and a step down the ladder may
        // undo a step up.
        if (name == "EventTaxes" || name == "EventTrolleyProblem" || name == "EventSurrounded" ||
            name == "EventSofaSleeper" || name == "EventLayoffs" || name == "EventFlipACoin" ||
            name == "EventHaveADrink" || name == "EventCounterfeiterIncreaseDecrease")
            return Ledger::LOSS;
        if (name == "EventChangeDirection") return Ledger::FREE;
        return Ledger::EXCHANGE;
    }
    return Ledger::FREE;
}

std::vector<std::string> deck_of(const game::RunState& run) {
    std::vector<std::string> cards;
    for (const game::RunDeckCard& card : run.deck.cards())
        cards.push_back(card.card_id + "x" + std::to_string(card.x_value) + (card.foil ? "f" : ""));
    return cards;
}

// Where the cards of the next screens come to rest: the plain choices, the room offer, the
// rewards.
std::vector<Vector2> landing_points() {
    std::vector<Vector2> points;
    for (int n = 1; n <= 4; ++n)
        for (Vector2 p : game::SimpleChoiceEvent::choice_positions(n))
            points.push_back(p + CARD_MIDDLE);
    for (Vector2 p : {game::RoomChoiceUI::OFFER_LEFT, game::RoomChoiceUI::OFFER_CENTRE,
                      game::RoomChoiceUI::OFFER_RIGHT})
        points.push_back(p + game::RoomChoiceUI::EVENT_CARD_OFFSET + CARD_MIDDLE);
    for (Vector2 p : game::ChoiceUI::REWARD_PLACES)
        points.push_back(p + CARD_MIDDLE);
    return points;
}

std::string without_line(const std::string& text, std::string_view start) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (text.compare(at, start.size(), start) != 0) out += text.substr(at, end - at) + "\n";
        at = end + 1;
    }
    return out;
}

}  // namespace

std::string FrontEndPlayer::RoughFigures::line() const {
    char out[480];
    std::snprintf(out, sizeof out,
                  "%d rooms, %d encounters won, %d lost, %d given up, %d cards played; "
                  "disturbances: %d pauses "
                  "(%d right after "
                  "a state was asked for), %d double clicks, %d deck views, %d settings, %d "
                  "resting pointers (%d of their clicks refused), %d continues; %d checks passed",
                  rooms, encounters_won, encounters_lost, duels_given_up, cards_played, pauses,
                  pauses_after_request, double_clicks, deck_views, settings_opened,
                  resting_pointers, resting_clicks_refused, continues, checks);
    return out;
}

bool FrontEndPlayer::chance(double p) {
    if (p <= 0) return false;
    uint64_t z = (rough_state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z % 1000000) < p * 1000000;
}

std::string FrontEndPlayer::run_text() const {
    game::RunScreen* run = run_screen();
    if (run == nullptr) return {};
    engine::ConfigFile file;
    game::RunSaveFormat::write(file, run->state, game_.services().rng);
    std::string text = file.to_text();
    for (const std::string& name : offered_room_names())
        text += "\noffered " + name;
    return text;
}

// --- resting and pausing ---

bool FrontEndPlayer::settle_roughly(RunBot& bot, const Disturbances& disturb) {
    const double start = game_.tree().clock().seconds();
    const game::InteractionState* gate = game_.services().interaction_state();
    while (game_.tree().has_pending_work()) {
        if (game_.tree().clock().seconds() - start > BUSY_SECONDS)
            return fail("rough", "still busy after " + std::to_string(BUSY_SECONDS) +
                                     " s of game time\n" + bot.describe());
        const bool asked = gate != nullptr && gate->pending_changes() > 0;
        if (run_screen() != nullptr && !game_.tree().is_paused()) {
            if (asked && chance(disturb.pause_after_request)) {
                ++rough.pauses_after_request;
                if (!pause_and_resume_roughly(false)) return false;
                continue;
            }
            if (chance(disturb.pause_per_busy_frame)) {
                if (!pause_and_resume_roughly(false)) return false;
                continue;
            }
        }
        game_.step();
    }
    if (!engine::stalled_waits().empty())
        return fail("rough", "stalled: nothing is scheduled but waits the game must end remain\n" +
                                 bot.describe());
    if (!engine::has_decision_point())
        return fail("rough", "the game rests, but at no decision of the player\n" + bot.describe());
    return true;
}

bool FrontEndPlayer::pause_and_resume_roughly(bool open_settings) {
    game::RunScreen* run = run_screen();
    auto* menu = run != nullptr ? dynamic_cast<game::PauseMenu*>(run->pause_menu) : nullptr;
    if (menu == nullptr || !run->can_pause) {
        game_.step();
        return true;
    }
    const engine::ObjectId menu_id = menu->get_instance_id();
    game_.input().tap_action("ui_cancel");
    game_.step();
    if (!engine::is_instance_valid(menu_id)) return true;
    if (!menu->game_paused) {
        // Refused (the loss animation): the game goes on, and must not pause later by itself.
        for (int frame = 0; frame < 3; ++frame)
            game_.step();
        if (game_.tree().is_paused()) return fail("pause", "a refused pause paused the game later");
        return true;
    }
    ++rough.pauses;
    // Paused in the middle of whatever moved: a rest at the menu's decision.
    if (!play_until("paused", [] { return true; })) return false;
    if (!game_.rests_at_decision_point()) return fail("paused", "the pause menu is no decision");
    if (open_settings && menu->cards[2] != nullptr) {
        click_card(*menu->cards[2]);
        if (!rest("settings")) return false;
        if (menu->settings_popover == nullptr) return fail("settings", "the panel did not open");
        ++rough.settings_opened;
        game_.input().tap_action("ui_cancel");
    } else {
        game_.input().pad_button(engine::PadButton::Start, true);
        game_.step();
        game_.input().pad_button(engine::PadButton::Start, false);
    }
    // The menu goes with its run screen when the run moves on (a loss) after the resume.
    return play_until(
               "resume",
               [&] {
                   return !game_.tree().is_paused() &&
                          (!engine::is_instance_valid(menu_id) || !menu->game_paused);
               },
               SCREEN_SECONDS) ||
           fail("resume", "the pause menu did not close");
}

bool FrontEndPlayer::view_deck_and_close() {
    game::RunScreen* run = run_screen();
    const game::InteractionState* gate = game_.services().interaction_state();
    if (run == nullptr || run->id_card == nullptr || run->running_encounter() != nullptr ||
        gate == nullptr || gate->current_state != States::PLAYING || run->state.deck.size() == 0)
        return true;
    const States before = gate->current_state;
    click_at(run->id_card->id_card_sprite->get_global_position() + Vector2(30, 30));
    if (!rest("deck view")) return false;
    if (gate->current_state != States::PREVIEWING) return true;  // the click found no deck view
    ++rough.deck_views;
    game_.input().tap_action("dismiss");
    if (!rest("deck view closed")) return false;
    if (gate->current_state != before)
        return fail("deck view closed",
                    std::string("the state is ") + game::to_string(gate->current_state));
    ++rough.checks;
    return true;
}

bool FrontEndPlayer::quit_and_continue(RunBot& bot, bool at_offer) {
    if (std::getenv("HITSTAND_ROUGH_TRACE"))
        std::fprintf(stderr, "rough: quit %s after %zu rooms\n",
                     at_offer ? "at an offer" : "in a room", bot.rooms.size());
    std::string before = run_text();
    if (!quit_to_title()) return false;
    if (title_card(CONTINUE) == nullptr) return fail("title", "no Continue after a quit");
    if (!title_choose(CONTINUE)) return false;
    ++rough.continues;
    if (!at_offer) return true;
    if (!play_until("continued offer", [this] { return !offered_rooms().empty(); })) return false;
    // The cosmetic stream is no run state to compare: it decides looks only (wear, offsets,
    // frames), and every card made draws from it, so its state tells what was on screen, not
    // what was played. Past the offer's save point the pause menu, the deck view and the offer
    // made cards from it here; the continued run loads the saved state and then builds a whole
    // run screen and the offer anew. The save keeps it so that looks go on rather than restart.
    // Every stream of play must match.
    const std::string after = without_line(run_text(), "incidental_rng_saved_state=");
    before = without_line(before, "incidental_rng_saved_state=");
    ++rough.checks;
    if (after != before)
        return fail("continued offer",
                    "Continue did not bring the run back as it was:\n--- before\n" + before +
                        "\n--- after\n" + after + "\n" + bot.describe());
    return true;
}

// --- the rooms' rules ---

bool FrontEndPlayer::check_rooms_since_offer(RunBot& bot) {
    game::RunScreen* run = run_screen();
    if (run == nullptr) return true;
    const game::RunState& now = run->state;
    if (ledger_before_ == nullptr) {
        ledger_before_ = std::make_shared<game::RunState>(now);
        ledger_rooms_ = bot.rooms.size();
        return true;
    }
    game::RunState* before = ledger_before_.get();
    if (bot.rooms.size() == ledger_rooms_) return true;
    std::string rooms;
    Ledger rule = Ledger::FREE;
    for (size_t i = ledger_rooms_; i < bot.rooms.size(); ++i) {
        rooms += " " + bot.rooms[i];
        if (const game::RoomRecord* room = game_.services().rooms.find_room(bot.rooms[i]))
            rule = std::max(rule, ledger_of(*room));
    }
    auto broken = [&](const std::string& why) {
        return fail("rooms" + rooms, why + "\n  before: " + std::to_string(before->player_chips) +
                                         " chips, " + std::to_string(before->player_hitpoints) +
                                         " hit points, " + std::to_string(before->deck.size()) +
                                         " cards\n" + bot.describe());
    };
    // Ended: nothing of the rooms is left.
    if (!game_.tree().get_nodes_in_group("events").empty()) return broken("an event is left");
    if (run->choice_UI != nullptr || run->running_encounter() != nullptr)
        return broken("a choice screen or a table is left");
    // Chips may fall below zero: a card's chip payment in a duel is not checked against them.
    if (now.player_hitpoints < 1 || now.player_hitpoints > now.player_max_hitpoints)
        return broken("the run's hit points are out of bounds");
    const int chips = now.player_chips - before->player_chips;
    const int hitpoints = now.player_hitpoints - before->player_hitpoints;
    const int max_hitpoints = now.player_max_hitpoints - before->player_max_hitpoints;
    const bool deck_changed = deck_of(now) != deck_of(*before);
    const bool relic_gained = now.player_relics.size() > before->player_relics.size();
    const bool paid = chips < 0 || hitpoints < 0 || max_hitpoints < 0;
    // A heal bought at full hit points gives nothing more than them.
    const bool got = chips > 0 || hitpoints > 0 || max_hitpoints > 0 || deck_changed ||
                     relic_gained || now.player_hitpoints == now.player_max_hitpoints;
    switch (rule) {
        case Ledger::FREE:
            if (paid) return broken("a free room took chips or hit points");
            if (now.deck.size() < before->deck.size()) return broken("a free room took a card");
            break;
        case Ledger::SHOP:
            if (chips > 0 || hitpoints != 0)
                return broken("a shop paid chips or changed hit points");
            if ((deck_changed || relic_gained) != (chips < 0))
                return broken(chips < 0 ? "chips paid for nothing"
                                        : "something got without paying");
            break;
        case Ledger::EXCHANGE:
            if (paid && !got) return broken("paid without getting anything");
            break;
        case Ledger::LOSS:
            break;
    }
    rough.checks += 3;
    if (std::getenv("HITSTAND_ROUGH_TRACE"))
        std::fprintf(stderr, "rough: rooms%s: %d chips, %d hit points, %d cards\n", rooms.c_str(),
                     now.player_chips, now.player_hitpoints, now.deck.size());
    *before = now;
    ledger_rooms_ = bot.rooms.size();
    return true;
}

// --- the run ---

bool FrontEndPlayer::play_rough_until(RunBot& bot, const RunPolicy& policy,
                                      const std::function<bool()>& stop) {
    const Disturbances& disturb = policy.disturb;
    rough_state_ = disturb.seed;
    ledger_before_.reset();
    const std::vector<Vector2> landings = landing_points();
    size_t rooms_seen = bot.rooms.size();
    std::string last_step = "the start";
    double room_start = game_.tree().clock().seconds();
    for (;;) {
        if (!settle_roughly(bot, disturb)) return false;
        bot.watch_screen();
        if (bot.rooms.size() != rooms_seen) {
            rooms_played += static_cast<int>(bot.rooms.size() - rooms_seen);
            rooms_seen = bot.rooms.size();
            room_start = game_.tree().clock().seconds();
        }
        rough.rooms = static_cast<int>(bot.rooms.size());
        rough.encounters_won = bot.encounters_won;
        rough.cards_played = bot.cards_played;
        rough.duels_given_up = bot.duels_given_up;
        rough.double_clicks = bot.double_clicks;
        if (game_.tree().clock().seconds() - room_start > policy.room_seconds)
            return fail("room " + (bot.rooms.empty() ? std::string("?") : bot.rooms.back()),
                        "the room took more than " + std::to_string(policy.room_seconds) +
                            " s of game time\n" + bot.describe());
        if (stop && stop()) return true;
        if (bot.end() != RunBot::End::NONE) return bot.end() != RunBot::End::FAILED;

        const bool at_offer = bot.at_room_offer();
        if (at_offer) {
            if (!check_rooms_since_offer(bot)) return false;
            if (chance(disturb.quit_at_offer)) {
                if (!quit_and_continue(bot, true)) return false;
                continue;
            }
        } else if (game::RunScreen* run = run_screen();
                   run != nullptr && chance(disturb.quit_elsewhere)) {
            const std::string room = run->current_room_id + "@" + run->state.floor_name + ":" +
                                     std::to_string(run->state.encounter_count);
            if (room != quit_room_) {
                quit_room_ = room;
                if (!quit_and_continue(bot, false)) return false;
                continue;
            }
        }
        last_step = "a rest";
        if (chance(disturb.deck_view)) {
            last_step = "the deck view";
            if (!view_deck_and_close()) return false;
        }
        if (chance(disturb.settings)) {
            last_step = "the settings";
            if (!pause_and_resume_roughly(true)) return false;
        }
        if (!game_.run_until_idle()) return fail("rough", "the game did not come to rest");

        // A card that came to rest under the resting pointer: clicked where the pointer is.
        if (resting_point_.x >= 0) {
            const Vector2 here = resting_point_;
            resting_point_ = {-1, -1};
            for (const game::EventChoicePoint& point : bot.offered_points()) {
                if (std::hypot(point.point.x - here.x, point.point.y - here.y) > 12) continue;
                const std::vector<game::EventChoicePoint> offered = bot.offered_points();
                game_.input().click(here);
                game_.step();
                game_.step();
                // A locked card (a removal the first one opens) is meant to refuse it.
                const game::Card* under = bot.card_under(here);
                if (!game_.tree().has_pending_work() &&
                    bot.offered_points().size() == offered.size() &&
                    (under == nullptr || !under->card_locked))
                    ++rough.resting_clicks_refused;
                last_step = "a click where the pointer rested";
                break;
            }
            // A click on the bare table opens the pause menu, as it should: closed again.
            if (game_.tree().is_paused()) {
                game_.input().tap_action("ui_cancel");
                if (!play_until("resume", [&] { return !game_.tree().is_paused(); })) return false;
            }
            continue;
        }
        if (game_.tree().is_paused())
            return fail("rough", "the game is paused with no pause asked for (after " + last_step +
                                     ")\n" + bot.describe());
        last_step = "an answer of the bot";
        if (!bot.act()) {
            if (bot.end() == RunBot::End::LOST) ++rough.encounters_lost;
            return bot.end() != RunBot::End::FAILED;
        }
        if (game_.tree().has_pending_work() && chance(disturb.resting_pointer)) {
            resting_point_ = landings[rough_state_ % landings.size()];
            game_.input().move_pointer(resting_point_);
            ++rough.resting_pointers;
        }
    }
}

}  // namespace hitstand_test
