/*
 * Runs the card's highlight and clicks, dresses the portrait and flies the damage sword; the three
 * classes do not call each other. In IDCardSprite, pointer and navigation events meet in
 * highlight_card, which starts a fade of current_hover_amount, and _process copies that number to
 * the highlight's opacity. Portrait turns the settings' indices into layer frames when
 * update_frames is called. FlyingDamageSword runs two tweens of equal length, one for the place
 * and one for the tilt, and signals when the tilt ends.
 */
#include "game/widgets/id_card_parts.h"

#include <numbers>

#include "engine/anim/tween.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "game/catalogue/system_parameters.h"
#include "game/services.h"
#include "game/shell/cursor.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/id_card_assets.h"

namespace game {

namespace assets = id_card_assets;

namespace {

// Sprite rotation is in radians: 30 degrees becomes about 0.524.
double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

// --- card sprite ---

IDCardSprite::IDCardSprite(IDCardServices services)
    : engine::Sprite("IDCardSprite"), services_(std::move(services)) {
    set_centered(false);
    set_texture(assets::load(assets::ID_CARD_PICTURE));
    highlight_sprite = make_child<engine::Sprite>("HighlightSprite");
    highlight_sprite->set_centered(false);
    highlight_sprite->set_texture(assets::load(assets::ID_CARD_HIGHLIGHT));
    highlight_sprite->set_position({-assets::HIGHLIGHT_MARGIN, -assets::HIGHLIGHT_MARGIN});
    highlight_sprite->set_modulate(engine::Color(1, 1, 1, 0));
}

// Asked only before highlighting. Removing a highlight is not gated, so one that is up can still
// go after hovering is forbidden.
bool IDCardSprite::may_highlight() const {
    if (!hovering_allowed) return false;
    return services_.interaction_state == nullptr ||
           services_.interaction_state->is_object_hoverable(get_parent());
}

void IDCardSprite::fade_to(double amount, double seconds) {
    // Two live fades would both write current_hover_amount. The new one starts from the present
    // amount, so leaving halfway through the fade-in, at 0.25, goes down from 0.25 without a jump.
    if (fade_) fade_->kill();
    fade_ = engine::create_tween(*this);
    fade_
        ->tween_property([this] { return current_hover_amount; },
                         [this](double v) { current_hover_amount = v; }, amount, seconds)
        .set_trans(engine::TransitionType::Linear);
}

// The fade and the tooltip change only when the focus does, so an unfocused card does not hide a
// tooltip shown for something else. focus_changed is emitted on every call, also for a repeated
// value: after a click, the pointer leaving emits false a second time.
void IDCardSprite::highlight_card(bool to_highlight) {
    if (to_highlight && !is_focused) {
        fade_to(HIGHLIGHT_AMOUNT, HIGHLIGHT_IN_TIME);
        if (services_.cursor != nullptr)
            services_.cursor->activate_hover_with_text(
                "HOVER_ID_CARD", highlight_sprite->get_global_position() +
                                     SystemParameters::ID_CARD_HOVER_TOOLTIP_POSITION);
    } else if (!to_highlight && is_focused) {
        fade_to(0.0, HIGHLIGHT_OUT_TIME);
        if (services_.cursor != nullptr) services_.cursor->hide_hover_nodes();
    }
    is_focused = to_highlight;
    focus_changed.emit(to_highlight);
}

void IDCardSprite::_on_HoverArea_mouse_entered() {
    // Sent before the test, so listeners hear of the pointer even where highlighting is not
    // allowed.
    card_hovered_or_unhovered.emit();
    if (may_highlight()) highlight_card(true);
}

void IDCardSprite::_on_HoverArea_mouse_exited() {
    card_hovered_or_unhovered.emit();
    highlight_card(false);
}

void IDCardSprite::_on_NavigationInterpreter_node_focused() {
    if (may_highlight()) highlight_card(true);
}

void IDCardSprite::_on_NavigationInterpreter_node_unfocused() {
    highlight_card(false);
}

void IDCardSprite::_on_NavigationInterpreter_node_interacted_with() {
    // Focus goes first, so that sprite_clicked listeners find the card already unfocused.
    highlight_card(false);
    sprite_clicked.emit();
}

void IDCardSprite::_input(const engine::InputEvent& event) {
    // The release test also makes the cast below valid, so it has to come first.
    if (!is_focused || !engine::is_left_button_release(event, this, "click")) return;
    const auto& mb = static_cast<const engine::InputEventMouseButton&>(event);
    if (!get_rect().has_point(to_local(mb.position))) return;
    // Clears is_focused too, so a second click counts only after the card is highlighted again.
    highlight_card(false);
    sprite_clicked.emit();
}

void IDCardSprite::_process(double) {
    highlight_sprite->set_modulate(
        engine::Color(1, 1, 1, static_cast<float>(current_hover_amount)));
}

// --- portrait ---

namespace {

std::shared_ptr<const engine::SpriteFrames> portrait_frames() {
    return assets::load_frames(assets::PORTRAIT_SET, assets::PORTRAIT_ANIMATIONS,
                               assets::PORTRAIT_WIDTH, assets::PORTRAIT_HEIGHT);
}

std::shared_ptr<const engine::SpriteFrames> layer_frames(const assets::PortraitLayer& layer) {
    return assets::load_frames(layer.set, assets::LAYER_ANIMATIONS, assets::PORTRAIT_WIDTH,
                               assets::PORTRAIT_HEIGHT);
}

}  // namespace

Portrait::Portrait() : engine::AnimatedSprite("Portrait") {
    set_centered(false);
    set_sprite_frames(portrait_frames());
    set_animation("default");
    customisations = make_child<engine::Node2D>("customisations");
    for (size_t i = 0; i < layers.size(); ++i) {
        // The position in PORTRAIT_LAYERS decides a layer's slot, and update_frames fills the
        // slots by the same index.
        const auto& layer_def = assets::PORTRAIT_LAYERS[i];
        auto* layer =
            customisations->make_child<engine::AnimatedSprite>(std::string(layer_def.node_name));
        layer->set_centered(false);
        layer->set_sprite_frames(layer_frames(layer_def));
        layers[i] = layer;
    }
    customisations->hide();
    update_frames();
}

void Portrait::read_pictures_ahead() {
    portrait_frames();
    for (const auto& layer : assets::PORTRAIT_LAYERS)
        layer_frames(layer);
}

void Portrait::update_frames() {
    Services* s = Services::current();
    if (s == nullptr) return;
    const PlayerSettings& p = s->settings;
    // Must stay in the order of PORTRAIT_LAYERS; a swapped pair would give each layer the other's
    // index.
    const std::array<int, 9> frames = {p.background_index,  p.face_index,    p.hair_index,
                                       p.facial_hair_index, p.glasses_index, p.clothes_index,
                                       p.accessory_index,   p.hat_index,     p.border_index};
    // The settings file may hold any number: indices beyond a layer's frames wrap round.
    for (size_t i = 0; i < layers.size(); ++i) {
        engine::AnimatedSprite& layer = *layers[i];
        const auto& set = layer.get_sprite_frames();
        const int count = set ? set->get_frame_count(layer.get_animation()) : 0;
        layer.set_frame(PlayerSettings::wrap_index(frames[i], count));
    }
}

// --- damage sword ---

FlyingDamageSword::FlyingDamageSword(IDCardServices services)
    : engine::Node2D("DamageSword"), services_(std::move(services)) {
    set_z_index(100);
    auto sword = [this](const char* name, std::string_view picture) {
        auto* s = make_child<engine::Sprite>(name);
        s->set_texture(assets::load(picture));
        return s;
    };
    sword_sprite = sword("SwordSprite", assets::DAMAGE_SWORD);
    reflect_sprite = sword("ReflectSprite", assets::REFLECT_SWORD);
    number_label = make_child<engine::Label>("DamageLabel");
    hide();
}

engine::Sprite* FlyingDamageSword::shown_sprite() const {
    return reflect_sprite->is_visible() ? reflect_sprite : sword_sprite;
}

void FlyingDamageSword::move_sword_to_target(int damage_amount, engine::Vector2 origin_position,
                                             engine::Vector2 target_position, bool is_reflect) {
    number_label->set_font(
        services_.font(is_reflect ? "font_pixel_damage_reflect_9_13" : "font_pixel_damage_9_13"));
    sword_sprite->set_visible(!is_reflect);
    reflect_sprite->set_visible(is_reflect);
    // The visibility above must be set before this call, since shown_sprite chooses by it.
    engine::Sprite* sprite = shown_sprite();

    number_label->set_text(std::to_string(damage_amount));
    number_label->set_size({0, 0});
    // A flight from x 300 to x 100 goes left: the picture is flipped and tilts to -30 degrees.
    // Equal x counts as rightward.
    const bool mirrored = origin_position.x > target_position.x;
    end_angle_degrees_ = mirrored ? -END_ANGLE_DEGREES : END_ANGLE_DEGREES;
    sprite->set_flip_h(mirrored);
    sprite->set_rotation(0);
    // Centres the sword over the number: a label 18 wide puts it at (9, -12).
    sprite->set_position({number_label->get_size().x / 2.0, -SWORD_RISE});

    set_global_position(origin_position);
    show();

    Services* s = Services::current();
    const double time = s != nullptr ? s->system.MOVEMENT_TIME_LONG_SWEEPING
                                     : SystemParameters::CONST_MOVEMENT_TIME_LONG_SWEEPING;
    // A new flight replaces one under way; tweens left running would move and turn the sword
    // against the new ones.
    if (move_) move_->kill();
    if (turn_) turn_->kill();
    move_ = engine::create_tween(*this);
    // Back with ease-in first draws the sword slightly away from the target, then speeds it in.
    move_
        ->tween_property([this] { return get_global_position(); },
                         [this](engine::Vector2 p) { set_global_position(p); }, target_position,
                         time)
        .from(origin_position)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::In);
    turn_ = engine::create_tween(*this);
    turn_
        ->tween_property([sprite] { return sprite->get_rotation(); },
                         [sprite](double r) { sprite->set_rotation(r); },
                         radians(end_angle_degrees_), time)
        .from(0.0)
        .set_trans(engine::TransitionType::Linear);
    // Both tweens last `time`, so the end of the turn stands for the end of the flight. The sword
    // is still shown at this point.
    turn_->finished.connect([this] { damage_sword_movement_completed.emit(); }, this);
}

}  // namespace game
