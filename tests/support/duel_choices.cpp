#include "tests/support/duel_choices.h"

#include <algorithm>
#include <string>

#include "game/effects/card_effect.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/score_card.h"
#include "game/widgets/card.h"
#include "tests/support/headless_game.h"

namespace hitstand_test {

namespace {

// Where a card is pointed at, from its top-left corner: the left strip first (what a fan leaves
// uncovered), then the middle and the other edges.
constexpr engine::Vector2 CARD_POINTS[] = {{3, 60},  {28, 12}, {28, 45}, {53, 60},
                                           {28, 82}, {8, 20},  {48, 20}};

// How many draws ahead a careful player weighs a hit.
constexpr int LOOKAHEAD = 3;

int limit_of(const game::DeckController& side) {
    return side.score_card != nullptr ? side.score_card->max_score : 21;
}

}  // namespace

std::vector<std::pair<game::Card*, bool>> playable_cards(const game::GameController& table) {
    const game::DeckController* me = table.player;
    std::vector<std::pair<game::Card*, bool>> options;
    for (game::Card* card : me->sleeve_pile)
        if (card->is_foil || me->advantage > 0) options.push_back({card, false});
    if (me->advantage > 0)
        for (const game::DeckController* side : {table.player, table.opponent})
            for (game::Card* card : side->play_pile) {
                game::CardEffect* effect = card->card_effect_resource.get();
                if (effect && effect->lists_kind(game::CardEffect::CLICKED_EFFECT) &&
                    effect->can_be_clicked)
                    options.push_back({card, true});
            }
    return options;
}

namespace {

// What a card adds to a score of `score` (a flexible card counts high where that does not bust).
int value_at(const game::Card& card, int score, int limit) {
    if (!card.is_flexible) return card.card_value;
    return score + card.flexible_high_value <= limit ? card.flexible_high_value
                                                     : card.flexible_low_value;
}

// The counted score a player can expect from `score` on, drawing from `pool` (unordered) at
// most `draws` more times and stopping where that is worth more.
double expected_counted(int score, int limit, std::vector<const game::Card*>& pool, int draws) {
    if (draws == 0 || pool.empty()) return score;
    double sum = 0;
    for (size_t i = 0; i < pool.size(); ++i) {
        const game::Card* card = pool[i];
        const int next = score + value_at(*card, score, limit);
        if (next > limit) continue;  // a bust counts nothing
        pool[i] = pool.back();
        pool.pop_back();
        sum += std::max<double>(next, expected_counted(next, limit, pool, draws - 1));
        pool.push_back(pool[i]);
        pool[i] = card;
    }
    return sum / static_cast<double>(pool.size());
}

}  // namespace

bool careful_player_hits(const game::GameController& table) {
    const game::DeckController& me = *table.player;
    const int limit = limit_of(me);
    if (me.score >= limit) return false;
    // A hit draws from the draw pile, or from the discard pile shuffled back once it is empty.
    const std::vector<game::Card*>& source = me.draw_pile.empty() ? me.discard_pile : me.draw_pile;
    std::vector<const game::Card*> pool(source.begin(), source.end());
    if (pool.empty()) return false;
    return expected_counted(me.score, limit, pool, LOOKAHEAD) > me.score + 0.01;
}

bool point_and_click(HeadlessGame& game, game::Card& card) {
    const engine::ObjectId id = card.get_instance_id();
    const engine::Vector2 corner = card.get_global_position();
    for (engine::Vector2 offset : CARD_POINTS) {
        const engine::Vector2 point = corner + offset;
        game.input().move_pointer(point);
        game.step();
        if (!engine::is_instance_valid(id)) return false;
        if (card.is_focused) {
            game.input().click(point);
            game.step();
            return true;
        }
    }
    return false;
}

}  // namespace hitstand_test
