// Whole duels, headless, in which every card of the party, table-trick, Glitched, cursed-five
// and late-reward families is played: the Opponent's deck holds the cards not played yet (it
// answers its own choices), the Player plays plain cards by hit and stand and answers any prompt
// it gets with its first option. Each duel must end and leave nothing pending. Also the rules
// that only a real turn shows, such as a hand play.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/wait_registry.h"
#include "engine/input/input.h"
#include "game/encounter/choice_controller.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/states/input_states.h"
#include "game/encounter/states/player_await_input.h"
#include "game/run/duel_stand_in.h"
#include "game/services.h"
#include "game/widgets/card.h"
#include "tests/support/headless_game.h"
#include "tests/support/scripted_duel.h"

namespace hitstand_test {
namespace {

const std::vector<std::string> kFamilyIds = {
    "069", "070", "071", "073", "074", "075", "076", "077", "078", "145", "146", "147",
    "148", "149", "150", "151", "152", "153", "154", "155", "156", "157", "158", "159",
    "160", "161", "162", "163", "164", "165", "166", "296", "297", "298", "299", "300",
    "301", "302", "303", "304", "305", "306", "307", "308", "309", "310"};
// How many of the cards still to play one duel deals the Opponent.
constexpr size_t kCardsPerDuel = 6;
constexpr int kMostDuels = 40;

class FamilyDuels {
  public:
    explicit FamilyDuels(HeadlessGame& g) : game(g) {
        if (!engine::Input::for_tree(&game.tree()))
            input_ = std::make_unique<engine::Input>(game.tree());
        host = game.tree().get_root()->make_child<game::DuelStandIn>(
            [this](int) { return next_duel(); }, true);
    }
    ~FamilyDuels() {
        if (host) host->queue_free();
        game.step();
    }

    HeadlessGame& game;
    game::DuelStandIn* host = nullptr;
    std::set<std::string> played;

    std::vector<std::string> still_to_play() const {
        std::vector<std::string> ids;
        for (const std::string& id : kFamilyIds)
            if (!played.count(id)) ids.push_back(id);
        return ids;
    }

    // Plays the current duel to its end; false when the game stalled or the duel ran too long.
    bool play_duel(int max_moves = 600) {
        const size_t ended = host->outcomes.size();
        for (int n = 0; n < max_moves; ++n) {
            listen_to_plays();
            if (!game.run_until_idle(120.0)) return false;
            listen_to_plays();
            if (host->outcomes.size() > ended) return true;
            if (answer_prompt()) continue;
            if (!move()) {
                ADD_FAILURE() << "the game rests, but not at the player's wait (state '"
                              << (host->encounter ? host->encounter->current_state : "none")
                              << "')";
                return false;
            }
        }
        ADD_FAILURE() << "the duel did not end within " << max_moves << " moves";
        return false;
    }

  private:
    game::DuelStandIn::Duel next_duel() {
        game::DuelStandIn::Duel duel = game::DuelStandIn::tavern_duel();
        duel.opening_line.clear();
        std::vector<std::string> ids = still_to_play();
        if (ids.size() > kCardsPerDuel) ids.resize(kCardsPerDuel);
        if (ids.empty()) ids = {"002", "003"};
        duel.setup.opponent_deck = ids;
        duel.setup.opponent_stand_point = 17;
        duel.player_hitpoints = duel.player_max_hitpoints = 30;
        duel.opponent_hitpoints = 30;
        return duel;
    }

    // Notes every card that comes into play on either side of the duel being played.
    void listen_to_plays() {
        game::GameController* encounter = host->encounter;
        // A new encounter may take the freed one's address: its object id tells them apart.
        if (!encounter || encounter->get_instance_id() == listened_) return;
        listened_ = encounter->get_instance_id();
        auto note = [this](game::DeckController*, game::DeckController*, game::Card* card) {
            if (card) played.insert(card->card_id);
        };
        // A card moved into play announces itself on its side; a hit and a hand play on their
        // states.
        for (game::DeckController* side : {encounter->player, encounter->opponent})
            side->card_just_played.connect(note, host);
        encounter->input_hit->card_just_played.connect(note, host);
        encounter->input_sleeve->card_just_played.connect(note, host);
    }

    // The Player answers an open prompt: the first card or action, or closes a preview.
    bool answer_prompt() {
        game::GameController* encounter = host->encounter;
        if (!encounter) return false;
        game::DeckController* me = encounter->player;
        if (me->preview_choice_controller && me->preview_choice_controller->is_open()) {
            me->preview_choice_controller->_on_BackButton_pressed();
            return true;
        }
        for (game::ChoiceController* overlay :
             {me->card_choice_controller, me->action_choice_controller}) {
            if (!overlay || !overlay->is_open()) continue;
            game.services().settings.play_hover_clicks = false;
            game.step_for(0.5);
            const std::vector<game::Card*> offered = overlay->offered_cards();
            if (offered.empty()) return false;
            const engine::Vector2 point =
                game::ChoiceController::offered_card_click_point(*offered.front());
            game.input().move_pointer(point);
            game.step();
            game.input().click(point);
            game.step();
            game.step();
            return true;
        }
        return false;
    }

    // Hits below 17, stands otherwise; stands when a hit is refused.
    bool move() {
        game::GameController* encounter = host->encounter;
        if (!encounter || encounter->current_state != "PlayerAwaitInput") return false;
        const char* first = encounter->player->score < 17 ? "hit" : "stand";
        game.input().tap_action(first);
        game.step();
        if (host->encounter == encounter && encounter->current_state == "PlayerAwaitInput" &&
            encounter->player_await_input->is_waiting()) {
            game.input().tap_action(first[0] == 'h' ? "stand" : "hit");
            game.step();
        }
        return true;
    }

    engine::ObjectId listened_;
    std::unique_ptr<engine::Input> input_;
};

TEST(CardFamiliesDuel, EveryCardIsPlayedInDuelsThatEndWithNothingPending) {
    HeadlessGame game;
    FamilyDuels duels(game);
    int duel = 0;
    for (; duel < kMostDuels && !duels.still_to_play().empty(); ++duel) {
        SCOPED_TRACE(duel);
        ASSERT_TRUE(duels.play_duel());
        // The next duel opens after a short pause; nothing else may be left waiting.
        ASSERT_TRUE(game.run_until_idle(30.0));
    }
    EXPECT_EQ(duels.still_to_play(), std::vector<std::string>{})
        << "not played after " << duel << " duels";
}

// The Player's SD Card takes the top card of the draw pile into the hand and stays locked, also
// through the round's end, until that card is played from the hand: a real hand play, by a click
// on the hand card at the player's wait.
TEST(CollectiblesDuel, ThePlayersSdCardUnlocksWhenTheLinkedCardIsPlayedFromTheHand) {
    HeadlessGame game;
    ScriptedDuels duels(game, [](int index) {
        game::DuelStandIn::Duel duel = ScriptedDuels::short_duel(index);
        duel.player_hitpoints = duel.player_max_hitpoints = duel.opponent_hitpoints = 80;
        return duel;
    });
    // A hover never clicks by itself: the click on the hand card plays it.
    game.services().settings.play_hover_clicks = false;
    ASSERT_TRUE(game.run_until_idle());
    game::GameController* e = duels.host->encounter;
    game::DeckController* me = e->player;
    // The next hit plays the SD Card, which links the plain card under it (foil: its hand play
    // costs no advantage).
    std::vector<game::Card*> top;
    for (const char* id : {"031", "186"}) {
        top.push_back(me->hold_out_of_scene(me->instance_new_card(id)));
        me->draw_pile.insert(me->draw_pile.begin(), top.back());
    }
    game::Card* sd = top[1];
    game::Card* linked = top[0];
    linked->set_card_foil(true);
    const size_t links = e->input_sleeve->card_just_played.connection_count();

    game.input().tap_action("hit");
    ASSERT_TRUE(game.run_until_idle());
    ASSERT_EQ(me->sleeve_pile, std::vector<game::Card*>{linked});
    EXPECT_TRUE(sd->card_locked);
    EXPECT_EQ(e->input_sleeve->card_just_played.connection_count(), links + 1);
    // The round ends; the locked SD Card stays in play.
    game.input().tap_action("stand");
    ASSERT_TRUE(game.run_until_idle());
    ASSERT_EQ(e->current_state, "PlayerAwaitInput");
    ASSERT_TRUE(game::DeckController::pile_holds(me->play_pile, sd));
    EXPECT_TRUE(sd->card_locked);

    const engine::Vector2 point = linked->get_global_position() + engine::Vector2(28, 45);
    game.input().move_pointer(point);
    game.step();
    ASSERT_TRUE(linked->is_focused);
    game.input().click(point);
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(game::DeckController::pile_holds(me->play_pile, linked)) << "played from the hand";
    EXPECT_FALSE(sd->card_locked);
    EXPECT_EQ(e->input_sleeve->card_just_played.connection_count(), links) << "the link ended";
}

}  // namespace
}  // namespace hitstand_test
