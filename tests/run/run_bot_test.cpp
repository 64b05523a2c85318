// The whole-run bot's own rules on one event room met in a run: a click that changes nothing
// gives way to the next offered choice, and a room where nothing works fails with what it shows.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/events/simple_choice_event.h"
#include "game/run/room_scenes.h"
#include "tests/run/run_screen_fixture.h"
#include "tests/support/event_player.h"
#include "tests/support/run_bot.h"

namespace run_screen_test {
namespace {

using hitstand_test::choice;
using hitstand_test::RunBot;
using hitstand_test::ScriptedSubEvent;

class RunBotTest : public RunScreenTest {
  protected:
    // Every plain-choice room hosts a scripted sub-event with the choices "A" and "B"; a click
    // is recorded, and only a click on `leave` ends the room.
    void install_rooms(std::string leave) {
        game::set_event_scene_maker(
            [this, leave](std::string_view type) -> std::optional<game::EventRoomScene> {
                if (type != game::room_types::EVENT) return std::nullopt;
                auto host = std::make_unique<game::SimpleChoiceEvent>();
                game::SimpleChoiceEvent* h = host.get();
                return game::EventRoomScene{
                    std::move(host), &h->event_completed, [this, h, leave](std::string_view) {
                        auto sub = std::make_unique<ScriptedSubEvent>(
                            game::ChoiceDictionary{{"1", choice("A")}, {"2", choice("B")}});
                        sub->on_click = [this, leave](ScriptedSubEvent& self, game::Card* card) {
                            clicks.push_back(card->card_name);
                            if (card->card_name == leave) self.finish();
                        };
                        h->start_sub_event(std::move(sub));
                    }};
            });
    }
    ~RunBotTest() override { game::set_event_scene_maker({}); }

    std::vector<std::string> clicks;
};

TEST_F(RunBotTest, AClickThatChangesNothingGivesWayToTheNextChoiceAndTheRunGoesOn) {
    install_rooms("B");
    RunBot bot(game);
    ASSERT_TRUE(bot.start_at_room(game::room_types::EVENT));
    ASSERT_TRUE(bot.play_room()) << bot.describe();
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(bot.at_room_offer());
    EXPECT_EQ(bot.end(), RunBot::End::NONE);
}

TEST_F(RunBotTest, ARoomWhereNoChoiceChangesAnythingFailsWithWhatItOffers) {
    install_rooms("none");
    RunBot bot(game);
    ASSERT_TRUE(bot.start_at_room(game::room_types::EVENT));
    EXPECT_NONFATAL_FAILURE(bot.play_room(), "no offered choice of the event changes anything");
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(bot.end(), RunBot::End::FAILED);
    const std::string shown = bot.describe();
    EXPECT_NE(shown.find("offered: A B"), std::string::npos) << shown;
    EXPECT_NE(shown.find("(type event"), std::string::npos) << shown;
}

}  // namespace
}  // namespace run_screen_test
