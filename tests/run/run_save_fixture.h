#pragma once

// The run save of a fresh user data folder, with the game's catalogues to check it against, in
// a plain, non-development build unless a test sets other flags.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/features.h"
#include "engine/io/config_file.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/deck_list.h"
#include "game/catalogue/seeded_rng.h"
#include "game/catalogue/system_parameters.h"
#include "game/run/room_list.h"
#include "game/run/run_save.h"
#include "game/shell/save_problems.h"
#include "tests/shell/temp_user_data.h"

namespace game::testing {

struct RunSaveWorld {
    RunSaveWorld() {
        engine::set_feature("standalone", false);
        engine::set_feature("test_build", false);
        engine::set_debug_build(false);
    }

    // The plain file as the config reader sees it.
    engine::ConfigFile load_plain() const {
        engine::ConfigFile f;
        EXPECT_EQ(f.load(data.file("0/save_game.cfg")), engine::IoStatus::Ok);
        return f;
    }

    TempUserData data;
    engine::Translation translation;
    SeededRNG rng;
    CardList cards{rng, translation};
    DeckList decks;
    RoomList rooms{cards};
    SystemParameters parameters;
    RunSaveCatalogues catalogues{cards, rooms, decks};
    SaveProblems problems;
    RunSave save{data.path(), parameters, catalogues, &problems};
};

}  // namespace game::testing
