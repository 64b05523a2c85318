/*
 * Turns a card over and over through a rise and a fall, then lands it on a face chosen by the
 * caller. start_spin_animation stores the request and start_phase runs twice, once per direction,
 * each time starting a tween for the position and an animation for the turning. The two run side
 * by side: the end of the tween only raises stop_, and on_animation_finished reads that flag at
 * the end of a turn to pick the next step. Direction and face therefore change only between turns,
 * when the card is edge-on.
 */
#include "game/events/spinning_card.h"

#include "engine/anim/animation_player.h"
#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/random/random_number_generator.h"
#include "engine/render/color_rect.h"
#include "engine/render/sprite.h"
#include "game/catalogue/asset_paths.h"
#include "game/catalogue/card_art.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/system_parameters.h"
#include "game/events/event_cards.h"
#include "game/services.h"
#include "game/widgets/card_art_sprite.h"
#include "game/widgets/card_material.h"

namespace game {

using engine::Vector2;

namespace {

constexpr Vector2 kCanvasSize{640, 360};

// Covers the canvas from its top-left corner, wherever its parent stands.
class ScreenShade : public engine::ColorRect {
  public:
    ScreenShade() : engine::ColorRect("DarkBackground") {}
    // The parent's global transform times its own inverse is the identity, so the rectangle stays
    // at the canvas origin. With the parent moved to (300, 120) this yields an offset of (-300,
    // -120), worked out afresh on each call because the card moves during the spin.
    engine::Transform2D get_transform() const override {
        const auto* parent = dynamic_cast<const engine::Node2D*>(get_parent());
        return parent != nullptr ? parent->get_global_transform().affine_inverse()
                                 : engine::Transform2D();
    }
};

// Reads a duration from the current services through a member pointer; without services the
// caller's constant stands in, so the card can also run alone.
double system_time(double SystemParameters::*scaled, double fallback) {
    const Services* services = Services::current();
    return services != nullptr ? services->system.*scaled : fallback;
}

// One half-turn of a face: it widens from edge-on to full width and narrows back.
void add_half_turn(engine::Animation& anim, engine::Sprite* sprite, double from, double length) {
    // The key at 0 holds the face edge-on until its half-turn begins. For the back in "spin", from
    // 0.15 and length 0.15 give full width at 0.225 and edge-on again at 0.3.
    anim.add_value_track<Vector2>([sprite](Vector2 s) { sprite->set_scale(s); })
        .add_key(0, {0, 1})
        .add_key(from, {0, 1})
        .add_key(from + length / 2, {1, 1})
        .add_key(from + length, {0, 1});
}

}  // namespace

// An id that card_art_index can't place becomes -1, which show_art_frame turns into an empty
// sprite.
int art_frame(std::string_view card_id) {
    return card_art_index(card_id, static_cast<size_t>(asset_paths::CARD_ART_FRAME_COUNT))
        .value_or(-1);
}

void show_art_frame(engine::Sprite& sprite, const CardArt* art, int frame) {
    if (art != nullptr && frame >= 0 && static_cast<size_t>(frame) < art->card_art_array.size())
        sprite.set_texture(art->card_art_array[static_cast<size_t>(frame)]);
    else
        sprite.set_texture(nullptr);
}

SpinningCard::SpinningCard(CardServices services, std::string name)
    : engine::Node2D(std::move(name)), services_(std::move(services)) {
    // Counted once, here; without a card list the count stays 0.
    if (services_.card_list != nullptr)
        record_count_ = static_cast<int>(services_.card_list->card_dictionary().size());

    background = add_child(std::make_unique<ScreenShade>());
    background->set_size(kCanvasSize);
    background->set_color(engine::Color(0, 0, 0, 1));
    // Invisible until start_phase fades it in.
    set_opacity(*background, 0);

    back_sprite = make_child<engine::Sprite>("BackSprite");
    back_sprite->set_position(CARD_CENTRE);
    front_sprite = make_child<engine::Sprite>("FrontSprite");
    front_sprite->set_position(CARD_CENTRE);
    tint_ = std::make_shared<ColourChangeMaterial>();
    tint_->set_param("green", true);
    tint_->set_param("transparent", true);
    // The tint is fully set up but switched off; later only "active" is toggled.
    tint_->set_param("active", false);
    front_sprite->set_material(tint_);

    animation_player = make_child<engine::AnimationPlayer>("AnimationPlayer");
    build_animations();
    // This connection drives the whole sequence: each finished animation starts the next one.
    animation_player->animation_finished.connect(
        [this](const std::string& name) { on_animation_finished(name); }, this);
}

// A turn is the front's half-turn and then the back's, so every spin starts and ends with the
// card edge-on: the face changes between spins never show.
void SpinningCard::build_animations() {
    auto visible = [](engine::Sprite* sprite) {
        return [sprite](bool v) { sprite->set_visible(v); };
    };
    // With a turn of 0.3 the front has 0 to 0.15 and the back 0.15 to 0.3; visibility swaps at
    // 0.15, where both are at zero width.
    const double half = SPIN_LENGTH / 2;

    engine::Animation spin(SPIN_LENGTH);
    add_half_turn(spin, front_sprite, 0, half);
    add_half_turn(spin, back_sprite, half, half);
    spin.add_value_track<bool>(visible(front_sprite)).add_key(0, true).add_key(half, false);
    spin.add_value_track<bool>(visible(back_sprite)).add_key(0, false).add_key(half, true);
    animation_player->add_animation("spin", std::move(spin));

    // From rest the front is already full width: it narrows first, then the back turns by.
    const double narrow = FIRST_SPIN_LENGTH / 3;
    engine::Animation first(FIRST_SPIN_LENGTH);
    first.add_value_track<Vector2>([this](Vector2 s) { front_sprite->set_scale(s); })
        .add_key(0, {1, 1})
        .add_key(narrow, {0, 1});
    // With a length of 0.4 the front is gone at about 0.133, and the back takes the remaining
    // 0.267, widest at about 0.267. The animation ends edge-on, as "spin" needs for its start.
    add_half_turn(first, back_sprite, narrow, FIRST_SPIN_LENGTH - narrow);
    first.add_value_track<bool>(visible(front_sprite)).add_key(0, true).add_key(narrow, false);
    first.add_value_track<bool>(visible(back_sprite)).add_key(0, false).add_key(narrow, true);
    animation_player->add_animation("first_spin", std::move(first));

    // The front opens to full width, a little larger, and settles.
    engine::Animation land(LAND_LENGTH);
    // Starts edge-on, where the last "spin" left the front, peaks at 1.15 after 0.12 seconds and
    // rests at 1 after 0.3.
    land.add_value_track<Vector2>([this](Vector2 s) { front_sprite->set_scale(s); })
        .add_key(0, {0, 1})
        .add_key(LAND_LENGTH * 0.4, {1.15, 1.15})
        .add_key(LAND_LENGTH, {1, 1});
    land.add_value_track<bool>(visible(front_sprite)).add_key(0, true);
    land.add_value_track<bool>(visible(back_sprite)).add_key(0, false);
    animation_player->add_animation("land", std::move(land));
}

double SpinningCard::animation_speed() const {
    return services_.animation_speed();
}

bool SpinningCard::start_spin_animation(std::string reward_card_id, bool show_random,
                                        std::string card_id_to_show, std::string card_back_to_show,
                                        engine::Completion<> on_completed) {
    // Checked before any field is written, so a refused call leaves the running spin's cards and
    // completion untouched.
    if (spinning_) {
        engine::print_error("spinning card: started again while it spins; the call is ignored");
        on_completed.cancel();
        return false;
    }
    spinning_ = true;
    going_upward_ = true;
    // A flag left raised would end the rise after its first full turn.
    stop_ = false;
    reward_card_id_ = std::move(reward_card_id);
    show_random_ = show_random;
    card_id_to_show_ = std::move(card_id_to_show);
    card_back_to_show_ = std::move(card_back_to_show);
    on_completed_ = std::move(on_completed);
    start_phase();
    return true;
}

// Runs for the rise and again for the fall, told apart by going_upward_. The animation speed is
// read anew each time, so a change during the rise takes effect in the fall.
void SpinningCard::start_phase() {
    const double speed = animation_speed();
    animation_player->set_speed_scale(speed);
    show();
    if (show_random_) {
        // The walk restarts from the same frame in both phases.
        current_frame_ = RANDOM_WALK_START_FRAME;
        set_front_frame(current_frame_);
    } else {
        set_front_frame(art_frame(card_id_to_show_));
    }
    set_back_frame(art_frame(card_back_to_show_));

    auto tween = engine::create_tween(*this);
    // The fall measures from the top of the rise: a card started at y 100 rises to 75 and falls by
    // 35 to 110.
    const Vector2 from = get_position();
    auto move = [this](Vector2 p) { set_position(p); };
    if (going_upward_) {
        set_front_tint(show_random_);
        tween
            ->tween_property([this] { return get_position(); }, move,
                             from - Vector2(0, RISE_HEIGHT), RISE_TIME / speed)
            .set_ease(engine::EaseType::Out);
        fade_to(*background, BACKGROUND_ALPHA,
                system_time(&SystemParameters::MOVEMENT_TIME_MEDIUM,
                            SystemParameters::CONST_MOVEMENT_TIME_MEDIUM),
                0);
        // The front is at full width here, so the rise needs the animation that begins by
        // narrowing it.
        animation_player->play("first_spin");
    } else {
        tween
            ->tween_property([this] { return get_position(); }, move,
                             from + Vector2(0, RISE_HEIGHT + FALL_BELOW_START),
                             system_time(&SystemParameters::MOVEMENT_TIME_LONG_SWEEPING,
                                         SystemParameters::CONST_MOVEMENT_TIME_LONG_SWEEPING))
            .set_trans(engine::TransitionType::Quad)
            .set_ease(engine::EaseType::In);
        // The rise ended edge-on, so the fall goes straight into whole turns.
        animation_player->play("spin");
    }
    // Only a flag, so the turn under way is completed. At speed 1 the rise takes 2.4 seconds while
    // turns end at 2.2 and 2.5, so the fall begins at about 2.5.
    tween->finished.connect([this] { stop_ = true; }, this, engine::CONNECT_ONE_SHOT);
}

void SpinningCard::on_animation_finished(const std::string& name) {
    if (name == "first_spin") {
        // The front is hidden and edge-on at this moment, so the tint vanishes unseen along with
        // the first face.
        set_front_tint(false);
        show_next_face();
        animation_player->play("spin");
    } else if (name == "spin") {
        if (!stop_) {
            show_next_face();
            animation_player->play("spin");
        } else if (going_upward_) {
            // Must be lowered before the fall starts, or the first falling turn would already
            // count as the last.
            stop_ = false;
            going_upward_ = false;
            start_phase();
        } else {
            // A listener may destroy the card during the signal; the id is taken beforehand so
            // that no member is touched afterwards if it did.
            const engine::ObjectId self = get_instance_id();
            spin_landing.emit();
            if (!engine::is_instance_valid(self)) return;
            // The reward appears only now, while the front is still edge-on; "land" then opens it.
            set_front_frame(art_frame(reward_card_id_));
            animation_player->play("land");
            fade_to(*background, 0,
                    system_time(&SystemParameters::MOVEMENT_TIME_SHORT,
                                SystemParameters::CONST_MOVEMENT_TIME_SHORT),
                    0);
        }
    } else if (name == "land") {
        // At rest again before anyone hears of the end, so that a listener may start it anew.
        going_upward_ = true;
        stop_ = false;
        spinning_ = false;
        // Moved into a local because a listener of the signal below may start a new spin, which
        // stores its own completion in on_completed_. Being local, it can also destroy the card
        // when called, as nothing follows it.
        engine::Completion<> done = std::move(on_completed_);
        on_completed_ = {};
        const engine::ObjectId self = get_instance_id();
        spin_animation_completed.emit();
        if (!engine::is_instance_valid(self)) return;
        done();
    }
}

void SpinningCard::show_next_face() {
    if (show_random_) {
        set_front_frame(advance_random_card_frame());
    } else {
        set_front_frame(art_frame(card_id_to_show_));
    }
}

int SpinningCard::advance_random_card_frame() {
    // The step is added to the last frame and wrapped by one subtraction. With 220 records, 174
    // plus 60 gives 234, which becomes 14.
    current_frame_ += services_.incidental_rng().randi_range(16, 99);
    if (current_frame_ > record_count_) current_frame_ -= record_count_;
    return current_frame_;
}

void SpinningCard::set_front_frame(int frame) {
    // The number is kept even when the sheet has no such frame and the sprite is left empty.
    front_frame_ = frame;
    show_art_frame(*front_sprite, services_.card_art, frame);
}

void SpinningCard::set_back_frame(int frame) {
    back_frame_ = frame;
    show_art_frame(*back_sprite, services_.card_art, frame);
}

void SpinningCard::set_front_tint(bool on) {
    tint_->set_param("active", on);
}

bool SpinningCard::front_tinted() const {
    // Read back from the material, so there is no second flag to keep in step.
    return tint_->get_bool("active");
}

}  // namespace game
