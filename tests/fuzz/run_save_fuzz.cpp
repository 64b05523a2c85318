// Arbitrary bytes as the run save, in either form: the first byte picks it (even: plain text,
// odd: encrypted), the rest is the file.
//
// Plain: the bytes are the file that the store loads. A file it loads must save and load again
// to the same run; any other file must be kept aside byte for byte; nothing of a refused file may
// reach the run or the streams.
//
// Encrypted: the bytes are opened with the fuzz key (fuzz_key.h), so that each input costs only
// the authenticated decryption and not a key derivation; what opens goes through the same
// checks, and a run that passes them must seal, open and read back to the same run. The
// committed corpus holds a run sealed with that key.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/features.h"
#include "engine/core/log.h"
#include "engine/io/config_cipher.h"
#include "engine/io/config_file.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/deck_list.h"
#include "game/catalogue/seeded_rng.h"
#include "game/catalogue/system_parameters.h"
#include "game/run/room_list.h"
#include "game/run/run_save.h"
#include "game/run/run_save_format.h"
#include "game/run/run_state.h"
#include "tests/fuzz/fuzz_key.h"

// The file layer and the run save, compiled in (see io_sources.inc); the catalogues come from
// the game library, which this target links.
#include "engine/io/config_cipher.cpp"
#include "engine/io/config_file.cpp"
#include "engine/io/io_status.cpp"
#include "game/run/run_deck.cpp"
#include "game/run/run_save.cpp"
#include "game/run/run_save_format.cpp"
#include "game/run/run_state.cpp"
#include "tests/shell/memory_file_system.inc"

namespace {

[[noreturn]] void fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s\n--- file ---\n%s\n", what, text.c_str());
    std::abort();
}

struct Catalogues {
    game::SeededRNG rng;
    engine::Translation translation;
    game::CardList cards{rng, translation};
    game::DeckList decks;
    game::RoomList rooms{cards};
    game::SystemParameters parameters;
    game::RunSaveCatalogues view{cards, rooms, decks};
};

// The text of a run as the serialiser writes it, for comparing two runs.
std::string text_of(const game::RunState& run, const game::SeededRNG& rng) {
    engine::ConfigFile file;
    game::RunSaveFormat::write(file, run, rng);
    return file.to_text();
}

void plain_form(const Catalogues& c, const std::string& input) {
    memory_fs::reset();
    const std::string folder = "/data";
    engine::ensure_dir(folder + "/0");
    const std::string path = folder + "/0/save_game.cfg";
    memory_fs::files()[path] = input;

    game::RunSave save(folder, c.parameters, c.view);
    game::SeededRNG rng;
    game::RunState run;
    run.player_chips = -4242;
    const uint64_t untouched = rng.events_rng.get_state();
    const game::RunSaveResult result = save.load_game(run, rng);
    if (result != game::RunSaveResult::Loaded) {
        if (result != game::RunSaveResult::Unrecognised) fail("neither loaded nor refused", input);
        if (run.player_chips != -4242 || rng.events_rng.get_state() != untouched)
            fail("a refused file changed the run", input);
        if (memory_fs::files().count(path) != 0) fail("a refused file stayed in place", input);
        if (memory_fs::files()[save.set_aside_path()] != input)
            fail("a refused file was not kept whole", input);
        return;
    }
    if (run.deck.player_deck().size() != run.deck.player_grime_flip_v().size())
        fail("deck arrays of different lengths", input);
    // Only numbers the game itself produces.
    if (run.player_max_hitpoints < 1 ||
        run.player_max_hitpoints > game::RunState::MAX_HITPOINTS_LIMIT ||
        run.player_hitpoints < 1 || run.player_hitpoints > run.player_max_hitpoints)
        fail("hit points the game never has", input);
    if (run.player_chips < -game::RunState::CHIPS_LIMIT ||
        run.player_chips > game::RunState::CHIPS_LIMIT)
        fail("chips beyond what play reaches", input);

    // What it loaded saves and loads again to the same run.
    const std::string first = text_of(run, rng);
    if (save.save_game(run, rng) != engine::IoStatus::Ok) fail("a loaded run did not save", input);
    game::RunSave again(folder, c.parameters, c.view);
    game::RunState reloaded;
    game::SeededRNG rng_again;
    if (again.load_game(reloaded, rng_again) != game::RunSaveResult::Loaded)
        fail("a saved run does not load", memory_fs::files()[path]);
    if (text_of(reloaded, rng_again) != first) fail("the run changed on reload", input);
}

void encrypted_form(const Catalogues& c, const std::string& input) {
    std::string plain;
    if (engine::config_cipher::decrypt_with_key(input, fuzzing::fuzz_key(), plain) !=
        engine::IoStatus::Ok)
        return;
    engine::ConfigFile file;
    if (file.parse(plain) != engine::IoStatus::Ok) return;
    game::RunState run;
    game::SavedStreamStates streams{};
    if (!game::RunSaveFormat::read(file, c.view, run, streams)) return;

    game::SeededRNG rng;
    for (size_t i = 0; i < game::SeededRNG::STREAMS.size(); ++i)
        (rng.*game::SeededRNG::STREAMS[i].member).set_state(streams[i]);
    const std::string first = text_of(run, rng);
    std::string sealed;
    if (!engine::config_cipher::encrypt_with_key(first, fuzzing::fuzz_key(), {}, sealed))
        fail("could not seal", plain);
    std::string opened;
    engine::ConfigFile reopened;
    game::RunState again;
    game::SavedStreamStates streams_again{};
    if (engine::config_cipher::decrypt_with_key(sealed, fuzzing::fuzz_key(), opened) !=
            engine::IoStatus::Ok ||
        reopened.parse(opened) != engine::IoStatus::Ok ||
        !game::RunSaveFormat::read(reopened, c.view, again, streams_again))
        fail("a sealed run does not open", plain);
    if (streams_again != streams || text_of(again, rng) != first)
        fail("the run changed on reopening", plain);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet([](std::string_view, bool) {});
    static const Catalogues* catalogues = new Catalogues;
    if (size == 0) return 0;
    engine::set_feature("standalone", false);
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0)
        plain_form(*catalogues, input);
    else
        encrypted_form(*catalogues, input);
    return 0;
}
