/*
 * Turns arrow steps and random draws into stored indices, then redraws the controls and the
 * portrait from them. An arrow sends only a direction and a type; the menu reads the stored index,
 * adds the step, wraps it, saves it and has the affected control show it. The settings are the
 * state these parts share, so a save has to come before the redraw. Stored indices count from 0,
 * while the labels count from 1. The card back control also keeps its own copy of its index, which
 * is filled from the settings before the first drawing.
 */
#include "game/front_end/customisation_menu.h"

#include "engine/input/hover_area.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/label.h"
#include "engine/render/texture.h"
#include "engine/text/translation.h"
#include "game/catalogue/asset_paths.h"
#include "game/catalogue/card_art.h"
#include "game/front_end/front_end_assets.h"
#include "game/front_end/menu_arrow.h"
#include "game/services.h"
#include "game/shell/cursor.h"
#include "game/shell/navigation_controller.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/id_card_parts.h"
#include "game/widgets/standard_button.h"

namespace game {

namespace fe = front_end_assets;

// Both bounds are included. An overshoot of any size lands on the opposite end and is not carried
// on as a remainder: with 0 to 3, -1 gives 3, while 4 and 10 both give 0.
int wrap_choice(int proposed, int first, int last) {
    if (proposed < first) return last;
    if (proposed > last) return first;
    return proposed;
}

// --- layer customiser ---

Customiser::Customiser(const CustomisationLayer& layer, int choice_count, bool light)
    : engine::Node2D(std::string(layer.node_name)),
      customisation_type(layer.type),
      light_text(light),
      layer_(layer),
      count_(choice_count) {
    label_ = make_child<engine::Label>("CustomiserTypeLabel");
    // The font comes from the running services; without them the label keeps the font it was made
    // with.
    if (Services* s = Services::current()) label_->set_font(s->fonts.font_pixel_5_9);
    label_->set_font_color(light_text ? SystemParameters::TEXT_COLOUR_ORANGE_WHITE
                                      : SystemParameters::TEXT_COLOUR_BLACK);
    label_->set_size({LABEL_WIDTH, 9});
    label_->set_align(engine::HAlign::Center);
    left_ = make_child<MenuArrow>("LeftArrow", true);
    left_->set_position({-ARROW_GAP, 4});
    right_ = make_child<MenuArrow>("RightArrow", false);
    right_->set_position({LABEL_WIDTH + ARROW_GAP, 4});
    // The arrows change nothing themselves. They pass on the step and the type, and the label
    // moves only when the screen has saved the new index and calls update_text.
    left_->arrow_pressed.connect([this] { customiser_changed.emit(-1, customisation_type); }, this);
    right_->arrow_pressed.connect([this] { customiser_changed.emit(1, customisation_type); }, this);
    add_to_group("customiser");
}

// Works on the number shown, not on the stored index: with 5 choices, 6 becomes 1 and 0 becomes 5.
int Customiser::get_validated_new_value(int proposed_new_value) const {
    return wrap_choice(proposed_new_value, 1, count_);
}

void Customiser::update_text() {
    Services* s = Services::current();
    if (s == nullptr) return;
    // A value that is missing or not a number counts as index 0, so the label then shows choice 1.
    const engine::Variant stored =
        s->settings.player_settings().get_value(PlayerSettings::SECTION, layer_.settings_key);
    const int index = stored.is_number() ? static_cast<int>(stored.as_int()) : 0;
    // The stored index 2 is shown as 3. An index past the end is wrapped for the label only and
    // the setting stays as it is: with 5 choices, a stored 7 gives 8 and shows 1.
    const int number = get_validated_new_value(index + 1);
    label_->set_text(engine::format_named(s->translation.tr(layer_.label_key),
                                          {{"number", std::to_string(number)}}));
}

// --- card back customiser ---

CardBackCustomiser::CardBackCustomiser() : engine::Sprite("CardBackCustomiser") {
    left_ = make_child<MenuArrow>("LeftArrow", true);
    left_->set_position({-ARROW_GAP, 0});
    right_ = make_child<MenuArrow>("RightArrow", false);
    right_->set_position({ARROW_GAP, 0});
    left_->arrow_pressed.connect([this] { customiser_changed.emit(-1, customisation_type); }, this);
    right_->arrow_pressed.connect([this] { customiser_changed.emit(1, customisation_type); }, this);
    add_to_group("customiser");
}

// Wraps and also sets current_back_index, which update_text draws from. It does not save; the
// caller stores the returned index.
int CardBackCustomiser::get_validated_new_value(int proposed_new_value) {
    current_back_index = wrap_choice(proposed_new_value, 0, PlayerSettings::CARD_BACK_COUNT - 1);
    return current_back_index;
}

void CardBackCustomiser::update_text() {
    // The art store's backs once it has loaded; the same pictures from their files before.
    Services* s = Services::current();
    const CardArt* store = s ? s->card_art() : nullptr;
    // The index has been wrapped before it gets here, so the cast does not meet a negative value.
    // A store whose array is too short, or whose slot is empty, falls through to the picture file.
    const size_t i = static_cast<size_t>(current_back_index);
    if (store != nullptr && i < store->card_back_array.size() && store->card_back_array[i])
        set_texture(store->card_back_array[i]);
    else
        set_texture(
            engine::Texture::load_shared_resource(asset_paths::card_back(current_back_index)));
}

// --- randomiser ---

Randomiser::Randomiser() : engine::Node2D("Randomiser") {
    dice_ = make_child<engine::AnimatedSprite>("RandomiserDice");
    dice_->set_sprite_frames(id_card_assets::load_frames(fe::RANDOMISER_DICE, fe::DICE_ANIMATIONS,
                                                         fe::DICE_SIZE, fe::DICE_SIZE));
    dice_->set_animation("default");
    area_ = make_child<engine::HoverArea>("RandomiserArea2D");
    // 21 / 2 + 1 = 11.5, so the area is 23 wide and high, centred on the node, one unit more than
    // the die on each side.
    const double half = fe::DICE_SIZE / 2.0 + 1;
    area_->add_rect(engine::Rect2(-half, -half, 2 * half, 2 * half));
    area_->mouse_entered.connect([this] { hovered(true); }, this);
    area_->mouse_exited.connect([this] { hovered(false); }, this);
}

// Entering and leaving must undo each other: the hint goes away, and the die stops and returns to
// frame 0, so that it always rests on the same face.
void Randomiser::hovered(bool on) {
    Services* s = Services::current();
    Cursor* cursor = s ? s->cursor() : nullptr;
    if (on) {
        if (cursor)
            cursor->activate_hover_with_text(
                HOVER_KEY,
                dice_->get_global_position() - SystemParameters::CURSOR_TOOLTIP_OFFSET * 2.0);
        dice_->play();
    } else {
        if (cursor) cursor->hide_hover_nodes();
        dice_->stop();
        dice_->set_frame(0);
    }
}

// The release check has to pass before the cast below, since only then is the event known to be a
// mouse button. It is the place of the release that must lie on the die.
void Randomiser::_input(const engine::InputEvent& event) {
    if (!engine::is_left_button_release(event, this, "click") || !is_visible_in_tree()) return;
    const auto& mb = static_cast<const engine::InputEventMouseButton&>(event);
    if (area_->has_point(mb.position)) randomiser_clicked.emit();
}

// --- screen ---

CustomisationMenu::CustomisationMenu(Services& services)
    : engine::Node2D("CustomisationMenu"), services_(services) {
    auto* mat = make_child<BackgroundScene>(false);
    mat->set_current_floor("tavern");
    auto* paper = make_child<engine::Sprite>("PanelSprite");
    paper->set_centered(false);
    paper->set_position(PANEL_POSITION);
    paper->set_texture(engine::Texture::load_shared_resource(fe::CUSTOMISATION_PANEL));

    auto* id_card = make_child<engine::Node2D>("IDCard");
    id_card->set_position(PORTRAIT_POSITION);
    id_card->set_scale({PORTRAIT_SCALE, PORTRAIT_SCALE});
    // The portrait comes before the customisers because choice_count looks into its layer sprites
    // to count their pictures.
    portrait_ = id_card->make_child<Portrait>();
    portrait_->set_animation("player");
    portrait_->customisations->show();
    portrait_->update_frames();

    for (size_t i = 0; i < CUSTOMISATION_LAYERS.size(); ++i) {
        // The customiser keeps a reference to this entry. That holds because the table is a
        // constant that lives as long as the program; a local copy would leave the reference
        // dangling.
        const CustomisationLayer& l = CUSTOMISATION_LAYERS[i];
        auto* c = make_child<Customiser>(l, choice_count(l.type), false);
        // The rows run down from y 48 in steps of 24, so the ninth, with i = 8, lies at 48 + 192 =
        // 240.
        c->set_position(FIRST_CUSTOMISER_POSITION +
                        engine::Vector2(0, CUSTOMISER_SPACING * static_cast<double>(i)));
        customisers_.push_back(c);
    }
    card_back_ = make_child<CardBackCustomiser>();
    card_back_->set_position(CARD_BACK_POSITION);
    randomiser_ = make_child<Randomiser>();
    randomiser_->set_position(RANDOMISER_POSITION);
    back_ = make_child<StandardButton>(std::string(BACK_KEY),
                                       StandardButton::GrowDirections::GROW_BEGIN, "BackButton");
    back_->set_position(SystemParameters::SKIP_AND_LEAVE_BUTTON_POSITION);

    // Entry: every customiser of the group reports to the screen.
    if (NavigationController* nav = services_.navigation()) nav->set_grid_mode(true);
    for (Customiser* c : customisers_)
        c->customiser_changed.connect(
            [this](int direction, const std::string& type) {
                on_Customiser_changed(direction, type);
            },
            this);
    // The card back is not one of the portrait layers, so it is connected on its own. Its type
    // tells the shared handler which branch to take.
    card_back_->customiser_changed.connect(
        [this](int direction, const std::string& type) { on_Customiser_changed(direction, type); },
        this);
    randomiser_->randomiser_clicked.connect([this] { _on_Randomiser_randomiser_clicked(); }, this);
    back_->button_pressed.connect([this] { _on_BackButton_button_pressed(); }, this);

    // Called for its side effect: it loads the stored index into the control. Without it
    // update_all would draw back 0 whatever the player had chosen.
    card_back_->get_validated_new_value(stored_index(CARD_BACK_TYPE));
    update_all();
    // Stays pending until Back is pressed, and _on_BackButton_button_pressed relies on it to act
    // once.
    open_ = engine::WaitToken(this, "the customisation to be left", engine::WaitKind::Decision);
}

// Gives nullptr for a type that is not in the table, and "card_back" is one of those.
const CustomisationLayer* CustomisationMenu::layer(std::string_view type) const {
    for (const CustomisationLayer& l : CUSTOMISATION_LAYERS)
        if (l.type == type) return &l;
    return nullptr;
}

Customiser* CustomisationMenu::customiser(std::string_view type) const {
    for (Customiser* c : customisers_)
        if (c->customisation_type == type) return c;
    return nullptr;
}

// Position i must mean the same layer in CUSTOMISATION_LAYERS, in the portrait's layers and in
// PORTRAIT_LAYERS, so a new layer goes into all three at the same place.
int CustomisationMenu::choice_count(std::string_view type) const {
    if (type == CARD_BACK_TYPE) return PlayerSettings::CARD_BACK_COUNT;
    for (size_t i = 0; i < CUSTOMISATION_LAYERS.size(); ++i) {
        if (CUSTOMISATION_LAYERS[i].type != type) continue;
        // As many as the layer's pictures hold.
        const engine::AnimatedSprite* sprite = portrait_ ? portrait_->layers[i] : nullptr;
        const auto& frames = sprite ? sprite->get_sprite_frames() : nullptr;
        const int n = frames ? frames->get_frame_count(sprite->get_animation()) : 0;
        // The listed frame count stands in when the sprite has no frames or its current animation
        // is empty.
        return n > 0 ? n : id_card_assets::PORTRAIT_LAYERS[i].frame_count;
    }
    return 0;
}

// The type must be a known layer or "card_back", because the result of layer() is used without a
// test. The index comes back as stored, not wrapped.
int CustomisationMenu::stored_index(std::string_view type) const {
    const std::string_view key =
        type == CARD_BACK_TYPE ? "card_back_index" : layer(type)->settings_key;
    const engine::Variant v =
        services_.settings.player_settings().get_value(PlayerSettings::SECTION, key);
    return v.is_number() ? static_cast<int>(v.as_int()) : 0;
}

// The last index is the count less one: with 4 choices, 4 becomes 0 and -1 becomes 3.
int CustomisationMenu::get_validated_new_value(int proposed_new_value,
                                               std::string_view type) const {
    return wrap_choice(proposed_new_value, 0, choice_count(type) - 1);
}

void CustomisationMenu::update_all() {
    for (Customiser* c : customisers_)
        c->update_text();
    card_back_->update_text();
    portrait_->update_frames();
}

// Starts from the saved index each time, not from what the label shows. With 6 hair choices and 5
// stored, a step of +1 proposes 6, saves 0 and the label reads 1. A type without a layer saves
// nothing.
void CustomisationMenu::on_Customiser_changed(int direction, const std::string& type) {
    if (type == CARD_BACK_TYPE) {
        const int index = card_back_->get_validated_new_value(stored_index(type) + direction);
        services_.settings.save_new_value("card_back_index", static_cast<int64_t>(index));
        card_back_->update_text();
    } else if (const CustomisationLayer* l = layer(type)) {
        const int index = get_validated_new_value(stored_index(type) + direction, type);
        services_.settings.save_new_value(l->settings_key, static_cast<int64_t>(index));
        for (Customiser* c : customisers_)
            if (c->customisation_type == type) c->update_text();
    }
    portrait_->update_frames();
}

void CustomisationMenu::_on_Randomiser_randomiser_clicked() {
    engine::RandomNumberGenerator& rng = services_.rng.incidental_rng;
    auto draw = [&](std::string_view type) {
        // A draw past the layer's last index becomes 0 and is not drawn again: with 5 choices, 0
        // to 4 stay as they are and 5 to 10 all store 0.
        const int proposed = static_cast<int>(rng.randi_range(0, RANDOMISER_MAX_DRAW));
        services_.settings.save_new_value(
            layer(type)->settings_key,
            static_cast<int64_t>(get_validated_new_value(proposed, type)));
    };
    // The calls use up the generator in this order, so moving one changes the portrait that a
    // given generator state leads to.
    draw("background");
    draw("face");
    draw("hair");
    // About half the time facial hair is set straight to index 0 without a second draw; the other
    // half draws it like any layer and may still land on 0.
    if (rng.randf() > 0.5)
        services_.settings.save_new_value("facial_hair_index", int64_t{0});
    else
        draw("facial_hair");
    for (std::string_view type : {"glasses", "clothes", "accessory", "hat", "border"})
        draw(type);
    // One refresh after all nine saves brings the labels and the portrait up to date together.
    update_all();
}

// A second press finds the token released and returns, so `dismissed` goes out once. The token is
// released before the signal, since a listener may change the screen at once.
void CustomisationMenu::_on_BackButton_button_pressed() {
    if (!open_.is_pending()) return;
    if (NavigationController* nav = services_.navigation()) nav->set_grid_mode(false);
    open_.release();
    dismissed.emit();
}

}  // namespace game
