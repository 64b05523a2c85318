/*
 * Shows the settings as rows of options, applies each change at once and stores it. A row's arrow
 * calls step(), which moves the row's own index and emits it; the panel turns that index into a
 * value in on_row_arrow_pressed(). A change of window mode takes a longer path: the rows are
 * locked and the banner asks whether to keep it, then confirms or hands the old mode back. Rows
 * are enabled first and display rows locked afterwards, since enabling knows nothing of those
 * locks. refresh_decision_point() keeps the panel's wait token in step with all this.
 */
#include "game/front_end/settings_pop_over.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/core/timer.h"
#include "engine/platform/platform.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/front_end/front_end_assets.h"
#include "game/front_end/menu_arrow.h"
#include "game/services.h"
#include "game/shell/cursor.h"
#include "game/shell/music_player.h"
#include "game/shell/navigation_controller.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/standard_button.h"

namespace game {

namespace fe = front_end_assets;

namespace {

// The parent owns the label. Without current services it keeps its default font.
engine::Label* make_label(engine::Node& parent, const char* name, engine::Color colour) {
    auto* label = parent.make_child<engine::Label>(name);
    if (Services* s = Services::current()) label->set_font(s->fonts.font_pixel_5_9);
    label->set_font_color(colour);
    return label;
}

// The faces are listed from larger to smaller. Without services there are no fonts to measure
// with, so the text is set as it is.
void fit_text(engine::Label& label, const std::string& text) {
    Services* s = Services::current();
    if (s == nullptr) {
        label.set_text(text);
        return;
    }
    engine::set_text_to_fit(label, text, {s->fonts.font_pixel_5_9, s->fonts.font_pixel_3_7});
}

}  // namespace

// --- row ---

SettingsChanger::SettingsChanger(std::string node_name, std::string name_text_key)
    : engine::Node2D(std::move(node_name)), name_text(std::move(name_text_key)) {
    auto* hbox = make_child<engine::Node2D>("Hbox");
    name_label_ = make_label(*hbox, "SettingNameLabel", SystemParameters::TEXT_COLOUR_BLACK);
    // One line each; a taller line (CJK) is centred on the row.
    name_label_->set_size({NAME_WIDTH, 9});
    name_label_->set_valign(engine::VAlign::Center);
    value_label_ = make_label(*hbox, "SettingValueLabel", VALUE_COLOUR);
    // The position is the left edge, so half the width is taken off the centre to put the label's
    // middle at VALUE_CENTRE_X.
    value_label_->set_position({VALUE_CENTRE_X - VALUE_WIDTH / 2, 0});
    value_label_->set_size({VALUE_WIDTH, 9});
    value_label_->set_valign(engine::VAlign::Center);
    value_label_->set_align(engine::HAlign::Center);
    value_label_->set_grow_horizontal(engine::GrowDirection::Both);
    auto* control_left = hbox->make_child<engine::Node2D>("ControlLeft");
    control_left->set_position({LEFT_ARROW_X, 4});
    left_ = control_left->make_child<MenuArrow>("LeftArrow", true);
    auto* control_right = hbox->make_child<engine::Node2D>("ControlRight");
    control_right->set_position({RIGHT_ARROW_X, 4});
    right_ = control_right->make_child<MenuArrow>("RightArrow", false);
    left_->arrow_pressed.connect([this] { step(-1); }, this);
    right_->arrow_pressed.connect([this] { step(1); }, this);
    add_to_group("changer");
    update_texts();
}

// Texts are translated on each call, so calling this again after a change of locale is enough to
// renew the row. An index outside the options shows an empty value.
void SettingsChanger::update_texts() {
    const bool shown =
        current_option_index >= 0 && current_option_index < static_cast<int>(options_labels.size());
    // A long name or value (a language's own name) takes the smaller face, or is cut short,
    // rather than run under the arrows.
    fit_text(*name_label_, Services::translate(name_text));
    fit_text(*value_label_,
             shown ? Services::translate(options_labels[static_cast<size_t>(current_option_index)])
                   : "");
}

// Emits nothing, so the panel can fill a row or put a value back without on_row_arrow_pressed()
// running. It also resets the arrow looks, so a locked row must be locked again afterwards to stay
// grey.
void SettingsChanger::set_current_option_index(int new_index) {
    current_option_index = new_index;
    update_texts();
    reset_arrow_looks();
}

// An arrow is grey when there is nothing further on its side. With three options `last` is 2:
// index 0 greys the left arrow, index 2 the right, index 1 neither. With no options `last` is -1,
// and index 0 greys both.
void SettingsChanger::reset_arrow_looks() {
    const int last = static_cast<int>(options_labels.size()) - 1;
    left_->set_look(current_option_index <= 0 ? "grey" : "default");
    right_->set_look(current_option_index >= last ? "grey" : "default");
}

void SettingsChanger::enable_interactions() {
    interactable = true;
    reset_arrow_looks();
    value_label_->set_font_color(VALUE_COLOUR);
}

// Grey is only a look and the arrows still emit when pressed; it is `interactable` that makes
// step() ignore them.
void SettingsChanger::disable_interactions() {
    interactable = false;
    left_->set_look("grey");
    right_->set_look("grey");
    value_label_->set_font_color(LOCKED_VALUE_COLOUR);
}

// The options do not wrap round: with three of them, a step of 1 from index 2 gives 3 and is
// refused. The row is updated before the signal, so a handler finds it already showing the new
// option.
void SettingsChanger::step(int direction) {
    if (!interactable) return;
    const int next = current_option_index + direction;
    if (next < 0 || next >= static_cast<int>(options_labels.size())) return;
    set_current_option_index(next);
    arrow_pressed.emit(next);
}

// --- banner ---

SettingsReversionBanner::SettingsReversionBanner() : engine::Node2D("SettingsReversionBanner") {
    auto* paper = make_child<engine::Sprite>("BannerSprite");
    paper->set_centered(false);
    paper->set_texture(engine::Texture::load_shared_resource(fe::REVERSION_BANNER));
    label_ = make_label(*this, "ReversionLabel", SystemParameters::TEXT_COLOUR_BLACK);
    label_->set_position({12, 14});
    label_->set_size({fe::BANNER_WIDTH - 24.0, 36});
    label_->set_autowrap(true);
    label_->set_align(engine::HAlign::Center);
    revert_ = make_child<StandardButton>(std::string(REVERT_KEY),
                                         StandardButton::GrowDirections::GROW_BOTH, "RevertButton");
    revert_->set_position({90, 58});
    confirm_ = make_child<StandardButton>(
        std::string(CONFIRM_KEY), StandardButton::GrowDirections::GROW_BOTH, "ConfirmButton");
    confirm_->set_position({210, 58});
    debounce_ = make_child<engine::Timer>("DebounceTimer");
    debounce_->set_wait_time(DEBOUNCE_SECONDS);
    debounce_->set_one_shot(true);
    reversion_ = make_child<engine::Timer>("ReversionTimer");
    reversion_->set_wait_time(REVERSION_SECONDS);
    reversion_->set_one_shot(true);

    debounce_->timeout.connect([this] { _on_DebounceTimer_timeout(); }, this);
    reversion_->timeout.connect([this] { revert(); }, this);
    revert_->button_pressed.connect([this] { revert(); }, this);
    confirm_->button_pressed.connect([this] { _on_ConfirmButton_button_pressed(); }, this);
    update_texts();
    hide();
    revert_->hide();
    confirm_->hide();
}

void SettingsReversionBanner::update_texts() {
    label_->set_text(Services::translate(TEXT_KEY));
    revert_->set_text(REVERT_KEY);
    confirm_->set_text(CONFIRM_KEY);
}

// Begins the question with both buttons disabled, so that a click still under way from the arrow
// cannot answer it. The arguments are the mode to return to, not the new one.
void SettingsReversionBanner::initialise_settings_reversion_banner(bool last_screen_setting,
                                                                   int last_window_multiplier) {
    revert_->disable_button();
    confirm_->disable_button();
    revert_->show();
    confirm_->show();
    show();
    debounce_->start();
    previous_screen_setting = last_screen_setting;
    previous_window_multiplier = last_window_multiplier;
    asking_ = true;
}

void SettingsReversionBanner::_on_DebounceTimer_timeout() {
    revert_->enable_button();
    confirm_->enable_button();
    // The countdown starts only once the buttons work, so the player has the whole of
    // REVERSION_SECONDS to answer. Unanswered, the banner stays for DEBOUNCE_SECONDS plus
    // REVERSION_SECONDS.
    reversion_->start();
}

// Both timers are stopped so that neither fires after an answer. `asking_` is cleared here, before
// the caller emits, because the panel's handlers ask is_asking() to decide whether it waits for
// the player again.
void SettingsReversionBanner::close() {
    debounce_->stop();
    reversion_->stop();
    hide();
    revert_->hide();
    confirm_->hide();
    asking_ = false;
}

void SettingsReversionBanner::_on_ConfirmButton_button_pressed() {
    if (!asking_) return;
    close();
    settings_confirmed.emit();
}

// Reached from the button, from the timer running out and from the panel's destructor. The
// `asking_` check lets only the first answer to a question count.
void SettingsReversionBanner::revert() {
    if (!asking_) return;
    close();
    settings_reverted.emit(previous_screen_setting, previous_window_multiplier);
}

// --- panel ---

SettingsPopOver::SettingsPopOver(Services& services)
    : engine::Node2D("SettingsPopOver"), services_(services) {
    // It works while the game is paused, as do its timers and tweens.
    set_pause_mode(engine::PauseMode::Process);
    auto* paper = make_child<engine::Sprite>("PanelSprite");
    paper->set_centered(false);
    paper->set_position({fe::PANEL_X, fe::PANEL_Y});
    paper->set_texture(engine::Texture::load_shared_resource(fe::SETTINGS_PANEL));
    title_ = make_label(*this, "TitleLabel", SystemParameters::TEXT_COLOUR_WHITE);
    title_->set_position({fe::PANEL_X + 10.0, fe::PANEL_Y + 16.0});
    title_->set_size({fe::PANEL_WIDTH - 20.0, 9});
    title_->set_align(engine::HAlign::Center);

    for (const SettingsRowInfo& item : SETTINGS_ROWS) {
        // The row's enum value, not its place in the table, gives both its slot in `rows_` and its
        // height: value 2 sits two spacings below the first row.
        const size_t i = static_cast<size_t>(item.row);
        auto* r =
            make_child<SettingsChanger>(std::string(item.node_name), std::string(item.name_key));
        r->set_position({ROW_X, FIRST_ROW_Y + ROW_SPACING * static_cast<double>(i)});
        const SettingsRow which = item.row;
        r->arrow_pressed.connect([this, which](int index) { on_row_arrow_pressed(which, index); },
                                 this);
        rows_[i] = r;
    }
    reset_ = make_child<StandardButton>(std::string(RESET_KEY),
                                        StandardButton::GrowDirections::GROW_BOTH, "ResetButton");
    reset_->set_position(RESET_BUTTON_POSITION);
    back_ = make_child<StandardButton>(std::string(BACK_KEY),
                                       StandardButton::GrowDirections::GROW_BOTH, "BackButton");
    back_->set_position(BACK_BUTTON_POSITION);
    banner_ = make_child<SettingsReversionBanner>();
    banner_->set_position(BANNER_POSITION);
    banner_->set_z_index(10);

    reset_->button_pressed.connect([this] { _on_ResetButton_button_pressed(); }, this);
    back_->button_pressed.connect([this] { _on_BackButton_button_pressed(); }, this);
    banner_->settings_confirmed.connect(
        [this] { _on_SettingsReversionBanner_settings_confirmed(); }, this);
    banner_->settings_reverted.connect(
        [this](bool screen, int multiplier) {
            _on_SettingsReversionBanner_settings_reverted(screen, multiplier);
        },
        this);
    set_position({0, OFF_SCREEN_Y});
}

SettingsPopOver::~SettingsPopOver() {
    // Freed while the banner asks: the new window mode was never confirmed, so it goes back.
    // The panel waits for nobody any more.
    dismissed_ = true;
    // Reverting runs the panel's own handler, which needs the rows and buttons, so it is done in
    // the destructor's body while the child nodes still exist. With `dismissed_` already set, that
    // handler's refresh takes no new wait token.
    if (banner_ != nullptr && banner_->is_asking()) banner_->revert();
    open_.release();
}

void SettingsPopOver::_ready() {
    show_settings_popover();
}

bool SettingsPopOver::is_sliding() const {
    return slide_ && slide_->is_valid();
}

// For each row the options come before the index, because the index is checked against them for
// the text and the arrow looks. The display locks come last, as enabling the rows would undo them.
void SettingsPopOver::fill_rows() {
    const std::string client = services_.storefront.get_current_locale_code();
    for (const SettingsRowInfo& item : SETTINGS_ROWS) {
        SettingsChanger* r = row(item.row);
        r->options_labels = settings_row_options(item.row);
        r->set_current_option_index(settings_row_index(item.row, services_.settings, client));
        r->enable_interactions();
    }
    lock_display_rows();
}

// Only locks and never unlocks, so callers enable the rows first. In full screen the window size
// is locked, but the full screen row stays usable so that the player can get back; on a handheld
// both are locked.
void SettingsPopOver::lock_display_rows() {
    const bool handheld = services_.storefront.is_store_handheld;
    if (handheld) row(SettingsRow::FULL_SCREEN)->disable_interactions();
    if (handheld || services_.settings.is_fullscreen)
        row(SettingsRow::WINDOW_MULTIPLIER)->disable_interactions();
}

// Runs on entering the tree and again after a change of language, so it refills and retranslates
// everything instead of relying on what was there, then slides the panel in from off screen.
void SettingsPopOver::show_settings_popover() {
    if (NavigationController* nav = services_.navigation()) nav->set_grid_mode(true);
    set_position({0, OFF_SCREEN_Y});
    fill_rows();
    title_->set_text(Services::translate(TITLE_KEY));
    for (SettingsChanger* r : rows_)
        r->update_texts();
    reset_->set_text(RESET_KEY);
    back_->set_text(BACK_KEY);
    banner_->update_texts();
    if (SoundEffectPlayer* player = services_.sound_player())
        player->play_card_movement_sound(services_.sounds.PRINTER, false);
    // A slide still running is ended first, or two tweens would set the position at once.
    if (slide_) slide_->kill();
    slide_ = engine::create_tween(*this);
    slide_
        ->tween_property([this] { return get_position(); },
                         [this](engine::Vector2 p) { set_position(p); }, engine::Vector2(0, 0),
                         services_.system.DELAY_TIME_MEDIUM)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::InOut);
    refresh_decision_point();
}

// Enabling includes the display rows, so callers follow it with lock_display_rows().
void SettingsPopOver::set_changers_interactable(bool interactable) {
    for (SettingsChanger* r : rows_) {
        if (interactable)
            r->enable_interactions();
        else
            r->disable_interactions();
    }
}

void SettingsPopOver::play_shove() {
    if (SoundEffectPlayer* player = services_.sound_player())
        player->play_card_movement_sound(services_.sounds.SHOVE, true);
}

void SettingsPopOver::on_row_arrow_pressed(SettingsRow which, int new_index) {
    PlayerSettings& settings = services_.settings;
    const SettingsRowInfo& item = settings_row_info(which);
    const engine::Variant value = settings_row_value(which, new_index);
    switch (which) {
        case SettingsRow::MUSIC:
            play_shove();
            settings.save_new_value(item.setting_key, value);
            // After the save, so that the player takes up the new volume.
            if (MusicPlayer* music = services_.music()) music->reset_volume();
            break;
        case SettingsRow::SOUND:
            // Stored first, so the shove sounds at the new volume.
            settings.save_new_value(item.setting_key, value);
            play_shove();
            break;
        case SettingsRow::FULL_SCREEN:
            play_shove();
            // The two window rows each change one half of the mode and pass the other half on as
            // it is. Saving is left to the banner's path.
            show_settings_reversion_banner(value.as_bool(), settings.windowed_multiplier);
            break;
        case SettingsRow::WINDOW_MULTIPLIER:
            play_shove();
            show_settings_reversion_banner(settings.is_fullscreen,
                                           static_cast<int>(value.as_int()));
            break;
        case SettingsRow::LANGUAGE:
            // The locale changes before the panel is shown again, since the texts are translated
            // while it is being filled.
            services_.translation.set_locale(value.as_string());
            settings.save_new_value(item.setting_key, value);
            show_settings_popover();
            break;
        case SettingsRow::ANIMATION_SPEED:
            play_shove();
            settings.save_new_value(item.setting_key, value);
            // Reads the speed back from the settings, so it has to follow the save.
            services_.system.update_time_variables(settings.animation_speed);
            break;
        case SettingsRow::GLITCHED_INTENSITY:
        case SettingsRow::SHOW_CIGARETTE:
        case SettingsRow::CARD_HOVER_CLICKS:
        case SettingsRow::UNLOCK_ALL:
            play_shove();
            settings.save_new_value(item.setting_key, value);
            break;
    }
}

// The multiplier counts only for a window; in full screen it is ignored. Without a platform window
// only the cursor is set up again.
void SettingsPopOver::apply_window_mode(bool fullscreen, int multiplier) {
    engine::Platform* window = services_.window();
    if (window != nullptr) {
        window->set_fullscreen(fullscreen);
        if (!fullscreen) {
            const engine::Vector2 base = SystemParameters::BASE_RESOLUTION;
            window->set_window_size(
                {static_cast<int>(base.x) * multiplier, static_cast<int>(base.y) * multiplier});
            const engine::PixelSize screen = window->get_screen_size();
            // The size is read back after it was set, and the window is centred by what it really
            // got: 1280 wide on a screen of 1920 gives x = 960 - 640 = 320.
            const engine::PixelSize actual = window->get_window_size();
            window->set_window_position(
                {screen.width / 2 - actual.width / 2, screen.height / 2 - actual.height / 2});
        }
    }
    if (Cursor* cursor = services_.cursor()) cursor->init_cursor();
}

void SettingsPopOver::show_settings_reversion_banner(bool new_fullscreen_value,
                                                     int new_windowed_multiplier_value) {
    reset_->hide();
    back_->hide();
    set_changers_interactable(false);
    // Given the current settings before the saves below overwrite them; afterwards the banner
    // holds the only copy of the old mode.
    banner_->initialise_settings_reversion_banner(services_.settings.is_fullscreen,
                                                  services_.settings.windowed_multiplier);
    apply_window_mode(new_fullscreen_value, new_windowed_multiplier_value);
    services_.settings.save_new_value("is_fullscreen", new_fullscreen_value);
    services_.settings.save_new_value("windowed_multiplier",
                                      static_cast<int64_t>(new_windowed_multiplier_value));
    // While the banner asks, the panel holds no wait token; the reversion timer can end the
    // question without the player.
    refresh_decision_point();
}

// The new mode was applied and saved when the question began, so confirming only gives the
// controls back.
void SettingsPopOver::_on_SettingsReversionBanner_settings_confirmed() {
    reset_->show();
    back_->show();
    set_changers_interactable(true);
    lock_display_rows();
    refresh_decision_point();
}

void SettingsPopOver::_on_SettingsReversionBanner_settings_reverted(bool screen_setting,
                                                                    int window_multiplier) {
    reset_->show();
    back_->show();
    set_changers_interactable(true);
    apply_window_mode(screen_setting, window_multiplier);
    // Options count from 0 and multipliers from 1, so a multiplier of 3 is index 2. Setting the
    // index emits nothing, so no second banner opens.
    row(SettingsRow::WINDOW_MULTIPLIER)->set_current_option_index(window_multiplier - 1);
    row(SettingsRow::FULL_SCREEN)->set_current_option_index(screen_setting ? 1 : 0);
    services_.settings.save_new_value("is_fullscreen", screen_setting);
    services_.settings.save_new_value("windowed_multiplier",
                                      static_cast<int64_t>(window_multiplier));
    // After the saves, because it reads `is_fullscreen` from the settings, and after the index
    // changes, which reset the arrow looks.
    lock_display_rows();
    refresh_decision_point();
}

// Stores the defaults first, then passes them to the parts that keep a state of their own: music,
// window, cursor and animation times. No banner asks about the window mode here.
void SettingsPopOver::_on_ResetButton_button_pressed() {
    PlayerSettings& settings = services_.settings;
    settings.set_to_defaults_and_save();
    if (MusicPlayer* music = services_.music()) music->reset_volume();
    if (engine::Platform* window = services_.window())
        window->set_fullscreen(settings.is_fullscreen);
    if (Cursor* cursor = services_.cursor()) cursor->init_cursor();
    services_.system.update_time_variables(settings.animation_speed);
    // The language goes back to the storefront's locale. It is set before the rows are filled, so
    // that they come out in that language.
    services_.translation.set_locale(services_.storefront.get_current_locale_code());
    fill_rows();
    title_->set_text(Services::translate(TITLE_KEY));
    reset_->set_text(RESET_KEY);
    back_->set_text(BACK_KEY);
    banner_->update_texts();
}

// Only the first press counts. `dismissed_` is set before the refresh, which then releases the
// wait token, and the signal comes last, because its listener may dispose of the panel.
void SettingsPopOver::_on_BackButton_button_pressed() {
    if (dismissed_) return;
    dismissed_ = true;
    if (NavigationController* nav = services_.navigation()) nav->set_grid_mode(false);
    refresh_decision_point();
    dismissed.emit();
}

// Keeps one rule: the token is pending while the panel is open and the banner is not asking, and
// at no other time. Repeated calls change nothing, so call it after any change to either
// condition.
void SettingsPopOver::refresh_decision_point() {
    const bool waits_for_player = !dismissed_ && !banner_->is_asking();
    if (waits_for_player && !open_.is_pending())
        open_ =
            engine::WaitToken(this, "the settings panel to be closed", engine::WaitKind::Decision);
    else if (!waits_for_player)
        open_.release();
}

}  // namespace game
