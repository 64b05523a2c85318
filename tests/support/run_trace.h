#pragma once

// A trace of a whole run as the run bot plays it, to tell that seeded play repeats frame for
// frame: each room met (its id, floor and slot), each rest of the game and each move the player
// makes there (keys, pad buttons and clicks, as the game receives them), each with the frame it
// came in, then the frames the room took and the hit points, chips, deck and relics after it.
// Frames count from the room's start (before the first room, from the trace's start), so a run
// continued from its save at every room offer traces as the run that never stopped.
//
//     RunTrace trace(game);
//     RunBot bot(game, options);
//     bot.observer = &trace;
//     bot.open_new_run();
//     bot.play_to_end();
//     EXPECT_EQ(first_difference(trace.lines(), other.lines()), "");

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "tests/support/run_bot.h"

namespace engine {
class InputEvent;
}

namespace hitstand_test {

class HeadlessGame;

class RunTrace : public RunObserver {
  public:
    explicit RunTrace(HeadlessGame& game);
    ~RunTrace() override;
    RunTrace(const RunTrace&) = delete;
    RunTrace& operator=(const RunTrace&) = delete;

    void room_started(const RunBot& bot, const std::string& room_id) override;
    void at_rest(const RunBot& bot) override;

    const std::vector<std::string>& lines() const { return lines_; }
    // Frames stepped since the trace began, continues included.
    uint64_t frames() const;

  private:
    void moved(const engine::InputEvent& event);
    // The room in play has ended: its frames and the run's numbers after it.
    void close_room(const RunBot& bot);
    // "+N": frames since the room (or the trace) began.
    std::string at() const;

    HeadlessGame& game_;
    engine::Connection input_;
    std::vector<std::string> lines_;
    uint64_t trace_start_ = 0;
    uint64_t room_start_ = 0;
    bool room_open_ = false;
};

// Empty when the traces are the same, else the first line where they part, with its number.
std::string first_difference(const std::vector<std::string>& a, const std::vector<std::string>& b);

}  // namespace hitstand_test
