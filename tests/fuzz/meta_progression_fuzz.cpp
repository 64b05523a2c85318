// Loads arbitrary bytes as the progress file. Whatever it holds, the store must end with a
// complete record for every collectable card, deck and unique chip, write a file that loads
// again to the same records without a value refused, and take a won and a lost run without
// trouble.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/io/config_file.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/deck_list.h"
#include "game/catalogue/seeded_rng.h"
#include "game/shell/achievements.h"
#include "game/shell/meta_progression.h"

// The file layer, the catalogue and the store, compiled in (see io_sources.inc).
#include "engine/io/config_cipher.cpp"
#include "engine/io/config_file.cpp"
#include "engine/io/io_status.cpp"
#include "game/catalogue/card_list.cpp"
#include "game/catalogue/card_table.cpp"
#include "game/catalogue/deck_list.cpp"
#include "game/catalogue/seeded_rng.cpp"
#include "game/catalogue/system_parameters.cpp"
#include "game/shell/meta_progression.cpp"
#include "game/shell/meta_progression_records.cpp"
#include "game/shell/save_problems.cpp"
#include "tests/shell/memory_file_system.inc"

namespace {

[[noreturn]] void fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s\n--- file ---\n%s\n", what, text.c_str());
    std::abort();
}

class Achievements : public game::AchievementTable {
  public:
    bool is_achievement_marked(std::string_view) const override { return false; }
    void fire_store_achievement(std::string_view) override {}
};

struct Catalogue {
    game::SeededRNG rng;
    engine::Translation translation;
    game::CardList cards{rng, translation};
    game::DeckList decks;
};

template <size_t N>
bool complete(const engine::Variant& record, const std::array<std::string_view, N>& fields) {
    if (!record.is_map()) return false;
    for (std::string_view f : fields)
        if (!record.as_map().get(f).is_int()) return false;
    return true;
}

void check(const game::MetaProgression& meta, const Catalogue& c, const std::string& input) {
    using M = game::MetaProgression;
    for (const std::string& id : c.cards.collectable_card_ids())
        if (!complete(meta.card_unlocks_dict.get(id), M::CARD_FIELDS)) fail("card record", input);
    for (const auto& entry : c.decks.starting_deck_dictionary())
        if (!complete(meta.starting_decks_dict.get(entry.first), M::DECK_FIELDS))
            fail("deck record", input);
    for (std::string_view id : game::UNIQUE_CHIP_RELIC_IDS)
        if (!complete(meta.unique_chip_dict.get(id), M::CHIP_FIELDS)) fail("chip record", input);
    if (!complete(engine::Variant(meta.misc_stats_dict), M::MISC_FIELDS)) fail("misc", input);
    for (std::string_view flag : M::TUTORIAL_FLAGS)
        if (!meta.tutorialisation_dict.get(flag).is_bool()) fail("tutorial flag", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet([](std::string_view, bool) {});
    static const Catalogue* catalogue = new Catalogue;
    memory_fs::reset();
    engine::set_feature("standalone", false);
    const std::string folder = "/data";
    engine::ensure_dir(folder + "/0");
    const std::string path = folder + "/0/meta_progression.cfg";
    const std::string input(reinterpret_cast<const char*>(data), size);
    // Text that does not parse takes the one path of a fresh start (unit-tested, and the parser
    // has its own target); the records of every file that parses are the target here.
    engine::ConfigFile probe;
    if (probe.parse(input) != engine::IoStatus::Ok) return 0;
    memory_fs::files()[path] = input;

    Achievements achievements;
    game::MetaProgression meta(catalogue->cards, catalogue->decks, achievements, folder);
    meta.initialise_meta_progression();
    check(meta, *catalogue, input);

    // A won and a lost run over whatever the file held, then the one write of their frame.
    meta.on_Player_won_run("hearts", true, {"005", "104", "008"}, {"001", "189", "175", "999"},
                           false);
    meta.on_Player_lost_run("retired_deck");
    meta.save_if_changed();
    (void)meta.get_favourite_card_id();
    (void)meta.get_count_unlocked_deck_stickers();
    (void)meta.get_count_unlocked_unique_chip_stickers();
    const std::string written = memory_fs::files()[path];

    // What it wrote loads again and is written back unchanged (compared as text: a record the
    // store does not know may hold a NaN).
    game::MetaProgression again(catalogue->cards, catalogue->decks, achievements, folder);
    again.initialise_meta_progression();
    if (again.load_status() != engine::IoStatus::Ok) fail("written file does not load", written);
    // The store wrote only values it accepts: nothing of its own file is refused.
    if (!again.set_aside_path().empty()) fail("the store refused what it wrote", written);
    if (memory_fs::files()[path] != written) fail("records changed on reload", written);
    return 0;
}
