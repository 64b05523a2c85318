/*
 * Checks the collection album at three depths: the paging arithmetic on bare numbers, the
 * statistics lines built from a progress record, and the open book driven by clicks and pointer
 * moves. The scene tests share one path: they write card, deck and misc values into the meta
 * record, open an album that reads them, then look at the cards, badges and labels on show. Record
 * changes therefore come before the album is opened. Positions in the id list matter throughout,
 * because the album shows cards in that order.
 */
#include "game/front_end/collection_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/hover_area.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/label.h"
#include "engine/render/rich_label.h"
#include "game/front_end/menu_arrow.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/card.h"
#include "game/widgets/standard_button.h"
#include "game/widgets/unread_badge.h"
#include "tests/front_end/menu_fixture.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace menu_test {
namespace {

using game::CollectionPaging;
using game::CollectionScene;
using game::MetaProgression;

// Longer than the slide and the book's opening at animation speed 1.
constexpr double kOpen = 1.5;

// The first spread uses one page of 12 and each later spread two pages, 24 in all. So 36 cards
// still fit spreads 0 and 1 (12 + 24), the 37th opens spread 2, and 307 need 13 more spreads after
// the first, since 295 / 24 is a little over 12.
TEST(CollectionPagingTest, SpreadsHoldTwelveThenTwentyFourCards) {
    struct Case {
        int cards;
        int max_page;
    };
    for (const Case c :
         {Case{0, 0}, Case{12, 0}, Case{13, 1}, Case{36, 1}, Case{37, 2}, Case{307, 13}}) {
        EXPECT_EQ(CollectionPaging::max_page(c.cards), c.max_page) << c.cards;
    }
    // Spread 0 shows cards 0 to 11 on its right page; spread 1 cards 12 to 35; spread 13 of 307
    // cards 300 to 306 on its left page only.
    EXPECT_EQ(CollectionPaging::card_index(0, 0), 0);
    // Places 0 to 11 are the left page and 12 to 23 the right, so slot 0 of the first spread goes
    // to place 12, while on a full spread slot and place are the same number.
    EXPECT_EQ(CollectionPaging::slot_place(0, 0), 12);
    EXPECT_EQ(CollectionPaging::card_index(0, 11), 11);
    EXPECT_EQ(CollectionPaging::card_index(1, 0), 12);
    EXPECT_EQ(CollectionPaging::card_index(1, 23), 35);
    EXPECT_EQ(CollectionPaging::slot_place(1, 23), 23);
    EXPECT_EQ(CollectionPaging::card_index(13, 0), 300);
    EXPECT_EQ(CollectionPaging::card_index(13, 6), 306);
    // The index is 12 + 24 * 12 + 7 = 307, one past the last of 307 cards. The function is not
    // given the card count and does not clamp, so whoever fills the pockets must stop at the
    // count.
    EXPECT_EQ(CollectionPaging::card_index(13, 7), 307);
}

class CollectionSceneTest : public MenuTest {
  protected:
    // The record has to be initialised before a test edits it. The ids are kept in the order the
    // album pages through, so ids[12] is the first card of the second spread.
    CollectionSceneTest() {
        services().meta.initialise_meta_progression();
        ids = services().cards.collectable_card_ids();
    }

    // Reads the card's whole record, changes one field and stores it back, which leaves the other
    // fields as they were. An album already on show is not told; call this before open().
    void set_card(const std::string& id, const std::string& field, int value) {
        engine::VariantMap record = meta().card_unlocks_dict.get(id).as_map();
        record.set(field, value);
        meta().card_unlocks_dict.set(id, record);
    }
    void set_deck(const std::string& deck, const std::string& field, int value) {
        engine::VariantMap record = meta().starting_decks_dict.get(deck).as_map();
        record.set(field, value);
        meta().starting_decks_dict.set(deck, record);
    }
    void set_misc(const std::string& field, int value) { meta().misc_stats_dict.set(field, value); }

    // Builds an album under the given parent, or under the root, and waits until the book lies
    // open, so that callers can click at once. A second call replaces the album pointer but does
    // not reset the dismissed counter.
    CollectionScene* open(engine::Node* parent = nullptr) {
        // The art loads over frames, which a paused tree does not run: tests pause after it.
        if (!game.tree().is_paused()) EXPECT_TRUE(hitstand_test::load_card_art(game));
        album = (parent ? parent : root())->make_child<CollectionScene>(services());
        // Connected before the wait, so a dismissal reported too early, while the book is still
        // opening, would be counted as well.
        album->dismissed.connect([this] { ++dismissed; }, album);
        settle(kOpen);
        return album;
    }
    void next_page() { click_node(*album->right_arrow()); }
    void previous_page() { click_node(*album->left_arrow()); }
    static Vector2 middle_of(const game::Card& card) {
        return card.get_global_position() + Vector2(28, 44);
    }

    MetaProgression& meta() { return services().meta; }

    std::vector<std::string> ids;
    CollectionScene* album = nullptr;
    int dismissed = 0;
};

// A fresh record yields seven lines: winning deck sizes and the favourites are left out altogether
// instead of being shown as zero or blank. Comparing the whole list also pins the order of the
// lines.
TEST_F(CollectionSceneTest, StatisticsOfAFreshRecordShowNoWinsAndNoFavourites) {
    const auto lines = game::collection_statistics(services());
    const int n = static_cast<int>(ids.size());
    const int decks = meta().get_num_total_decks();
    std::vector<game::StatisticsLine> expected = {
        {"COLLECTION_CARD_UNLOCKS",
         std::to_string(meta().get_num_unlocked_cards()) + "/" + std::to_string(n)},
        {"COLLECTION_CARD_COMPLETION", "0/" + std::to_string(n * 5)},
        {"COLLECTION_DECK_COMPLETION", "0/" + std::to_string(decks * 5)},
        {"COLLECTION_NUMBER_RUNS", "0"},
        {"COLLECTION_NUMBER_WINS", "0"},
        {"COLLECTION_LONGEST_WIN_STREAK", "0"},
        {"COLLECTION_NUMBER_BLACKJACKS", "0"},
    };
    EXPECT_EQ(lines, expected);
    // Other tests rest on this number: 307 cards give the 14 spreads in the page label and make
    // ids[306] the last card. Adding a collectable card means updating them too.
    EXPECT_EQ(n, 307);
}

// Covers all twelve lines at once by giving each optional one a value. Every expected number comes
// from the values set here, so the test does not depend on which cards a fresh record unlocks.
TEST_F(CollectionSceneTest, StatisticsOverAPlayedRecordCountStickersWinsAndFavourites) {
    for (const std::string& id : ids)
        set_card(id, "collected_status", MetaProgression::LOCKED);
    // Read and unread cards both count as unlocked, which makes 3 with every other card locked
    // beforehand.
    set_card(ids[0], "collected_status", MetaProgression::READ);
    set_card(ids[1], "collected_status", MetaProgression::UNREAD);
    set_card(ids[2], "collected_status", MetaProgression::READ);
    // A win at difficulty d earns d + 1 stickers, so difficulty 0 already counts as one and 4
    // gives the full five. The two cards make 5 + 1 = 6 out of n * 5.
    set_card(ids[0], "highest_difficulty_won_with", 4);  // 5 stickers
    set_card(ids[2], "highest_difficulty_won_with", 0);  // 1
    set_card(ids[2], "times_taken", 6);
    set_card(ids[1], "times_removed", 2);
    const std::string deck = meta().starting_decks_dict.begin()->first;
    set_deck(deck, "runs_started", 9);
    // Nine runs started, with 2 + 1 wins added over the two directions for the wins line.
    // Difficulty 1 gives this deck 2 stickers by the same rule as the cards.
    set_deck(deck, "runs_won_up", 2);
    set_deck(deck, "runs_won_down", 1);
    set_deck(deck, "highest_difficulty_won_with", 1);
    set_misc("size_of_largest_winning_deck", 31);
    set_misc("size_of_smallest_winning_deck", 18);
    set_misc("longest_win_streak", 2);
    set_misc("total_blackjacks", 40);
    engine::VariantMap chip = meta().unique_chip_dict.get("005").as_map();
    chip.set("times_taken", 3);
    meta().unique_chip_dict.set("005", chip);

    const int n = static_cast<int>(ids.size());
    const std::vector<game::StatisticsLine> expected = {
        {"COLLECTION_CARD_UNLOCKS", "3/" + std::to_string(n)},
        {"COLLECTION_CARD_COMPLETION", "6/" + std::to_string(n * 5)},
        {"COLLECTION_DECK_COMPLETION", "2/" + std::to_string(meta().get_num_total_decks() * 5)},
        {"COLLECTION_NUMBER_RUNS", "9"},
        {"COLLECTION_NUMBER_WINS", "3"},
        {"COLLECTION_LARGEST_DECK_WIN_SIZE", "31"},
        {"COLLECTION_SMALLEST_DECK_WIN_SIZE", "18"},
        {"COLLECTION_LONGEST_WIN_STREAK", "2"},
        {"COLLECTION_NUMBER_BLACKJACKS", "40"},
        {"COLLECTION_FAVOURITE_CARD", services().cards.get_loc_card_name(ids[2])},
        {"COLLECTION_MOST_REMOVED_CARD", services().cards.get_loc_card_name(ids[1])},
        {"COLLECTION_FAVOURITE_UNIQUE_CHIP",
         services().translation.tr(services().relics.find_relic("005")->name)},
    };
    // The names are looked up through the same services as the scene uses, so the test holds for
    // whatever text the catalogue has for these ids.
    EXPECT_EQ(game::collection_statistics(services()), expected);
}

TEST_F(CollectionSceneTest, OpensTheBookThenPagesWithinTheFirstAndTheLastSpread) {
    open();
    EXPECT_EQ(album->page_label()->get_text(), "1/14");
    ASSERT_EQ(album->shown_cards().size(), 12u);
    EXPECT_EQ(album->shown_cards()[0]->card_id, ids[0]);
    EXPECT_TRUE(album->statistics_label()->is_visible());
    EXPECT_EQ(album->left_arrow()->look(), "grey");
    EXPECT_TRUE(game.rests_at_decision_point());

    // The grey left arrow leaves the page as it is and fills the same spread again.
    previous_page();
    step();
    EXPECT_EQ(album->page_label()->get_text(), "1/14");
    EXPECT_EQ(album->shown_cards().size(), 12u);

    next_page();
    step();
    EXPECT_EQ(album->page_label()->get_text(), "2/14");
    ASSERT_EQ(album->shown_cards().size(), 24u);
    EXPECT_EQ(album->shown_cards()[0]->card_id, ids[12]);
    EXPECT_EQ(album->shown_cards()[23]->card_id, ids[35]);
    EXPECT_FALSE(album->statistics_label()->is_visible());

    // From page index 1 a step of 20 would reach 21; it is clamped to 13, the last spread, which
    // holds 307 - 300 = 7 cards.
    album->change_page_by(20);
    step();
    EXPECT_EQ(album->page_label()->get_text(), "14/14");
    ASSERT_EQ(album->shown_cards().size(), 7u);
    EXPECT_EQ(album->shown_cards()[6]->card_id, ids[306]);
    EXPECT_EQ(album->right_arrow()->look(), "grey");
    next_page();
    step();
    EXPECT_EQ(album->page_label()->get_text(), "14/14");
}

// The locked card stays in the list of shown cards, only hidden, so slot numbers after it do not
// shift and ids[4] is still at index 4.
TEST_F(CollectionSceneTest, ALockedCardLeavesItsPocketEmptyButKeepsItsSticker) {
    set_card(ids[3], "collected_status", MetaProgression::LOCKED);
    set_card(ids[3], "highest_difficulty_won_with", 2);
    set_card(ids[4], "collected_status", MetaProgression::READ);
    open();
    game::Card* locked = album->shown_cards()[3];
    EXPECT_FALSE(locked->is_visible());
    // Hiding alone is not enough: the card must also leave the navigation group and switch off its
    // hover area, or an empty pocket could still be selected.
    EXPECT_FALSE(locked->is_in_group("navigatable_node"));
    EXPECT_FALSE(locked->hover_area->is_enabled());
    // One sticker per card is drawn here, although difficulty 2 counts as three in the statistics.
    EXPECT_EQ(album->sticker_count(), 1);
    EXPECT_TRUE(album->shown_cards()[4]->is_visible());
}

TEST_F(CollectionSceneTest, AnUnreadCardLosesItsBadgeOnItsFirstHoverAndStaysRead) {
    set_card(ids[5], "collected_status", MetaProgression::UNREAD);
    open();
    game::Card* card = album->shown_cards()[5];
    ASSERT_TRUE(game::has_unread_badge(*card));
    game.input().move_pointer(middle_of(*card));
    step(3);
    EXPECT_FALSE(game::has_unread_badge(*card));
    EXPECT_EQ(meta().get_card_id_status(ids[5]), MetaProgression::READ);
    EXPECT_FALSE(meta().has_unsaved_changes());  // written at the end of the frame

    // The first album is freed and a frame is run before the second opens, so the missing badge
    // must come from the record and not from the old widgets.
    album->queue_free();
    step();
    open();
    EXPECT_FALSE(game::has_unread_badge(*album->shown_cards()[5]));
}

TEST_F(CollectionSceneTest, ClearMarksEveryCardReadAndStaysDisabled) {
    set_card(ids[0], "collected_status", MetaProgression::UNREAD);
    // Index 40 lies on the third spread (36 to 59), so clearing has to work on the record and not
    // just on the twelve cards in view.
    set_card(ids[40], "collected_status", MetaProgression::UNREAD);
    open();
    ASSERT_TRUE(album->clear_button()->is_visible());
    press(*album->clear_button());
    EXPECT_TRUE(meta().get_unread_card_ids().empty());
    EXPECT_FALSE(game::has_unread_badge(*album->shown_cards()[0]));
    // After a press the button is disabled but remains in place; it is left out only when the
    // album opens with nothing unread. The second press checks that it does not become enabled
    // again.
    EXPECT_TRUE(album->clear_button()->is_disabled);
    EXPECT_TRUE(album->clear_button()->is_visible());
    press(*album->clear_button());
    EXPECT_TRUE(album->clear_button()->is_disabled);
}

TEST_F(CollectionSceneTest, WithNoUnreadCardTheClearButtonIsNotShown) {
    // Marks whatever is unread as read first, so the test holds however many unread cards the
    // initial record has.
    for (const std::string& id : meta().get_unread_card_ids())
        meta()._on_CardRead(id);
    open();
    EXPECT_FALSE(album->clear_button()->is_visible());
}

TEST_F(CollectionSceneTest, BackOnTheTitleClosesTheBookAndReportsWhenItHasSlidAway) {
    open();
    press(*album->back_button());
    // The cards are hidden at once, before the book begins to close, so they do not hang over a
    // shutting book.
    EXPECT_FALSE(album->card_layer()->is_visible());
    settle(0.3);  // the closing animation, not yet the slide
    EXPECT_EQ(dismissed, 0);
    settle(kOpen);
    EXPECT_EQ(dismissed, 1);
    EXPECT_GE(album->book()->get_position().y, 359);
    EXPECT_FALSE(game.rests_at_decision_point());
}

TEST_F(CollectionSceneTest, OverThePausedRunItHidesItsMatAndReportsAsSoonAsTheBookIsShut) {
    auto* pause_menu = root()->make_child<engine::Node2D>("PauseMenu");
    // Loaded here because open() skips the art once the tree is paused.
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    pause_game();
    open(pause_menu);
    // The mat would cover what lies behind the pause menu. The test sets up both a paused tree and
    // a PauseMenu parent.
    EXPECT_FALSE(album->background()->is_visible());
    next_page();
    EXPECT_EQ(album->page_label()->get_text(), "2/14");
    press(*album->back_button());
    // The book shuts in six frames at 14 a second.
    settle(0.5);
    EXPECT_EQ(dismissed, 1);
    // The book has not slid off: over a pause the report does not wait for the slide, unlike on
    // the title.
    EXPECT_LT(album->book()->get_position().y, 300);
}

TEST_F(CollectionSceneTest, GoldenOfTheFirstSpreadAndOfALaterOne) {
    // Every fifth card from index 3 is locked, so both spreads show empty pockets. The single
    // cards are set after this loop, which would otherwise overwrite the unread status of ids[1].
    for (size_t i = 0; i < ids.size(); ++i)
        set_card(ids[i], "collected_status",
                 i % 5 == 3 ? MetaProgression::LOCKED : MetaProgression::READ);
    set_card(ids[1], "collected_status", MetaProgression::UNREAD);
    set_card(ids[2], "highest_difficulty_won_with", 3);
    set_card(ids[14], "highest_difficulty_won_with", 0);
    // Index 18 is one of the locked cards (18 % 5 is 3), so the second picture includes a sticker
    // on an empty pocket.
    set_card(ids[18], "highest_difficulty_won_with", 4);
    set_card(ids[7], "times_taken", 4);
    set_misc("total_blackjacks", 12);
    open();
    expect_matches_golden(game.snapshot(), "front_end/collection_first_spread");
    next_page();
    // Puts the pointer at a known spot, so the picture does not depend on where the click on the
    // arrow left it.
    game.input().move_pointer({320, 340});
    step(2);
    expect_matches_golden(game.snapshot(), "front_end/collection_second_spread");
}

}  // namespace
}  // namespace menu_test
