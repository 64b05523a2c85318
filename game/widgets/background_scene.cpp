#include "game/widgets/background_scene.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/input/hover_area.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/texture.h"
#include "game/catalogue/floors.h"
#include "game/encounter/game_controller.h"
#include "game/run/macro_controller.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"

namespace game {

namespace {

// Whether a pointer area of something lying on the mat (a card, a button, a pile display, an ID
// card, or another mat laid over this one later in tree order) holds the point: such a click is
// not on this bare mat. So of two mats under the pointer only the top one acts, and one click
// never toggles the pause menu twice.
bool something_else_under(const BackgroundScene& mat, engine::Vector2 point) {
    const engine::SceneTree* tree = mat.get_tree();
    if (tree == nullptr) return false;
    bool found = false;
    bool past_this_mat = false;
    tree->for_each_node_in_tree_order([&](engine::Node* node) {
        if (found) return;
        if (node == &mat) past_this_mat = true;
        auto* area = dynamic_cast<engine::HoverArea*>(node);
        if (area == nullptr || !area->is_enabled() || !area->can_process() ||
            !area->is_visible_in_tree())
            return;
        if (const auto* other = dynamic_cast<const BackgroundScene*>(area->get_parent());
            other != nullptr && (other == &mat || !past_this_mat))
            return;
        found = area->has_point(point);
    });
    return found;
}

}  // namespace

std::string BackgroundScene::mat_path(std::string_view floor, std::string_view suffix) {
    return "art/card_mats/card_mat_" + std::string(floor) + std::string(suffix) + ".png";
}

BackgroundScene::BackgroundScene(bool show_overlays)
    : BackgroundScene(Services::attached_interaction_state(), show_overlays) {}

BackgroundScene::BackgroundScene(const InteractionState& interaction_state, bool show_overlays)
    : engine::Sprite("BackgroundScene"),
      show_logo_and_rules(show_overlays),
      interaction_state_(interaction_state) {
    set_centered(false);
    const char* names[3] = {"FloorLogoSprite", "DamageRulesSprite", "BustRulesSprite"};
    for (size_t i = 0; i < overlays_.size(); ++i) {
        overlays_[i] = make_child<engine::Sprite>(names[i]);
        overlays_[i]->set_centered(false);
        overlays_[i]->hide();
    }
    area_ = make_child<engine::HoverArea>("ClickArea");
    area_->add_rect(engine::Rect2(0, 0, MAT_WIDTH, MAT_HEIGHT));
}

void BackgroundScene::set_current_floor(std::string_view new_floor_string) {
    // The name builds file paths: only the floors' own names may do so.
    if (!is_floor_name(new_floor_string)) return;
    engine::TextureRef mat = engine::Texture::load_resource(mat_path(new_floor_string),
                                                            engine::Texture::IfMissing::Quiet);
    if (!mat) return;
    set_texture(std::move(mat));
    for (size_t i = 0; i < overlays_.size(); ++i) {
        const bool shown = show_logo_and_rules && (i == 0 || show_rules);
        engine::TextureRef picture =
            shown ? Services::localized_texture(mat_path(new_floor_string, OVERLAY_SUFFIXES[i]),
                                                engine::Texture::IfMissing::Quiet)
                  : nullptr;
        if (picture) {
            overlays_[i]->set_texture(std::move(picture));
            overlays_[i]->show();
        } else {
            overlays_[i]->hide();
        }
    }
}

void BackgroundScene::_input(const engine::InputEvent& event) {
    if (!engine::is_left_button_release(event, this, "click") || !is_visible_in_tree()) return;
    const auto& mb = static_cast<const engine::InputEventMouseButton&>(event);
    if (!area_->has_point(mb.position) || something_else_under(*this, mb.position)) return;
    // Only while playing (its parent's name passes in no other state), and not by a second click
    // of a frame whose first one a screen took.
    if (!interaction_state_.is_object_clickable(this)) return;
    engine::Node* parent = get_parent();
    if (parent == nullptr) return;
    MacroController* run = nullptr;
    if (parent->get_name() == "MacroController")
        run = dynamic_cast<MacroController*>(parent);
    else if (parent->get_name() == "GameController" && parent->get_parent() != nullptr)
        run = dynamic_cast<MacroController*>(parent->get_parent());
    if (run != nullptr) run->pause_or_unpause();
}

}  // namespace game
