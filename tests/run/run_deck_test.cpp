/*
 * Runs a RunDeck through adds, removals, id changes and bulk assignment, and checks its nine
 * parallel arrays together with what its progress callbacks report. The fixture's callbacks push a
 * Told entry holding a copy of the deck at that moment, so a test can check the order of report
 * and change. worn builds cards whose wear follows from one number, and columns reads the arrays
 * back as cards, which lets a whole deck be compared with a list. The last test replaces the
 * recording callbacks with those of a real MetaProgression and reads its counters.
 */
#include "game/run/run_deck.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/seeded_rng.h"
#include "game/services.h"
#include "game/shell/meta_progression.h"
#include "game/widgets/card.h"
#include "tests/shell/temp_user_data.h"

namespace game {
namespace {

// What the listener was told, with the deck as it stood at that moment.
struct Told {
    // Unlocked stands for an id change as well as for an add, because both reach the deck's
    // listener through card_unlocked.
    enum Kind { Unlocked, Removed } kind;
    std::string card_id;
    bool foil = false;
    bool part_of_starting_deck = false;
    // A copy, not a reference: the deck goes on changing after the report, and the entry must keep
    // the order and ids the callback saw.
    std::vector<std::string> deck_then;
};

class RunDeckTest : public ::testing::Test {
  protected:
    // The callbacks capture this and read deck and told when they run, not when they are made.
    // They are installed through set_progress since deck already exists when this body runs.
    RunDeckTest() {
        RunDeckProgress progress;
        progress.card_unlocked = [this](std::string_view id, bool foil, bool part) {
            told.push_back({Told::Unlocked, std::string(id), foil, part, deck.player_deck()});
        };
        progress.card_removed = [this](std::string_view id) {
            told.push_back({Told::Removed, std::string(id), false, false, deck.player_deck()});
        };
        deck.set_progress(std::move(progress));
    }

    // Derives all wear from n, so cards with different n differ at least in both frames. With n =
    // 10 the distress frame is 10 with flips true (10 % 2) and false (10 % 3), and the grime frame
    // is 210 with flips true (10 % 5) and false (10 % 7).
    static RunDeckCard worn(std::string id, int x, bool foil, int n) {
        return {std::move(id), x, foil, n, n % 2 == 0, n % 3 == 0, 200 + n, n % 5 == 0, n % 7 == 0};
    }

    // The nine arrays, each read separately, as the cards at each index.
    static std::vector<RunDeckCard> columns(const RunDeck& d) {
        const size_t n = d.player_deck().size();
        for (size_t length : {d.player_x_values().size(), d.player_foil_cards().size(),
                              d.player_distress_frames().size(), d.player_distress_flip_h().size(),
                              d.player_distress_flip_v().size(), d.player_grime_frames().size(),
                              d.player_grime_flip_h().size(), d.player_grime_flip_v().size()})
            EXPECT_EQ(length, n);
        std::vector<RunDeckCard> cards;
        for (size_t i = 0; i < n; ++i)
            cards.push_back({d.player_deck()[i], d.player_x_values()[i], d.player_foil_cards()[i],
                             d.player_distress_frames()[i], d.player_distress_flip_h()[i],
                             d.player_distress_flip_v()[i], d.player_grime_frames()[i],
                             d.player_grime_flip_h()[i], d.player_grime_flip_v()[i]});
        return cards;
    }

    // Declaration order is construction order: cards is built from rng and translation, and deck
    // from the address of cards, so none of these may move below its user.
    engine::Translation translation;
    SeededRNG rng;
    CardList cards{rng, translation};
    RunDeck deck{&cards};
    std::vector<Told> told;
};

TEST_F(RunDeckTest, APositionInsertsThereInAllNineArraysAndNoPositionAppends) {
    // A non-zero result is the new card's handle; 0 means the card was refused. The deck grows as
    // 001; 001 002; 003 001 002; then 004 at position 3, equal to the size, goes to the end, and
    // 005 at 1 gives 003 005 001 002 004.
    ASSERT_NE(deck.logically_add_card_to_deck(worn("001", 1, false, 1)), 0u);
    ASSERT_NE(deck.logically_add_card_to_deck(worn("002", 2, true, 2)), 0u);
    ASSERT_NE(deck.logically_add_card_to_deck(worn("003", 3, false, 3), 0), 0u);
    ASSERT_NE(deck.logically_add_card_to_deck(worn("004", 4, true, 4), 3), 0u);
    ASSERT_NE(deck.logically_add_card_to_deck(worn("005", 5, false, 5), 1, true), 0u);

    EXPECT_EQ(columns(deck),
              (std::vector<RunDeckCard>{worn("003", 3, false, 3), worn("005", 5, false, 5),
                                        worn("001", 1, false, 1), worn("002", 2, true, 2),
                                        worn("004", 4, true, 4)}));
    ASSERT_EQ(told.size(), 5u);
    EXPECT_EQ(told[1].foil, true);
    EXPECT_EQ(told[4].part_of_starting_deck, true);
    EXPECT_EQ(told[0].part_of_starting_deck, false);
}

// A model of the deck beside the real one, through long random sequences of adds, removes and
// changes: the nine arrays always agree with the model (so stay of one length, and a change
// keeps x, foil and wear), and every report comes with the deck in the state the order asks:
// a removed card is still in, an added or changed card already in.
TEST_F(RunDeckTest, RandomOperationSequencesKeepTheArraysAlignedAndReportInOrder) {
    const std::vector<std::string>& ids = cards.collectable_card_ids();
    // A fixed seed makes a failure repeatable with the same standard library; the numbers
    // uniform_int_distribution yields may differ between libraries.
    std::mt19937 random(27);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int sequence = 0; sequence < 300; ++sequence) {
        deck.assign_cards(std::vector<RunDeckCard>{});
        std::vector<RunDeckCard> model;
        for (int step = 0; step < 40; ++step) {
            told.clear();
            // An empty deck has nothing to remove or change, and pick(0) would ask for the invalid
            // range 0 to -1, so the first step of a sequence is an add.
            const int op = model.empty() ? 0 : pick(3);
            const std::string id = ids[static_cast<size_t>(pick(static_cast<int>(ids.size())))];
            if (op == 0) {
                const RunDeckCard card = worn(id, pick(21) - 10, pick(4) == 0, pick(400));
                const bool append = pick(2) == 0;
                // The model needs the index even when the deck is given none. Otherwise the range
                // runs up to the size inclusive, so an explicit position at the very end occurs
                // too: with 3 cards, 0 to 3.
                const int at = append ? static_cast<int>(model.size())
                                      : pick(static_cast<int>(model.size()) + 1);
                ASSERT_NE(deck.logically_add_card_to_deck(
                              card, append ? std::nullopt : std::optional<int>(at)),
                          0u);
                model.insert(model.begin() + at, card);
                ASSERT_EQ(told.size(), 1u);
                EXPECT_EQ(told[0].kind, Told::Unlocked);
                EXPECT_EQ(told[0].foil, card.foil);
                EXPECT_EQ(told[0].deck_then.size(), model.size());
                EXPECT_EQ(told[0].deck_then[static_cast<size_t>(at)], id);
            } else if (op == 1) {
                const int at = pick(static_cast<int>(model.size()));
                // Taken before the call, because the report has to show the deck with the card
                // still in it.
                const std::vector<std::string> before = deck.player_deck();
                ASSERT_TRUE(deck.logically_remove_card_from_deck(at));
                ASSERT_EQ(told.size(), 1u);
                EXPECT_EQ(told[0].kind, Told::Removed);
                EXPECT_EQ(told[0].card_id, model[static_cast<size_t>(at)].card_id);
                EXPECT_EQ(told[0].deck_then, before);
                model.erase(model.begin() + at);
            } else {
                const int at = pick(static_cast<int>(model.size()));
                // The picked id may equal the one already there; that too must give exactly one
                // report.
                ASSERT_TRUE(deck.logically_change_card_id_in_deck(at, id));
                model[static_cast<size_t>(at)].card_id = id;
                ASSERT_EQ(told.size(), 1u);
                EXPECT_EQ(told[0].kind, Told::Unlocked);
                EXPECT_EQ(told[0].foil, model[static_cast<size_t>(at)].foil);
                EXPECT_FALSE(told[0].part_of_starting_deck);
                EXPECT_EQ(told[0].deck_then[static_cast<size_t>(at)], id);
            }
            ASSERT_EQ(columns(deck), model) << "sequence " << sequence << " step " << step;
        }
    }
}

// A removal shown by an animation reads its card when it is asked and removes that card later,
// even when another operation changed the deck in between.
TEST_F(RunDeckTest, ARemovalByHandleRemovesTheCardItReadWhereverItIsNow) {
    ASSERT_TRUE(deck.assign_cards(
        {worn("010", 0, false, 0), worn("011", 0, false, 1), worn("012", 0, false, 2)}));
    // The handle stays with the card while its index moves: 020 put in front makes 011 index 2,
    // removing 020 brings it back to 1, and 021 inserted at 1 moves it to 2 again.
    const RunDeck::CardHandle asked = deck.handle_at(1);  // the "011"
    ASSERT_NE(asked, 0u);
    deck.logically_add_card_to_deck(worn("020", 0, false, 3), 0);
    deck.logically_remove_card_from_deck(0);
    deck.logically_add_card_to_deck(worn("021", 0, false, 4), 1);
    ASSERT_EQ(deck.index_of(asked), std::optional<int>(2));

    told.clear();
    ASSERT_TRUE(deck.logically_remove_card_by_handle(asked));
    EXPECT_EQ(deck.player_deck(), (std::vector<std::string>{"010", "021", "012"}));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].card_id, "011");

    // Gone already: nothing is removed and nobody is told.
    told.clear();
    EXPECT_FALSE(deck.logically_remove_card_by_handle(asked));
    EXPECT_EQ(deck.size(), 3);
    EXPECT_TRUE(told.empty());
    // 0 is what a refused add returns, so it must not lead to a card.
    EXPECT_FALSE(deck.index_of(0).has_value());
}

TEST_F(RunDeckTest, OperationsOutsideTheDeckOrWithUnknownIdsChangeNothingAndTellNobody) {
    // told is not cleared after this call, so the check at the end also requires that assign_cards
    // reports no cards.
    ASSERT_TRUE(deck.assign_cards({worn("001", 3, true, 1), worn("002", 4, false, 2)}));
    const std::vector<RunDeckCard> before = columns(deck);
    std::vector<std::string> lines;
    engine::LogCapture capture([&](std::string_view line, bool) { lines.emplace_back(line); });

    EXPECT_EQ(deck.logically_add_card_to_deck(worn("003", 0, false, 0), 3), 0u);
    EXPECT_EQ(deck.logically_add_card_to_deck(worn("003", 0, false, 0), -1), 0u);
    EXPECT_EQ(deck.logically_add_card_to_deck(worn("072", 0, false, 0)), 0u);  // no such card
    EXPECT_EQ(deck.logically_add_card_to_deck(worn("", 0, false, 0)), 0u);
    EXPECT_FALSE(deck.logically_remove_card_from_deck(2));
    EXPECT_FALSE(deck.logically_remove_card_from_deck(-1));
    EXPECT_FALSE(deck.logically_change_card_id_in_deck(2, "003"));
    EXPECT_FALSE(deck.logically_change_card_id_in_deck(0, "311"));
    // The first card is valid and the second is not: the assignment is refused as a whole instead
    // of keeping the part before the bad id.
    EXPECT_FALSE(deck.assign_cards({worn("001", 0, false, 0), worn("219", 0, false, 0)}));

    EXPECT_EQ(columns(deck), before);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(lines.size(), 9u);
}

TEST_F(RunDeckTest, AddingACardObjectTakesItsIdValuesAndTheWearItsArtDrew) {
    CardServices services;
    services.card_list = &cards;
    services.rng = &rng;
    Card card("Card", services);
    ASSERT_TRUE(card.set_card_id("149"));
    card.set_card_x_value(4);
    card.set_card_foil(true);
    ASSERT_TRUE(card.card_art_sprite->distress_frame.has_value());

    ASSERT_NE(deck.logically_add_card_to_deck(card), 0u);
    const CardArtSprite& art = *card.card_art_sprite;
    EXPECT_EQ(deck.card_at(0),
              (RunDeckCard{"149", 4, true, *art.distress_frame, *art.distress_flip_h,
                           *art.distress_flip_v, *art.grime_frame, *art.grime_flip_h,
                           *art.grime_flip_v}));

    // A card whose art drew no wear yet counts as unworn.
    Card unbound("Card", services);
    // Clearing the two frames is enough for the deck to store the NO_ constants in their place.
    unbound.card_art_sprite->distress_frame.reset();
    unbound.card_art_sprite->grime_frame.reset();
    ASSERT_NE(deck.logically_add_card_to_deck(unbound), 0u);
    EXPECT_EQ(deck.card_at(1).distress_frame, SystemParameters::NO_DISTRESS_FRAME);
    EXPECT_EQ(deck.card_at(1).grime_frame, SystemParameters::NO_GRIME_FRAME);
}

TEST_F(RunDeckTest, TheInstancedDeckRebuildsEachCardAndRunsItsSetUpOnItsXValue) {
    ASSERT_TRUE(deck.assign_cards({worn("070", 7, false, 11), worn("001", -2, true, 12)}));
    CardServices services;
    services.card_list = &cards;
    services.rng = &rng;
    const uint64_t wear_stream = rng.incidental_rng.get_state();

    const std::vector<std::unique_ptr<Card>> built = deck.get_instanced_deck(services);
    ASSERT_EQ(built.size(), 2u);
    for (size_t i = 0; i < built.size(); ++i) {
        const Card& card = *built[i];
        const RunDeckCard& entry = deck.card_at(static_cast<int>(i));
        const CardArtSprite& art = *card.card_art_sprite;
        EXPECT_EQ(art.foiled, entry.foil);
        // Read back from the Card object and its art, so a value that the deck holds but did not
        // apply to the card would show up.
        EXPECT_EQ((RunDeckCard{card.card_id, card.x_value, card.is_foil, *art.distress_frame,
                               *art.distress_flip_h, *art.distress_flip_v, *art.grime_frame,
                               *art.grime_flip_h, *art.grime_flip_v}),
                  entry);
        EXPECT_EQ(card.get_parent(), nullptr);
    }
    // The birthday candle card takes its value from its x value.
    EXPECT_EQ(built[0]->card_value, 7);
    // The stored wear was used: nothing was drawn for it.
    EXPECT_EQ(rng.incidental_rng.get_state(), wear_stream);

    EXPECT_TRUE(RunDeck(&cards).get_instanced_deck(services).empty());
}

TEST(RunDeckProgressTest, TheMetaProgressionCountsTakenAndRemovedCards) {
    testing::TempUserData data;
    Services services(ServicesConfig{.user_data_folder = data.path()});
    MetaProgression& meta = services.meta;
    meta.initialise_meta_progression();
    const auto field = [&](std::string_view id, std::string_view name) {
        return meta.card_unlocks_dict.get(id).as_map().get(name).as_int();
    };
    ASSERT_EQ(meta.get_card_id_status("020"), MetaProgression::LOCKED);

    // of(meta) supplies callbacks that write to meta, so the deck calls below show up in its
    // counters.
    RunDeck run_deck(&services.cards, RunDeckProgress::of(meta));
    run_deck.logically_add_card_to_deck(RunDeckCard{"020"}, std::nullopt, true);
    EXPECT_EQ(meta.get_card_id_status("020"), MetaProgression::UNREAD);
    EXPECT_EQ(field("020", "times_taken"), 0);  // part of the starting deck
    run_deck.logically_add_card_to_deck(RunDeckCard{"020"});
    EXPECT_EQ(field("020", "times_taken"), 1);
    // Index 1 holds the second 020. Turning it into 021 counts as taking a 021, while index 0
    // keeps the starting copy that is removed next; its removal counts although its taking did
    // not.
    run_deck.logically_change_card_id_in_deck(1, "021");
    EXPECT_EQ(field("021", "times_taken"), 1);
    run_deck.logically_remove_card_from_deck(0);
    EXPECT_EQ(field("020", "times_removed"), 1);
}

}  // namespace
}  // namespace game
