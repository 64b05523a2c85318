// The table side: setup, its children, the draw pile and the shuffles, layout, the hand and the
// moon shroud. The move is in deck_controller_moves.cpp.

#include "game/encounter/deck_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/log.h"
#include "engine/random/random_number_generator.h"
#include "engine/render/sprite.h"
#include "game/catalogue/seeded_rng.h"
#include "game/effects/card_effect.h"
#include "game/effects/relics/relic_controller.h"
#include "game/encounter/choice_controller.h"
#include "game/encounter/encounter_assets.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/game_over_check.h"
#include "game/encounter/opponent_ai.h"
#include "game/encounter/score_card.h"
#include "game/encounter/states/player_await_input.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/shell/player_settings.h"
#include "game/widgets/card.h"
#include "game/widgets/deck_display.h"
#include "game/widgets/discard_display.h"
#include "game/widgets/id_card.h"

namespace game {

using engine::Vector2;

// build_children places the side's widgets from this table and copies the four pile anchors into
// the *_pos fields that the layout code reads. Screen y grows downward, so the two hand anchors,
// 290 and 300, make a hand held with advantage stand 10 pixels higher than one without it.
const DeckController::Layout DeckController::PLAYER_LAYOUT{
    /*id_card=*/{8, 252},
    // The score card stands left of the play pile: its limit indicator slides out rightward.
    /*score_card=*/{134, 184},
    /*deck_display=*/{570, 222},
    /*play_pile=*/{256, 184},
    /*discard_pile=*/{500, 222},
    /*sleeve_pile=*/{180, 290},
    /*sleeve_pile_no_advantage=*/{180, 300},
};

// Both hand anchors are the same point here, so switching between them would not move anything on
// this side.
const DeckController::Layout DeckController::OPPONENT_LAYOUT{
    // Right of the relic column that stands at the table's top-left corner.
    /*id_card=*/{40, 16},
    // The play pile grows leftward from its anchor; the score card stands right of it, with room
    // between them for its limit indicator to slide out leftward.
    /*score_card=*/{436, 34},
    /*deck_display=*/{570, 18},
    /*play_pile=*/{320, 34},
    /*discard_pile=*/{500, 18},
    // The opponent holds no hand; its anchors mirror the player's above the top edge.
    /*sleeve_pile=*/{180, -160},
    /*sleeve_pile_no_advantage=*/{180, -160},
};

// The name must be exactly "Player" or "Opponent". This test falls back to the player's layout for
// any other name, while is_player() matches only "Player".
const DeckController::Layout& DeckController::layout_for(std::string_view side_name) {
    return side_name == "Opponent" ? OPPONENT_LAYOUT : PLAYER_LAYOUT;
}

// The children exist as soon as the constructor returns, so their pointers can be used before the
// side joins a scene. Whatever depends on the parent or the sibling has to wait for setup().
DeckController::DeckController(std::string name, CardServices card_services)
    : DeckControllerView(std::move(name)), services_(std::move(card_services)) {
    add_to_group("deck_controller");
    build_children();
}

// Defined here because held_cards_ owns Card objects, and the header only forward-declares Card;
// destroying them needs the full type included above.
DeckController::~DeckController() = default;

// Cards are drawn after these children, so everything built here has to be in place before the
// first card joins the side.
void DeckController::build_children() {
    const Layout& layout = layout_for(get_name());

    auto card = std::make_unique<IDCard>(IDCardServices::from_current());
    card->hoverable = true;
    id_card = add_child(std::move(card));
    id_card->set_position(layout.id_card);
    advantage_counter = id_card->advantage_counter;
    id_card->damage_animation_completed.connect([this] { _on_IDCard_damage_animation_completed(); },
                                                this);

    score_card = make_child<ScoreCard>();
    score_card->set_position(layout.score_card);

    draw_display = make_child<DeckDisplay>(PileDisplayServices::from_current());
    draw_display->set_position(layout.deck_display);

    play_pile_position = make_child<engine::Node2D>("PlayPilePosition");
    play_pile_position->set_position(layout.play_pile);
    discard_pile_position = make_child<engine::Node2D>("DiscardPilePosition");
    discard_pile_position->set_position(layout.discard_pile);
    // A child of the anchor, so it stands at the discard position without one of its own; the draw
    // display hangs directly on the side and is placed explicitly.
    discard_display =
        discard_pile_position->make_child<DiscardDisplay>(PileDisplayServices::from_current());
    sleeve_pile_position = make_child<engine::Node2D>("SleevePilePosition");
    sleeve_pile_position->set_position(layout.sleeve_pile);
    sleeve_pile_no_adv_position = make_child<engine::Node2D>("SleevePileNoAdvPosition");
    sleeve_pile_no_adv_position->set_position(layout.sleeve_pile_no_advantage);

    // The pile displays' previews and the player's deck view, each in an overlay of its own
    // (they need the tree's interaction state).
    if (Services* g = Services::current(); g != nullptr && g->interaction_state() != nullptr) {
        draw_display->set_choice_controller(std::make_unique<ChoiceController>());
        discard_display->set_choice_controller(std::make_unique<ChoiceController>());
        if (is_player()) id_card->set_choice_controller(std::make_unique<ChoiceController>());
    }

    relic_controller = make_child<RelicController>();

    hand_sprite = make_child<engine::Sprite>("HandSprite");
    hand_sprite->set_texture(engine::Texture::load_resource(encounter_assets::HAND_SPRITE));
    hand_sprite->set_position(HAND_SPRITE_POSITION);
    // Over the hand cards that lie still; a lifted card (drawn one level up) comes above it.
    hand_sprite->set_z_index(1);
    // Stays hidden until update_hand_visibility finds the advantage counter visible and the hand
    // not empty.
    hand_sprite->hide();
    cigarette_sprite = hand_sprite->make_child<engine::Sprite>("CigaretteSprite");
    cigarette_sprite->set_texture(
        engine::Texture::load_resource(encounter_assets::CIGARETTE_SPRITE));
    cigarette_sprite->set_position(
        {encounter_assets::CIGARETTE_OFFSET_X, encounter_assets::CIGARETTE_OFFSET_Y});
    cigarette_sprite->hide();

    // The layout code works from these copies, so moving an anchor node later does not move its
    // pile unless the matching field is changed too.
    play_pile_pos = play_pile_position->get_position();
    discard_pile_pos = discard_pile_position->get_position();
    sleeve_pile_pos = sleeve_pile_position->get_position();
    sleeve_pile_no_adv_pos = sleeve_pile_no_adv_position->get_position();
    current_hand_pile_position = sleeve_pile_no_adv_pos;
}

void DeckController::_ready() {
    setup();
}

void DeckController::setup() {
    // The links and starting values are set only once; a second run would overwrite hit points and
    // advantage with their starting values.
    if (set_up_) return;
    set_up_ = true;
    // Counted now, when the children the encounter added are present and no card has joined yet. A
    // card already in the scene would be counted as a non-card child and shift the draw order of
    // the later ones.
    number_non_card_children = get_child_count();
    // Both casts give null when the side stands under some other kind of node, and the code below
    // then leaves the fields it cannot fill at their defaults.
    game_controller = dynamic_cast<GameController*>(get_parent());
    engine::Node* grandparent = get_parent() ? get_parent()->get_parent() : nullptr;
    macro_controller = dynamic_cast<MacroController*>(grandparent);
    // The grandparent is tried first; the game controller's own pointer serves when the encounter
    // does not hang directly under the run controller.
    if (!macro_controller && game_controller) macro_controller = game_controller->macro_controller;

    const char* other_name = is_player() ? "Opponent" : "Player";
    other_player = get_parent() ? get_parent()->get_node_as<DeckController>(other_name) : nullptr;
    // The sibling may be set up before it can see this side.
    if (other_player && !other_player->other_player) other_player->other_player = this;

    if (is_player()) {
        // Without a run controller the hit points and chips keep the defaults from the header, 0.
        if (macro_controller) {
            const RunState& run = macro_controller->run_state();
            hitpoints = run.player_hitpoints;
            max_hitpoints = run.player_max_hitpoints;
            chips = run.player_chips;
            chipmunk_stored_advantage = run.chipmunk_stored_advantage;
        }
        card_choice_controller = get_node_as<ChoiceController>("CardChoiceController");
        action_choice_controller = get_node_as<ChoiceController>("ActionChoiceController");
        preview_choice_controller = get_node_as<ChoiceController>("PreviewChoiceController");
    } else {
        if (macro_controller) {
            // The opponent enters at full health: the one stored value is both its present and its
            // maximum hit points.
            hitpoints = macro_controller->opponent_health_points;
            max_hitpoints = macro_controller->opponent_health_points;
        }
        ai = get_node_as<OpponentAI>("AI");
    }
    // Must come after the overlays and the decision rule have been looked up above, since those
    // are what it links to.
    link_prompt_answers();
    // Written directly, not through set_advantage, so no advantage signal is sent; the hand anchor
    // on the next line is the one that belongs to an advantage of 0.
    advantage = 0;
    current_hand_pile_position = sleeve_pile_no_adv_pos;

    // The tooltip redraws a side's score with the hovered card's points marked.
    if (HoverController* panel = hover_panel(); panel && !panel->update_score_visuals_only) {
        // The first side to be set up installs this and the second finds it filled. The lambda
        // captures nothing, so it does not depend on the side that installed it staying alive.
        // Nodes that are not score cards are ignored.
        panel->update_score_visuals_only = [](engine::Node& node) {
            if (auto* card = dynamic_cast<ScoreCard*>(&node)) card->update_score_visuals_only();
        };
    }
}

// --- neighbours ---

HoverController* DeckController::hover_panel() const {
    // Looked up on each call and not kept, so the answer follows the scene as it is now; a side
    // without a parent gets null. The two lookups below work the same way.
    return get_parent() ? get_parent()->get_node_as<HoverController>("HoverPanel") : nullptr;
}

PlayerAwaitInput* DeckController::player_await_input() const {
    return get_parent() ? get_parent()->get_node_as<PlayerAwaitInput>("PlayerAwaitInput") : nullptr;
}

GameOverCheck* DeckController::game_over_check() const {
    return get_parent() ? get_parent()->get_node_as<GameOverCheck>("AfterRoundPhase") : nullptr;
}

engine::RandomNumberGenerator& DeckController::action_rng() {
    // One generator shared by both sides, used only when the services carry none. Its seed is
    // fixed, so the same order of calls gives the same shuffles in each run of the program.
    static engine::RandomNumberGenerator fallback(0xac710);
    return services_.rng ? services_.rng->action_rng : fallback;
}

engine::RandomNumberGenerator& DeckController::incidental_rng() {
    // Serves the random offsets of the layout, while shuffles and draw-pile places use action_rng.
    // Keep that split: an additional draw on action_rng changes the shuffles that follow it.
    return services_.incidental_rng();
}

// --- cards ---

std::unique_ptr<Card> DeckController::instance_new_card(std::string_view card_id, bool hoverable) {
    // The caller owns the returned card. Without a tooltip panel a hoverable card is simply left
    // unconnected.
    auto card = std::make_unique<Card>("Card", services_);
    card->set_card_id(card_id);
    if (hoverable) {
        if (HoverController* panel = hover_panel()) panel->connect_item(*card);
    }
    return card;
}

// Adds to draw_pile and deck_storage without clearing them, so it expects both to be empty. The
// piles hold plain pointers; ownership lies in held_cards_.
void DeckController::build_draw_pile_from_deck(const std::vector<std::string>& deck_to_build,
                                               const std::vector<int>& x_values,
                                               const std::vector<bool>& foil_list,
                                               const DeckLooks* looks) {
    // Lets the parallel lists be shorter than the deck: with three cards and two x values, the
    // third card gets the fallback, 0.
    auto at = [](const auto& list, size_t i, auto fallback) {
        return i < list.size() ? list[i] : fallback;
    };
    std::vector<Card*> plain;
    std::vector<Card*> foils;
    for (size_t i = 0; i < deck_to_build.size(); ++i) {
        Card* card = hold_out_of_scene(instance_new_card(deck_to_build[i]));
        card->set_card_x_value(at(x_values, i, 0));
        card->set_card_foil(at(foil_list, i, false));
        if (looks) {
            CardArtSprite& art = *card->card_art_sprite;
            art.distress_frame = at(looks->distress_frames, i, 0);
            art.distress_flip_h = at(looks->distress_flip_h, i, false);
            art.distress_flip_v = at(looks->distress_flip_v, i, false);
            art.grime_frame = at(looks->grime_frames, i, 0);
            art.grime_flip_h = at(looks->grime_flip_h, i, false);
            art.grime_flip_v = at(looks->grime_flip_v, i, false);
            // The wear values above are plain fields, so the shader is told once, after all six
            // are set.
            art.update_shader_params();
        }
        // Binding the id ran the instanced step before the stored values were set; this run
        // sees them.
        if (card->card_effect_resource &&
            card->card_effect_resource->lists_kind(CardEffect::CARD_INSTANCED_EFFECT))
            card->card_effect_resource->enact_card_instanced_effect(*card);
        (card->is_foil ? foils : plain).push_back(card);
        deck_storage.push_back(card);
    }
    for (Card* card : plain) {
        card->set_position(draw_display->get_position());
        draw_pile.push_back(card);
    }
    // Sent before the foils are added: a deck of 10 with 2 foils shows 8. The next insertion
    // reports the pile's full size, including any foils still in it.
    draw_display->change_deck_size(static_cast<double>(draw_pile.size()));
    // Shuffles the whole pile, so it has to run before the foils are appended or they would be
    // mixed in.
    shuffle_draw_pile();
    // The foils wait at the bottom, unshuffled and uncounted, for the start of the encounter.
    for (Card* card : foils) {
        card->set_position(draw_display->get_position());
        draw_pile.push_back(card);
    }
}

// Compares pointers, not ids, so two copies of the same card are told apart.
bool DeckController::pile_holds(const std::vector<Card*>& pile, const Card* card) {
    return std::find(pile.begin(), pile.end(), card) != pile.end();
}

// The remaining cards keep their order. For the play pile use remove_from_play_pile instead, which
// also drops the card's stored offset; otherwise play_pile_pos_offset_array falls out of step.
bool DeckController::take_out_of_pile(std::vector<Card*>& pile, const Card* card) {
    auto it = std::find(pile.begin(), pile.end(), card);
    if (it == pile.end()) return false;
    pile.erase(it);
    return true;
}

// Handles a card in one of three places: held here already (nothing to do), held by the other
// side, or in a scene. Calling it twice for one card is therefore harmless.
Card* DeckController::hold_out_of_scene(Card* card) {
    if (!card || holds_out_of_scene(card)) return card;
    if (other_player && other_player->holds_out_of_scene(card)) {
        auto it = std::find_if(other_player->held_cards_.begin(), other_player->held_cards_.end(),
                               [card](const auto& held) { return held.get() == card; });
        // Moving the pointer out leaves an empty entry behind, which the erase below removes. The
        // two sides have separate lists, so the push does not disturb the iterator.
        held_cards_.push_back(std::move(*it));
        other_player->held_cards_.erase(it);
        return card;
    }
    engine::Node* parent = card->get_parent();
    // With neither a parent nor a holding side there is no owner to take the card from. The
    // pointer comes back unchanged, so the caller sees the failure only in the log.
    if (!parent) {
        engine::print_error("table side: a card outside every scene and not held cannot be taken");
        return card;
    }
    // remove_child hands back ownership as a Node; it is released and taken up again as a Card, so
    // exactly one owner remains.
    std::unique_ptr<engine::Node> node = parent->remove_child(card);
    node.release();
    held_cards_.emplace_back(card);
    return card;
}

Card* DeckController::hold_out_of_scene(std::unique_ptr<Card> card) {
    Card* raw = card.get();
    if (raw) held_cards_.push_back(std::move(card));
    return raw;
}

bool DeckController::holds_out_of_scene(const Card* card) const {
    return std::any_of(held_cards_.begin(), held_cards_.end(),
                       [card](const auto& held) { return held.get() == card; });
}

// Searches this side's held cards first, then the other side's, and moves ownership into this
// side's scene. A card that is already a child here keeps its place in the child order.
Card* DeckController::bring_into_scene(Card* card) {
    if (!card) return card;
    for (DeckController* side : {this, other_player}) {
        if (!side) continue;
        auto it = std::find_if(side->held_cards_.begin(), side->held_cards_.end(),
                               [card](const auto& held) { return held.get() == card; });
        if (it == side->held_cards_.end()) continue;
        std::unique_ptr<Card> owned = std::move(*it);
        // The emptied entry goes before the card joins the scene, so held_cards_ never shows a
        // null card to code that runs during add_child.
        side->held_cards_.erase(it);
        return add_child(std::move(owned));
    }
    if (card->get_parent() != this) card->reparent(this);
    return card;
}

// --- the draw pile ---

void DeckController::add_card_to_draw_pile_at_position(Card* card, int pile_pos) {
    const int size = static_cast<int>(draw_pile.size());
    // The pile's size itself is valid and means the bottom. With 5 cards, -1 becomes 0 and 9
    // becomes 5; inserting outside that range would be undefined behaviour.
    if (pile_pos < 0 || pile_pos > size) {
        engine::print_error("table side: draw-pile position " + std::to_string(pile_pos) +
                            " outside 0.." + std::to_string(size) + "; the card goes to the " +
                            (pile_pos < 0 ? "top" : "bottom"));
        pile_pos = std::clamp(pile_pos, 0, size);
    }
    draw_pile.insert(draw_pile.begin() + pile_pos, card);
    draw_display->change_deck_size(static_cast<double>(draw_pile.size()));
}

void DeckController::add_card_to_draw_pile_at_random_position(Card* card) {
    const int size = static_cast<int>(draw_pile.size());
    // With 5 cards the index is 0 to 4, so the present bottom card stays at the bottom. For an
    // empty pile the upper bound is -1, and the max keeps the index from going below 0.
    const int index = std::max<int64_t>(0, action_rng().randi_range(0, size - 1));
    add_card_to_draw_pile_at_position(card, index);
}

void DeckController::shuffle_draw_pile() {
    const int n = static_cast<int>(draw_pile.size());
    for (int i = 0; i < n; ++i) {
        // Swaps card i with itself or one below it: with n = 4 and i = 1, j is 1, 2 or 3. Drawing
        // j from the whole pile on each step would favour some orders.
        const int j = i + static_cast<int>(action_rng().randi_range(0, n - 1 - i));
        std::swap(draw_pile[static_cast<size_t>(i)], draw_pile[static_cast<size_t>(j)]);
    }
}

void DeckController::shuffle_discard_pile_into_draw_pile(engine::Completion<> on_completed) {
    if (discard_pile.empty()) {
        engine::development_assertion("shuffle_discard_pile_into_draw_pile with an empty pile");
        // Both endings still fire, so a caller waiting on an empty pile is not left hanging.
        shuffle_into_draw_pile_completed.emit();
        on_completed();
        return;
    }
    // A copy, because each move takes its card out of discard_pile while the loop is still
    // running.
    const std::vector<Card*> moving = discard_pile;
    // A card may be freed before the last one arrives, so the completion keeps ids and looks each
    // card up again, skipping those that are gone.
    std::vector<engine::ObjectId> ids;
    for (Card* card : moving)
        ids.push_back(card->get_instance_id());
    // Every card moves at once and takes equally long, so the last one started arrives last
    // (completions due in one frame come in the order their waits started).
    engine::Completion<Card*> last_arrived(
        [this, ids, on_completed](Card*) {
            for (engine::ObjectId id : ids)
                if (auto* card = engine::object_from_id_as<Card>(id)) hold_out_of_scene(card);
            draw_display->change_deck_size(static_cast<double>(draw_pile.size()));
            // Shuffled only after all the cards have arrived and before anyone is told, so
            // listeners and the caller find the pile in its final order.
            shuffle_draw_pile();
            shuffle_into_draw_pile_completed.emit();
            on_completed();
        },
        this, get_name() + ": the discard pile to be shuffled into the draw pile");
    for (size_t i = 0; i < moving.size(); ++i) {
        const bool last = i + 1 == moving.size();
        // Only the last move carries the completion. It fires once, so handing it to every move
        // would let the first arrival trigger the shuffle.
        move_card_to_new_pile(moving[i], DISCARD_PILE, DRAW_PILE, false, -1,
                              last ? last_arrived : engine::Completion<Card*>{});
    }
}

// --- layout ---

int DeckController::get_play_pile_spacing_with(int number_of_cards) {
    // Whole-number division keeps the row from first to last card within 153 pixels: 4 cards stand
    // 45 apart, 5 stand 38 apart (152 in all), 10 stand 17 apart. The max avoids dividing by 0 for
    // a single card.
    return std::min(45, 153 / std::max(1, number_of_cards - 1));
}

int DeckController::get_sleeve_pile_spacing_with(int number_of_cards) {
    // Divides by the count itself, not by the gaps: 4 cards stand 30 apart, 5 stand 24 apart, 10
    // stand 12 apart.
    return std::min(30, 123 / std::max(1, number_of_cards));
}

// The drop is added to y, so outer cards hang lower. For 5 cards at strength 21 the drops are 8,
// 4, 0, 4, 8. For 4 cards they are 10, 5, 0, 5, since m / 2 picks card 2 as the middle.
int DeckController::fan_drop(int sleeve_pile_size, int cards_moved, int fan_strength) {
    const int m = sleeve_pile_size;
    // Stored as a double so that the division below keeps its fraction; in whole numbers 2 / 5
    // would be 0 and the fan flat.
    const double from_middle = std::abs(m / 2 - cards_moved);
    const int drop = static_cast<int>(from_middle / std::max(1, m) * fan_strength);
    return std::min(drop, m == 1 ? 3 : 12);
}

int DeckController::get_sleeve_pile_y_offset(int sleeve_pile_size, int cards_moved) const {
    return fan_drop(sleeve_pile_size, cards_moved, sleeve_pile_fan_strength_magic_number);
}

Vector2 DeckController::get_random_play_pile_offset(int number_of_cards) {
    auto& rng = incidental_rng();
    int x =
        static_cast<int>(rng.randi_range(-play_pile_x_pos_max_offset, play_pile_x_pos_max_offset));
    // Keeps the offset under half the spacing so that neighbours cannot swap their left-to-right
    // order. With 21 cards the spacing is 7 and half is 3, so x is held to -2..2. When half is 0
    // the clamp's bounds would cross, which std::clamp does not allow, so x becomes 0.
    const int half = get_play_pile_spacing_with(number_of_cards) / 2;
    if (std::abs(x) >= half) x = half >= 1 ? std::clamp(x, -half + 1, half - 1) : 0;
    const int y =
        static_cast<int>(rng.randi_range(-play_pile_y_pos_max_offset, play_pile_y_pos_max_offset));
    return {static_cast<double>(x), static_cast<double>(y)};
}

Vector2 DeckController::get_random_discard_pile_offset() {
    auto& rng = incidental_rng();
    const int x = static_cast<int>(
        rng.randi_range(-discard_pile_x_pos_max_offset, discard_pile_x_pos_max_offset));
    const int y = static_cast<int>(
        rng.randi_range(-discard_pile_y_pos_max_offset, discard_pile_y_pos_max_offset));
    return {static_cast<double>(x), static_cast<double>(y)};
}

int DeckController::directed_play_pile_spacing(int number_of_cards) const {
    const int spacing = get_play_pile_spacing_with(number_of_cards);
    return is_player() ? spacing : -spacing;
}

// Without the offset, card 2 of 5 stands at x = 256 + 2 * 38 = 332 for the player and at 320 - 76
// = 244 for the opponent. A card with no stored entry gets no offset.
Vector2 DeckController::play_pile_slot(int k, int number_of_cards) const {
    const Vector2 offset = static_cast<size_t>(k) < play_pile_pos_offset_array.size()
                               ? play_pile_pos_offset_array[static_cast<size_t>(k)]
                               : Vector2{};
    return play_pile_pos + Vector2(directed_play_pile_spacing(number_of_cards) * k, 0) + offset;
}

// Uses the stored offsets and draws no new ones, so cards do not jitter each time the row is laid
// out again.
void DeckController::resort_play_pile() {
    const int n = static_cast<int>(play_pile.size());
    for (int k = 0; k < n; ++k)
        play_pile[static_cast<size_t>(k)]->movement_handler->move_card_to(play_pile_slot(k, n),
                                                                          true);
}

Vector2 DeckController::sleeve_pile_target(const Card& card, Vector2 base, int spacing, int m,
                                           int k) const {
    Vector2 target = base + Vector2(spacing * k, get_sleeve_pile_y_offset(m, k));
    // Foils measure their row from the advantage anchor whatever the base is. On the player's side
    // without advantage, plain cards start from y = 300 and foils from 290, each plus its fan
    // drop.
    if (card.is_foil) target.y = sleeve_pile_pos.y + get_sleeve_pile_y_offset(m, k);
    return target;
}

void DeckController::resort_sleeve_pile() {
    const int m = static_cast<int>(sleeve_pile.size());
    const int s = get_sleeve_pile_spacing_with(m);
    // The advantage decides only the row, y; for a hand that holds cards the next line replaces x.
    Vector2 base = advantage > 0 ? sleeve_pile_pos : sleeve_pile_no_adv_pos;
    // Centres the hand on its anchor: 5 cards at spacing 24 around x = 180 start at 132 and end at
    // 228. Dividing by 2.0 keeps the half step for an even count, so 2 cards stand at 165 and 195.
    if (m > 0) base.x = current_hand_pile_position.x - (m - 1) / 2.0 * s;
    for (int k = 0; k < m; ++k) {
        Card* card = sleeve_pile[static_cast<size_t>(k)];
        // Foils are skipped, so losing advantage does not grey them.
        if (!card->is_foil) card->make_card_grey(advantage <= 0);
        card->movement_handler->move_card_to(sleeve_pile_target(*card, base, s, m, k), true);
    }
}

void DeckController::update_hand_visibility() {
    // Returns without hiding anything: while the counter is hidden, both sprites stay as they
    // were.
    if (!advantage_counter || !advantage_counter->is_visible()) return;
    const bool show_cigarette = services_.settings && services_.settings->show_cigarette;
    cigarette_sprite->set_visible(show_cigarette);
    hand_sprite->set_visible(!sleeve_pile.empty());
    // Only a hand that holds cards without advantage takes the lower place; an empty hand puts the
    // hidden picture back at the upper one.
    hand_sprite->set_position(!sleeve_pile.empty() && advantage <= 0
                                  ? HAND_SPRITE_NO_ADVANTAGE_POSITION
                                  : HAND_SPRITE_POSITION);
}

// --- the shroud ---

namespace {

// Whether the card in play is a Moon of the id whose shroud is on (for the Glitched card: the
// Moon it copied).
bool shrouds(const Card* card, std::string_view moon_id) {
    if (!card || !card->card_effect_resource) return false;
    const CardEffect& effect = *card->card_effect_resource;
    // A direct match is decided by the card's own flag and never reaches the copy test below.
    if (card->card_id == moon_id) return !effect.get_shroud_disabled();
    if (card->card_id == "166" && effect.get_copied_card_effect_id() == std::string(moon_id)) {
        // The disabled flag is read from the copied effect, not from the copying card's own. A
        // copy whose effect resource is missing shrouds nothing.
        const CardEffect* copied = effect.get_copied_card_effect_resource();
        return copied && !copied->get_shroud_disabled();
    }
    return false;
}

}  // namespace

// Works the flag out afresh from both play piles, so it can be called at any time and repeated
// freely. A "140" counts when it lies in the other side's play pile, a "291" when it lies in this
// side's own. Only this side's flag is updated; the other side needs its own call.
void DeckController::check_and_update_moon_shroud_effect_status() {
    bool active = false;
    if (other_player)
        for (const Card* card : other_player->play_pile)
            active = active || shrouds(card, "140");
    for (const Card* card : play_pile)
        active = active || shrouds(card, "291");
    moon_shroud_effect_active = active;
}

}  // namespace game
