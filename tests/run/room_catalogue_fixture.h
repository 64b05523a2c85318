/*
 * Builds the room catalogue anew for each test and looks up its rooms by id.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/seeded_rng.h"
#include "game/run/room_list.h"

namespace game::testing {

// The game's room catalogue, built against the card catalogue.
class RoomCatalogueTest : public ::testing::Test {
  protected:
    // An unknown id records a failure and yields a shared empty record, so the caller never holds
    // a null reference.
    const RoomRecord& room(const std::string& id) const {
        const RoomRecord* record = rooms.find_room(id);
        EXPECT_NE(record, nullptr) << id;
        static const RoomRecord kNone;
        return record ? *record : kNone;
    }

    // Declaration order is construction order: cards needs rng and translation, and rooms needs
    // cards.
    engine::Translation translation;
    SeededRNG rng;
    CardList cards{rng, translation};
    RoomList rooms{cards};
};

}  // namespace game::testing
