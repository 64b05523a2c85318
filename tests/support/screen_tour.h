#pragma once

// A walk over the screens the scripted players visit, in one language, that hands every rest on
// every screen to a look (a check of what is on show). It plays through the pointer and the
// keys with the front-end player and the run bot, so each screen is the one a player meets:
//
//   - the title, with its ID card hovered, and each title menu (settings, album, customisation,
//     credits), each left by its Back;
//   - a new run: the starting deck screen, the first room offer, the first encounter's table
//     round by round, its rewards;
//   - the pause menu over what is on show, its settings panel and its album;
//   - any room, met at the start of a run (start_at_room) and played to the next offer;
//   - the end-of-run screens.
//
//     HeadlessGame game;
//     ScreenTour tour(game, "en", [&](const std::string& where) {
//         EXPECT_TRUE(texts_are_legible(*game.tree().get_root())) << where;
//     });
//     ASSERT_TRUE(tour.title_and_menus());

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/front_end_player.h"
#include "tests/support/run_bot.h"

namespace game {
class RoomList;
}

namespace hitstand_test {

class HeadlessGame;

class ScreenTour {
  public:
    // Called at every rest with where the tour is.
    using Look = std::function<void(const std::string& where)>;

    // The game shows `language` (a locale of the translation tables) from the start.
    ScreenTour(HeadlessGame& game, std::string language, Look look);

    FrontEndPlayer& player() { return player_; }
    RunBot& bot() { return bot_; }

    // --- the walks; false (with a failure) when a screen could not be reached ---
    bool title_and_menus();
    // From the title: New game, the starting deck, the first room offer, the first encounter
    // played to its rewards and the next offer.
    bool first_rooms();
    // On the run screen: the pause menu over what is on show, its settings panel (back), its
    // album (back), then Resume.
    bool pause_menus(const std::string& over);
    // A new run that meets `room` (a room id, type or event name) and plays it to the next room
    // offer or the end of the run.
    bool room(std::string_view room);
    // The lost-run screen (a run whose player has no hit points left) and the won-run screen.
    bool end_of_run_screens();

    // The rooms that are not encounters, one per screen they show (a plain-choice event by its
    // sub-event, another room by its type), in catalogue order: every event room, shop, fortune
    // teller, relic reward and start of a floor.
    static std::vector<std::string> event_rooms(const game::RoomList& rooms);

  private:
    void look(const std::string& where);
    // The bot's answers until `stop`, with a look at every rest.
    bool bot_until(const std::string& where, const std::function<bool()>& stop);
    // The front-end player's steps until `done`, with a look at every rest.
    bool player_until(const std::string& where, const std::function<bool()>& done);
    bool open_title_menu(std::string_view card, const std::string& where);
    std::string where_in_run() const;

    HeadlessGame& game_;
    Look look_;
    FrontEndPlayer player_;
    RunBot bot_;
};

}  // namespace hitstand_test
