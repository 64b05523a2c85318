/*
 * Keeps one icon per relic id in a column and hands the moments of an encounter to the effects of
 * those relics. initialise_relics builds everything anew; relic_array and relic_id_list then match
 * by index, which the start-of-encounter walk relies on. The handlers share one path: drop the
 * call unless it concerns the side that is the controller's parent, then let pass_to_relics run
 * the effects that list the kind, in column order. The controller must already stand under its
 * parent when relics are built, since the parent decides the groups, the counter and the sides
 * they find.
 */
#include "game/effects/relics/relic_controller.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/object.h"
#include "engine/input/hover_area.h"
#include "engine/render/label.h"
#include "game/catalogue/system_parameters.h"
#include "game/effects/relics/relic.h"
#include "game/effects/relics/relic_assets.h"
#include "game/effects/relics/relic_effect.h"
#include "game/effects/relics/relic_list.h"
#include "game/encounter/deck_controller.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/widgets/advantage_counter.h"
#include "game/widgets/id_card.h"

namespace game {

namespace {

constexpr std::string_view kPlayer = "Player";
constexpr std::string_view kMacroController = "MacroController";

// The difficulty that a difficulty chip sets, 0 to 4; -1 for any other id.
int difficulty_of(std::string_view relic_id) {
    const auto& ids = RelicList::DIFFICULTY_CHIP_RELIC_IDS;
    for (size_t level = 0; level < ids.size(); ++level)
        if (ids[level] == relic_id) return static_cast<int>(level);
    return -1;
}

// Calls `call(effect, relic)` on each relic of `relics` that is still under `controller` when
// its turn comes and whose effect lists `kind`. By id: an effect may take relics away.
template <class Call>
void pass_to_relics(const RelicController& controller, const std::vector<Relic*>& relics,
                    std::string_view kind, Call&& call) {
    // The ids are copied first because `relics` can be the controller's own relic_array, which an
    // effect may clear by rebuilding. Relics added during the walk are not in the copy and get no
    // call this time.
    std::vector<engine::ObjectId> ids;
    ids.reserve(relics.size());
    for (Relic* relic : relics)
        ids.push_back(relic->get_instance_id());
    for (engine::ObjectId id : ids) {
        Relic* relic = engine::object_from_id_as<Relic>(id);
        // A relic removed by free_relics lives on until the end of the frame, so its id can still
        // resolve; the parent test is what keeps a removed relic from being called.
        if (!relic || relic->get_parent() != &controller || !relic->effect_active ||
            !relic->relic_effect_resource || !relic->relic_effect_resource->lists_kind(kind))
            continue;
        call(*relic->relic_effect_resource, relic);
    }
}

}  // namespace

RelicController::RelicController(RelicServices services, std::string name)
    : engine::Node2D(std::move(name)), services_(std::move(services)) {}

RelicController::~RelicController() = default;

engine::Vector2 RelicController::relic_position(int k) {
    // From the third place on the column is straight at x = -3: k = 3 gives (-3, 3 *
    // RELIC_SPACING.y). A relic's own nudge is added later, in apply_id_tweaks.
    if (k == 0) return {0, 0};
    if (k == 1) return SystemParameters::RELIC_SPACING;
    return {-3, SystemParameters::RELIC_SPACING.y * k};
}

// --- building ---

void RelicController::free_relics() {
    for (Relic* relic : relic_array) {
        // Done while the relic is still in the scene: it takes down the tooltip, which the cursor
        // shows and which would otherwise outlast the relic.
        if (relic->is_focused) relic->unhighlight_relic();
        // Out of the scene at once; freed at the end of the frame, since this may run inside
        // one of the relic's own signals.
        if (relic->get_parent() == this) engine::free_later(remove_child(relic));
    }
    relic_array.clear();
}

void RelicController::initialise_relics(
    const std::vector<std::string>& macro_controller_relic_array, bool visual_only) {
    free_relics();
    relic_id_list = macro_controller_relic_array;
    set_position(SystemParameters::RELIC_START_POSITION);

    const bool in_navigation = is_in_group("top_track");
    for (size_t k = 0; k < relic_id_list.size(); ++k) {
        const std::string& id = relic_id_list[k];
        auto made = std::make_unique<Relic>(services_);
        made->set_position(relic_position(static_cast<int>(k)));
        // The tweaks come first for two reasons: a difficulty chip may raise
        // harder_advantage_active, which the next line hands to this relic and the later ones,
        // while relics already built keep the old value; and set_relic_art needs the pointer area
        // where the nudge has put it.
        apply_id_tweaks(*made, id);
        made->harder_advantage_active = harder_advantage_active;
        if (in_navigation) {
            made->add_to_group("top_track");
            made->add_to_group("navigatable_node");
        }
        // Ownership passes to the scene tree here, and relic_array keeps plain pointers. The
        // effect is loaded after this, because it finds its sides through the relic's parent.
        Relic* relic = add_child(std::move(made));
        relic->set_relic_art(id);
        // Without an effect a visual-only relic keeps effect_active off, so pass_to_relics skips
        // it and a click only emits relic_clicked.
        if (!visual_only) relic->set_relic_effect_resource(id);
        relic_array.push_back(relic);
    }
}

void RelicController::apply_id_tweaks(Relic& relic, const std::string& relic_id) {
    engine::Node* parent = get_parent();
    const std::string_view parent_name = parent ? std::string_view(parent->get_name()) : "";

    // In an encounter the "view_my_deck" action clicks the player's paying relics.
    if ((relic_id == RelicList::RELIC_ID_BARGAINING_CHIP ||
         relic_id == RelicList::RELIC_ID_CHIPOTLE_PEPPER) &&
        parent_name == kPlayer)
        relic.add_to_group("view_my_deck");

    if (relic_id == RelicList::RELIC_CHIPMUNK) show_stored_advantage();

    if (const relic_assets::Nudge* nudge = relic_assets::nudge_of(relic_id)) {
        // For "013" this shifts the relic by (-7, 3) while its picture has the chip at (7, -3), so
        // the chip stays in its place in the column. The area moves the same step again within the
        // relic, and set_relic_art makes up for it.
        relic.set_position(relic.get_position() + nudge->relic);
        relic.hover_area->set_position(relic.hover_area->get_position() + nudge->pointer_area);
    }

    const int difficulty = difficulty_of(relic_id);
    // The levels add up: level 3 turns on the first three flags, level 0 none, and the -1 of any
    // other relic fails all four tests. The flags are raised here but not lowered.
    if (difficulty >= 1) harder_advantage_active = true;
    if (difficulty >= 2) start_with_cursed_card = true;
    if (difficulty >= 3) opponent_better_decks_active = true;
    if (difficulty >= 4) final_boss_active = true;
}

// The run's stored advantage: the run screen's counter takes it; on the player's side (which
// took it from the run when it set up) the counter only shows it, since the relic's start effect
// sets the side's advantage.
void RelicController::show_stored_advantage() {
    engine::Node* parent = get_parent();
    if (!parent) return;
    if (parent->get_name() == kMacroController) {
        auto* run = dynamic_cast<MacroController*>(parent);
        if (run && run->id_card && run->id_card->advantage_counter)
            run->id_card->advantage_counter->set_advantage(
                run->run_state().chipmunk_stored_advantage);
    } else if (parent->get_name() == kPlayer) {
        auto* side = dynamic_cast<DeckController*>(parent);
        if (side && side->advantage_counter && side->advantage_counter->advantage_label)
            side->advantage_counter->advantage_label->set_text(
                std::to_string(side->chipmunk_stored_advantage));
    }
}

// --- the moments ---

bool RelicController::is_own_side(const DeckController* side) const {
    // The null test matters: without it a null side would match a controller that has no parent.
    return side != nullptr && static_cast<const engine::Node*>(side) == get_parent();
}

void RelicController::on_ThisPlayer_start_of_encounter(DeckController* this_player,
                                                       DeckController* other_player) {
    if (!is_own_side(this_player)) return;
    // By position: replacing "012" rebuilds the icons, and the walk resumes where it stood, so
    // the relics after it and its two replacements start once and those before it not again.
    for (size_t k = 0; k < relic_array.size(); ++k) {
        Relic* relic = relic_array[k];
        pass_to_relics(*this, {relic}, RelicEffect::START_OF_ENCOUNTER_EFFECT,
                       [&](RelicEffect& effect, Relic* r) {
                           effect.enact_start_of_encounter_effect(this_player, other_player, r);
                       });
        // Asked after the effect of the relic at k has run, so "012" gets its own start effect
        // before it leaves. The bound is tested afresh, since that effect may have shortened the
        // list.
        if (k < relic_id_list.size() &&
            relic_id_list[k] == RelicList::RELIC_CHIP_OFF_THE_OLD_BLOCK) {
            replace_chip_off_the_old_block(k);
            if (k >= relic_array.size()) break;
            // With the ids "A", "012", "B" and both replacements drawn, the rebuilt list is "A",
            // "B" and the two new chips: k goes from 1 to 0 and back to 1 in the loop step, so "B"
            // starts next. At k = 0 the unsigned index wraps to its largest value and the
            // increment brings it back to 0, which is well defined.
            --k;  // the relic now at k is the one that followed
        }
    }
}

// For this encounter only: "012" at `k` leaves, two random unique chips join at the end. The
// first may be any chip but "012"; the second is neither "012" nor a chip the side holds.
void RelicController::replace_chip_off_the_old_block(size_t k) {
    const std::string block(RelicList::RELIC_CHIP_OFF_THE_OLD_BLOCK);
    std::vector<std::string> ids = relic_id_list;
    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(k));
    // Captures `ids` by reference, so once the first chip is appended it counts as held for the
    // second draw.
    auto held = [&ids](std::string_view id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    if (RelicList* list = services_.relic_list) {
        std::string first;
        do first = list->get_random_chip_relic_id();
        while (first == block);
        if (!first.empty()) ids.push_back(first);

        // Drawn only when some chip is still eligible, so the draw always ends.
        const bool any_left = std::any_of(
            RelicList::UNIQUE_CHIP_RELIC_IDS.begin(), RelicList::UNIQUE_CHIP_RELIC_IDS.end(),
            [&](std::string_view id) { return id != block && !held(id); });
        if (any_left) {
            std::string second;
            do second = list->get_random_chip_relic_id();
            while (second == block || held(second));
            ids.push_back(second);
        } else {
            std::fprintf(stderr,
                         "relics: every chip is held already; chip \"012\" gets one "
                         "replacement\n");
        }
    }
    // Replaces every Relic object, so a pointer taken from relic_array before this call must not
    // be used after it; the walk reads relic_array[k] again.
    initialise_relics(ids);
}

void RelicController::on_ThisPlayer_has_hit(DeckController* this_player,
                                            DeckController* other_player) {
    if (!is_own_side(this_player)) return;
    // pass_to_relics runs the lambda before it returns, so capturing the arguments by reference
    // holds. The id list is local to each call, so an effect that brings about a further moment
    // starts a nested walk without disturbing this one.
    pass_to_relics(*this, relic_array, RelicEffect::HIT_EFFECT,
                   [&](RelicEffect& effect, Relic* relic) {
                       effect.enact_hit_effect(this_player, other_player, relic);
                   });
}

void RelicController::on_ThisPlayer_card_just_played(DeckController* this_player,
                                                     DeckController* other_player, Card* card) {
    if (!is_own_side(this_player)) return;
    pass_to_relics(*this, relic_array, RelicEffect::CARD_JUST_PLAYED_EFFECT,
                   [&](RelicEffect& effect, Relic* relic) {
                       effect.enact_card_just_played_effect(this_player, other_player, relic, card);
                   });
}

void RelicController::on_ThisPlayer_has_stood(DeckController* this_player,
                                              DeckController* other_player) {
    if (!is_own_side(this_player)) return;
    pass_to_relics(*this, relic_array, RelicEffect::STAND_EFFECT,
                   [&](RelicEffect& effect, Relic* relic) {
                       effect.enact_stand_effect(this_player, other_player, relic);
                   });
}

void RelicController::on_ThisPlayer_score_updated(bool did_just_bust, DeckController* this_player) {
    if (!did_just_bust || !is_own_side(this_player)) return;
    pass_to_relics(*this, relic_array, RelicEffect::THIS_PLAYER_JUST_BUSTED_EFFECT,
                   [&](RelicEffect& effect, Relic* relic) {
                       effect.enact_this_player_just_busted_effect(this_player, relic);
                   });
}

void RelicController::on_OtherPlayer_score_updated(bool did_just_bust,
                                                   DeckController* this_player) {
    // `this_player` must be the side that holds these relics, as in the handler above, although
    // the kind concerns the other side's bust.
    if (!did_just_bust || !is_own_side(this_player)) return;
    pass_to_relics(*this, relic_array, RelicEffect::OTHER_PLAYER_JUST_BUSTED_EFFECT,
                   [&](RelicEffect& effect, Relic* relic) {
                       effect.enact_other_player_just_busted_effect(this_player, relic);
                   });
}

void RelicController::on_ThisPlayer_round_just_won(DeckController* this_player,
                                                   DeckController* other_player) {
    if (!is_own_side(this_player)) return;
    pass_to_relics(*this, relic_array, RelicEffect::ROUND_JUST_WON_EFFECT,
                   [&](RelicEffect& effect, Relic* relic) {
                       effect.enact_round_just_won_effect(this_player, other_player, relic);
                   });
}

void RelicController::on_ThisPlayer_blackjack_just_achieved(DeckController* this_player,
                                                            int number_cards_in_play,
                                                            bool is_a_winning_blackjack) {
    if (!is_own_side(this_player)) return;
    pass_to_relics(*this, relic_array, RelicEffect::BLACKJACK_JUST_ACHIEVED_EFFECT,
                   [&](RelicEffect& effect, Relic* relic) {
                       effect.enact_blackjack_just_achieved_effect(
                           this_player, number_cards_in_play, is_a_winning_blackjack, relic);
                   });
}

void RelicController::on_ThisPlayer_card_burned(DeckController* this_player,
                                                DeckController* other_player) {
    if (!is_own_side(this_player)) return;
    pass_to_relics(*this, relic_array, RelicEffect::CARD_BURNED_EFFECT,
                   [&](RelicEffect& effect, Relic* relic) {
                       effect.enact_card_burned_effect(this_player, other_player, relic);
                   });
}

void RelicController::on_ThisPlayer_damage_just_taken(DeckController* this_player,
                                                      int damage_amount) {
    if (!is_own_side(this_player)) return;
    pass_to_relics(*this, relic_array, RelicEffect::DAMAGE_JUST_TAKEN_EFFECT,
                   [&](RelicEffect& effect, Relic* relic) {
                       effect.enact_damage_just_taken_effect(this_player, relic, damage_amount);
                   });
}

void RelicController::on_ThisPlayer_just_spent_advantage(DeckController* this_player) {
    // No opponent is passed with this moment; an effect that needs one can turn to the relic's own
    // `opponent`, which set_relic_effect_resource looked up.
    if (!is_own_side(this_player)) return;
    pass_to_relics(*this, relic_array, RelicEffect::JUST_SPENT_ADVANTAGE_EFFECT,
                   [&](RelicEffect& effect, Relic* relic) {
                       effect.enact_just_spent_advantage_effect(this_player, relic);
                   });
}

}  // namespace game
