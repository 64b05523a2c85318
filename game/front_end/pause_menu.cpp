/*
 * Runs the pause as a cycle between four cards and the screens they lead to. show_pause_menu()
 * pauses the tree and deals the cards; Collection and Settings clear them and open a sub-screen,
 * whose `dismissed` deals them again. `game_paused` stays true through that whole cycle, which is
 * how a return from a sub-screen is told from a first opening. The cycle ends in unpause_game(),
 * which restores the run screen's state, or in Quit, which leaves for the title.
 */
#include "game/front_end/pause_menu.h"

#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "game/events/event_cards.h"
#include "game/events/event_end_of_run.h"
#include "game/front_end/collection_scene.h"
#include "game/front_end/settings_pop_over.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/shell/navigation_controller.h"
#include "game/widgets/card.h"

namespace game {

namespace {

struct PauseCard {
    const char* node;
    std::string_view name;
    std::string_view description;
    std::string_view tint;
};
// The order matters twice: the index sets the card's place, `i` spacings to the right of the
// start, and show_pause_menu() connects the click handlers by the same index.
constexpr std::array<PauseCard, 4> kCards = {{
    {"ResumeCard", "PAUSE_MENU_RESUME_NAME", "PAUSE_MENU_RESUME_DESCRIPTION", "green"},
    {"CollectionCard", "PAUSE_MENU_COLLECTION_NAME", "PAUSE_MENU_COLLECTION_DESCRIPTION", "grey"},
    {"SettingsCard", "PAUSE_MENU_SETTINGS_NAME", "PAUSE_MENU_SETTINGS_DESCRIPTION", "grey"},
    {"QuitCard", "PAUSE_MENU_QUIT_NAME", "PAUSE_MENU_QUIT_DESCRIPTION", "red"},
}};

}  // namespace

PauseMenu::PauseMenu(Services& services) : PauseMenuView("PauseMenu"), services_(services) {
    set_pause_mode(engine::PauseMode::Process);
    hover_controller =
        make_child<HoverController>(TooltipServices::from_current(), "HoverController");
    hide();
}

PauseMenu::~PauseMenu() {
    open_.release();
}

void PauseMenu::show_pause_menu() {
    NavigationController* navigation = services_.navigation();
    // Only a first opening records these. On the way back from a sub-screen the grid mode is no
    // longer the run's own, and saving it here would lose the value that unpause_game() has to
    // restore.
    if (!game_paused) {
        grid_mode_before_pausing = navigation != nullptr && navigation->grid_mode;
        if (engine::SceneTree* tree = get_tree()) opened_frame_ = tree->get_frame();
    }
    game_paused = true;
    if (navigation != nullptr) navigation->set_grid_mode(true);

    for (size_t i = 0; i < kCards.size(); ++i) {
        const PauseCard& item = kCards[i];
        auto* card = make_child<Card>(item.node);
        card->set_position(SystemParameters::FOUR_CARD_CHOICE_START_POSITION +
                           engine::Vector2(SystemParameters::STANDARD_CARD_CHOICE_SPACING * i, 0));
        set_up_action_card(*card, *hover_controller, item.name,
                           Services::translate(item.description));
        tint_choice_card(*card, item.tint);
        cards[i] = card;
    }
    cards[0]->card_clicked.connect([this] { _on_ResumeCard_card_clicked(); }, this);
    cards[1]->card_clicked.connect([this] { _on_CollectionCard_card_clicked(); }, this);
    cards[2]->card_clicked.connect([this] { _on_SettingsCard_card_clicked(); }, this);
    cards[3]->card_clicked.connect([this] { _on_QuitCard_card_clicked(); }, this);

    set_paused(true);
    show();
    // Coming back from a sub-screen finds the token still pending, so one wait covers the whole
    // pause.
    if (!open_.is_pending())
        open_ = engine::WaitToken(this, "the pause menu to be closed", engine::WaitKind::Decision);
}

// Each card leaves the hover controller before it is freed, as the controller outlives every deal.
// Freeing is queued because this can run inside a card's own click. Emptied slots are skipped, so
// a second call does nothing.
void PauseMenu::clear_cards() {
    for (Card*& card : cards) {
        if (card == nullptr) continue;
        hover_controller->disconnect_item(*card);
        card->queue_free();
        card = nullptr;
    }
}

void PauseMenu::free_sub_screens() {
    if (collection != nullptr) collection->queue_free();
    if (settings_popover != nullptr) settings_popover->queue_free();
    collection = nullptr;
    settings_popover = nullptr;
}

void PauseMenu::set_paused(bool paused) {
    if (engine::SceneTree* tree = get_tree()) tree->set_paused(paused);
}

// Does nothing when the menu is not open. The signal comes last, so its listeners find the tree
// running, the grid mode restored and is_showing() false.
void PauseMenu::unpause_game() {
    if (!game_paused) return;
    clear_cards();
    free_sub_screens();
    if (NavigationController* navigation = services_.navigation())
        navigation->set_grid_mode(grid_mode_before_pausing);
    game_paused = false;
    set_paused(false);
    hide();
    open_.release();
    game_unpaused.emit();
}

void PauseMenu::_on_ResumeCard_card_clicked() {
    unpause_game();
}

void PauseMenu::_on_CollectionCard_card_clicked() {
    clear_cards();
    collection = make_child<CollectionScene>(services_);
    collection->dismissed.connect([this] { on_Collection_dismissed(); }, this);
}

void PauseMenu::_on_SettingsCard_card_clicked() {
    clear_cards();
    settings_popover = make_child<SettingsPopOver>(services_);
    settings_popover->dismissed.connect([this] { on_SettingsPopover_dismissed(); }, this);
}

void PauseMenu::on_Collection_dismissed() {
    if (collection == nullptr) return;
    // Disconnected first, so the screen cannot report a second time while it waits to be freed.
    collection->dismissed.disconnect_all();
    free_sub_screens();
    show_pause_menu();
}

void PauseMenu::on_SettingsPopover_dismissed() {
    if (settings_popover == nullptr) return;
    settings_popover->dismissed.disconnect_all();
    free_sub_screens();
    // Dealing the cards also turns grid mode on again, which the panel's Back button has just
    // turned off.
    show_pause_menu();
}

// Leaves without unpause_game(): `game_unpaused` is not emitted, and grid mode is switched off
// instead of restored, since the run it belonged to is being left. The pause is a state of the
// tree, not of this menu, so it is lifted before the scene changes.
void PauseMenu::_on_QuitCard_card_clicked() {
    clear_cards();
    game_paused = false;
    set_paused(false);
    open_.release();
    if (NavigationController* navigation = services_.navigation()) {
        navigation->in_encounter = false;
        navigation->set_grid_mode(false);
    }
    // Nothing is saved: Continue resumes from the last save point.
    if (engine::SceneTree* tree = get_tree()) tree->change_scene_to(TITLE_SCREEN_NAME);
}

void PauseMenu::_input(const engine::InputEvent& event) {
    if (!game_paused || unpause_queued_ || !engine::event_is_action_released(event, "ui_cancel"))
        return;
    engine::SceneTree* tree = get_tree();
    if (tree == nullptr || tree->get_frame() == opened_frame_) return;
    // Further releases before the next frame are ignored, so only one close is queued.
    unpause_queued_ = true;
    tree->call_next_frame([this] { on_Tree_idle_frame(); }, this);
}

void PauseMenu::on_Tree_idle_frame() {
    unpause_queued_ = false;
    // Checked again, because a card click may have closed the menu since the release.
    if (game_paused) unpause_game();
}

void install_pause_menu() {
    // The services are looked up when the maker runs, not when it is installed.
    set_pause_menu_maker([] { return std::make_unique<PauseMenu>(Services::get()); });
}

}  // namespace game
