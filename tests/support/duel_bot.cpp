#include "tests/support/duel_bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/core/wait_registry.h"
#include "game/encounter/choice_controller.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/score_card.h"
#include "game/encounter/states/input_states.h"
#include "game/encounter/states/player_await_input.h"
#include "game/widgets/card.h"
#include "game/widgets/dialogue_manager.h"
#include "tests/support/duel_choices.h"

namespace hitstand_test {

namespace {

constexpr double kRestLimit = 120.0;
// How often the bot plays a card when it could (in percent).
constexpr int kPlayChance = 60;
// The most cards in play on which the bot still hits.
constexpr size_t kLongestHand = 15;
// The range of scores it stands on.
constexpr int kFewestToStandOn = 12, kMostToStandOn = 18;
// After this many stands in a row with neither side's hit points changed (rounds that only draw
// level, or that it always busts on the same few cards), it does once what it would not: it hits
// on a score it would stand on, or stands on one it would hit on.
constexpr int kLevelStandsBeforeARisk = 5;

// A pile by size and its first ids, top first for a draw pile; a locked card is marked "*".
void describe_pile(std::ostringstream& out, const char* name,
                   const std::vector<game::Card*>& pile) {
    constexpr size_t kShown = 40;
    out << " " << name << "=" << pile.size() << "[";
    for (size_t i = 0; i < pile.size() && i < kShown; ++i)
        out << (i ? " " : "") << pile[i]->card_id << (pile[i]->card_locked ? "*" : "");
    out << (pile.size() > kShown ? " ...]" : "]");
}

void find_prompts(engine::Node& node, std::vector<game::ChoiceController*>& out) {
    if (auto* overlay = dynamic_cast<game::ChoiceController*>(&node); overlay && overlay->is_open())
        out.push_back(overlay);
    for (engine::Node* child : node.get_children())
        find_prompts(*child, out);
}

}  // namespace

DuelBot::Counts& DuelBot::Counts::operator+=(const Counts& more) {
    hits += more.hits;
    stands += more.stands;
    hand_plays += more.hand_plays;
    exploits += more.exploits;
    picks += more.picks;
    previews_closed += more.previews_closed;
    dialogue_lines += more.dialogue_lines;
    refused += more.refused;
    return *this;
}

DuelBot::DuelBot(HeadlessGame& game_, DuelMaker make, uint64_t seed) : game(game_), seed_(seed) {
    if (!engine::Input::for_tree(&game.tree()))
        input_ = std::make_unique<engine::Input>(game.tree());
    // A hover never clicks by itself: the bot clicks.
    game.services().settings.play_hover_clicks = false;
    host = game.tree().get_root()->make_child<game::DuelStandIn>(std::move(make), true);
}

DuelBot::~DuelBot() {
    if (host) host->queue_free();
    game.step();
}

std::string DuelBot::table_state() const {
    std::ostringstream out;
    game::GameController* e = host->encounter;
    out << "\n  duel " << host->duels_started << ", frame " << game.tree().get_frame();
    if (e == nullptr) {
        out << ", no encounter";
    } else {
        out << ", state '" << e->current_state << "', results player '"
            << e->player_last_turn_result << "' opponent '" << e->opponent_last_turn_result
            << "', game '" << e->last_game_result << "'";
        for (game::DeckController* side : {e->player, e->opponent}) {
            if (side == nullptr) continue;
            out << "\n  " << (side == e->player ? "player" : "opponent") << ": hp "
                << side->hitpoints << "/" << side->max_hitpoints << " score " << side->score;
            if (side->score_card) out << "/" << side->score_card->max_score;
            out << " advantage " << side->advantage;
            describe_pile(out, "draw", side->draw_pile);
            describe_pile(out, "discard", side->discard_pile);
            describe_pile(out, "play", side->play_pile);
            describe_pile(out, "hand", side->sleeve_pile);
        }
    }
    out << "\n  pending waits:";
    for (const std::string& wait : engine::pending_waits())
        out << "\n    " << wait;
    return out.str();
}

void DuelBot::listen_to_plays() {
    game::GameController* e = host->encounter;
    // A new encounter may take the freed one's address: its object id tells them apart.
    if (!e || e->get_instance_id() == listened_) return;
    listened_ = e->get_instance_id();
    rng_.set_seed(seed_ + static_cast<uint64_t>(host->duels_started - 1));
    level_stands_ = 0;
    auto note = [this](game::DeckController*, game::DeckController*, game::Card* card) {
        if (card) played.insert(card->card_id);
    };
    for (game::DeckController* side : {e->player, e->opponent})
        side->card_just_played.connect(note, host);
    e->input_hit->card_just_played.connect(note, host);
    e->input_sleeve->card_just_played.connect(note, host);
}

bool DuelBot::player_waits() const {
    game::GameController* e = host->encounter;
    return e && e->current_state == "PlayerAwaitInput" && e->player_await_input->is_waiting();
}

bool DuelBot::dismiss_dialogue() {
    game::DialogueManager* dialogue = host->dialogue_manager;
    if (!dialogue || !dialogue->showing_dialogue || !dialogue->can_clear_dialogue) return false;
    game.input().tap_action("dismiss");
    game.step();
    ++counts.dialogue_lines;
    return true;
}

std::vector<game::ChoiceController*> DuelBot::open_prompts() const {
    std::vector<game::ChoiceController*> out;
    find_prompts(*host, out);
    return out;
}

bool DuelBot::click_card(game::Card& card) {
    return point_and_click(game, card);
}

bool DuelBot::answer_prompt() {
    const std::vector<game::ChoiceController*> prompts = open_prompts();
    if (prompts.empty()) return false;
    game::ChoiceController* overlay = prompts.front();
    if (overlay->current_prompt() == game::ChoiceController::Prompt::PREVIEW) {
        overlay->_on_BackButton_pressed();
        game.step();
        ++counts.previews_closed;
        return true;
    }
    // Let the offered cards fly into their fan first.
    game.step_for(0.5);
    std::vector<game::Card*> offered = overlay->offered_cards();
    if (offered.empty()) {
        ADD_FAILURE() << "an open prompt offers no card" << table_state();
        failed_ = true;
        return true;
    }
    const engine::ObjectId first = offered.front()->get_instance_id();
    std::vector<size_t> order(offered.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    for (size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<size_t>(rng_.randi_range(0, int64_t(i) - 1))]);
    const engine::ObjectId overlay_id = overlay->get_instance_id();
    for (size_t i : order) {
        if (!engine::is_instance_valid(offered[i]->get_instance_id())) break;
        if (!click_card(*offered[i])) continue;
        game.step();
        if (!engine::is_instance_valid(overlay_id) || !overlay->is_open() ||
            !engine::is_instance_valid(first)) {
            ++counts.picks;
            return true;
        }
    }
    ADD_FAILURE() << "no card offered by the prompt could be picked" << table_state();
    failed_ = true;
    return true;
}

std::vector<std::pair<game::Card*, bool>> DuelBot::playable() const {
    return playable_cards(*host->encounter);
}

bool DuelBot::play(game::Card& card, bool exploit) {
    if (!click_card(card) || player_waits()) {
        // Refused (no target, a card that stops plays) or out of reach.
        ++counts.refused;
        return false;
    }
    ++(exploit ? counts.exploits : counts.hand_plays);
    return true;
}

bool DuelBot::play_a_card() {
    const std::vector<std::pair<game::Card*, bool>> options = playable();
    if (options.empty() || rng_.randi_range(1, 100) > kPlayChance) return false;
    const auto [card, exploit] =
        options[static_cast<size_t>(rng_.randi_range(0, int64_t(options.size()) - 1))];
    return play(*card, exploit);
}

bool DuelBot::play_any_card() {
    std::vector<std::pair<game::Card*, bool>> options = playable();
    for (size_t i = options.size(); i > 1; --i)
        std::swap(options[i - 1], options[size_t(rng_.randi_range(0, int64_t(i) - 1))]);
    for (const auto& [card, exploit] : options) {
        if (!engine::is_instance_valid(card->get_instance_id())) continue;
        if (play(*card, exploit)) return true;
    }
    return false;
}

void DuelBot::hit_or_stand() {
    game::DeckController* me = host->encounter->player;
    const bool bust = me->score_card && me->score > me->score_card->max_score;
    // A player stands on a hand this long whatever it counts: cards that keep feeding the draw
    // pile (negative ones that make more of themselves) never bring the score up.
    // The score it stands on is drawn for each decision: a fixed one could keep two decks that
    // always give the same hand level for ever.
    const int stand_at = static_cast<int>(rng_.randi_range(kFewestToStandOn, kMostToStandOn));
    const std::pair<int, int> hitpoints{me->hitpoints, host->encounter->opponent->hitpoints};
    if (hitpoints != hitpoints_at_stand_) level_stands_ = 0;
    const bool risk = !bust && level_stands_ >= kLevelStandsBeforeARisk;
    const bool usual = me->score < stand_at && me->play_pile.size() < kLongestHand;
    const bool hit = !bust && usual != risk;
    const char* first = hit ? "hit" : "stand";
    game.input().tap_action(first);
    game.step();
    bool hit_made = hit;
    // A refused hit (nothing to draw) or stand (nothing in play yet) leaves the wait open.
    if (player_waits()) {
        game.input().tap_action(hit ? "stand" : "hit");
        game.step();
        hit_made = !hit;
    }
    ++(hit_made ? counts.hits : counts.stands);
    // A risk the rules refused (a stand with nothing in play) waits for the next decision.
    if (risk && hit_made == hit) {
        level_stands_ = 0;
    } else if (!hit_made) {
        ++level_stands_;
        hitpoints_at_stand_ = hitpoints;
    }
}

bool DuelBot::move() {
    if (!play_a_card() && player_waits()) hit_or_stand();
    // Neither a hit nor a stand is taken (nothing to draw, nothing in play yet): as a player
    // would, it tries each hand card and exploit the rules might take.
    if (player_waits()) play_any_card();
    return !player_waits();
}

DuelBot::End DuelBot::play_to_end(uint64_t frame_budget) {
    const size_t ended = host->outcomes.size();
    const uint64_t start = game.tree().get_frame();
    int stuck = 0;
    failed_ = false;
    for (;;) {
        listen_to_plays();
        if (!game.run_until_idle(kRestLimit)) {
            // Busy for longer than the limit (a chain that keeps growing) is no stall.
            const bool busy = game.tree().has_pending_work();
            ADD_FAILURE() << (busy ? "the game did not rest" : "the game stalled") << table_state();
            return busy ? End::UNENDED : End::STALLED;
        }
        listen_to_plays();
        if (host->outcomes.size() > ended) return End::ENDED;
        if (game.tree().get_frame() - start > frame_budget) {
            ADD_FAILURE() << "the duel did not end within " << frame_budget << " frames"
                          << table_state();
            return End::UNENDED;
        }
        if (dismiss_dialogue()) continue;
        if (answer_prompt()) {
            if (failed_) return End::STALLED;
            continue;
        }
        if (!player_waits()) {
            ADD_FAILURE() << "the game rests, but neither at a prompt nor at the player's wait"
                          << table_state();
            return End::STALLED;
        }
        if (move()) {
            stuck = 0;
        } else if (++stuck >= 3) {
            ADD_FAILURE() << "the player's wait takes no move" << table_state();
            return End::STALLED;
        }
    }
}

}  // namespace hitstand_test
