// The table side's combat numbers: damage with the factors of the cards in play, the shield
// that absorbs it first, reflection by traps and thistles, healing up to the maximum, the chips
// and the player's advantage, each with its picture on the side's ID card.
//
// take_damage runs in this order (the caller resumes only after the last step):
//   1. a damage of 0 or less ends here, at once;
//   2. the receiving factor and the lists of traps ("151") and thistles ("220") are taken from
//      the cards in play, once;
//   3. the damage is multiplied and capped;
//   4. the opponent taking 100 or more marks the big-damage achievement;
//   5. the shield absorbs first, the rest comes off the hit points;
//   6. the sword flies from the origin and is awaited (the ID card then shows the numbers), or,
//      without an origin, the ID card shows them at once;
//   7. damage_just_taken;
//   8. the on-damage-taken effects of the cards in play, one after another;
//   9. the reflections (each trap the whole damage, each thistle its value), awaited; the
//      game-over test; take_damage_completed and the call's completion.

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/catalogue/card_parameters.h"
#include "game/catalogue/system_parameters.h"
#include "game/effects/card_effect.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_over_check.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/music_player.h"
#include "game/widgets/card.h"
#include "game/widgets/flying_icon.h"
#include "game/widgets/id_card.h"
#include "game/widgets/unread_badge.h"

namespace game {

using engine::Vector2;

// What one take_damage call must remember while animations and effects run. The pending callbacks
// share it through a shared_ptr, so it outlives the function that made it. Cards are kept as
// object ids instead of pointers, because a card may be gone by the time the reflections are
// dealt.
struct DeckController::DamageState {
    int damage = 0;
    std::vector<engine::ObjectId> traps;
    std::vector<engine::ObjectId> thistles;
    engine::Completion<> on_completed;
};

namespace {

constexpr std::string_view BIG_DAMAGE_ACHIEVEMENT = "ACH_2_030_BIG_DAMAGE_DEALT";
constexpr std::string_view BIG_SHIELD_ACHIEVEMENT = "ACH_3_100_CURRENT_SHIELD";
constexpr std::string_view BIG_ADVANTAGE_ACHIEVEMENT = "ACH_2_050_CURRENT_ADVANTAGE";
constexpr std::string_view HAND_PLAY_TUTORIAL = "card_played_from_hand";

// Asks the storefront first, so an achievement already marked isn't fired again. Without services
// the call does nothing.
void mark_achievement(std::string_view id) {
    Services* services = Services::current();
    if (services && !services->storefront.is_achievement_marked(id))
        services->storefront.fire_store_achievement(id);
}

// The product of the factors of the cards, each applied only while the product is below the
// multiplier cap (so the last one may carry it past the cap).
int64_t damage_multiplier(const std::vector<Card*>& pile, bool dealing) {
    // Were the cap 8 and the factors 3, 3 and 3, the product would go 1, 3, 9 and stay at 9, since
    // the third factor finds it past the cap.
    int64_t multiplier = 1;
    for (const Card* card : std::vector<Card*>(pile)) {
        const std::string id = resolved_card_id(*card);
        int64_t factor = 1;
        if (dealing && id == "140")
            factor = CardParameters::THE_MOON_DAMAGE_MULTIPLIER;
        else if (dealing && id == "291")
            factor = CardParameters::REVERSED_MOON_DAMAGE_MULTIPLIER;
        else if (id == "160")
            factor = CardParameters::EXPULSION_DAMAGE_MULTIPLIER;
        // A factor of 1 or less is passed over, so the product never falls below 1 and a card
        // can't cancel damage here.
        if (factor > 1 && multiplier < SystemParameters::MAX_DAMAGE_MULTIPLIER)
            multiplier *= factor;
    }
    return multiplier;
}

}  // namespace

// --- damage ---

int64_t DeckController::multiply_damage(int64_t amount, int64_t multiplier) {
    // The result lies in 0..cap, and a negative amount gives 0. take_damage and
    // take_reflect_damage narrow it to int, so the cap must stay within the range of an int.
    constexpr int64_t cap = SystemParameters::MAX_DAMAGE_AMOUNT;
    // With both factors within 0..cap the product fits easily; an amount of at least 1 times a
    // factor at the cap is at the cap anyway, so saturating the factor changes no result.
    const int64_t product =
        std::clamp<int64_t>(amount, 0, cap) * std::clamp<int64_t>(multiplier, 0, cap);
    return std::min(product, cap);
}

// Looks at this side's own cards in play. A "160" counts here and in the receiving multiplier too,
// whereas "140" and "291" count only for dealing.
int64_t DeckController::get_dealing_multiplier() const {
    return damage_multiplier(play_pile, true);
}

int64_t DeckController::get_receiving_multiplier() const {
    return damage_multiplier(play_pile, false);
}

// Two multipliers meet on one hit: this side's dealing factor here, then the opponent's receiving
// factor inside its take_damage. With factors 2 and 3 an amount of 5 becomes 10 and then 30,
// capped at both steps.
void DeckController::deal_damage(int64_t damage_amount, Vector2 damage_origin_pos,
                                 engine::Completion<> on_completed) {
    if (damage_amount <= 0 || !other_player) {
        // Only real damage without a target is reported. Either way the call still completes, so
        // that a caller waiting on it goes on.
        if (damage_amount > 0)
            engine::print_error(get_name() + ": no other side to deal damage to");
        end_call(deal_damage_completed, on_completed);
        return;
    }
    const int64_t damage = multiply_damage(damage_amount, get_dealing_multiplier());
    other_player->take_damage(
        damage, damage_origin_pos,
        {[this, on_completed] { end_call(deal_damage_completed, on_completed); }, this,
         get_name() + ": its damage to be taken"});
}

void DeckController::take_damage(int64_t damage_amount, Vector2 damage_origin_pos,
                                 engine::Completion<> on_completed) {
    if (damage_amount <= 0) {
        end_call(take_damage_completed, on_completed);
        return;
    }
    auto damage = std::make_shared<DamageState>();
    damage->on_completed = std::move(on_completed);
    // The lists are fixed before any effect runs: a card that enters play during the effects
    // doesn't reflect this damage, while a listed one that has left the pile still does as long as
    // its object exists.
    for (const Card* card : std::vector<Card*>(play_pile)) {
        const std::string id = resolved_card_id(*card);
        if (id == "151") damage->traps.push_back(card->get_instance_id());
        if (id == "220") damage->thistles.push_back(card->get_instance_id());
    }
    damage->damage = static_cast<int>(multiply_damage(damage_amount, get_receiving_multiplier()));

    // The test uses the multiplied damage before the shield, so a hit that the shield absorbs
    // entirely counts as well.
    if (!is_player() && damage->damage >= BIG_DAMAGE_ACHIEVEMENT_AMOUNT)
        mark_achievement(BIG_DAMAGE_ACHIEVEMENT);

    // Shield and hit points change now, before the sword flies; the ID card catches up later. The
    // returned rest is not used, because the sword, the signal and the traps all work with the
    // whole damage.
    absorb_damage(damage->damage);

    // An origin of exactly (0, 0) stands for "no origin" and skips the sword.
    if (damage_origin_pos != Vector2(0, 0) && id_card) {
        // The listener is connected before the sword starts, so that it can't miss the end even if
        // the animation finishes within receive_damage.
        await_damage_sword(
            {[this, damage] { after_damage_sword(damage); }, this,
             get_name() + ": the sword of a damage of " + std::to_string(damage->damage)});
        id_card->receive_damage(damage->damage, damage_origin_pos, false);
        return;
    }
    // Without a sword nothing would signal the end of the animation, so its handler is called
    // directly.
    _on_IDCard_damage_animation_completed();
    after_damage_sword(damage);
}

// The second half of take_damage, shared by the paths with and without a sword. It expects the
// shield and hit points to be settled already.
void DeckController::after_damage_sword(const std::shared_ptr<DamageState>& damage) {
    damage_just_taken.emit(this, damage->damage);
    enact_on_damage_taken_effects(
        {[this, damage] {
             // Amounts and origins are collected only after the effects have run, so they use each
             // card's value and position at that moment. The two lists grow together and keep the
             // same index.
             std::vector<int64_t> amounts;
             std::vector<Vector2> origins;
             auto add = [&](engine::ObjectId id, bool whole_damage) {
                 const Card* card = engine::object_from_id_as<Card>(id);
                 if (!card) return;
                 // With a damage of 12, one "151" and one "220" worth 3, the amounts are 12 and 3,
                 // even if the shield took all 12.
                 amounts.push_back(whole_damage ? damage->damage : card->card_value);
                 origins.push_back(card->get_position() + SystemParameters::CARD_CENTRE_OFFSET);
             };
             for (engine::ObjectId id : damage->traps)
                 add(id, true);
             for (engine::ObjectId id : damage->thistles)
                 add(id, false);
             auto finish = [this, damage] {
                 run_game_over_check();
                 end_call(take_damage_completed, damage->on_completed);
             };
             if (amounts.empty()) {
                 finish();
                 return;
             }
             deal_reflect_damage(std::move(amounts), std::move(origins),
                                 {finish, this, get_name() + ": the reflections of its damage"});
         },
         this, get_name() + ": the on-damage-taken effects"});
}

// Works through the list one hit at a time: each call deals the first positive amount, drops
// everything up to it and hands the rest to the next call once the hit has landed. From 0, 4, 2 it
// deals 4 and passes on 2.
void DeckController::deal_reflect_damage(std::vector<int64_t> damage_amounts,
                                         std::vector<Vector2> damage_origins,
                                         engine::Completion<> on_completed) {
    size_t next = 0;
    while (next < damage_amounts.size() && damage_amounts[next] <= 0)
        ++next;
    // Also the normal end of the chain, reached when no positive amount is left.
    if (next >= damage_amounts.size() || !other_player) {
        end_call(deal_reflect_damage_completed, on_completed);
        return;
    }
    // The dealing multiplier is read anew for each hit, so a change in the cards in play between
    // two reflections counts.
    const int64_t amount = multiply_damage(damage_amounts[next], get_dealing_multiplier());
    const Vector2 origin = next < damage_origins.size() ? damage_origins[next] : Vector2{};
    damage_amounts.erase(damage_amounts.begin(),
                         damage_amounts.begin() + static_cast<std::ptrdiff_t>(next + 1));
    // The origins may be fewer than the amounts; the min keeps the erase within the list, and a
    // missing origin has become a default Vector2 above.
    damage_origins.erase(damage_origins.begin(),
                         damage_origins.begin() + static_cast<std::ptrdiff_t>(
                                                      std::min(next + 1, damage_origins.size())));
    other_player->take_reflect_damage(amount, origin,
                                      {[this, damage_amounts, damage_origins, on_completed] {
                                           deal_reflect_damage(damage_amounts, damage_origins,
                                                               on_completed);
                                       },
                                       this, get_name() + ": a reflected damage to be taken"});
}

void DeckController::take_reflect_damage(int64_t damage_amount, Vector2 damage_origin_pos,
                                         engine::Completion<> on_completed) {
    // Unlike take_damage, this path gathers no traps or thistles and starts no on-damage-taken
    // effects, so two sides with traps can't reflect the same damage back and forth without end.
    if (damage_amount <= 0) {
        end_call(take_reflect_damage_completed, on_completed);
        return;
    }
    const int damage = static_cast<int>(multiply_damage(damage_amount, get_receiving_multiplier()));
    const int past_shield = absorb_damage(damage);
    // The sword shows what got past the shield, or the whole damage if nothing did: 7 against a
    // shield of 4 shows 3, and 7 against a shield of 9 shows 7.
    const int shown = past_shield > 0 ? past_shield : damage;
    engine::Completion<> landed(
        [this, on_completed] {
            run_game_over_check();
            end_call(take_reflect_damage_completed, on_completed);
        },
        this, get_name() + ": the sword of a reflected damage of " + std::to_string(shown));
    if (!id_card) {
        landed();
        return;
    }
    await_damage_sword(landed);
    id_card->receive_damage(shown, damage_origin_pos, true);
}

// Changes only the fields and returns what came off the hit points: 8 against a shield of 5 costs
// 3 hit points and leaves no shield. The hit points aren't stopped at 0 here. The damage must not
// be negative, or the first branch would add to the shield; multiply_damage sees to that.
int DeckController::absorb_damage(int damage) {
    if (damage <= shieldpoints) {
        shieldpoints -= damage;
        return 0;
    }
    const int past_shield = damage - shieldpoints;
    hitpoints -= past_shield;
    shieldpoints = 0;
    return past_shield;
}

// Needs an ID card, which both callers test for. The connection is one-shot, so the sword of a
// later damage doesn't resume this call again.
void DeckController::await_damage_sword(engine::Completion<> landed) {
    id_card->damage_animation_completed.connect([landed] { landed(); }, this,
                                                engine::CONNECT_ONE_SHOT);
}

void DeckController::_on_IDCard_damage_animation_completed() {
    change_hitpoints(hitpoints);
    if (id_card) id_card->change_shieldpoints(shieldpoints);
}

void DeckController::run_game_over_check() {
    if (GameOverCheck* check = game_over_check()) check->check_for_game_over();
}

// --- hit points ---

void DeckController::heal(int heal_amount, Vector2 heal_source_pos,
                          engine::Completion<> on_completed) {
    if (heal_amount <= 0) {
        end_call(heal_animation_completed, on_completed);
        return;
    }
    int healed = heal_amount;
    // The sum is made in 64 bits, so a huge heal can't overflow an int. At 18 of 20 hit points a
    // heal of 5 sets 20 and counts 2 as healed.
    if (static_cast<int64_t>(hitpoints) + heal_amount > max_hitpoints) {
        healed = max_hitpoints - hitpoints;
        hitpoints = max_hitpoints;
    } else {
        hitpoints += heal_amount;
    }
    // A heal shows its number before the hearts fly, whereas damage with a sword shows it
    // afterwards.
    change_hitpoints(hitpoints);

    // One heart per started ICON_STEP points asked for, healed or not.
    const int hearts =
        static_cast<int>((static_cast<int64_t>(heal_amount) + ICON_STEP - 1) / ICON_STEP);
    // Were ICON_STEP 5, a heal of 11 would send (11 + 4) / 5 = 3 hearts.
    send_hearts(
        hearts, heal_source_pos,
        {[this, healed, on_completed] {
             auto finish = [this, on_completed] {
                 end_call(heal_animation_completed, on_completed);
             };
             // At full health the hearts still fly, but the on-heal effects run only for points
             // really gained.
             if (healed <= 0) {
                 finish();
                 return;
             }
             enact_on_heal_effects(healed, {finish, this, get_name() + ": the on-heal effects"});
         },
         this, get_name() + ": the hearts of a heal of " + std::to_string(heal_amount)});
}

// Sends one heart per call and calls itself again after ICON_PAUSE. The source stays in this
// side's local coordinates from call to call, because each call converts it with to_global. The
// completion comes one pause after the last heart was sent and doesn't wait for its arrival.
void DeckController::send_hearts(int hearts_left, Vector2 source, engine::Completion<> sent) {
    if (hearts_left <= 0) {
        sent();
        return;
    }
    const Vector2 target =
        id_card ? id_card->health_counter->heal_target->get_global_position() : to_global(source);
    fly_icon("hearts", to_global(source), target, 0, true);
    engine::SceneTree* tree = get_tree();
    if (!tree) {
        send_hearts(hearts_left - 1, source, sent);
        return;
    }
    tree->create_timer(ICON_PAUSE, false)
        ->timeout.connect(
            [this, hearts_left, source, sent] { send_hearts(hearts_left - 1, source, sent); }, this,
            engine::CONNECT_ONE_SHOT);
}

// Updates the music and the ID card but doesn't write the hitpoints field; callers set that
// themselves first.
void DeckController::change_hitpoints(int new_hitpoints) {
    if (is_player()) {
        Services* services = Services::current();
        if (MusicPlayer* music = services ? services->music() : nullptr) {
            const std::string floor =
                macro_controller ? macro_controller->run_state().floor_name : "";
            if (new_hitpoints <= SystemParameters::LOW_HEALTH_MUSIC_THRESHOLD)
                music->enable_low_health_track(floor);
            else
                music->disable_low_health_track(floor);
        }
    }
    if (id_card) id_card->change_hitpoints(new_hitpoints);
}

// Raising the maximum doesn't heal. Lowering it cuts the hit points down to it: 30 of 40 with a
// new maximum of 25 becomes 25 of 25.
void DeckController::set_max_hitpoints(int new_max_hitpoints) {
    max_hitpoints = new_max_hitpoints;
    if (is_player() && macro_controller)
        macro_controller->run_state().player_max_hitpoints = new_max_hitpoints;
    if (id_card) id_card->change_max_hitpoints(new_max_hitpoints);
    if (hitpoints > new_max_hitpoints) {
        hitpoints = new_max_hitpoints;
        change_hitpoints(hitpoints);
    }
}

// --- shield and chips ---

void DeckController::set_spade_shield(int shield_amount, Vector2 shield_source_pos) {
    // The amount is the new total, not an addition: going from 4 to 10 is a gain of 6, and icons
    // fly for those 6 only. A negative amount counts as 0.
    shield_amount = std::max(0, shield_amount);
    const int gain = shield_amount - shieldpoints;
    shieldpoints = shield_amount;
    if (id_card) id_card->change_shieldpoints(shieldpoints);
    if (is_player() && shieldpoints >= BIG_SHIELD_ACHIEVEMENT_AMOUNT)
        mark_achievement(BIG_SHIELD_ACHIEVEMENT);
    if (gain <= 0 || !id_card) return;
    const Vector2 target = id_card->shield_counter->shield_target->get_global_position();
    // One icon per started ICON_STEP of the gain. The index counts points, so neighbouring icons
    // leave ICON_STEP times ICON_STAGGER apart.
    for (int i = 0; i < gain; i += ICON_STEP)
        fly_icon("spades", to_global(shield_source_pos), target, ICON_PAUSE + ICON_STAGGER * i,
                 true);
}

// A negative amount spends chips, and the icons then fly from the counter to the source. The total
// isn't checked here, so a caller must make sure that the chips suffice.
void DeckController::add_chips(int chips_to_add, Vector2 chip_source_pos) {
    chips += chips_to_add;
    if (id_card) id_card->change_chips(chips);
    if (chips_to_add == 0 || !id_card) return;
    const Vector2 counter = id_card->chip_counter->chip_target->get_global_position();
    const Vector2 source = to_global(chip_source_pos);
    const Vector2 from = chips_to_add > 0 ? source : counter;
    const Vector2 to = chips_to_add > 0 ? counter : source;
    // Widened before taking the absolute value, because the lowest int has no positive counterpart
    // in an int.
    const int64_t count = std::llabs(static_cast<int64_t>(chips_to_add));
    for (int64_t i = 0; i < count; i += ICON_STEP)
        fly_icon("diamonds", from, to, ICON_PAUSE + ICON_STAGGER * static_cast<double>(i), false);
}

void DeckController::show_not_enough_chips_error() {
    if (id_card) id_card->show_not_enough_chips_error();
}

// --- flying icons ---

engine::Node2D& DeckController::icon_layer() {
    // Icons become children of the parent when it is a Node2D, otherwise of this side. Positions
    // must therefore be converted to whichever layer is chosen.
    if (auto* encounter = dynamic_cast<engine::Node2D*>(get_parent())) return *encounter;
    return *this;
}

// With place_at_once the icon appears at its start and waits there for the delay; otherwise it is
// created only when the delay is over.
void DeckController::fly_icon(std::string_view suit, Vector2 from, Vector2 to, double delay,
                              bool place_at_once) {
    // `from` and `to` are canvas points; the icon flies in the icon layer's coordinates.
    auto place = [this, suit = std::string(suit), from, to]() {
        // May run after the delay, so the suit was copied into a string instead of keeping the
        // caller's view, and the points are converted with the layer's position at that time.
        engine::Node2D& layer = icon_layer();
        auto* icon = layer.make_child<FlyingIcon>();
        icon->set_icon(suit);
        icon->set_position(layer.to_local(from));
        icon->set_target_position(layer.to_local(to));
        return icon;
    };
    engine::SceneTree* tree = get_tree();
    if (place_at_once) {
        FlyingIcon* icon = place();
        // Without a scene tree there is no timer, so the icon leaves immediately and the delay is
        // dropped.
        if (delay <= 0 || !tree) {
            icon->start_tweening_to_target();
            return;
        }
        tree->create_timer(delay, false)
            ->timeout.connect([icon] { icon->start_tweening_to_target(); }, icon,
                              engine::CONNECT_ONE_SHOT);
        return;
    }
    if (!tree) {
        place()->start_tweening_to_target();
        return;
    }
    tree->create_timer(delay, false)
        ->timeout.connect([place] { place()->start_tweening_to_target(); }, this,
                          engine::CONNECT_ONE_SHOT);
}

// --- advantage ---

void DeckController::set_advantage(int new_advantage) {
    // With the counter missing or hidden the whole request is ignored: the stored advantage stays
    // and no signal is sent.
    if (!advantage_counter || !advantage_counter->is_visible()) return;
    // Must be worked out before the field is overwritten below, since the signal for a gain goes
    // out at the very end.
    const bool rising = new_advantage > advantage;
    // Listeners see the advantage as it was before the spending.
    if (new_advantage < advantage) advantage_spent.emit();
    if (new_advantage != advantage) {
        advantage = std::min(MAX_ADVANTAGE, new_advantage);
        advantage_counter->set_advantage(advantage);
        current_hand_pile_position = new_advantage > 0 ? sleeve_pile_pos : sleeve_pile_no_adv_pos;
        Services* services = Services::current();
        if (new_advantage > 0 && services &&
            !services->meta.is_tutorialisation_cleared(HAND_PLAY_TUTORIAL))
            add_unread_badge(*hand_sprite, HAND_BADGE_POSITION);
        if (new_advantage >= BIG_ADVANTAGE_ACHIEVEMENT_AMOUNT)
            mark_achievement(BIG_ADVANTAGE_ACHIEVEMENT);
        resort_sleeve_pile();
    }
    // Runs even if the advantage is unchanged. Listeners to advantage_gained are called last and
    // find the new value and the hand already updated.
    update_hand_visibility();
    if (rising) advantage_gained.emit();
}

}  // namespace game
