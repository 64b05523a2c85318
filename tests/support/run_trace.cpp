/*
 * Turns a run into text lines from two sources: the bot's callbacks for rooms and rests, and the
 * tree's input signal, which moved() hears for as long as the trace lives. The stamps count from
 * room_start_, and room_open_ lets a room be closed once, whichever comes first of the next room,
 * an offer or the run's end. first_difference then compares two such lists line by line.
 */
#include "tests/support/run_trace.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/scene_tree.h"
#include "engine/input/input_event.h"
#include "engine/input/input_map.h"
#include "game/run/run_screen.h"
#include "game/run/run_state.h"
#include "tests/support/headless_game.h"

namespace hitstand_test {

namespace {

std::string joined(const std::vector<std::string>& items, const char* separator = " ") {
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : separator) + item;
    return out;
}

std::string point(engine::Vector2 p) {
    char text[48];
    // Positions are rounded to hundredths, so 12.345678 prints as 12.35 and smaller differences
    // seldom show in a trace.
    std::snprintf(text, sizeof text, "%.2f,%.2f", p.x, p.y);
    return text;
}

const char* end_name(RunBot::End end) {
    switch (end) {
        case RunBot::End::WON:
            return "won";
        case RunBot::End::LOST:
            return "lost";
        case RunBot::End::FAILED:
            return "failed";
        case RunBot::End::NONE:
            break;
    }
    return "going on";
}

}  // namespace

RunTrace::RunTrace(HeadlessGame& game) : game_(game) {
    trace_start_ = room_start_ = game_.tree().get_frame();
    input_ =
        game_.tree().input_event.connect([this](const engine::InputEvent& event) { moved(event); });
    lines_.push_back("before the first room");
}

RunTrace::~RunTrace() {
    // The handler holds `this`, so it must not outlive the trace.
    input_.disconnect();
}

uint64_t RunTrace::frames() const {
    return game_.tree().get_frame() - trace_start_;
}

std::string RunTrace::at() const {
    return "+" + std::to_string(game_.tree().get_frame() - room_start_);
}

void RunTrace::room_started(const RunBot& bot, const std::string& room_id) {
    // A room that followed without an offer (after a start room, say) ends the one before.
    if (room_open_) close_room(bot);
    room_start_ = game_.tree().get_frame();
    room_open_ = true;
    std::string where;
    if (const game::RunScreen* screen = bot.screen())
        where =
            " at " + screen->state.floor_name + ":" + std::to_string(screen->state.encounter_count);
    lines_.push_back("room " + std::to_string(bot.rooms.size()) + " " + room_id + where);
}

void RunTrace::at_rest(const RunBot& bot) {
    // The room is closed before the rest is written, so its summary stands above the offer that
    // follows. The rest at that offer still counts from the old room's start, since only
    // room_started moves it.
    if (room_open_ && (bot.end() != RunBot::End::NONE || bot.at_room_offer())) close_room(bot);
    if (bot.end() != RunBot::End::NONE) {
        lines_.push_back(std::string("run ") + end_name(bot.end()));
        return;
    }
    lines_.push_back("  " + at() + " rest: " + joined(bot.offered_names(), ", "));
}

void RunTrace::moved(const engine::InputEvent& event) {
    // Releases and key repeats are dropped, so a key held down gives one line.
    if (!event.pressed || event.echo) return;
    std::string move;
    switch (event.kind()) {
        case engine::InputEvent::Kind::MouseButton:
            move =
                "click " + point(static_cast<const engine::InputEventMouseButton&>(event).position);
            break;
        case engine::InputEvent::Kind::Key:
        case engine::InputEvent::Kind::PadButton:
            // Actions are written, not key codes: an input bound to two actions gives "press a/b".
            move = "press " + joined(engine::InputMap::global().actions_of(event), "/");
            break;
        default:
            return;  // pointer motion and sticks: the clicks and presses they lead to count
    }
    lines_.push_back("  " + at() + " " + move);
}

void RunTrace::close_room(const RunBot& bot) {
    // Cleared here so that a second rest at the same offer writes no second summary.
    room_open_ = false;
    std::string after = "  " + at() + " after the room";
    if (const game::RunScreen* screen = bot.screen()) {
        const game::RunState& run = screen->state;
        after += ": " + std::to_string(run.player_hitpoints) + "/" +
                 std::to_string(run.player_max_hitpoints) + " hit points, " +
                 std::to_string(run.player_chips) + " chips; deck " +
                 joined(run.deck.player_deck()) + "; relics " + joined(run.player_relics);
    }
    lines_.push_back(after);
}

std::string first_difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const size_t common = std::min(a.size(), b.size());
    size_t line = 0;
    while (line < common && a[line] == b[line])
        ++line;
    if (line == common && a.size() == b.size()) return "";
    auto shown = [line](const std::vector<std::string>& trace) {
        return line < trace.size() ? "\"" + trace[line] + "\"" : std::string("(the trace ends)");
    };
    std::string context;
    // Up to three lines of context, taken from `a` alone because both traces agree there. The test
    // on `line` keeps the unsigned subtraction from wrapping: at 2 it starts from 0, at 5 from 2.
    for (size_t i = line >= 3 ? line - 3 : 0; i < line; ++i)
        context += "\n    " + a[i];
    return "line " + std::to_string(line + 1) + ": " + shown(a) + " against " + shown(b) +
           "; before it:" + context;
}

}  // namespace hitstand_test
