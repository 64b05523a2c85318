/*
 * Chooses which pause menu the run gets, an installed maker's or the plain panel, and implements
 * that panel. The maker sits in one function-local static, so set_pause_menu_maker affects the
 * menus made after it.
 */
#include "game/run/pause_menu_view.h"

#include "engine/render/color_rect.h"
#include "engine/render/label.h"
#include "game/services.h"

namespace game {

namespace {

PauseMenuMaker& installed_maker() {
    // Built on first use, so a maker can be installed at any point of start-up.
    static PauseMenuMaker maker;
    return maker;
}

}  // namespace

PauseMenuView::PauseMenuView(std::string name) : engine::Node2D(std::move(name)) {
    set_z_index(Z_INDEX);
    auto* dim = make_child<engine::ColorRect>("Dim");
    dim->set_size(SystemParameters::BASE_RESOLUTION);
    dim->set_color(DIM_COLOUR);
}

void set_pause_menu_maker(PauseMenuMaker maker) {
    installed_maker() = std::move(maker);
}

std::unique_ptr<PauseMenuView> make_pause_menu(Services& services) {
    // Both an empty maker and one that returns null lead to the plain panel.
    if (const PauseMenuMaker& maker = installed_maker())
        if (std::unique_ptr<PauseMenuView> menu = maker()) return menu;
    return std::make_unique<PlainPauseMenu>(services);
}

PlainPauseMenu::PlainPauseMenu(Services& services) {
    auto* line = make_child<engine::Label>("PausedLabel");
    line->set_font(services.fonts.font_pixel_5_9);
    line->set_font_color(SystemParameters::TEXT_COLOUR_WHITE);
    line->set_position({0, 170});
    line->set_size({640, 20});
    line->set_align(engine::HAlign::Center);
    line->set_text(Services::translate(PAUSED_LINE));
    hide();
}

void PlainPauseMenu::show_pause_menu() {
    show();
}

void PlainPauseMenu::unpause_game() {
    // Closing a closed menu emits nothing, so game_unpaused fires once per closing.
    if (!is_visible()) return;
    hide();
    game_unpaused.emit();
}

}  // namespace game
