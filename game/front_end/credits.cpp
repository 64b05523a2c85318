/*
 * Shows the credits as a row of ID cards on the tavern mat and deals further rows when a category
 * card is clicked. The constructor deals the front row, and make_id_card builds every card, wires
 * its click and slides it from the dealer's position to its place. Cards dealt by a click join the
 * group "temporary", which is how the next category click finds and removes them while the front
 * row stays. The wait token open_ is held until the Back button is pressed and keeps `dismissed`
 * from being emitted twice.
 */
#include "game/front_end/credits.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/tween.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/shell/navigation_controller.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/room_choice_id_card.h"
#include "game/widgets/standard_button.h"

namespace game {

// Spreads `count` cards evenly around x = 320 and returns their left edges. With three cards the
// centres lie at 320 - spacing, 320 and 320 + spacing, each then moved left by HALF_CARD. The step
// is floored to whole pixels; zero or a negative count gives an empty list, and max(n, 1) avoids
// dividing by zero.
std::vector<engine::Vector2> credits_row_places(int count) {
    const int n = std::max(count, 0);
    const double spacing = std::floor(Credits::ROW_WIDTH / std::max(n, 1));
    const double first = 320 - (n - 1) / 2.0 * spacing - Credits::HALF_CARD;
    std::vector<engine::Vector2> places;
    for (int i = 0; i < n; ++i)
        places.push_back({first + i * spacing, Credits::ROW_Y});
    return places;
}

Credits::Credits(Services& services) : engine::Node2D("Credits"), services_(services) {
    auto* mat = make_child<BackgroundScene>(false);
    mat->set_current_floor("tavern");
    hover_ = make_child<HoverController>();
    back_ = make_child<StandardButton>(std::string(BACK_KEY),
                                       StandardButton::GrowDirections::GROW_BEGIN, "BackButton");
    back_->set_position(SystemParameters::SKIP_AND_LEAVE_BUTTON_POSITION);
    back_->set_z_index(5);
    back_->button_pressed.connect([this] { _on_BackButton_button_pressed(); }, this);

    if (NavigationController* nav = services_.navigation()) nav->set_grid_mode(true);
    // Comes after hover_ and back_ are made, because make_id_card uses both.
    for (const CreditEntry& entry : credits_front_row())
        make_id_card(entry, false);
    open_ = engine::WaitToken(this, "the credits to be left", engine::WaitKind::Decision);
}

RoomChoiceIDCard* Credits::make_id_card(const CreditEntry& entry, bool temporary) {
    auto* card = make_child<RoomChoiceIDCard>();
    card->set_position(SystemParameters::LAND_CARD_DEALER_POSITION);
    card->show_name(entry.name);
    // An entry carries either a picture path or a portrait frame number. The picture hangs under
    // lift_on_hover, so it moves with the lifted card.
    if (const auto* path = std::get_if<std::string>(&entry.sprite)) {
        auto* picture = card->lift_on_hover->make_child<engine::Sprite>("CreditSprite");
        picture->set_centered(false);
        picture->set_position(PICTURE_OFFSET);
        picture->set_texture(engine::Texture::load_shared_resource(*path));
    } else {
        card->set_portrait_frame(std::get<int>(entry.sprite));
    }
    // The name is also the key by which on_IDCard_clicked looks up a category, so changing it here
    // changes what a click does.
    card->card_name = entry.name;
    card->card_description = entry.text;
    // The card is borrowed from the room choice, and its health and chip displays have no meaning
    // for a credit.
    card->health_sprite->hide();
    card->health_label->hide();
    card->chip_sprite->hide();
    card->chip_label->hide();
    card->add_to_group("choices");
    if (temporary) card->add_to_group("temporary");
    card->card_clicked.connect([this, card] { on_IDCard_clicked(card); }, card);
    hover_->connect_item(*card);
    // Above the mat and the Back button's row, in dealing order.
    move_child(back_, get_child_count() - 1);

    if (SoundEffectPlayer* player = services_.sound_player())
        player->play_card_movement_sound(services_.sounds.SHOVE, true);
    auto tween = engine::create_tween(*card);
    tween
        ->tween_property([card] { return card->get_position(); },
                         [card](engine::Vector2 p) { card->set_position(p); }, entry.end_position,
                         services_.system.MOVEMENT_TIME_SHORT)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::InOut);
    return card;
}

// Leaves out cards already queued for deletion, which remain children for a while after a category
// change.
std::vector<RoomChoiceIDCard*> Credits::all_cards() const {
    std::vector<RoomChoiceIDCard*> cards;
    for (size_t i = 0; i < static_cast<size_t>(get_child_count()); ++i)
        if (auto* card = dynamic_cast<RoomChoiceIDCard*>(get_child(static_cast<int>(i))))
            if (!card->is_queued_for_deletion()) cards.push_back(card);
    return cards;
}

std::vector<RoomChoiceIDCard*> Credits::temporary_cards() const {
    std::vector<RoomChoiceIDCard*> cards;
    for (RoomChoiceIDCard* card : all_cards())
        if (card->is_in_group("temporary")) cards.push_back(card);
    return cards;
}

void Credits::on_IDCard_clicked(RoomChoiceIDCard* card) {
    const CreditTable* table = credits_category(card->card_name);
    // A card whose name is no category has nothing to deal, so its click leaves the current row
    // alone.
    if (table == nullptr) return;
    // Deletion is only queued, so `card` stays valid in this handler even if it is itself one of
    // the temporary cards.
    for (RoomChoiceIDCard* old : temporary_cards())
        old->queue_free();
    const std::vector<engine::Vector2> places = credits_row_places(static_cast<int>(table->size()));
    for (size_t i = 0; i < table->size(); ++i) {
        // Works on a copy, so the computed place never reaches the shared table.
        CreditEntry entry = (*table)[i];
        entry.end_position = places[i];
        make_id_card(entry, true);
    }
}

void Credits::_on_BackButton_button_pressed() {
    // Once the token is released, further presses return here.
    if (!open_.is_pending()) return;
    if (NavigationController* nav = services_.navigation()) nav->set_grid_mode(false);
    // Released before the emit, since a listener may free this screen.
    open_.release();
    dismissed.emit();
}

}  // namespace game
