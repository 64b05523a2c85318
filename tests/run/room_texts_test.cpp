// Every text key the room catalogue names has an English row, and the room choice screen's lore
// line has a row for exactly the slots on which it shows cards.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/io/resources.h"
#include "engine/text/translation.h"
#include "room_catalogue_fixture.h"

namespace game {
namespace {

class RoomTextsTest : public game::testing::RoomCatalogueTest {
  protected:
    void SetUp() override {
        const std::string table = engine::resource_path("translations/rooms.csv");
        ASSERT_FALSE(table.empty()) << "translations/rooms.csv not found";
        ASSERT_TRUE(texts.load_folder(std::filesystem::path(table).parent_path().string()));
    }
    void expect_text(const std::string& key, const std::string& user) const {
        EXPECT_TRUE(texts.has_text(key, "en")) << key << " (used by " << user << ")";
        EXPECT_EQ(texts.tr(key).find('{'), std::string::npos) << key;
    }

    engine::Translation texts;
};

TEST_F(RoomTextsTest, EveryKeyOfTheCatalogueHasAnEnglishRow) {
    for (const FloorEntry& floor : rooms.floors())
        expect_text(RoomList::floor_display_key(floor.name), floor.name);
    for (const auto& [id, r] : rooms.room_dictionary()) {
        if (r.is_encounter()) {
            expect_text(r.name, id);
            expect_text(*r.end_dialogue, id);
        }
        if (r.start_dialogue) expect_text(*r.start_dialogue, id);
        if (r.event_room_choice_name) expect_text(*r.event_room_choice_name, id);
    }
}

// The room choice screen shows cards for a slot unless its only room is passed through (a
// floor's start or end, the testing room, the relic reward) or the slot follows a start room
// other than the landlord's office's; there it shows the lore line too.
TEST_F(RoomTextsTest, LoreLinesForExactlyTheSlotsThatShowCards) {
    int lines = 0;
    for (const FloorEntry& floor : rooms.floors()) {
        const FloorSlots& slots = floor.order_array;
        for (size_t slot = 0; slot < slots.size(); ++slot) {
            const bool passed_through = slots[slot] && rooms.is_history_excluded(*slots[slot]);
            const bool after_start = slot > 0 && slots[slot - 1] &&
                                     room(*slots[slot - 1]).type == "start_of_floor" &&
                                     floor.name != "landlords_office";
            const bool shows_cards = !passed_through && !after_start;
            const std::string key =
                "LORE_" + engine::to_upper(floor.name) + "_" + std::to_string(slot);
            EXPECT_EQ(texts.has_text(key, "en"), shows_cards) << key;
            lines += shows_cards;
        }
    }
    EXPECT_EQ(lines, 57);
}

}  // namespace
}  // namespace game
