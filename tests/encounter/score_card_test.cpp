// The score card: settling the flexible values, counting and drawing, the bust latch and its
// announcements, the limit and its refusal, the shroud, the wave and hover.

#include "game/encounter/score_card.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "game/shell/cursor.h"
#include "game/shell/interaction_state.h"
#include "game/shell/navigation_interpreter.h"
#include "game/widgets/card.h"
#include "tests/support/encounter_table.h"

namespace hitstand_test {
namespace {

using game::Card;
using game::DeckController;
using game::ScoreCard;

// Nothing here recounts by itself: the helpers change the piles directly, and a test calls
// update_score when it wants the result. The game is declared before the table that is built on
// it, and the references after both, so construction and destruction run in a valid order.
class ScoreCardTest : public ::testing::Test {
  protected:
    HeadlessGame game;
    EncounterTable table{game, false};
    DeckController& player = *table.player;
    DeckController& opponent = *table.opponent;
    ScoreCard& card = *player.score_card;
    // One entry per emission of this_player_score_updated, true for a bust. Tests compare the
    // whole vector, so a repeated or missing announcement fails just as a wrong one does.
    std::vector<bool> announcements;

    void SetUp() override {
        card.this_player_score_updated.connect([this](bool bust) { announcements.push_back(bust); },
                                               nullptr);
    }

    // Puts a card straight into the side's play pile, with its value changed when asked.
    Card* play(DeckController& side, const char* id, std::optional<int> value = std::nullopt) {
        // Without a value the card keeps the one it was made with. The pile and its offset array
        // grow together, one default offset per card, and no count is triggered.
        Card* c = table.add_card(side, id);
        if (value) c->card_value = *value;
        side.play_pile.push_back(c);
        side.play_pile_pos_offset_array.push_back({});
        return c;
    }
    void take_back(DeckController& side, Card* c) {
        std::erase(side.play_pile, c);
        // Trimming from the end is enough whichever card was erased, because the offsets added in
        // these tests are all default ones.
        side.play_pile_pos_offset_array.resize(side.play_pile.size());
    }
    // Settling writes the chosen value back into each card, so reading the cards in pile order
    // shows which of them were raised or lowered.
    std::vector<int> values() const {
        std::vector<int> out;
        for (const Card* c : player.play_pile)
            out.push_back(c->card_value);
        return out;
    }
    // A slot counts as a point when it is visible and not empty. Slots past the limit are hidden,
    // so they never add to the number.
    int drawn_points() const {
        int n = 0;
        for (const engine::Sprite* slot : card.suit_sprite_array)
            n += slot->is_visible() && slot->get_frame() != ScoreCard::EMPTY_FRAME ? 1 : 0;
        return n;
    }
};

TEST_F(ScoreCardTest, SettlesFlexibleValuesInOneDirectionPerUpdate) {
    // An unset optional in the pile leaves that card's value alone; a number simulates an earlier
    // settling or an effect. The updates field repeats the count to show that a settled pile stays
    // settled.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, std::optional<int>>> pile;
        int updates;
        int score;
        std::vector<int> values;
    };
    // Two aces start at 11 + 11 = 22; lowering the first gives 12, which fits, so the second keeps
    // its 11. Raising the first again would make 22, so further updates leave it. The negative ace
    // starts at 10 + 10 + 3 - 1 = 22 and drops by ten to reach 12. The ace set to 15 makes 35 and
    // falls straight to 1, not by ten, for 21.
    const Case cases[] = {
        {"ace and king make a blackjack", {{"001", {}}, {"013", {}}}, 1, 21, {11, 10}},
        {"of two aces the first drops", {{"001", {}}, {"014", {}}}, 1, 12, {1, 11}},
        {"and is never raised back while that busts", {{"001", {}}, {"014", {}}}, 3, 12, {1, 11}},
        {"a lowered ace is raised when there is room", {{"001", 1}, {"005", {}}}, 1, 16, {11, 5}},
        {"a negative ace alone", {{"079", {}}}, 1, -1, {-1}},
        {"a negative ace onto 23 points drops to -11",
         {{"013", {}}, {"026", {}}, {"003", {}}, {"079", {}}},
         1,
         12,
         {10, 10, 3, -11}},
        {"a raised card an effect set above its high value still drops",
         {{"013", {}}, {"026", {}}, {"001", 15}},
         1,
         21,
         {10, 10, 1}},
        {"the big two drops to 2 over the limit", {{"301", {}}, {"013", {}}}, 1, 12, {2, 10}},
        {"the ace in the hole rises from -1 to 1",
         {{"013", {}}, {"005", {}}, {"251", -1}},
         1,
         16,
         {10, 5, 1}},
        {"the special ace counts 11", {{"268", {}}, {"005", {}}}, 1, 16, {11, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto [id, value] : c.pile)
            play(player, id, value);
        for (int i = 0; i < c.updates; ++i)
            card.update_score();
        EXPECT_EQ(player.score, c.score);
        EXPECT_EQ(card.current_score, c.score);
        EXPECT_EQ(values(), c.values);
        // The cases share one fixture, so both containers are emptied before the next pile is
        // laid; the score card itself is not reset.
        player.play_pile.clear();
        player.play_pile_pos_offset_array.clear();
    }
}

TEST_F(ScoreCardTest, AnEmptyPileScoresNothingAndShowsTwentyOneEmptySlots) {
    card.update_score();
    EXPECT_EQ(player.score, 0);
    EXPECT_EQ(announcements, std::vector<bool>{false});
    int visible = 0;
    // The array holds more slots than the limit of 21 uses. The spare ones are hidden yet still
    // carry the empty frame, hence the frame check on every slot and the separate count of visible
    // ones.
    for (const engine::Sprite* slot : card.suit_sprite_array) {
        visible += slot->is_visible() ? 1 : 0;
        EXPECT_EQ(slot->get_frame(), ScoreCard::EMPTY_FRAME);
    }
    EXPECT_EQ(visible, 21);
    EXPECT_EQ(card.score_label->get_text(), "0");
    EXPECT_EQ(card.max_score_label->get_text(), "/21");
}

TEST_F(ScoreCardTest, DrawsOnePointPerScorePointNegativeCardsTakingTheLatest) {
    play(player, "005");                // 5 spades
    play(player, "044");                // 5 hearts
    Card* minus = play(player, "079");  // the negative ace stays -1: takes one heart
    card.update_score();
    EXPECT_EQ(player.score, 9);
    EXPECT_EQ(drawn_points(), 9);
    // Five spades fill slots 0 to 4 and five hearts slots 5 to 9. The -1 then empties slot 9, so
    // slot 8 holds the last heart.
    EXPECT_EQ(card.suit_sprite_array[4]->get_frame(), 0);   // spades
    EXPECT_EQ(card.suit_sprite_array[8]->get_frame(), 11);  // hearts
    // A hovered card's points light up; the visual count changes nothing else.
    minus->is_focused = true;
    // The focused spade card lights its points, so slot 0 changes frame. The heart card is not
    // focused, so slot 5 keeps its normal frame although the negative card that took a heart is
    // focused.
    player.play_pile[0]->is_focused = true;
    const size_t before = announcements.size();
    card.update_score_visuals_only();
    EXPECT_EQ(card.suit_sprite_array[0]->get_frame(), 4);
    EXPECT_EQ(card.suit_sprite_array[5]->get_frame(), 11);
    EXPECT_EQ(announcements.size(), before);

    // A positive card first fills a negative total; points past the limit are not drawn.
    player.play_pile.clear();
    // -11 + 10 leaves -1: all ten points go into filling the negative total and none is drawn.
    // Four more tens bring the score to 39, of which the 21 slots can show 21.
    play(player, "089");  // -11
    play(player, "013");
    card.update_score();
    EXPECT_EQ(player.score, -1);
    EXPECT_EQ(drawn_points(), 0);
    for (const char* id : {"013", "026", "039", "052"})
        play(player, id);
    card.update_score();
    EXPECT_EQ(player.score, 39);
    EXPECT_EQ(drawn_points(), 21);
    EXPECT_EQ(card.suit_sprite_array[0]->get_frame(), 8) << "bust colours";
}

TEST_F(ScoreCardTest, ABustIsAnnouncedOnceUntilTheScoreComesBack) {
    play(player, "013");
    play(player, "026");
    // The pointer is kept so that the same card can leave the pile and return, moving the score
    // from 25 to 20 and back.
    Card* five = play(player, "005");
    card.update_score();
    EXPECT_TRUE(card.bust_cross->is_visible());
    EXPECT_TRUE(card.bust_sound->is_playing());
    EXPECT_EQ(card.score_label->get_font_color(), game::SystemParameters::TEXT_COLOUR_RED);
    // Still 25, so this count must add no entry: the four updates in this test yield three
    // announcements.
    card.update_score();
    take_back(player, five);
    card.update_score();
    EXPECT_FALSE(card.bust_cross->is_visible());
    player.play_pile.push_back(five);
    player.play_pile_pos_offset_array.push_back({});
    card.update_score();
    EXPECT_EQ(announcements, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(card.on_bust_sound_played);
}

TEST_F(ScoreCardTest, AListenerThatUpdatesAgainCausesNoSecondAnnouncement) {
    // The listener counts again while the signal is still being emitted. The nested count finds
    // the same 25, so it stays silent only if the bust is marked as announced before the signal
    // goes out. One shot keeps the listener from running again.
    card.this_player_score_updated.connect([this](bool) { card.update_score(); }, nullptr,
                                           engine::CONNECT_ONE_SHOT);
    play(player, "013");
    play(player, "026");
    play(player, "005");
    card.update_score();
    EXPECT_EQ(announcements, std::vector<bool>{true});
}

TEST_F(ScoreCardTest, ABlackjackStartsOneWaveThatTheNextCountStops) {
    play(player, "001");
    play(player, "013");
    card.update_score();
    EXPECT_TRUE(card.blackjack_highlight->is_visible());
    EXPECT_TRUE(card.celebrating_blackjack);
    game.step_for(0.3);
    // Remembered so that the next 0.3 s can be measured on its own. At 0.06 s a hop that is five
    // hops, with one more allowed for frame rounding; two waves running together would pass the
    // bound.
    const int reached = card.current_partying_icon;
    EXPECT_GE(reached, 3);
    card.update_score();  // still 21: no second wave
    game.step_for(0.3);
    EXPECT_LE(card.current_partying_icon, reached + 6) << "one wave, one hop per 0.06 s";
    // 11 + 10 + 2 = 23 busts, so the ace drops to 1 and the score leaves 21, which must end the
    // celebration.
    play(player, "002");
    card.update_score();  // 23 with the ace lowered: 13
    EXPECT_EQ(player.score, 13);
    EXPECT_FALSE(card.celebrating_blackjack);
    EXPECT_FALSE(card.blackjack_highlight->is_visible());
    // The wave is cosmetic: the game goes idle while it plays, and its last hops settle.
    EXPECT_TRUE(game.run_until_idle());
    // Stopping the wave must not strand a slot in mid-hop: each one, hidden ones included, has to
    // be back at its own place.
    for (int i = 0; i < ScoreCard::SLOT_COUNT; ++i)
        EXPECT_EQ(card.suit_sprite_array[static_cast<size_t>(i)]->get_position(),
                  ScoreCard::slot_position(i));
}

TEST_F(ScoreCardTest, TheWaveKeepsItsFixedTimesWhateverTheAnimationSpeed) {
    auto hops_in_a_second = [this](double speed) {
        game.services().settings.animation_speed = speed;
        // The hop counter and the celebrated flag are reset by hand so that each run starts a
        // fresh wave from zero, whichever of the two runs comes first.
        card.current_partying_icon = 0;
        card.this_blackjack_celebrated = false;
        play(player, "001");
        play(player, "013");
        card.update_score();
        game.step_for(1.0);
        const int hops = card.current_partying_icon;
        player.play_pile.clear();
        player.play_pile_pos_offset_array.clear();
        // Counting the empty pile stops the wave, and the half second after it lets the last hops
        // finish before another run begins.
        card.update_score();
        game.step_for(0.5);
        return hops;
    };
    EXPECT_EQ(hops_in_a_second(1.0), hops_in_a_second(3.0));
}

TEST_F(ScoreCardTest, ALowerLimitBustsTheSideInTheSameCall) {
    play(player, "013");
    play(player, "009");
    play(player, "002");
    card.update_score();
    std::vector<int> limits;
    card.max_score_changed.connect([&limits](int limit) { limits.push_back(limit); }, nullptr);
    // 10 + 9 + 2 = 21 fits the old limit and exceeds 20. No update_score follows, so the second
    // announcement proves that the change recounts the side itself.
    card.change_max_score(20, &player);
    EXPECT_EQ(card.max_score, 20);
    EXPECT_EQ(announcements, (std::vector<bool>{false, true}));
    EXPECT_EQ(limits, std::vector<int>{20});
    EXPECT_FALSE(card.suit_sprite_array[20]->is_visible()) << "the 21st slot hides";
    EXPECT_TRUE(card.suit_sprite_array[19]->is_visible());
    EXPECT_EQ(card.max_score_label->get_text(), "/20");
    EXPECT_TRUE(card.change_indicator_label->is_visible());
    EXPECT_EQ(card.change_indicator_label->get_text(), "MAX: 20");
    // The indicator slides out and hides, the card flashes five times; fixed times.
    game.step_for(0.65);
    EXPECT_EQ(card.change_indicator_label->get_position(), ScoreCard::INDICATOR_END_PLAYER);
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_FALSE(card.change_indicator_label->is_visible());
    EXPECT_EQ(card.number_flashes, 5);
    EXPECT_FALSE(card.flashing);
}

TEST_F(ScoreCardTest, AHigherLimitTurnsABustIntoABlackjack) {
    play(player, "013");
    play(player, "009");
    play(player, "003");
    card.update_score();
    // 10 + 9 + 3 = 22 is a bust at 21 and exactly the new limit at 22: a blackjack is measured
    // against the current limit, not a fixed 21.
    card.change_max_score(22, &opponent);  // the other side may change it
    EXPECT_EQ(card.max_score, 22);
    EXPECT_TRUE(card.blackjack_highlight->is_visible());
    EXPECT_TRUE(card.celebrating_blackjack);
    EXPECT_TRUE(card.suit_sprite_array[21]->is_visible());
    EXPECT_EQ(announcements, (std::vector<bool>{true, false}));
}

TEST_F(ScoreCardTest, ABossCardRefusesTheOtherSidesLimitChange) {
    ScoreCard& boss = *opponent.score_card;
    boss.bust_limit_modifiable = false;
    std::vector<int> limits;
    boss.max_score_changed.connect([&limits](int limit) { limits.push_back(limit); }, nullptr);
    // The second argument names the side asking for the change. With the limit locked, the
    // player's request is turned down with a line of dialogue and no indicator.
    boss.change_max_score(20, &player);
    EXPECT_EQ(boss.max_score, 21);
    EXPECT_EQ(limits, std::vector<int>{21}) << "the refusal still emits the limit that holds";
    EXPECT_TRUE(table.dialogue->showing_dialogue);
    EXPECT_EQ(table.run->dialogue_type, "during_encounter");
    EXPECT_FALSE(boss.change_indicator_label->is_visible());
    // Its own cards still move its limit.
    boss.change_max_score(22, &opponent);
    EXPECT_EQ(boss.max_score, 22);
    EXPECT_EQ(limits, (std::vector<int>{21, 22}));
}

TEST_F(ScoreCardTest, TheShroudHoldsABustBackUntilItLifts) {
    // The shrouding card lies in the opponent's pile but hides the player's score. The test never
    // sets the flag itself; it is up after the player's count.
    Card* moon = play(opponent, "140");
    play(player, "013");
    play(player, "026");
    play(player, "005");
    card.update_score();
    EXPECT_TRUE(player.moon_shroud_effect_active);
    EXPECT_TRUE(announcements.empty());
    EXPECT_FALSE(card.bust_cross->is_visible());
    EXPECT_FALSE(card.bust_sound->is_playing());
    EXPECT_EQ(card.score_label->get_text(), "?");
    EXPECT_EQ(card.score_label->get_font_color(), game::SystemParameters::TEXT_COLOUR_BLACK);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(card.suit_sprite_array[static_cast<size_t>(i)]->get_frame(),
                  ScoreCard::HIDDEN_FRAME);
    EXPECT_EQ(player.score, 25) << "the score itself is counted";
    take_back(opponent, moon);
    // Removing the card changes nothing until this count, which then releases the held bust as a
    // single announcement.
    card.update_score();
    EXPECT_EQ(announcements, std::vector<bool>{true});
    EXPECT_TRUE(card.bust_cross->is_visible());
    EXPECT_EQ(card.score_label->get_text(), "25");
}

TEST_F(ScoreCardTest, HoverAndFocusShowTheScoreTooltipThroughTheGate) {
    play(player, "005");
    card.update_score();
    game::Cursor& cursor = *game.services().cursor();
    // The gate reads the interaction state at the moment of focus, so it must be set before
    // focus_node is called.
    game.services().interaction_state()->current_state = game::InteractionState::States::PLAYING;
    card.navigation_interpreter->focus_node();
    EXPECT_TRUE(card.is_focused);
    EXPECT_TRUE(cursor.is_tooltip_shown());
    // Long enough for the hover movement to finish, so the exact end value can be compared.
    game.step_for(0.2);
    EXPECT_DOUBLE_EQ(card.current_hover_amount, ScoreCard::HOVER_AMOUNT);
    card.navigation_interpreter->unfocus_node();
    EXPECT_FALSE(card.is_focused);
    EXPECT_FALSE(cursor.is_tooltip_shown());
    game.step_for(0.4);
    EXPECT_DOUBLE_EQ(card.current_hover_amount, 0.0);

    game.services().interaction_state()->current_state =
        game::InteractionState::States::NO_INTERACTION;
    card.navigation_interpreter->focus_node();
    EXPECT_FALSE(card.is_focused);
    EXPECT_FALSE(cursor.is_tooltip_shown());
    // Activating it does nothing.
    game.services().interaction_state()->current_state = game::InteractionState::States::PLAYING;
    // The state allows interaction here, so the missing focus comes from the activation itself and
    // not from the gate.
    card.navigation_interpreter->interact_with_node();
    EXPECT_FALSE(card.is_focused);
}

}  // namespace
}  // namespace hitstand_test
