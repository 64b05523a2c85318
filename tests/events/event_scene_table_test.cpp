// The event scenes by room type: which scene each type makes and how the run controller starts
// it; the types without an event scene make nothing.

#include "game/events/event_scene_table.h"

#include <gtest/gtest.h>

#include "tests/events/event_fixture.h"

namespace event_test {
namespace {

// Needs nothing beyond the shared event fixture. Its tests make the scenes straight from the
// table, without adding them to a run.
class EventSceneTableTest : public EventTest {};

TEST_F(EventSceneTableTest, EachEventTypeMakesItsSceneStartedTheWayTheRoomNeeds) {
    struct Case {
        const char* room_type;
        const char* scene;
        bool started_by_name;
    };
    const Case cases[] = {
        {"event", "SimpleChoiceEvent", true},
        {"start_of_floor", "EventStartOfFloor", true},
        {"event_relic_reward_chip", "EventRelicReward", false},
        {"win_screen", "EventPlayerWonRun", false},
        {"event_crown_anchor", "EventCrownAnchor", false},
        {"event_crypto_bro", "EventCryptoBro", false},
        {"event_roulette", "EventRoulette", false},
        {"event_loot_box", "EventLootBox", false},
    };
    // Each type must be known, make a scene with the expected name and say how it is started. Only
    // the first two rows are started by name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room_type);
        ASSERT_TRUE(game::has_event_room(c.room_type));
        std::unique_ptr<game::EventScene> scene = game::make_event_room(c.room_type);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->get_name(), c.scene);
        EXPECT_EQ(scene->is_started_by_name(), c.started_by_name);
    }
    // For other types, an unknown one and an empty one, both functions must agree: no event room
    // is reported and none is made, so a caller gets null and not a default scene.
    for (const char* other : {"opponent", "boss", "shop", "testing_room", "no_such_room", ""}) {
        EXPECT_FALSE(game::has_event_room(other)) << other;
        EXPECT_EQ(game::make_event_room(other), nullptr) << other;
    }
}

}  // namespace
}  // namespace event_test
