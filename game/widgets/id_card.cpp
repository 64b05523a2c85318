/*
 * Builds the card's parts, wires their signals and passes health, shield and chip numbers on to
 * the counters that show them. The constructor makes the parts, _ready applies what depends on the
 * tree, and initialise_id_card fills in one party. A change of health or a loss of shield starts a
 * shake tween whose end starts a reset tween; both are kept so that a new shake can kill them. A
 * click on the card sprite arrives by signal at a handler that picks a deck by the parent's name
 * and hands it to the choice overlay.
 */
#include "game/widgets/id_card.h"

#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/input/hover_area.h"
#include "game/encounter/choice_overlay.h"
#include "game/encounter/deck_controller_view.h"
#include "game/run/macro_controller.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"
#include "game/shell/navigation_interpreter.h"
#include "game/widgets/card.h"
#include "game/widgets/card_material.h"
#include "game/widgets/id_card_assets.h"

namespace game {

namespace assets = id_card_assets;

IDCard::IDCard(IDCardServices services) : engine::Node2D("IDCard"), services_(std::move(services)) {
    input_glyph_position_offset = {-6, 10};

    id_card_sprite = make_child<IDCardSprite>(services_);
    // Kept as a member because its "active" parameter is the only record of the flash: the shake
    // sets it, the reset clears it and is_flashing reads it back.
    sprite_material_ = make_colour_material(false, true, false);
    id_card_sprite->set_material(sprite_material_);

    portrait_sprite = make_child<Portrait>();
    portrait_sprite->set_position(PORTRAIT_POSITION);
    portrait_rest_position = PORTRAIT_POSITION;

    name_label = make_child<engine::Label>("NameLabel");
    const auto name_face = services_.font("font_pixel_5_9");
    name_label->set_font(name_face);
    name_label->set_position(NAME_POSITION);
    // One line of the name's face; a taller line (CJK) is centred on it, clear of the rule
    // under the name and the card's top edge.
    name_label->set_size({NAME_WIDTH, name_face ? name_face->get_line_height() : 0});
    name_label->set_valign(engine::VAlign::Center);
    name_material_ = make_colour_material(true, false, true);
    name_label->set_material(name_material_);

    health_counter = make_child<HealthCounter>(services_);
    shield_counter = make_child<ShieldCounter>(services_);
    chip_counter = make_child<ChipCounter>(services_);
    advantage_counter = make_child<AdvantageCounter>(services_);
    // Counters show once the card is initialised; a host's card shows none.
    health_counter->hide();
    chip_counter->hide();

    hover_area = make_child<engine::HoverArea>("HoverArea");
    hover_area->add_rect(engine::Rect2(0, 0, assets::ID_CARD_WIDTH, assets::ID_CARD_HEIGHT));
    hover_area->mouse_entered.connect([this] { id_card_sprite->_on_HoverArea_mouse_entered(); },
                                      this);
    hover_area->mouse_exited.connect([this] { id_card_sprite->_on_HoverArea_mouse_exited(); },
                                     this);

    damage_sword = make_child<FlyingDamageSword>(services_);
    damage_sword->damage_sword_movement_completed.connect(
        [this] {
            // Hidden before the signal goes out, so that a listener which starts the next hit at
            // once does not have its sword hidden afterwards.
            damage_sword->hide();
            damage_animation_completed.emit();
        },
        this);

    id_card_sprite->sprite_clicked.connect([this] { _on_IDCardSprite_sprite_clicked(); }, this);
    id_card_sprite->focus_changed.connect([this](bool focus) { is_focused = focus; }, this);
    id_card_sprite->card_hovered_or_unhovered.connect(
        [this] {
            // The argument false asks for the hop without the red flash; other cards do not move
            // on this signal.
            if (is_dog) start_damage_received_animations(false);
        },
        this);

    auto* nav = make_child<NavigationInterpreter>(services_.navigation_glyphs);
    navigation_interpreter = nav;
    forward_navigation(*nav, *id_card_sprite, this);
}

IDCard::~IDCard() = default;

void IDCard::_ready() {
    // The flag is copied to the sprite here and also decides the focus group below, so setting
    // hoverable after this point changes neither.
    id_card_sprite->hovering_allowed = hoverable;
    // Only a card whose click opens something takes the focus.
    if (hoverable) add_to_group("navigatable_node");
    // The card may have been placed after it was given its overlay, so the offset is worked out
    // again here. A card at (30, 20) puts the overlay at (-30, -20), which cancels the card's own
    // position. A later move of the card does not update it.
    if (choice_controller != nullptr) choice_controller->set_position(-get_position());
}

void IDCard::set_choice_controller(std::unique_ptr<ChoiceOverlay> controller) {
    // The old overlay leaves the tree at once, which frees its name for the new one, while its
    // destruction is put off until later.
    if (choice_controller != nullptr) engine::free_later(remove_child(choice_controller));
    controller->set_name("IDCardChoiceController");
    choice_controller = add_child(std::move(controller));
    choice_controller->set_position(-get_position());
    choice_controller->choice_made.connect([this](int) { on_choice_made(); }, this);
}

// Returns the game to PLAYING once the overlay reports a choice, but only for a card under
// "MacroController" or "Player". Under any other parent, or with no interaction state, nothing is
// changed.
void IDCard::on_choice_made() {
    engine::Node* parent = get_parent();
    if (parent == nullptr || services_.interaction_state == nullptr) return;
    if (parent->get_name() == "MacroController" || parent->get_name() == "Player")
        services_.interaction_state->set_interaction_state(InteractionState::States::PLAYING);
}

// --- set-up ---

void IDCard::initialise_id_card(std::string_view name, int portrait_frame, int chips,
                                int starting_health, int max_health, bool is_encounter,
                                bool is_player) {
    set_name(name);
    if (is_player) {
        portrait_sprite->set_animation("player");
        portrait_sprite->customisations->show();
        chip_counter->set_position(ChipCounter::PLAYER_POSITION);
    } else {
        portrait_sprite->set_animation("default");
        portrait_sprite->customisations->hide();
        chip_counter->set_position(ChipCounter::OPPONENT_POSITION);
    }
    set_portrait_frame(portrait_frame);

    chip_counter->show();
    change_chips(chips);

    // The maximum has to be set before the health, because set_hitpoints_without_animations limits
    // the health to it. With max_hitpoints still at its initial 0, a starting health of 20 would
    // be stored as 0.
    max_hitpoints = max_health;
    health_counter->set_max_health(max_health);
    set_hitpoints_without_animations(starting_health);

    if (is_encounter || is_player) health_counter->show();
    if (is_player) advantage_counter->show();
    if (is_encounter || is_player) {
        health_counter->set_is_player(is_player);
        shield_counter->set_is_player(is_player);
    }
    // This compares the text key and not the translated name, so the result does not depend on the
    // language.
    if (name == DOG_NAME) is_dog = true;
}

void IDCard::set_name(std::string_view name) {
    name_key_ = std::string(name);
    // A long name takes the smaller face, and is cut short where even that is too wide.
    engine::set_text_to_fit(*name_label, IDCardServices::tr(name),
                            {services_.font("font_pixel_5_9"), services_.font("font_pixel_3_7")});
}

void IDCard::set_portrait_frame(int portrait_frame) {
    portrait_sprite->set_frame(portrait_frame);
}

// --- numbers ---

void IDCard::change_chips(int chips) {
    chip_counter->change_chip_number(chips);
    Services* s = Services::current();
    const engine::Node* parent = get_parent();
    // The counter is already updated by now; only the achievement needs a parent named "Player". A
    // card initialised before it has a parent therefore shows its chips but cannot earn the
    // achievement in that call.
    if (s == nullptr || parent == nullptr || parent->get_name() != "Player") return;
    // Exactly 10000 chips is enough. The mark is checked first so that later chip changes above
    // the limit do not fire the achievement again.
    if (chips >= CHIPS_ACHIEVEMENT_COUNT && !s->storefront.is_achievement_marked(CHIPS_ACHIEVEMENT))
        s->storefront.fire_store_achievement(CHIPS_ACHIEVEMENT);
}

void IDCard::change_hitpoints(int new_health) {
    // This must run before current_hitpoints is overwritten below. A change in either direction
    // starts the shake, but not one that starts from 0, as on a card whose health has not been
    // filled in yet.
    if (new_health != current_hitpoints && current_hitpoints != 0)
        start_damage_received_animations(true);
    health_counter->set_health(new_health);
    set_hitpoints_without_animations(new_health);
}

void IDCard::set_hitpoints_without_animations(int new_health) {
    // Limits the upper end only: 25 with a maximum of 20 is stored as 20. The counter is given the
    // stored value, so the two agree.
    current_hitpoints = new_health > max_hitpoints ? max_hitpoints : new_health;
    health_counter->set_health_without_animations(current_hitpoints);
}

void IDCard::change_max_hitpoints(int new_max_hitpoints) {
    max_hitpoints = new_max_hitpoints;
    health_counter->set_max_health(new_max_hitpoints);
    health_counter->set_health_without_animations(current_hitpoints);
}

void IDCard::change_shieldpoints(int new_shield) {
    // Only a loss shakes the card; a gain or an equal value just updates the counter. The old
    // value is needed here, so it is replaced afterwards.
    if (new_shield < current_shieldpoints) start_damage_received_animations(true);
    current_shieldpoints = new_shield;
    shield_counter->set_shield(new_shield);
}

void IDCard::show_not_enough_chips_error() {
    chip_counter->show_not_enough_chips_error();
}

// --- shake and sword ---

bool IDCard::is_flashing() const {
    return sprite_material_->get_bool("active");
}

void IDCard::start_damage_received_animations(bool damage_flash) {
    // Written on every call, so a hop that interrupts a shake also clears its flash.
    sprite_material_->set_param("active", damage_flash);
    const bool hop = is_dog && !damage_flash;
    const engine::Vector2 portrait_offset = hop ? HOP_PORTRAIT_OFFSET : SHAKE_PORTRAIT_OFFSET;
    const engine::Vector2 sprite_offset = hop ? HOP_SPRITE_OFFSET : SHAKE_SPRITE_OFFSET;
    // Both old tweens are stopped first, since a running shake or reset would go on writing the
    // same two positions as the new one.
    if (shake_) shake_->kill();
    if (reset_) reset_->kill();
    shake_ = engine::create_tween(*this);
    shake_->set_parallel(true);
    // The target is relative to where the portrait is now. From rest at (4, 6) a shake goes to
    // (-1, 11), and a dog's hop to (7, 3).
    shake_
        ->tween_property([this] { return portrait_sprite->get_position(); },
                         [this](engine::Vector2 p) { portrait_sprite->set_position(p); },
                         portrait_sprite->get_position() + portrait_offset, SHAKE_TIME)
        .set_trans(engine::TransitionType::Linear);
    shake_
        ->tween_property([this] { return id_card_sprite->get_position(); },
                         [this](engine::Vector2 p) { id_card_sprite->set_position(p); },
                         id_card_sprite->get_position() + sprite_offset, SHAKE_TIME)
        .set_trans(engine::TransitionType::Linear);
    // Chaining the reset here keeps the flash on for the whole outward move of 0.1 seconds; the
    // way back takes another 0.05.
    shake_->finished.connect([this] { reset_visuals_after_damage(); }, this);
}

void IDCard::reset_visuals_after_damage() {
    sprite_material_->set_param("active", false);
    reset_ = engine::create_tween(*this);
    reset_->set_parallel(true);
    // The way back aims at a fixed rest position and not at the reverse of the offset, so shakes
    // that interrupt each other leave no lasting drift.
    reset_
        ->tween_property([this] { return portrait_sprite->get_position(); },
                         [this](engine::Vector2 p) { portrait_sprite->set_position(p); },
                         portrait_rest_position, SHAKE_RESET_TIME)
        .set_trans(engine::TransitionType::Linear);
    reset_
        ->tween_property([this] { return id_card_sprite->get_position(); },
                         [this](engine::Vector2 p) { id_card_sprite->set_position(p); },
                         engine::Vector2(0, 0), SHAKE_RESET_TIME)
        .set_trans(engine::TransitionType::Linear);
}

// Only sends the sword flying: no hit points change here. The caller learns of the landing through
// damage_animation_completed.
void IDCard::receive_damage(int damage_amount, engine::Vector2 origin_position, bool is_reflect) {
    const engine::Vector2 target =
        get_global_position() + health_counter->player_health_icon_animated_sprite->get_position();
    damage_sword->move_sword_to_target(damage_amount, origin_position, target, is_reflect);
}

// --- deck view ---

bool IDCard::has_overlay_or_report() {
    if (choice_controller != nullptr) return true;
    if (!reported_no_overlay_) {
        reported_no_overlay_ = true;
        engine::print_error("hitstand: " + get_path() +
                            " has no choice overlay; its clicks open nothing.");
    }
    return false;
}

void IDCard::_on_IDCardSprite_sprite_clicked() {
    engine::Node* parent = get_parent();
    if (parent == nullptr) return;
    const std::string& parent_name = parent->get_name();
    if (parent_name == "Player") {
        // The name alone does not prove the type. A parent called "Player" that is no
        // DeckControllerView gives nullptr, and the click does nothing.
        auto* side = dynamic_cast<DeckControllerView*>(parent);
        if (side != nullptr && has_overlay_or_report())
            choice_controller->_on_Player_preview_to_view(this, side->deck_storage, false, false);
    } else if (parent_name == "MacroController") {
        // The click is ignored while the run screen has a "GameController" child.
        if (parent->get_node_or_null("GameController") != nullptr) return;
        auto* run = dynamic_cast<MacroController*>(parent);
        if (run == nullptr || !has_overlay_or_report()) return;
        {
            // The overlay shows copies; the objects built for it die at the end of this block.
            std::vector<std::unique_ptr<Card>> deck = run->get_instanced_deck();
            // An empty deck opens no overlay, but the steps after this block still run.
            if (!deck.empty()) {
                // The overlay takes plain pointers, so ownership stays with the deck vector, which
                // has to live until the call returns.
                std::vector<Card*> cards;
                cards.reserve(deck.size());
                for (const auto& card : deck)
                    cards.push_back(card.get());
                choice_controller->_on_Player_preview_to_view(this, cards, false, false);
            }
        }
        Services* s = Services::current();
        if (s == nullptr) return;
        // The first click that gets this far clears the "deck_seen" mark and removes the unread
        // badges; later clicks skip both.
        if (!s->meta.is_tutorialisation_cleared("deck_seen")) {
            s->meta.clear_tutorialisation("deck_seen");
            // queue_free puts the deletion off, so the children are not destroyed while the loop
            // walks over them.
            for (engine::Node* child : get_children())
                if (child->is_in_group("unread_badge")) child->queue_free();
        }
    }
}

}  // namespace game
