/*
 * Builds the title, decides from the saved run whether Continue is offered, and hands the player
 * on to the chosen screen. The constructor makes the child nodes; _ready then applies the
 * settings, probes the save, fills the ID card and deals the title cards, with input blocked until
 * the cards have arrived or a short timer has run out. A chosen card reaches its handler by name,
 * and a click on the ID card zooms it before the customisation screen opens. menu_chosen_ is the
 * shared latch: once a choice has set it, later cards and ID card clicks are ignored. Most choices
 * change the scene, but the settings panel opens as a child of this screen.
 */
#include "game/front_end/title_screen.h"

#include <algorithm>
#include <array>

#include "engine/anim/tween.h"
#include "engine/core/features.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/hover_area.h"
#include "engine/input/input.h"
#include "engine/io/file_system.h"
#include "engine/platform/platform.h"
#include "engine/render/label.h"
#include "engine/render/texture.h"
#include "game/catalogue/new_run.h"
#include "game/front_end/boot_scene.h"
#include "game/front_end/boot_title_assets.h"
#include "game/front_end/collection_scene.h"
#include "game/front_end/credits.h"
#include "game/front_end/customisation_menu.h"
#include "game/front_end/settings_pop_over.h"
#include "game/run/choice_ui.h"
#include "game/run/run_screen.h"
#include "game/services.h"
#include "game/shell/cursor.h"
#include "game/shell/hover_controller.h"
#include "game/shell/interaction_state.h"
#include "game/shell/music_player.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/card.h"
#include "game/widgets/id_card_parts.h"
#include "game/widgets/room_choice_id_card.h"
#include "game/widgets/unread_badge.h"

namespace game {

namespace bt = boot_title_assets;
using States = InteractionState::States;

// --- the web buttons ---

WebButton::WebButton(std::string name, std::string_view picture) : engine::Sprite(std::move(name)) {
    set_texture(engine::Texture::load_resource(picture));
    area_ = make_child<engine::HoverArea>("HoverArea");
    // The area reaches half the size to every side of the button's own origin, so the hit area is
    // centred on its position.
    const double half = bt::WEB_BUTTON_SIZE / 2.0;
    area_->add_rect(engine::Rect2(-half, -half, 2 * half, 2 * half));
    area_->mouse_entered.connect([this] { mouse_entered.emit(); }, this);
    area_->mouse_exited.connect([this] { mouse_exited.emit(); }, this);
}

// Acts on the release of the button, and only if the web button is visible, the pointer is over
// its area and the interaction state allows the click. With no services or no interaction state,
// that last check is skipped and the click counts.
void WebButton::_input(const engine::InputEvent& event) {
    if (!engine::is_left_button_release(event, this, "click") || !is_visible_in_tree()) return;
    // The cast relies on is_left_button_release having accepted the event, so it has to stay after
    // that test.
    const auto& mb = static_cast<const engine::InputEventMouseButton&>(event);
    if (!area_->has_point(mb.position)) return;
    if (Services* s = Services::current())
        if (InteractionState* state = s->interaction_state())
            if (!state->is_object_clickable(this)) return;
    pressed.emit();
}

// --- the title screen ---

bool TitleScreen::read_picture_ahead(size_t index) {
    // Meant to be called with a rising index until it returns false, so that the loading can be
    // spread over several calls: 0 to 2 load one mat each, 3 reads the portrait pictures, and 4
    // reports that nothing is left.
    constexpr std::array<std::string_view, 3> mats = {bt::TITLE_MAT, bt::TITLE_MAT_CONTINUE,
                                                      bt::TITLE_MAT_CONTINUE_TWO_TAVERN};
    if (index < mats.size()) {
        engine::Texture::load_resource(mats[index]);
        return true;
    }
    if (index == mats.size()) {
        Portrait::read_pictures_ahead();
        return true;
    }
    return false;
}

TitleScreen::TitleScreen(Services& services) : engine::Node2D("TitleScreen"), services_(services) {
    hover_controller =
        make_child<HoverController>(TooltipServices::from_current(), "HoverController");

    background_scene = make_child<BackgroundScene>(false);
    // The plain mat is the starting point; probe_run_save replaces it when there is a run to
    // continue.
    title_mat = std::string(bt::TITLE_MAT);
    background_scene->set_texture(engine::Texture::load_resource(title_mat));

    auto make_label = [this](const char* name, std::string_view key, double x) {
        auto* label = make_child<engine::Label>(name);
        label->set_font(services_.fonts.font_pixel_5_9);
        label->set_font_color(SystemParameters::TEXT_COLOUR_WHITE);
        label->set_size({LABEL_WIDTH, 12});
        label->set_align(engine::HAlign::Center);
        label->set_position({x, LABEL_Y});
        label->set_text(Services::translate(key));
        return label;
    };
    continue_label = make_label("ContinueLabel", "TITLE_CONTINUE_LABEL", CONTINUE_LABEL_X);
    // Stays hidden unless probe_run_save finds a run that can be continued.
    continue_label->hide();
    new_game_label = make_label("NewGameLabel", "TITLE_NEW_GAME_LABEL", NEW_GAME_LABEL_X);

    id_card = make_child<RoomChoiceIDCard>(IDCardServices::from_current(), "RoomChoiceIDCard");
    id_card->set_position(ID_CARD_POSITION);

    feedback_button = make_child<WebButton>("FeedbackButton", bt::FEEDBACK_BUTTON);
    feedback_button->set_position(FEEDBACK_BUTTON_POSITION);
    feedback_button->pressed.connect([this] { _on_FeedbackButton_pressed(); }, this);
    store_button = make_child<WebButton>("StoreButton", bt::STORE_BUTTON);
    store_button->set_position(STORE_BUTTON_POSITION);
    store_button->pressed.connect([this] { _on_StoreButton_pressed(); }, this);

    choice_ui = make_child<ChoiceUI>(services_, "ChoiceUI");
    choice_ui->title_card_chosen.connect([this](Card* c) { _on_ChoiceUI_title_card_chosen(c); },
                                         this);
}

// The order matters: the window mode is applied after the handheld override, the save is probed
// before the cards are dealt because they need show_continue and the floor name, and the meta
// progression is initialised before set_up_id_card asks it about the badge.
void TitleScreen::_ready() {
    // Blocks input while the title is being set up. Either the end of the card movement or the
    // timer below sets PLAYING again.
    if (InteractionState* state = services_.interaction_state())
        state->set_interaction_state(States::NO_INTERACTION);
    // Stored before apply_window_mode reads the setting, so a handheld is in full screen from this
    // call on. It runs on each return to the title, which overrides a windowed mode stored in
    // between.
    if (services_.storefront.is_store_handheld)
        services_.settings.save_new_value("is_fullscreen", true);
    apply_window_mode();
    if (Cursor* cursor = services_.cursor()) cursor->init_cursor();
    make_save_folders();
    probe_run_save();

    // Music that is already playing carries on, so coming back from a menu does not restart the
    // title track.
    if (MusicPlayer* music = services_.music())
        if (!music->playing) music->play_title_track();

    services_.meta.initialise_meta_progression();
    set_up_id_card();

    // Connected before the cards are dealt, so the signal is not missed even if it comes during
    // show_title_cards.
    choice_ui->card_movement_complete.connect([this] { on_ChoiceUI_card_movement_complete(); },
                                              this);
    choice_ui->show_title_cards(show_continue, save_game.floor_name);

    connect_web_button(*feedback_button, "TITLE_FEEDBACK_HOVER");
    connect_web_button(*store_button, "TITLE_WISHLIST_HOVER");

    // The timer belongs to the tree and can outlive this screen, so the callback carries the id by
    // value and checks it before it touches a member. The test of menu_chosen_ must come second
    // for that reason; it keeps a late timer from enabling input again after a choice.
    const engine::ObjectId me = get_instance_id();
    get_tree()->create_timer(services_.system.DELAY_TIME_SHORTEST)->timeout.connect([this, me] {
        if (!engine::is_instance_valid(me) || menu_chosen_) return;
        if (InteractionState* state = services_.interaction_state())
            state->set_interaction_state(States::PLAYING);
    });
}

// Without a window nothing happens. The size is set only for windowed mode: a multiplier of 3
// gives three times BASE_RESOLUTION in both directions, and stored values outside 1 to 4 are
// clamped first.
void TitleScreen::apply_window_mode() {
    engine::Platform* window = services_.window();
    if (window == nullptr) return;
    window->set_fullscreen(services_.settings.is_fullscreen);
    if (!services_.settings.is_fullscreen) {
        const int multiplier = std::clamp(services_.settings.windowed_multiplier, 1, 4);
        const engine::Vector2 size = SystemParameters::BASE_RESOLUTION * multiplier;
        window->set_window_size({static_cast<int>(size.x), static_cast<int>(size.y)});
    }
}

// Folder "1" is needed in every build, folder "0" only where the "standalone" feature is absent. A
// folder that cannot be made is reported as a failed run save, and the loop goes on, so the title
// still opens.
void TitleScreen::make_save_folders() {
    std::vector<std::string> folders = {engine::join_path(services_.user_data_folder(), "1")};
    if (!engine::has_feature("standalone"))
        folders.push_back(engine::join_path(services_.user_data_folder(), "0"));
    for (const std::string& folder : folders)
        if (!engine::ensure_dir(folder))
            services_.save_problems.report_save_failed(SavedFile::Run, folder,
                                                       engine::IoStatus::WriteFailed);
}

// Sets show_continue and save_game, which the card deal, the Continue handler and the New Game
// handler read later.
void TitleScreen::probe_run_save() {
    save_game = services_.run_save.probe();
    show_continue = save_game.can_continue();
    // With no run to continue, the defaults replace whatever the probe returned, so the ID card
    // and show_title_cards still get usable values. They change this screen's copy and write
    // nothing to disk.
    if (!show_continue) {
        save_game.player_hitpoints = DEFAULT_HITPOINTS;
        save_game.player_chips = DEFAULT_CHIPS;
        save_game.floor_name = "tavern";
    }
    id_card->set_health(save_game.player_hitpoints);
    id_card->set_chips(save_game.player_chips);
    if (!show_continue) return;
    // The tavern has its own mat and its own place for the Continue caption. The New Game caption
    // moves to the same place for every floor, to make room beside it.
    const bool tavern = save_game.floor_name == "tavern";
    title_mat = std::string(tavern ? bt::TITLE_MAT_CONTINUE_TWO_TAVERN : bt::TITLE_MAT_CONTINUE);
    background_scene->set_texture(engine::Texture::load_resource(title_mat));
    continue_label->set_position({tavern ? CONTINUE_LABEL_TAVERN_X : CONTINUE_LABEL_X, LABEL_Y});
    new_game_label->set_position({NEW_GAME_LABEL_BESIDE_CONTINUE_X, LABEL_Y});
    continue_label->show();
}

// Needs the meta progression to be initialised and the save probed. The unread badge stays until
// the first click on the card, where on_IDCard_clicked marks the customisation as seen.
void TitleScreen::set_up_id_card() {
    if (!services_.meta.is_tutorialisation_cleared(CUSTOMISATION_SEEN))
        add_unread_badge(*id_card->lift_on_hover, ID_CARD_BADGE_POSITION);
    id_card->card_clicked.connect([this] { on_IDCard_clicked(); }, this);
    id_card->card_name = Services::translate("TITLE_ID_CARD_DESCRIPTION");
    id_card->show_name(Services::translate("PLAYER_NAME_FALLBACK"));
    if (Portrait* portrait = id_card->portrait_sprite) {
        portrait->play("player");
        if (portrait->customisations != nullptr) portrait->customisations->show();
        portrait->update_frames();
    }
    hover_controller->connect_item(*id_card);
}

void TitleScreen::connect_web_button(WebButton& button, std::string_view hover_key) {
    // The handler outlives this call, so it holds its own string instead of the view. The text is
    // translated and the position read when the pointer enters, not here.
    const std::string key(hover_key);
    button.mouse_entered.connect(
        [this, &button, key] {
            if (Cursor* cursor = services_.cursor())
                cursor->activate_hover_with_text(
                    Services::translate(key),
                    button.get_global_position() + SystemParameters::CURSOR_TOOLTIP_OFFSET);
        },
        this);
    button.mouse_exited.connect(
        [this] {
            if (Cursor* cursor = services_.cursor()) cursor->hide_hover_nodes();
        },
        this);
}

void TitleScreen::on_ChoiceUI_card_movement_complete() {
    if (InteractionState* state = services_.interaction_state())
        state->set_interaction_state(States::PLAYING);
}

void TitleScreen::_on_ChoiceUI_title_card_chosen(Card* card_choice) {
    if (card_choice == nullptr || menu_chosen_) return;
    // With the enter handlers gone, no tooltip can appear once a card is chosen; the one that may
    // be showing is hidden next. The exit handlers may stay, since they only hide.
    feedback_button->mouse_entered.disconnect_all();
    store_button->mouse_entered.disconnect_all();
    if (Cursor* cursor = services_.cursor()) cursor->hide_hover_nodes();
    // Copied because the handlers may dispose of the cards. The comparisons use the untranslated
    // key, so they work in any language.
    const std::string name = card_choice->card_name;
    if (name == "TITLE_CONTINUE")
        _on_ContinueButton_pressed();
    else if (name == "TITLE_NEW_GAME")
        _on_NewGameButton_pressed();
    else if (name == "TITLE_COLLECTION")
        _on_CollectionButton_pressed();
    else if (name == "TITLE_SETTINGS")
        _on_SettingsButton_pressed();
    else if (name == "TITLE_EXIT")
        _on_ExitButton_pressed();
    else if (name == "TITLE_CREDITS")
        _on_CreditsButton_pressed();
}

void TitleScreen::change_screen(std::string_view name) {
    // Set before the scene change is asked for, so input that still arrives in the meantime cannot
    // start a second choice.
    menu_chosen_ = true;
    if (!get_tree()->change_scene_to(name))
        engine::print_error("hitstand: there is no screen \"" + std::string(name) + "\"");
}

void TitleScreen::_on_ContinueButton_pressed() {
    if (!show_continue) return;
    if (MusicPlayer* music = services_.music()) {
        // The tracks are those of the saved floor, and they are loaded before the state goes to
        // INTRO and playback starts.
        music->load_floor_tracks(save_game.floor_name);
        music->current_state = MusicPlayer::States::INTRO;
        music->play_music_track();
    }
    // A failed write is told by the save problems; the run screen still loads the file as it is.
    services_.run_save.write_back_for_continue();
    change_screen(RUN_SCREEN_NAME);
}

// The latch is set before the run is created, so a second press cannot start another. services_,
// show_continue and save_game are read after start_a_new_run returns, so a scene change begun in
// there must not free this screen at once.
void TitleScreen::_on_NewGameButton_pressed() {
    if (menu_chosen_) return;
    menu_chosen_ = true;
    engine::SceneTree& tree = *get_tree();
    if (start_a_new_run(services_.rng, services_.run_save, tree) != engine::IoStatus::Ok) {
        // No new run: the old one is neither lost nor counted, and the title comes again (the
        // save problems say why) with whatever run can still be continued.
        tree.change_scene_to(TITLE_SCREEN_SCENE);
        return;
    }
    // The run given up counts as lost once the new one has its save.
    if (show_continue) services_.meta.on_Player_lost_run(save_game.player_starting_deck);
}

void TitleScreen::_on_CollectionButton_pressed() {
    change_screen(COLLECTION_SCREEN);
}

void TitleScreen::_on_CreditsButton_pressed() {
    change_screen(CREDITS_SCREEN);
}

void TitleScreen::_on_ExitButton_pressed() {
    menu_chosen_ = true;
    get_tree()->quit();
}

// Clears the title's own controls and puts the panel on this screen, with the background left in
// place. The nodes are queued for freeing rather than deleted because this runs inside choice_ui's
// own title_card_chosen signal.
void TitleScreen::_on_SettingsButton_pressed() {
    menu_chosen_ = true;
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{feedback_button, store_button, id_card, choice_ui})
        node->queue_free();
    // Cleared at once so that no later code uses a node waiting to be freed; on_IDCard_clicked
    // tests id_card for this.
    feedback_button = store_button = nullptr;
    id_card = nullptr;
    choice_ui = nullptr;
    // The captions go with the cards they name.
    continue_label->hide();
    new_game_label->hide();
    settings_popover = make_child<SettingsPopOver>(services_);
    settings_popover->dismissed.connect([this] { on_SettingsPopover_dismissed(); }, this);
}

void TitleScreen::on_SettingsPopover_dismissed() {
    if (settings_popover == nullptr) return;
    // Disconnected first, so a repeated signal cannot ask for the scene change twice. The panel is
    // a child of this screen and goes with it.
    settings_popover->dismissed.disconnect_all();
    // The title is built anew: the new language, window mode and portrait show at once.
    get_tree()->change_scene_to(TITLE_SCREEN_SCENE);
}

// Takes the latch, clears the badge, strips the card to its picture and hides the other controls;
// the zoom then runs, and its end opens the customisation screen.
void TitleScreen::on_IDCard_clicked() {
    if (menu_chosen_ || id_card == nullptr) return;
    menu_chosen_ = true;
    // Recorded on the first click, so the badge is not added again the next time the title is
    // built.
    if (!services_.meta.is_tutorialisation_cleared(CUSTOMISATION_SEEN)) {
        services_.meta.clear_tutorialisation(CUSTOMISATION_SEEN);
        remove_unread_badges(*id_card->lift_on_hover);
    }
    id_card->highlight_card(false);
    for (engine::Node2D* part : std::initializer_list<engine::Node2D*>{
             id_card->name_label, id_card->chip_sprite, id_card->chip_label, id_card->health_sprite,
             id_card->health_label})
        if (part != nullptr) part->hide();
    id_card->card_clicked.disconnect_all();
    choice_ui->hide();
    feedback_button->hide();
    store_button->hide();

    RoomChoiceIDCard* card = id_card;
    const double time = services_.system.DELAY_TIME_SHORTEST;
    auto zoom = engine::create_tween(*card);
    // Scale and position run side by side over the same time, so the card grows while it moves;
    // without this the second would wait for the first.
    zoom->set_parallel(true);
    zoom->tween_property([card] { return card->get_scale(); },
                         [card](engine::Vector2 v) { card->set_scale(v); },
                         engine::Vector2(ID_CARD_ZOOM_SCALE, ID_CARD_ZOOM_SCALE), time)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::InOut);
    zoom->tween_property([card] { return card->get_position(); },
                         [card](engine::Vector2 v) { card->set_position(v); },
                         ID_CARD_ZOOM_POSITION, time)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::InOut);
    // The scene changes only when the zoom is over; menu_chosen_ has covered the time until then.
    zoom->finished.connect([this] { change_screen(CUSTOMISATION_SCREEN); }, this);
}

void TitleScreen::_on_FeedbackButton_pressed() {
    open_page(FEEDBACK_URL);
}

void TitleScreen::_on_StoreButton_pressed() {
    open_page(STORE_URL);
}

// Does nothing when there is no window to open the page through.
void TitleScreen::open_page(std::string_view url) {
    if (engine::Platform* window = services_.window()) window->open_url(std::string(url));
}

// --- the screens ---

namespace {

// Works for any menu with a constructor that takes the services and a dismissed signal. The
// factory builds a new menu for each visit and connects its way back to the title before the tree
// receives it. The tree is captured by reference, so it must live as long as its registered
// factories.
template <typename Menu>
void register_menu_screen(engine::SceneTree& tree, std::string_view name) {
    tree.register_scene(std::string(name), [&tree] {
        auto menu = std::make_unique<Menu>(Services::get());
        menu->dismissed.connect([&tree] { tree.change_scene_to(TITLE_SCREEN_SCENE); }, menu.get());
        return menu;
    });
}

}  // namespace

// Has to run before the first change to one of these screens, and the names must be those that
// change_screen passes. The settings panel has no entry because the title adds it as a child.
void register_front_end_screens(engine::SceneTree& tree) {
    tree.register_scene(std::string(TITLE_SCREEN_SCENE),
                        [] { return std::make_unique<TitleScreen>(Services::get()); });
    register_menu_screen<CollectionScene>(tree, TitleScreen::COLLECTION_SCREEN);
    register_menu_screen<Credits>(tree, TitleScreen::CREDITS_SCREEN);
    register_menu_screen<CustomisationMenu>(tree, TitleScreen::CUSTOMISATION_SCREEN);
}

}  // namespace game
