/*
 * Runs one playing card as a node: it binds the card to a catalogue record and drives its art,
 * labels, hover lift, flips, lock and input. Binding copies the record's data first, then sets the
 * art, then the effect. Pointer and navigation input leave the card as signals; highlight_card
 * sets is_focused, and card_clicked is emitted only while that flag is set. The face and the
 * shroud hang under two separate lift nodes that must move together. Data can be bound before the
 * card enters the tree, but fonts and the card back are set at the first entry.
 */
#include "game/widgets/card.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/scene_tree.h"
#include "engine/input/input_event.h"
#include "engine/input/input_map.h"
#include "engine/random/random_number_generator.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_art.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/card_parameters.h"
#include "game/catalogue/system_parameters.h"
#include "game/effects/card_effect_registry.h"
#include "game/encounter/deck_controller_view.h"
#include "game/shell/fonts.h"
#include "game/shell/interaction_state.h"
#include "game/shell/navigation_interpreter.h"
#include "game/shell/sound_effect.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/card_material.h"
#include "game/widgets/card_widget_assets.h"

namespace game {

using engine::Vector2;

namespace {

// The middle of a face 57 wide and 89 high, for sprites that are placed by their centre.
constexpr Vector2 kCardCentre{28.5, 44.5};
constexpr Vector2 kChangeLabelStart{0, 3};
// The value change is centred over the card's left part, clear of the origin icon at x 33 that
// shows above a lifted card.
constexpr double kChangeLabelWidth = CardTinyIconController::ORIGIN_ICON_POSITION.x;
// The label rises 15 pixels in all, from y 3 to y -12, which is above the card's top edge.
constexpr Vector2 kChangeLabelEnd{0, -12};
constexpr int kErrorLabelZ = 20;

// The arts shown without wear.
constexpr std::string_view kNoWearIds[] = {"175", "181", "182", "191", "214", "218", "219"};

// Turns a format value into text for a description. A real that is a whole number loses its
// decimals, so 3.0 gives "3" while 2.5 gives "2.5". A kind not handled here gives an empty string.
std::string variant_text(const engine::Variant& v) {
    if (v.is_string()) return v.as_string();
    if (v.is_int()) return std::to_string(v.as_int());
    if (v.is_real()) {
        const double d = v.as_real();
        if (d == static_cast<double>(static_cast<int64_t>(d)))
            return std::to_string(static_cast<int64_t>(d));
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", d);
        return buf;
    }
    if (v.is_bool()) return v.as_bool() ? "true" : "false";
    return {};
}

// Takes a pointer to a member of SoundEffect, so callers can name a sound without first checking
// that the sounds exist. Without a player or a sound set the call is silent.
void play_card_sound(const CardServices& s,
                     std::shared_ptr<engine::AudioStream> SoundEffect::*sound,
                     bool pitch_variation) {
    if (s.sound_player && s.sounds)
        s.sound_player->play_card_sound(s.sounds->*sound, pitch_variation);
}

}  // namespace

Card::Card(std::string name, CardServices services)
    : engine::Node2D(std::move(name)), services_(std::move(services)) {
    input_glyph_position_offset = {-9, -2};
    build_parts();
    add_to_group("navigatable_node");
}

Card::~Card() = default;

// Called once from the constructor, so the part pointers are set before any binding or tree entry
// uses them. The signal connections made here are what turn the parts' events into the card's own
// signals.
void Card::build_parts() {
    lift_on_hover = make_child<engine::Node2D>("LiftOnHover");
    card_art_sprite = lift_on_hover->make_child<CardArtSprite>(services_, "CardArtSprite");
    card_art_sprite->set_position(kCardCentre);
    card_art_sprite->burn_animation_completed.connect([this] { burn_complete.emit(this); }, this);

    highlight_sprite = lift_on_hover->make_child<engine::Sprite>("HighlightSprite");
    highlight_sprite->set_centered(false);
    // The sprite is placed by its corner, so the corner moves out by the margin to let the outline
    // reach past the card's edge.
    highlight_sprite->set_position({-double(card_widget_assets::HIGHLIGHT_MARGIN),
                                    -double(card_widget_assets::HIGHLIGHT_MARGIN)});
    highlight_sprite->set_texture(card_widget_assets::load(card_widget_assets::CARD_HIGHLIGHT));
    highlight_sprite->set_modulate(engine::Color(1, 1, 1, 0));

    tiny_icon_controller = lift_on_hover->make_child<CardTinyIconController>();

    change_indicator_label = lift_on_hover->make_child<engine::Label>("ChangeIndicatorLabel");
    change_indicator_label->set_position(kChangeLabelStart);
    change_indicator_label->set_size({kChangeLabelWidth, 11});
    change_indicator_label->set_align(engine::HAlign::Center);
    change_indicator_label->hide();

    error_label_holder = lift_on_hover->make_child<engine::Node2D>("ErrorLabelHolder");
    error_label_holder->set_z_index(kErrorLabelZ);
    error_label = error_label_holder->make_child<engine::Label>("ErrorLabel");
    error_label->set_position({-12, 36});
    error_label->set_size({81, 9});
    error_label->set_autowrap(true);
    error_label->set_align(engine::HAlign::Center);
    error_label->set_font_color(SystemParameters::TEXT_COLOUR_RED);
    error_label->hide();
    error_timer = error_label_holder->make_child<engine::Timer>("ErrorTimer");
    error_timer->set_one_shot(true);
    error_timer->set_wait_time(ERROR_TIMER_PERIOD);
    error_timer->timeout.connect([this] { error_label->hide(); }, this);

    // The shroud and the lock have a lift node of their own beside the face's; apply_hover_offset
    // and on_drop_finished have to set both, or the back would part from the face.
    shroud_lift_on_hover = make_child<engine::Node2D>("ShroudLiftOnHover");
    shroud_sprite = shroud_lift_on_hover->make_child<engine::Sprite>("ShroudSprite");
    shroud_sprite->set_position(kCardCentre);
    shroud_sprite->hide();
    lock_icon_sprite = shroud_lift_on_hover->make_child<LockIconSprite>(services_);

    movement_handler = make_child<MovementHandler>(services_);

    flip_animation_player = make_child<engine::AnimationPlayer>("FlipAnimationPlayer");
    build_flip_animations();
    flip_animation_player->animation_finished.connect(
        [this](const std::string&) { flip_animation_completed.emit(); }, this);

    auto* nav = make_child<NavigationInterpreter>(services_.navigation_glyphs);
    navigation_interpreter = nav;
    forward_navigation(*nav, *this, this);

    // Hangs on the card itself and not under a lift node, so it stays in place while the face
    // rises and the lift cannot carry it away from the pointer.
    hover_area = make_child<engine::HoverArea>("HoverArea");
    hover_area->add_rect({0, 0, SystemParameters::CARD_SIZE.x, SystemParameters::CARD_SIZE.y});
    hover_area->mouse_entered.connect([this] { _on_HoverArea_mouse_entered(); }, this);
    hover_area->mouse_exited.connect([this] { _on_HoverArea_mouse_exited(); }, this);
    hover_area->input_event.connect(
        [this](const engine::InputEvent& e, int shape) { _on_HoverArea_input_event(e, shape); },
        this);
}

// Builds both flips as changes of width over the same length. The pictures change over at half
// time, when both have width 0, so the switch of the back's visibility is not seen.
void Card::build_flip_animations() {
    const double half = FLIP_ANIMATION_LENGTH / 2;
    auto art_scale = [this](Vector2 s) { card_art_sprite->set_scale(s); };
    auto back_scale = [this](Vector2 s) { shroud_sprite->set_scale(s); };
    auto back_visible = [this](bool v) { shroud_sprite->set_visible(v); };

    // Back to face: the back narrows to nothing, then the face widens from nothing.
    engine::Animation flip(FLIP_ANIMATION_LENGTH);
    flip.add_value_track<bool>(back_visible).add_key(0, true).add_key(half, false);
    // The back widens again after half time while it is hidden, which leaves it at full scale when
    // the animation ends.
    flip.add_value_track<Vector2>(back_scale)
        .add_key(0, {1, 1})
        .add_key(half, {0, 1})
        .add_key(FLIP_ANIMATION_LENGTH, {1, 1});
    flip.add_value_track<Vector2>(art_scale)
        .add_key(0, {0, 1})
        .add_key(half, {0, 1})
        .add_key(FLIP_ANIMATION_LENGTH, {1, 1});
    flip_animation_player->add_animation("card_flip_animation", std::move(flip));

    // Face to back.
    engine::Animation hide(FLIP_ANIMATION_LENGTH);
    // The face stays at width 0 after this animation; the last key of "card_flip_animation" brings
    // it back to full width.
    hide.add_value_track<Vector2>(art_scale).add_key(0, {1, 1}).add_key(half, {0, 1});
    hide.add_value_track<bool>(back_visible).add_key(0, false).add_key(half, true);
    hide.add_value_track<Vector2>(back_scale)
        .add_key(0, {0, 1})
        .add_key(half, {0, 1})
        .add_key(FLIP_ANIMATION_LENGTH, {1, 1});
    flip_animation_player->add_animation("card_hide_animation", std::move(hide));
}

// --- binding ---

std::string Card::format_card_id(int id) {
    // Pads to three digits, the form of the catalogue's ids: 7 gives "007" and 42 gives "042". 175
    // is left as it is, and so is a negative number.
    if (id >= 0 && id < 10) return "00" + std::to_string(id);
    if (id >= 0 && id < 100) return "0" + std::to_string(id);
    return std::to_string(id);
}

bool Card::set_card_id(int id) {
    return set_card_id(format_card_id(id));
}

const CardRecord* Card::record() const {
    return services_.card_list ? services_.card_list->find_card(card_id) : nullptr;
}

// Looks the record up before it changes anything, so an unknown id or an absent card list leaves
// the card as it was and returns false. On success the record's name, suit, value and description
// replace what the card held, including changes made since the last binding.
bool Card::set_card_id(std::string_view id) {
    const CardRecord* rec = services_.card_list ? services_.card_list->find_card(id) : nullptr;
    if (!rec) {
        std::fprintf(stderr, "card: no card record for id \"%.*s\"; binding refused\n",
                     static_cast<int>(id.size()), id.data());
        return false;
    }
    card_id = std::string(id);
    card_name = rec->name;
    card_name_format = rec->name_format.value_or(NameFormat{});
    card_suit = rec->suit;
    // Written directly and not through set_card_value, so that binding a card in the tree shows no
    // change label and plays no sound.
    card_value = rec->value;
    card_description = rec->description;
    card_description_format = rec->description_format.value_or(engine::VariantMap{});
    card_does_burn = rec->does_burn();
    if (rec->flexible) {
        is_flexible = rec->flexible->flexible;
        // The low and high values are not reset for a card that is not flexible, so they mean
        // something only while is_flexible is true.
        if (is_flexible) {
            flexible_low_value = rec->flexible->low;
            flexible_high_value = rec->flexible->high;
        }
    } else {
        is_flexible = false;
    }
    // Remembers the first id bound; later bindings change card_id and leave this one alone.
    if (original_card_id.empty()) original_card_id = card_id;
    set_card_art(card_id);
    // Comes last because an instanced effect acts on the card at once and must find the new data
    // and art in place.
    set_card_effect(card_id);
    return true;
}

void Card::set_card_effect(std::string_view id) {
    // The old effect is handed to retired_effects_ before the pointer is overwritten; a plain
    // assignment would let go of it on the spot.
    if (card_effect_resource) retired_effects_.retire(std::move(card_effect_resource), *this);
    card_effect_resource = services_.effect_registry().create(id);
    if (card_effect_resource->lists_kind(CardEffect::CARD_INSTANCED_EFFECT))
        card_effect_resource->enact_card_instanced_effect(*this);
}

// --- data ---

void Card::set_card_value(int value) {
    // Taken before card_value is overwritten: going from 4 to 7 gives 3. Outside the tree, or when
    // nothing changes, the value is set without label or sound.
    const int change = value - card_value;
    if (is_inside_tree() && change != 0) show_value_change(change);
    card_value = std::clamp(value, MIN_VALUE, MAX_VALUE);
}

void Card::show_value_change(int change) {
    // to_string writes a minus sign but no plus, so only a gain needs one added: 3 shows as "+3"
    // and -2 as "-2".
    change_indicator_label->set_text(change > 0 ? "+" + std::to_string(change)
                                                : std::to_string(change));
    play_card_sound(services_, change > 0 ? &SoundEffect::CHANGE_UP : &SoundEffect::CHANGE_DOWN,
                    false);
    change_indicator_label->set_position(kChangeLabelStart);
    change_indicator_label->show();
    // Only prepared here. The tween's callback starts it after the rise, so CHANGE_LABEL_SHOW_TIME
    // counts from the moment the label has reached its top.
    auto* timer = make_child<engine::Timer>("ChangeIndicatorTimer");
    timer->set_one_shot(true);
    timer->set_wait_time(CHANGE_LABEL_SHOW_TIME);
    timer->timeout.connect(
        [this, timer] {
            change_indicator_label->hide();
            // Each change makes its own timer, so it has to be removed again. It is queued and not
            // deleted at once, because its own signal is still being emitted.
            timer->queue_free();
        },
        timer);
    engine::Label* label = change_indicator_label;
    auto tween = engine::create_tween(*label);
    tween
        ->tween_property([label] { return label->get_position(); },
                         [label](Vector2 p) { label->set_position(p); }, kChangeLabelEnd,
                         CHANGE_LABEL_RISE_TIME)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::InOut);
    tween->tween_callback([timer] { timer->start(); });
}

void Card::set_card_name(std::string new_name, NameFormat new_name_format) {
    card_name = std::move(new_name);
    card_name_format = std::move(new_name_format);
}

// The stored name and its format values are translation keys. They are translated at each call, so
// the result follows the language in force and the fields keep the keys.
std::string Card::get_card_name() const {
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto& [placeholder, key] : card_name_format)
        values.emplace_back(placeholder, services_.tr(key));
    return engine::format_named(services_.tr(card_name), values);
}

void Card::set_card_description(std::string new_description,
                                engine::VariantMap new_description_format) {
    card_description = std::move(new_description);
    card_description_format = std::move(new_description_format);
}

// Gives the controller only while the card is its direct child. A parent outside the group, or one
// in it that is not a DeckControllerView, gives null.
DeckControllerView* Card::table_side() const {
    engine::Node* parent = get_parent();
    if (!parent || !parent->is_in_group("deck_controller")) return nullptr;
    return dynamic_cast<DeckControllerView*>(parent);
}

// Translates the format values, puts them into the translated text, and for certain cards on the
// table appends a coloured line with a current number. The keyword step comes last, so it works on
// the appended line as well.
std::string Card::get_card_description() const {
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto& [placeholder, value] : card_description_format)
        values.emplace_back(placeholder, services_.tr(variant_text(value)));
    std::string text = engine::format_named(services_.tr(card_description), values);

    if (DeckControllerView* side = table_side()) {
        std::optional<std::string> id = card_id;
        const CardEffect* effect = card_effect_resource.get();
        // This card takes the id and the effect of the card it has copied, so copying "249" or
        // "235" brings that card's extra line along. With nothing copied the id is empty, matches
        // neither, and no line is added.
        if (card_id == "166") {
            id = effect ? effect->get_copied_card_effect_id() : std::nullopt;
            effect = effect ? effect->get_copied_card_effect_resource() : nullptr;
        }
        std::optional<std::pair<std::string_view, int>> suffix;
        if (id == "249") {
            // The number is worked out from the table at each call, so a description fetched
            // earlier can be out of date. Without an effect it is 0.
            suffix.emplace("CARD_WILD_DESCRIPTION_SUFFIX",
                           effect ? effect->get_discard_top_card_value(*side) : 0);
        } else if (id == "235") {
            suffix.emplace("CARD_KING_HILL_DESCRIPTION_SUFFIX",
                           effect ? effect->get_number_faces(*side, *this) : 0);
        }
        if (suffix) {
            text += "\n\n[color=" + std::string(SystemParameters::TEXT_COLOUR_PURPLE_STRING) + "]" +
                    engine::format_named(services_.tr(suffix->first),
                                         {{"number", std::to_string(suffix->second)}}) +
                    "[/color]";
        }
    }
    return services_.card_list ? services_.card_list->get_keyworded_description(text) : text;
}

void Card::set_card_x_value(int value) {
    // Kept in the same range as card_value, but a change shows no label and plays no sound.
    x_value = std::clamp(value, MIN_VALUE, MAX_VALUE);
}

void Card::set_card_y_value(int value) {
    y_value = std::clamp(value, MIN_VALUE, MAX_VALUE);
}

void Card::set_card_foil(bool foil) {
    // Has to be set before the art, because set_card_art reads is_foil.
    is_foil = foil;
    if (foil) set_card_art(card_id);
}

void Card::set_card_origin(std::string id) {
    origin_card_id = std::move(id);
    tiny_icon_controller->set_tiny_icon(origin_card_id);
}

void Card::set_card_marking(std::string_view id) {
    // Other markings change the icon and leave yellow_carded as it is, so the flag outlasts the
    // icon of this one.
    if (id == "189") yellow_carded = true;
    tiny_icon_controller->set_marking_icon(id);
}

// --- looks ---

std::string Card::highlight_path_for(std::string_view id) {
    // Only the listed ids have an outline of their own; the rest share the plain one.
    for (std::string_view shaped : card_widget_assets::SHAPED_HIGHLIGHT_IDS)
        if (shaped == id) return card_widget_assets::card_highlight(id);
    return std::string(card_widget_assets::CARD_HIGHLIGHT);
}

// Sets the face for art_id, which may differ from card_id; the outline still follows card_id. It
// also removes the art overlays, so an overlay has to be added after the art is set.
void Card::set_card_art(std::string_view art_id) {
    card_art_sprite->set_card_art(art_id, is_foil);
    if (art_id == "166") {
        card_art_sprite->make_card_glitched(true);
        const CardArt* art = services_.card_art;
        // The catalogue's material is duplicated because the parameters below belong to this card
        // alone; set on the shared one, they would reach the other cards that use it.
        auto back = art && art->super_shader_material ? art->super_shader_material->duplicate()
                                                      : make_card_super_shader();
        // Read when the art is set, so a later change of intensity reaches the back only at the
        // next call. It scales the three shake parameters, and 0 turns each of them to 0.
        const double intensity = services_.glitched_intensity();
        back->set_param("is_glitched", true);
        back->set_param("time_random_offset", services_.incidental_rng().randf());
        back->set_param("shake_power", intensity * CardParameters::GLITCHED_SHAKE_POWER_MULT);
        back->set_param("shake_rate", intensity * CardParameters::GLITCHED_SHAKE_RATE_MULT);
        back->set_param("vertex_shake_strength",
                        intensity * CardParameters::GLITCHED_VERTEX_SHAKE_STRENGTH_MULT);
        shroud_sprite->set_material(back);
    }
    if (std::find(std::begin(kNoWearIds), std::end(kNoWearIds), art_id) != std::end(kNoWearIds))
        card_art_sprite->remove_distress_and_grime();
    // A face-down card keeps the plain outline until it is revealed.
    const bool face_down = card_shrouded || card_reward_shrouded;
    highlight_sprite->set_texture(card_widget_assets::load(
        face_down ? std::string(card_widget_assets::CARD_HIGHLIGHT) : highlight_path_for(card_id)));
    remove_art_overlays();
}

void Card::make_card_grey(bool grey) {
    card_art_sprite->make_card_grey(grey);
}

engine::Sprite* Card::add_art_overlay(engine::TextureRef texture, Vector2 position) {
    auto* overlay = lift_on_hover->make_child<engine::Sprite>("ArtOverlay");
    overlay->set_centered(false);
    overlay->set_texture(std::move(texture));
    overlay->set_position(position);
    overlay->add_to_group("card_art_overlay");
    return overlay;
}

void Card::remove_art_overlays() {
    // art_overlays returns a separate list, so taking children out does not disturb the loop. An
    // overlay leaves the parent at once and a following art_overlays no longer finds it, while its
    // deletion waits.
    for (engine::Node* overlay : art_overlays())
        engine::free_later(lift_on_hover->remove_child(overlay));
}

std::vector<engine::Node*> Card::art_overlays() const {
    std::vector<engine::Node*> out;
    // Overlays already waiting for deletion are left out, so callers do not work on pictures that
    // are about to go.
    for (engine::Node* child : lift_on_hover->get_children())
        if (child->is_in_group("card_art_overlay") && !child->is_queued_for_deletion())
            out.push_back(child);
    return out;
}

// --- tree ---

void Card::_enter_tree() {
    // A card that moves to another parent enters the tree again. Fonts and back are set at the
    // first entry only, so the back chosen for the first parent stays with the card.
    if (entered_once_) return;
    entered_once_ = true;
    highlight_card(false);
    if (services_.fonts) {
        change_indicator_label->set_font(services_.fonts->font_change_indicator_7_11);
        error_label->set_font(services_.fonts->font_pixel_5_9);
    }
    highlight_sprite->set_modulate(engine::Color(1, 1, 1, 0));
    const engine::Node* parent = get_parent();
    // Only under a parent named "Player" does the chosen back apply; elsewhere it is back 0. An
    // index outside the array leaves the shroud's texture unset here.
    const int back = parent && parent->get_name() == "Player" ? services_.card_back_index() : 0;
    if (services_.card_art && back >= 0 &&
        static_cast<size_t>(back) < services_.card_art->card_back_array.size()) {
        shroud_sprite->set_texture(services_.card_art->card_back_array[static_cast<size_t>(back)]);
    }
}

void Card::_ready() {}

void Card::_process(double /*delta*/) {
    // An offset of exactly zero is not applied here, so the parts are put back to rest by
    // on_drop_finished.
    if (current_hover_offset != Vector2(0, 0)) apply_hover_offset();
}

void Card::apply_hover_offset() {
    lift_on_hover->set_position(current_hover_offset);
    shroud_lift_on_hover->set_position(current_hover_offset);
    // The outline fades in with the height reached: with a full lift of -10 and a current offset
    // of -4 it is 0.4 opaque. The clamp holds it between 0 and 1 if the lift overshoots.
    // hover_offset.y must not be zero, as it is the divisor.
    const double amount = std::clamp(current_hover_offset.y / hover_offset.y, 0.0, 1.0);
    highlight_sprite->set_modulate(engine::Color(1, 1, 1, static_cast<float>(amount)));
}

// --- hover ---

void Card::highlight_card(bool highlight) {
    // Moves the card only when the focus changes, so a repeated call does not restart a lift.
    // Dropping does not ask the interaction state, and a raised card can therefore come down at
    // any time; raising needs its consent, if there is one.
    if (is_focused && !highlight) {
        hover_lift_.drop(end_hover_tween_time, [this] { on_drop_finished(); });
        tiny_icon_controller->set_tiny_icon_visibility(false);
        set_z_index(0);
    } else if (!is_focused && highlight &&
               (!services_.interaction_state ||
                services_.interaction_state->is_object_hoverable(this))) {
        hover_lift_.raise(hover_offset, start_hover_tween_time);
        tiny_icon_controller->set_tiny_icon_visibility(true);
        // Puts the lifted card over neighbours at z 0 that overlap it; the drop sets it back.
        set_z_index(1);
    }
    is_focused = highlight;
}

void Card::on_drop_finished() {
    // A card raised again in the meantime has a clearly negative offset, such as -5, and is left
    // alone. A remainder such as -0.004 counts as down and is set to exactly zero, which also
    // stops the work in _process.
    if (current_hover_offset.y > -0.01) {
        current_hover_offset = {0, 0};
        lift_on_hover->set_position({0, 0});
        shroud_lift_on_hover->set_position({0, 0});
        highlight_sprite->set_modulate(engine::Color(1, 1, 1, 0));
    }
}

// With play_hover_clicks on, entering the area only arms a flag, and the hover starts at the next
// release. Otherwise entering starts the hover directly.
void Card::_on_HoverArea_mouse_entered() {
    if (services_.play_hover_clicks()) {
        hover_clicks_android = true;
        return;
    }
    card_hover_started.emit(this);
}

void Card::_on_HoverArea_mouse_exited() {
    hover_clicks_android = false;
    card_hover_ended.emit(this);
}

void Card::_on_HoverArea_input_event(const engine::InputEvent& event, int /*shape_index*/) {
    // The cast below relies on this check of the kind. Echoes are dropped so that one press counts
    // once.
    if (event.kind() != engine::InputEvent::Kind::MouseButton || event.echo) return;
    const auto& mb = static_cast<const engine::InputEventMouseButton&>(event);
    if (mb.button != engine::MouseButton::Left) return;
    if (engine::event_is_action_released(event, "click")) {
        // The first release after entering starts the hover and uses up the flag; the next one
        // counts as a click. The setting is asked again because it may have changed since the
        // pointer entered.
        if (hover_clicks_android && services_.play_hover_clicks()) {
            hover_clicks_android = false;
            card_hover_started.emit(this);
        } else {
            sprite_clicked();
        }
    } else if (engine::event_is_action_pressed(event, "click")) {
        card_pressed.emit();
    }
}

void Card::sprite_clicked() {
    // Without an interaction state the focus alone decides.
    if (is_focused &&
        (!services_.interaction_state || services_.interaction_state->is_object_clickable(this)))
        card_clicked.emit();
}

void Card::_on_NavigationInterpreter_node_focused() {
    card_hover_started.emit(this);
}

void Card::_on_NavigationInterpreter_node_unfocused() {
    card_hover_ended.emit(this);
}

void Card::_on_NavigationInterpreter_node_interacted_with() {
    if (!is_focused) return;
    // This handler gets one call for the whole interaction, not a press and a release, so both
    // signals go out together, the click first.
    card_clicked.emit();
    card_pressed.emit();
}

// --- overlays ---

void Card::lock_card(bool play_sound) {
    card_locked = true;
    // Connected before the animation starts, so its end cannot be missed. The connection serves
    // once; otherwise each further lock would add another and the signal would be emitted several
    // times for one animation.
    lock_icon_sprite->lock_animation_completed.connect([this] { lock_animation_completed.emit(); },
                                                       this, engine::CONNECT_ONE_SHOT);
    lock_icon_sprite->lock(play_sound);
}

void Card::unlock_card() {
    // Cleared at once, so the card counts as unlocked while the icon is still moving;
    // unlock_animation_completed tells when it has finished.
    card_locked = false;
    lock_icon_sprite->unlock_animation_completed.connect(
        [this] { unlock_animation_completed.emit(); }, this, engine::CONNECT_ONE_SHOT);
    lock_icon_sprite->unlock();
}

// Puts the back on show without a flip and clears both shroud flags, so a caller that wants the
// card revealable must set one afterwards.
void Card::lay_face_down() {
    card_art_sprite->hide();
    highlight_sprite->set_texture(card_widget_assets::load(card_widget_assets::CARD_HIGHLIGHT));
    // A flip stopped half way can leave the back at width 0, where showing it would have no
    // visible result.
    shroud_sprite->set_scale({1, 1});
    shroud_sprite->show();
    tiny_icon_controller->hide();
    card_shrouded = false;
    card_reward_shrouded = false;
}

void Card::shroud(bool reward) {
    // Must come before the flag is set, since it clears both. In the other order the card would
    // lie face down with neither flag, and reveal_card would not turn it over.
    lay_face_down();
    (reward ? card_reward_shrouded : card_shrouded) = true;
}

void Card::shroud_card() {
    shroud(false);
}

void Card::shroud_reward_card() {
    shroud(true);
}

void Card::reveal_card() {
    // Only a card with one of the shroud flags set is flipped; the flags are cleared before the
    // animation, so a second call during it does not start it again.
    if (card_shrouded || card_reward_shrouded) {
        card_shrouded = false;
        card_reward_shrouded = false;
        // Face and back are both made visible for the flip. The animation holds the face at width
        // 0 until half time, so it does not show early.
        card_art_sprite->show();
        shroud_sprite->show();
        tiny_icon_controller->show();
        highlight_sprite->set_texture(card_widget_assets::load(highlight_path_for(card_id)));
        flip_animation_player->play("card_flip_animation");
        return;
    }
    card_shrouded = false;
    card_reward_shrouded = false;
}

void Card::start_burn_animation() {
    // The end of the animation is reported through burn_complete, by the connection made in
    // build_parts.
    card_art_sprite->start_burn_animation();
    play_card_sound(services_, &SoundEffect::BURN, false);
}

void Card::show_custom_error(std::string_view key) {
    error_label->set_text(services_.tr(key));
    error_label->show();
    play_card_sound(services_, &SoundEffect::ERROR, true);
    // A further error before the time is up replaces the text and starts the period anew, so the
    // newest message gets its full time.
    error_timer->start(ERROR_TIMER_PERIOD);
}

void Card::show_no_target_error() {
    show_custom_error(NO_TARGET_ERROR);
}

void Card::add_action_choice_label(std::string_view key) {
    show_value = false;
    // Removes the label of an earlier call, so that a second choice replaces the first and does
    // not lie over it.
    for (engine::Node* child : lift_on_hover->get_children())
        if (child->is_in_group("action_choice_label")) child->queue_free();
    auto label = std::make_unique<engine::Label>("ActionChoiceLabel");
    if (services_.fonts) label->set_font(services_.fonts->theme_m3x6);
    label->set_font_color(SystemParameters::TEXT_COLOUR_BLACK);
    label->set_autowrap(true);
    label->set_size({45, 0});
    label->set_align(engine::HAlign::Center);
    label->add_to_group("action_choice_label");
    // The card's face is already the smallest: a word wider than the label's box is cut short.
    engine::set_text_to_fit(*label, engine::to_upper(services_.tr(key)), {label->get_font()});
    // The last line stands on the line a one-line label in the card's face does, above the place
    // of a locked card's lock; the lines before it, and a taller line (CJK), go upward.
    constexpr Vector2 kLastLine{7, 74};
    label->set_valign(engine::VAlign::Bottom);
    const double line = label->get_font() ? label->get_font()->get_line_height() : 0.0;
    // Adding one line height turns the top of the last line into its bottom: with a height of 9, y
    // is 74 + 9 = 83. Without a font nothing is added.
    label->set_position({kLastLine.x, kLastLine.y + line});
    // Ownership passes to the lift node here, so the label is fully set up beforehand and the
    // local pointer is empty afterwards.
    lift_on_hover->add_child(std::move(label));
}

void Card::keep_sd_card_link(const Card& linked_card, engine::Connection link) {
    // Kept by instance id and not by pointer, so an entry stays harmless to compare after the
    // linked card is gone. One card may have several entries.
    sd_card_links_.emplace_back(linked_card.get_instance_id(), std::move(link));
}

void Card::_on_possible_sd_card_linked_card_played(DeckController* /*current_player*/,
                                                   DeckController* /*other_player*/,
                                                   Card* played_card, Card* linked_card) {
    // Plays of other cards are ignored; only the linked card itself unlocks this one.
    if (played_card == nullptr || played_card != linked_card) return;
    unlock_card();
    const engine::ObjectId linked = linked_card->get_instance_id();
    // Drops each link to the card just played, disconnecting it before its entry goes, so playing
    // that card again does not unlock this one a second time. Links to other cards stay.
    std::erase_if(sd_card_links_, [linked](const auto& link) {
        if (link.first != linked) return false;
        link.second.disconnect();
        return true;
    });
}

}  // namespace game
