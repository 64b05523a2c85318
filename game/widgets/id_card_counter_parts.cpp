/*
 * Builds and drives the pieces the card's counters are made of. The free functions hang children
 * on whatever counter they are given, and SpinningCounter uses add_text_hover_area for its own
 * tooltip and highlight. A spin is driven by the sprite: start_spin plays the first stage, and
 * each animation_finished signal leads to on_sprite_animation_finished, which picks the next stage
 * from the name of the one that ended. The cannot-pay message runs beside that chain on its own
 * one-shot timer.
 */
#include "game/widgets/id_card_counter_parts.h"

#include <cmath>
#include <map>
#include <numbers>

#include "engine/anim/tween.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_stream.h"
#include "engine/input/hover_area.h"
#include "engine/render/color_rect.h"
#include "game/catalogue/system_parameters.h"
#include "game/shell/cursor.h"
#include "game/shell/sound_effect.h"
#include "game/widgets/card_material.h"
#include "game/widgets/id_card_assets.h"

namespace game {

namespace {

// Takes degrees and returns radians, the unit set_rotation is given here: 7 becomes about 0.122.
double degrees(double d) {
    return d * std::numbers::pi / 180.0;
}

std::shared_ptr<engine::AudioStream> stream_for(std::string_view resource) {
    // The cache lives as long as the program and is shared by all players, so a resource is loaded
    // on its first use only. std::less<> lets find take the string_view directly, without building
    // a string for each lookup.
    static std::map<std::string, std::shared_ptr<engine::AudioStream>, std::less<>> cache;
    if (auto it = cache.find(resource); it != cache.end()) return it->second;
    auto stream = engine::AudioStream::load_resource(resource);
    cache.emplace(std::string(resource), stream);
    return stream;
}

}  // namespace

// --- sound ---

CounterSoundPlayer::CounterSoundPlayer(std::string name) : engine::Node(std::move(name)) {
    player_ = make_child<engine::AudioPlayer>("Player");
}

void CounterSoundPlayer::play_sound(std::string_view resource) {
    last_sound = std::string(resource);
    ++sounds_played;
    player_->set_stream(stream_for(resource));
    // Read at every play, so a changed volume setting applies from the next sound on.
    player_->set_volume_db(IDCardServices::sound_volume());
    player_->play();
}

// --- change labels ---

std::shared_ptr<ColourChangeMaterial> make_colour_material(bool active, bool red, bool black) {
    auto m = std::make_shared<ColourChangeMaterial>();
    m->set_param("active", active);
    m->set_param("red", red);
    m->set_param("black", black);
    return m;
}

engine::HoverArea* add_text_hover_area(engine::Node2D& counter, const IDCardServices& services,
                                       TextHover hover) {
    auto* area = counter.make_child<engine::HoverArea>("HoverArea");
    area->add_rect(hover.rect);
    Cursor* const cursor = services.cursor;
    // The key is copied into a string because the view's text may be gone by the time the pointer
    // enters. The `allowed` test and the area's position are also taken at that moment, so the
    // tooltip follows a counter that has moved.
    area->mouse_entered.connect(
        [area, cursor, key = std::string(hover.key), offset = hover.tooltip_offset,
         allowed = hover.allowed, entered = hover.entered] {
            if (cursor != nullptr && (!allowed || allowed()))
                cursor->activate_hover_with_text(key, area->get_global_position() + offset);
            // Runs even when `allowed` refused the tooltip; that test gates the tooltip alone.
            if (entered) entered();
        },
        &counter);
    area->mouse_exited.connect(
        [cursor, exited = hover.exited] {
            if (cursor != nullptr) cursor->hide_hover_nodes();
            if (exited) exited();
        },
        &counter);
    return area;
}

int change_labels_on_screen(const engine::Node& counter) {
    int n = 0;
    // A label whose fade has ended can still be a child until its deletion is carried out, so
    // queued ones are left out.
    for (engine::Node* child : counter.get_children())
        if (child->is_in_group("change_labels") && !child->is_queued_for_deletion()) ++n;
    return n;
}

engine::Label* spawn_change_label(engine::Node2D& counter, const IDCardServices& services,
                                  engine::Vector2 base, engine::Vector2 spacing,
                                  const std::string& text, bool red) {
    // Counted before the new label joins the group, or it would count itself. With two labels up,
    // base (10, 20) and spacing (0, 8), the new one starts at (10, 36).
    const int on_screen = change_labels_on_screen(counter);
    auto* label = counter.make_child<engine::Label>("ChangeLabel");
    label->add_to_group("change_labels");
    label->set_font(services.font("font_id_card_small_numbers"));
    label->set_text(text);
    label->set_material(make_colour_material(true, red, !red));
    const engine::Vector2 start = base + spacing * static_cast<double>(on_screen);
    label->set_position(start);
    label->set_z_index(2);
    auto tw = engine::create_tween(*label);
    // Fade and rise run side by side; one after the other they would take twice CHANGE_LABEL_TIME.
    tw->set_parallel(true);
    tw->tween_method<double>(
        [label](double a) { label->set_modulate(engine::Color(1, 1, 1, static_cast<float>(a))); },
        1.0, 0.0, CHANGE_LABEL_TIME);
    tw->tween_method<double>(
        [label, start](double y) {
            // y grows downwards, so subtracting lifts the label: from 36 it ends at 31.
            label->set_position({start.x, start.y - y});
        },
        0.0, CHANGE_LABEL_RISE, CHANGE_LABEL_TIME);
    tw->finished.connect([label] { label->queue_free(); }, label);
    return label;
}

// --- spinning counters ---

SpinningCounter::SpinningCounter(std::string name, IDCardServices services, const Layout& layout)
    : engine::Node2D(std::move(name)), services_(std::move(services)), layout_(layout) {
    namespace assets = id_card_assets;
    highlight_sprite = make_child<engine::Sprite>("HighlightSprite");
    highlight_sprite->set_centered(false);
    highlight_sprite->set_texture(assets::load(layout.highlight));
    highlight_sprite->set_position({-assets::HIGHLIGHT_MARGIN, -assets::HIGHLIGHT_MARGIN});
    highlight_sprite->hide();

    sprite = make_child<engine::AnimatedSprite>("AnimatedSprite");
    sprite->set_centered(false);
    sprite->set_sprite_frames(
        assets::load_frames(layout.set, assets::SPIN_ANIMATIONS, layout.width, layout.height));
    sprite->set_animation("0_default");
    sprite->animation_finished.connect([this] { on_sprite_animation_finished(); }, this);

    label_pivot = make_child<engine::Node2D>("LabelPivot");
    label_pivot->set_position({layout.width / 2.0, layout.height / 2.0});
    label = label_pivot->make_child<engine::Label>("Label");
    label->set_font(services_.font(layout.label_font));

    error_display = make_child<engine::Node2D>("ErrorDisplay");
    error_display->set_z_index(20);
    error_display->hide();
    auto* backing = error_display->make_child<engine::ColorRect>("ErrorBacking");
    backing->set_color(engine::Color::hex_rgb(0x210b20));
    error_label = error_display->make_child<engine::Label>("ErrorLabel");
    error_label->set_font(services_.font("font_pixel_5_9"));
    error_label->set_font_color(engine::Color::hex_rgb(0xfff8f0));
    error_timer = make_child<engine::Timer>("ErrorTimer");
    error_timer->set_one_shot(true);
    error_timer->set_wait_time(ERROR_TIME);
    error_timer->timeout.connect([this] { error_display->hide(); }, this);

    audio = make_child<CounterSoundPlayer>();

    hover_area =
        add_text_hover_area(*this, services_,
                            {.key = layout_.tooltip_key,
                             .rect = engine::Rect2(0, 0, layout.width, layout.height),
                             .tooltip_offset = SystemParameters::CURSOR_CHIP_TOOLTIP_OFFSET,
                             .entered =
                                 [this] {
                                     highlight_sprite->show();
                                     // Called when the pointer enters, after construction, so a
                                     // derived class's override is reached.
                                     on_hover_started();
                                 },
                             .exited = [this] { highlight_sprite->hide(); }});
}

void SpinningCounter::set_label_text(const std::string& text) {
    label->set_text(text);
    // Shrunk first so that the size read next is that of the new text, not room left by a longer
    // one.
    label->set_size({0, 0});
    const engine::Vector2 size = label->get_size();
    // Floored to whole pixels: a width of 15 gives -7.
    label->set_position({-std::floor(size.x / 2.0), -std::floor(size.y / 2.0)});
}

void SpinningCounter::play_stage(const std::string& name) {
    sprite->set_animation(name);
    sprite->set_frame(0);
    sprite->play();
}

void SpinningCounter::start_spin() {
    play_stage("1_no_change");
    highlight_sprite->hide();
}

void SpinningCounter::on_sprite_animation_finished() {
    // A stage started since the report was posted has taken the sprite over.
    if (sprite->is_playing()) return;
    const std::string finished = sprite->get_animation();
    sprite->stop();
    if (finished == "1_no_change") {
        label_pivot->set_rotation(degrees(7));
        play_stage("2_start_spin_chip");
    } else if (finished == "2_start_spin_chip") {
        play_stage("3_spin_chip");
        label_pivot->hide();
    } else if (finished == "3_spin_chip") {
        // Taken while the pivot is still hidden, so the number is not seen changing.
        take_new_label_text();
        label_pivot->show();
        label_pivot->set_rotation(degrees(5));
        play_stage("4_end_spin_chip");
    } else if (finished == "4_end_spin_chip") {
        label_pivot->set_rotation(0);
        sprite->set_animation("0_default");
        sprite->set_frame(0);
        sprite->stop();
    }
}

void SpinningCounter::show_error() {
    // A running timer means the message is up; a repeated request neither replays the sound nor
    // extends the time.
    if (!error_timer->is_stopped()) return;
    error_display->show();
    error_timer->start();
    sprite->set_frame(0);
    audio->play_sound(SoundEffect::NOT_ENOUGH_ADVANTAGE_SOUND);
    error_label->set_text(IDCardServices::tr(layout_.error_key));
    error_label->set_size({0, 0});
    error_label->set_position(layout_.error_label_position);
    const engine::Vector2 size = error_label->get_size();
    auto* backing = error_display->get_node_as<engine::ColorRect>("ErrorBacking");
    // A 30 by 9 label at (5, 10) gets a backing at (3, 9) of 34 by 10: 2 pixels spare left and
    // right, 1 above, none below.
    backing->set_position(layout_.error_label_position - engine::Vector2(2, 1));
    backing->set_size(size + engine::Vector2(4, 1));
}

}  // namespace game
