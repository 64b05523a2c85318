/*
 * Turns a side's play pile into a score, a number and a grid of suit icons, and runs the hover
 * glow, the limit flash and the blackjack wave. A full update has a fixed order: flexible cards
 * settle against the limit, the pile is counted and drawn, a wave may start, the side's score is
 * written, and the signal goes out last, so listeners read a finished state. The visuals-only path
 * shares just the count and draw. A limit change stores the new limit and then runs the full
 * update. The wave is a chain of tween callbacks that goes on while the celebrating flag is set.
 */
#include "game/encounter/score_card.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_stream.h"
#include "engine/input/hover_area.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/encounter_assets.h"
#include "game/run/macro_controller.h"
#include "game/shell/cursor.h"
#include "game/shell/fonts.h"
#include "game/shell/interaction_state.h"
#include "game/shell/navigation_interpreter.h"
#include "game/widgets/card.h"
#include "game/widgets/dialogue_manager.h"

namespace game {

using engine::Color;
using engine::Vector2;

namespace assets = encounter_assets;

namespace {

constexpr Vector2 kScoreLabelPosition{6, 5};
// The limit label's digits are 5 high against the number's 9: it sits on the same baseline.
constexpr double kLimitLabelDrop = 4;
constexpr Color kYellowFlash{1.0f, 0.94f, 0.55f, 1.0f};

// Pictures are placed by their top-left corner, since centring is off; this is why the glows take
// a negative offset to reach past the card's edge.
engine::Sprite* make_picture(engine::Node2D& parent, const char* name, std::string_view path,
                             Vector2 position) {
    auto* sprite = parent.make_child<engine::Sprite>(name);
    sprite->set_centered(false);
    sprite->set_texture(engine::Texture::load_resource(path));
    sprite->set_position(position);
    return sprite;
}

}  // namespace

// --- frames ---

int ScoreCard::frame_for(std::string_view suit, bool hovered_card, bool bust) {
    // The index 4 depends on the row order of SUIT_FRAMES, so moving rows there means changing it
    // here. Hovered hearts in a bust give frame 7.
    const SuitFrames* row = &SUIT_FRAMES[4];  // "special"
    for (const SuitFrames& f : SUIT_FRAMES)
        if (f.suit == suit) row = &f;
    if (bust) return hovered_card ? row->bust_hovered : row->bust;
    return hovered_card ? row->hovered : row->normal;
}

// A frame that is no suit's normal one passes through unchanged, so empty slots (16) and shrouded
// ones (25) hop without changing their picture. Spades go from 0 to 4.
int ScoreCard::raised_frame(int frame) {
    for (const SuitFrames& f : SUIT_FRAMES)
        if (f.normal == frame) return f.hovered;
    return frame;
}

// Normal and hovered frames share no number in the table, so lowering a slot that a redraw has
// already put back to normal changes nothing.
int ScoreCard::lowered_frame(int frame) {
    for (const SuitFrames& f : SUIT_FRAMES)
        if (f.hovered == frame) return f.normal;
    return frame;
}

Vector2 ScoreCard::slot_position(int i) {
    // Four columns of 9-pixel icons 11 apart under the number; the last row's two are centred.
    constexpr int kColumns = 4;
    const int row = i / kColumns;
    int column = i % kColumns;
    // With 22 slots the last row is row 5 with 22 % 4 = 2 icons, which move right by (4 - 2) / 2 =
    // 1 column: slot 20 lands at x 18 and slot 21 at x 29, both at y 74. The formula relies on a
    // partly filled last row.
    if (row == (SLOT_COUNT - 1) / kColumns) column += (kColumns - SLOT_COUNT % kColumns) / 2;
    return {7.0 + 11.0 * column, 19.0 + 11.0 * row};
}

// --- building ---

ScoreCard::ScoreCard(IDCardServices services) : services_(std::move(services)) {
    add_to_group("navigatable_node");
    const int reach = assets::SCORE_CARD_HIGHLIGHT_REACH;

    // The sliding label and both glows belong behind the card picture and are created before it;
    // the number, the icons and the cross follow it. Keep this order when adding a part.
    change_indicator_label = make_child<engine::Label>("ChangeIndicatorLabel");
    change_indicator_label->set_font(services_.font("font_change_indicator_7_11"));
    change_indicator_label->set_position(INDICATOR_START);
    change_indicator_label->hide();

    blackjack_highlight = make_picture(*this, "BlackjackHighlight",
                                       assets::SCORE_CARD_BLACKJACK_HIGHLIGHT, {-reach, -reach});
    blackjack_highlight->hide();
    hover_highlight =
        make_picture(*this, "HoverHighlight", assets::SCORE_CARD_HOVER_HIGHLIGHT, {-reach, -reach});
    hover_highlight->set_modulate(Color(1, 1, 1, 0));
    card_sprite = make_picture(*this, "CardSprite", assets::SCORE_CARD, {0, 0});

    score_label = make_child<engine::Label>("ScoreLabel");
    score_label->set_font(services_.font("font_pixel_5_9"));
    score_label->set_position(kScoreLabelPosition);
    max_score_label = make_child<engine::Label>("MaxScoreLabel");
    max_score_label->set_font(services_.font("font_pixel_3_5"));

    const engine::TextureRef icons = engine::Texture::load_resource(assets::SUIT_ICONS);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        auto* slot = make_child<engine::Sprite>("SuitIcon" + std::to_string(i));
        slot->set_centered(false);
        slot->set_texture(icons);
        slot->set_hframes(assets::SUIT_ICON_FRAMES);
        slot->set_frame(EMPTY_FRAME);
        slot->set_position(slot_position(i));
        suit_sprite_array.push_back(slot);
    }

    bust_cross = make_picture(*this, "BustCross", assets::SCORE_CARD_BUST_CROSS, {0, 0});
    bust_cross->hide();
    centre_point = make_child<engine::Node2D>("CentrePoint");
    centre_point->set_position(CENTRE);

    bust_sound = make_child<engine::AudioPlayer>("BustSound");
    bust_sound->set_stream(engine::AudioStream::load_resource(assets::BUST_SOUND));

    hover_area = make_child<engine::HoverArea>("HoverArea");
    hover_area->add_rect({0, 0, SystemParameters::CARD_SIZE.x, SystemParameters::CARD_SIZE.y});
    hover_area->mouse_entered.connect([this] { try_hover(); }, this);
    hover_area->mouse_exited.connect([this] { highlight_card(false); }, this);

    auto* nav = make_child<NavigationInterpreter>(services_.navigation_glyphs);
    navigation_interpreter = nav;
    nav->node_focused.connect([this] { try_hover(); }, this);
    nav->node_unfocused.connect([this] { highlight_card(false); }, this);
    // Activating the focused score card does nothing.

    score_label->set_text("0");
    // The side is not known before _ready, so the first texts come from a plain zero and the
    // default limit, not from a count.
    max_score_label->set_text("/" + std::to_string(max_score));
    set_number_colour(false);
    place_labels();
    show_correct_number_of_suit_icons();
}

ScoreCard::~ScoreCard() = default;

// Under any other kind of parent the cast gives null; a count then finds no pile and ends at 0.
void ScoreCard::_ready() {
    this_player = dynamic_cast<DeckController*>(get_parent());
}

// The limit's place depends on the width of the number, so this must follow each change of the
// number's text. A number 11 pixels wide puts the limit at x 6 + 11 + 1 = 18 and y 5 + 4 = 9.
void ScoreCard::place_labels() {
    const double number_width = score_label->get_content_size().x;
    max_score_label->set_position(kScoreLabelPosition + Vector2(number_width + 1, kLimitLabelDrop));
}

void ScoreCard::set_number_colour(bool bust) {
    const Color colour =
        bust ? SystemParameters::TEXT_COLOUR_RED : SystemParameters::TEXT_COLOUR_BLACK;
    score_label->set_font_color(colour);
    max_score_label->set_font_color(colour);
}

bool ScoreCard::shroud_active() const {
    return this_player && this_player->moon_shroud_effect_active;
}

void ScoreCard::show_correct_number_of_suit_icons() {
    for (int i = 0; i < SLOT_COUNT; ++i)
        suit_sprite_array[static_cast<size_t>(i)]->set_visible(i < max_score);
}

void ScoreCard::show_number(int number) {
    score_label->set_text(std::to_string(number));
    place_labels();
}

// --- counting ---

void ScoreCard::settle_flexible_values() {
    if (!this_player || this_player->play_pile.empty()) return;
    const std::vector<Card*>& pile = this_player->play_pile;
    // Summed afresh at each call, because the loops below change card values between calls.
    auto sum = [&pile] {
        long long total = 0;
        for (const Card* card : pile)
            total += card->card_value;
        return total;
    };
    std::vector<Card*> low;
    std::vector<Card*> raised;
    // The cards are sorted before a value changes and only one list is then worked through, so no
    // card is both lowered and raised in one pass. Any value other than the low one counts as
    // raised.
    for (Card* card : pile) {
        if (!card->is_flexible) continue;
        (card->card_value == card->flexible_low_value ? low : raised).push_back(card);
    }
    if (sum() > max_score) {
        for (Card* card : raised) {
            // Cards drop in pile order and only until the total fits. At limit 21, two cards of 1
            // or 11 raised to 11 plus a 5 make 27; the first drops to 1 for 17 and the second
            // keeps its 11.
            if (sum() <= max_score) break;
            card->set_card_value(card->flexible_low_value);
        }
    } else {
        // Each low card is tried against the total so far. At limit 21, two cards of 1 or 11 start
        // at 2: the first gives 2 - 1 + 11 = 12 and rises, the second would give 22 and stays at
        // 1.
        for (Card* card : low)
            if (sum() - card->card_value + card->flexible_high_value <= max_score)
                card->set_card_value(card->flexible_high_value);
    }
}

void ScoreCard::count_and_draw() {
    // Slots beyond the drawn points are not written later, so without this a falling score would
    // leave old icons behind.
    for (engine::Sprite* slot : suit_sprite_array)
        slot->set_frame(EMPTY_FRAME);
    set_number_colour(false);

    struct Point {
        std::string_view suit;
        bool hovered;
    };
    // After each card the size of this list equals the running total, or 0 while the total is
    // negative; that keeps icons and score in step.
    std::vector<Point> points;
    long long s = 0;
    if (this_player) {
        for (const Card* card : this_player->play_pile) {
            const long long v = card->card_value;
            if (v < 0) {
                // A negative card takes back the latest points, whichever card gave them, and no
                // more than there are.
                const auto removed = static_cast<size_t>(
                    std::min<long long>(-v, static_cast<long long>(points.size())));
                points.resize(points.size() - removed);
            } else {
                // A positive card first fills up a negative total.
                const long long count = v + std::min<long long>(0, s);
                // For a pile of 5, -7, 4 there are five points, then none with the total at -2,
                // then 4 - 2 = 2, matching the final sum of 2. A count of zero or less adds
                // nothing.
                for (long long i = 0; i < count; ++i)
                    points.push_back({card->card_suit, card->is_focused && !card->card_shrouded});
            }
            s += v;
        }
    }
    current_score = static_cast<int>(std::clamp<long long>(s, -1'000'000, 1'000'000));
    const bool bust = current_score > max_score;
    // A total of 24 at limit 21 draws 21 icons, all in bust frames. A negative limit is raised to
    // 0 first, as the cast to size_t would make it huge.
    const size_t drawn = std::min(
        {points.size(), static_cast<size_t>(std::max(0, max_score)), suit_sprite_array.size()});
    for (size_t i = 0; i < drawn; ++i)
        suit_sprite_array[i]->set_frame(frame_for(points[i].suit, points[i].hovered, bust));
    if (bust) set_number_colour(true);

    if (current_score == max_score) {
        blackjack_highlight->show();
    } else {
        blackjack_highlight->hide();
        // Clearing the flags stops the wave at its next step and lets a later return to the limit
        // celebrate again.
        celebrating_blackjack = false;
        this_blackjack_celebrated = false;
    }

    // The side refreshes its shroud state before the flag is read. Hiding comes last because it
    // overwrites the icons and the colour just set.
    if (this_player) this_player->check_and_update_moon_shroud_effect_status();
    if (shroud_active()) {
        score_label->set_text("?");
        place_labels();
        for (engine::Sprite* slot : suit_sprite_array)
            slot->set_frame(HIDDEN_FRAME);
        set_number_colour(false);
    }
}

void ScoreCard::update_score_visuals_only() {
    count_and_draw();
}

void ScoreCard::update_score() {
    bust_cross->hide();
    settle_flexible_values();
    count_and_draw();
    if (current_score == max_score && !this_blackjack_celebrated) {
        this_blackjack_celebrated = true;
        celebrating_blackjack = true;
        start_wave_step();
    }
    // Written under the shroud too, which changes what is drawn but not the score that counts.
    if (this_player) this_player->score = current_score;
    const bool hidden = shroud_active();
    if (!hidden) {
        score_label->set_text(std::to_string(current_score));
        place_labels();
    }
    if (current_score > max_score) {
        // The bust latch stays as it was, so a bust not yet announced is shown and announced by
        // the first update after the shroud ends.
        if (hidden) return;
        bust_cross->show();
        if (!on_bust_sound_played) {
            bust_sound->set_volume_db(IDCardServices::sound_volume());
            bust_sound->play();
            on_bust_sound_played = true;
            this_player_score_updated.emit(true);
        }
    } else {
        on_bust_sound_played = false;
        this_player_score_updated.emit(false);
    }
}

// --- the blackjack wave ---

void ScoreCard::hop_slot(int i, double lift, double time, std::function<void()> then) {
    engine::Sprite* slot = suit_sprite_array[static_cast<size_t>(i)];
    // The target is taken from the slot's fixed rest position, not its present one, so repeated
    // hops cannot make an icon drift. Slot 0 rests at y 19, and a lift of 2 ends at 17.
    const double y = slot_position(i).y - lift;
    auto tween = engine::create_tween(*slot);
    tween->set_ambient();
    tween->tween_property([slot] { return slot->get_position().y; },
                          [slot](double v) {
                              slot->set_position({slot->get_position().x, v});
                          },
                          y, time);
    if (then) tween->tween_callback(std::move(then));
}

// Raises one slot and leaves the next to on_slot_half_raised, which calls back here. With
// party_time at 0.12 a slot starts every 0.06 s, so a lap of 22 takes 1.32 s.
void ScoreCard::start_wave_step() {
    if (!celebrating_blackjack) return;
    const int i = current_partying_icon;
    // The index stands at 22 for half a step after the last slot has started. A call in that gap
    // ends here, and the pending callback wraps the index to 0 and carries on.
    if (i < 0 || i >= static_cast<int>(suit_sprite_array.size())) return;
    engine::Sprite* slot = suit_sprite_array[static_cast<size_t>(i)];
    slot->set_frame(raised_frame(slot->get_frame()));
    hop_slot(i, 1, party_time / 2, [this, i] { on_slot_half_raised(i); });
    current_partying_icon += 1;
}

void ScoreCard::on_slot_half_raised(int i) {
    // The second rise does not depend on the celebrating flag, so icons already in the air finish
    // their hop when the wave is stopped.
    hop_slot(i, 2, party_time / 2, [this, i] { on_slot_raised(i); });
    if (current_partying_icon >= SLOT_COUNT) current_partying_icon = 0;
    start_wave_step();
}

void ScoreCard::on_slot_raised(int i) {
    engine::Sprite* slot = suit_sprite_array[static_cast<size_t>(i)];
    slot->set_frame(lowered_frame(slot->get_frame()));
    hop_slot(i, 0, party_time, nullptr);
}

// --- the limit ---

void ScoreCard::change_max_score(int new_max, DeckController* player_making_change) {
    const bool accepted = bust_limit_modifiable || player_making_change == this_player;
    if (!accepted) {
        MacroController* run = this_player ? this_player->macro_controller : nullptr;
        if (run && run->dialogue_manager) {
            run->dialogue_type = "during_encounter";
            run->dialogue_manager->set_dialogue_text(REFUSED_LIMIT_DIALOGUE);
        }
        max_score_changed.emit(max_score);
        return;
    }
    max_score_label->set_text("/" + std::to_string(new_max));
    show_change_indicator(new_max);
    flash(FLASH_COUNT);
    // The limit must be stored before the two calls below, which read it, and the signal waits
    // until the score has settled. Going from 21 to 15 with a 7 and a flexible card at 11 (low
    // value 1) turns 18 into 8 before listeners are told.
    max_score = new_max;
    show_correct_number_of_suit_icons();
    update_score();
    max_score_changed.emit(max_score);
}

void ScoreCard::show_change_indicator(int new_max) {
    engine::Label* label = change_indicator_label;
    label->set_text("MAX: " + std::to_string(new_max));
    label->set_position(INDICATOR_START);
    label->show();
    const bool opponent = this_player && !this_player->is_player();
    indicator_tween_ = engine::create_tween(*label);
    indicator_tween_
        ->tween_property([label] { return label->get_position(); },
                         [label](Vector2 p) { label->set_position(p); },
                         opponent ? INDICATOR_END_OPPONENT : INDICATOR_END_PLAYER,
                         INDICATOR_SLIDE_TIME)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::InOut);
    indicator_tween_->tween_interval(INDICATOR_SHOW_TIME);
    indicator_tween_->tween_callback([label] { label->hide(); });
}

void ScoreCard::flash(int times) {
    engine::Sprite* sprite = card_sprite;
    // All blinks are queued at once in one tween: 0.1 s yellow and 0.1 s plain each, so five take
    // 1 s. Each ends on white, leaving the picture untinted.
    flash_tween_ = engine::create_tween(*sprite);
    for (int i = 0; i < times; ++i) {
        flash_tween_->tween_callback([this, sprite] {
            flashing = true;
            sprite->set_modulate(kYellowFlash);
        });
        flash_tween_->tween_interval(FLASH_TIME);
        flash_tween_->tween_callback([this, sprite] {
            flashing = false;
            ++number_flashes;
            sprite->set_modulate(Color(1, 1, 1, 1));
        });
        flash_tween_->tween_interval(FLASH_TIME);
    }
}

// --- hover and focus ---

void ScoreCard::try_hover() {
    // Only switching on asks for permission; switching off goes straight to highlight_card, so a
    // highlight can end even when hovering is no longer allowed.
    if (services_.interaction_state && !services_.interaction_state->is_object_hoverable(this))
        return;
    highlight_card(true);
}

void ScoreCard::highlight_card(bool to_highlight) {
    // Pointer and keyboard focus both lead here, so a repeated request is dropped before it
    // restarts the fade or the tooltip.
    if (to_highlight == is_focused) return;
    is_focused = to_highlight;
    engine::Sprite* glow = hover_highlight;
    const double target = to_highlight ? HOVER_AMOUNT : 0.0;
    // The old fade would write the same alpha. The new one starts from the amount reached, so
    // leaving at 0.2 fades from 0.2 to 0 without a jump.
    if (hover_tween_) hover_tween_->kill();
    hover_tween_ = engine::create_tween(*glow);
    hover_tween_->tween_method<double>(
        [this, glow](double amount) {
            current_hover_amount = amount;
            glow->set_modulate(Color(1, 1, 1, static_cast<float>(amount)));
        },
        current_hover_amount, target, to_highlight ? HOVER_IN_TIME : HOVER_OUT_TIME);
    if (services_.cursor) {
        if (to_highlight)
            services_.cursor->show_score_tooltip(*this);
        else
            services_.cursor->hide_hover_nodes();
    }
}

}  // namespace game
