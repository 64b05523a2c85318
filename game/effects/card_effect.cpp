// The calling side of the card effect protocol: the calls of the kinds, the pending calls and
// their completions. The shared patterns are in card_effect_patterns.cpp.

#include "game/effects/card_effect.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/widgets/card.h"

namespace game {

// One call that waits for its completion signal, recorded just before the effect runs. The kind is
// stored because two stand kinds share a channel, and only this record tells them apart in a
// message.
struct CardEffect::PendingCall {
    engine::Completion<> done;
    std::string kind;
    std::string card_id;
    // The card the completion signal must carry (for the kinds that carry one), else the card.
    engine::ObjectId carried;
};

// Routes ten completion signals to one handler, each tagged with its channel number. A call is
// therefore settled in the same way whether the effect goes through complete() or emits the signal
// itself.
CardEffect::CardEffect() {
    // Each completion signal ends a pending call. Connected first, so the caller goes on before
    // any other listener of the signal hears it; owned by the effect, so they die with it.
    auto plain = [this](engine::Signal<>& signal, int channel) {
        signal.connect([this, channel] { on_completion_signal(channel, nullptr); }, this);
    };
    auto carrying = [this](engine::Signal<Card*>& signal, int channel) {
        signal.connect([this, channel](Card* card) { on_completion_signal(channel, card); }, this);
    };
    plain(play_effect_completed, PLAY);
    carrying(another_card_drawn_effect_completed, ANOTHER_CARD_DRAWN);
    plain(hit_effect_completed, HIT);
    carrying(stand_effect_completed, STAND);
    plain(sleeve_effect_completed, SLEEVE);
    plain(clicked_effect_completed, CLICKED);
    plain(bust_limit_exceeded_effect_completed, BUST_LIMIT_EXCEEDED);
    plain(start_of_turn_effect_completed, START_OF_TURN);
    plain(on_damage_taken_effect_completed, ON_DAMAGE_TAKEN);
    plain(on_heal_effect_completed, ON_HEAL);
}

// Defaulted here, where PendingCall is a complete type, because destroying the lists of pending
// calls needs its definition.
CardEffect::~CardEffect() = default;

bool CardEffect::kind_takes_time(std::string_view kind) {
    return channel_of(kind) >= 0;
}

// Gives the index into pending_ for a kind, or -1 for one without a completion signal, such as
// CARD_INSTANCED_EFFECT. Callers test for a negative result first, because -1 cast to size_t would
// index far outside the array.
int CardEffect::channel_of(std::string_view kind) {
    if (kind == PLAY_EFFECT) return PLAY;
    if (kind == ANOTHER_CARD_DRAWN_EFFECT) return ANOTHER_CARD_DRAWN;
    if (kind == HIT_EFFECT) return HIT;
    if (kind == STAND_EFFECT || kind == STAND_IN_HAND_EFFECT) return STAND;
    if (kind == SLEEVE_EFFECT) return SLEEVE;
    if (kind == CLICKED_EFFECT) return CLICKED;
    if (kind == BUST_LIMIT_EXCEEDED_EFFECT) return BUST_LIMIT_EXCEEDED;
    if (kind == START_OF_TURN_EFFECT) return START_OF_TURN;
    if (kind == ON_DAMAGE_TAKEN_EFFECT) return ON_DAMAGE_TAKEN;
    if (kind == ON_HEAL_EFFECT) return ON_HEAL;
    return -1;
}

// Not a full inverse of channel_of: STAND yields STAND_EFFECT even when the call was made as
// STAND_IN_HAND_EFFECT.
std::string_view CardEffect::channel_kind(int channel) {
    switch (channel) {
        case PLAY:
            return PLAY_EFFECT;
        case ANOTHER_CARD_DRAWN:
            return ANOTHER_CARD_DRAWN_EFFECT;
        case HIT:
            return HIT_EFFECT;
        case STAND:
            return STAND_EFFECT;
        case SLEEVE:
            return SLEEVE_EFFECT;
        case CLICKED:
            return CLICKED_EFFECT;
        case BUST_LIMIT_EXCEEDED:
            return BUST_LIMIT_EXCEEDED_EFFECT;
        case START_OF_TURN:
            return START_OF_TURN_EFFECT;
        case ON_DAMAGE_TAKEN:
            return ON_DAMAGE_TAKEN_EFFECT;
        case ON_HEAL:
            return ON_HEAL_EFFECT;
        default:
            return "?";
    }
}

std::string CardEffect::describe(std::string_view what) const {
    return "card " + card_id_ + ": " + std::string(what);
}

// Counts per channel, not per kind: one pending stand call and one pending in-hand call give 2 for
// either name. A kind without a channel gives 0.
size_t CardEffect::pending_calls(std::string_view kind) const {
    const int channel = channel_of(kind);
    return channel < 0 ? 0 : pending_[static_cast<size_t>(channel)].size();
}

bool CardEffect::has_pending_calls() const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [](const std::vector<PendingCall>& calls) { return !calls.empty(); });
}

// --- calling ---

void CardEffect::call_kind(std::string_view kind, const KindCall& call, engine::Completion<> done) {
    // A kind the card does not list ends at once: done runs before call_kind returns, so a caller
    // that chains cards moves on without waiting.
    if (!lists_kind(kind)) {
        done();
        return;
    }
    if (call.card) card_id_ = call.card->card_id;
    if (kind == CARD_INSTANCED_EFFECT) {
        if (call.card) enact_card_instanced_effect(*call.card);
        done();
        return;
    }
    const int channel = channel_of(kind);
    if (channel < 0) {
        // The hand-play condition is asked, not called; anything else is no kind at all.
        if (kind != SLEEVE_CONDITIONAL_EFFECT)
            engine::development_assertion(
                describe("there is no kind \"" + std::string(kind) + "\" to call"));
        done();
        return;
    }
    const Card* carried = channel == ANOTHER_CARD_DRAWN ? call.newly_played_card : call.card;
    // Recorded before the effect runs, because an effect may emit its completion inside its enact
    // method. Recorded afterwards, that signal would find no pending call and done would not be
    // run by it.
    pending_[static_cast<size_t>(channel)].push_back(
        PendingCall{std::move(done), std::string(kind), card_id_,
                    carried ? carried->get_instance_id() : engine::ObjectId{}});

    DeckController* c = call.current_player;
    DeckController* o = call.other_player;
    Card* card = call.card;
    // An effect that completes inside its enact method has already run done when that method
    // returns, and done may have freed this object. Nothing of the effect may be used after this
    // switch.
    switch (channel) {
        case PLAY:
            enact_play_effect(c, o, card);
            break;
        case ANOTHER_CARD_DRAWN:
            enact_another_card_drawn_effect(c, o, card, call.newly_played_card);
            break;
        case HIT:
            enact_hit_effect(c, o, card);
            break;
        case STAND:
            enact_stand_effect(c, o, card);
            break;
        case SLEEVE:
            enact_sleeve_played_effect(c, o, card);
            break;
        case CLICKED:
            enact_clicked_effect(c, o, card);
            break;
        case BUST_LIMIT_EXCEEDED:
            enact_bust_limit_exceeded_effect(c, o, card);
            break;
        case START_OF_TURN:
            enact_start_of_turn_effect(c, o, card);
            break;
        case ON_DAMAGE_TAKEN:
            enact_on_damage_taken_effect(c, o, card);
            break;
        case ON_HEAL:
            enact_on_heal_effect(c, o, card, call.actual_heal_amount);
            break;
        default:
            break;
    }
}

void CardEffect::call_play_effect(DeckController* current_player, DeckController* other_player,
                                  Card* card, engine::Completion<> done) {
    call_kind(PLAY_EFFECT, {current_player, other_player, card}, std::move(done));
}

void CardEffect::call_another_card_drawn_effect(DeckController* current_player,
                                                DeckController* other_player, Card* card,
                                                Card* newly_played_card,
                                                engine::Completion<> done) {
    call_kind(ANOTHER_CARD_DRAWN_EFFECT, {current_player, other_player, card, newly_played_card},
              std::move(done));
}

void CardEffect::call_hit_effect(DeckController* current_player, DeckController* other_player,
                                 Card* card, engine::Completion<> done) {
    call_kind(HIT_EFFECT, {current_player, other_player, card}, std::move(done));
}

void CardEffect::call_stand_effect(DeckController* current_player, DeckController* other_player,
                                   Card* card, engine::Completion<> done, bool in_hand) {
    // The flag decides which kind the card must list for anything to happen. After that test both
    // kinds run enact_stand_effect and wait on the same channel.
    call_kind(in_hand ? STAND_IN_HAND_EFFECT : STAND_EFFECT, {current_player, other_player, card},
              std::move(done));
}

void CardEffect::call_sleeve_played_effect(DeckController* current_player,
                                           DeckController* other_player, Card* card,
                                           engine::Completion<> done) {
    call_kind(SLEEVE_EFFECT, {current_player, other_player, card}, std::move(done));
}

void CardEffect::call_clicked_effect(DeckController* current_player, DeckController* other_player,
                                     Card* card, engine::Completion<> done) {
    call_kind(CLICKED_EFFECT, {current_player, other_player, card}, std::move(done));
}

void CardEffect::call_bust_limit_exceeded_effect(DeckController* current_player,
                                                 DeckController* other_player, Card* card,
                                                 engine::Completion<> done) {
    call_kind(BUST_LIMIT_EXCEEDED_EFFECT, {current_player, other_player, card}, std::move(done));
}

void CardEffect::call_start_of_turn_effect(DeckController* current_player,
                                           DeckController* other_player, Card* card,
                                           engine::Completion<> done) {
    call_kind(START_OF_TURN_EFFECT, {current_player, other_player, card}, std::move(done));
}

void CardEffect::call_on_damage_taken_effect(DeckController* current_player,
                                             DeckController* other_player, Card* card,
                                             engine::Completion<> done) {
    call_kind(ON_DAMAGE_TAKEN_EFFECT, {current_player, other_player, card}, std::move(done));
}

void CardEffect::call_on_heal_effect(DeckController* current_player, DeckController* other_player,
                                     Card* card, int actual_heal_amount,
                                     engine::Completion<> done) {
    // The nullptr fills the place of the newly played card, so that the heal amount lands in its
    // own field.
    call_kind(ON_HEAL_EFFECT, {current_player, other_player, card, nullptr, actual_heal_amount},
              std::move(done));
}

// --- completing ---

void CardEffect::on_completion_signal(int channel, const Card* carried) {
    std::vector<PendingCall>& pending = pending_[static_cast<size_t>(channel)];
    const std::string kind(channel_kind(channel));
    if (pending.empty()) {
        engine::development_assertion(describe("\"" + kind +
                                               "\" completed with no call of it pending "
                                               "(completed twice, or without being called)"));
        return;
    }
    // Without a card to match, the newest call is settled first: if a play effect starts another
    // play call on the same effect, the first signal ends the inner call and the next one the
    // outer. The list is not empty here, so the last element exists.
    auto match = pending.end() - 1;
    if (channel == ANOTHER_CARD_DRAWN || channel == STAND) {
        // The latest call for the card the signal carries; a card freed meanwhile carries null.
        auto carries = [carried](const PendingCall& call) {
            return carried ? call.carried == carried->get_instance_id()
                           : !engine::is_instance_valid(call.carried);
        };
        auto it = std::find_if(pending.rbegin(), pending.rend(), carries);
        if (it != pending.rend()) {
            // A reverse iterator's base lies one past its element. With calls for cards A, B, A
            // and a signal carrying A, the search stops at index 2, base() is index 3, and prev
            // gives 2 again. When no call matches, the newest is settled after the report, so the
            // chain still goes on.
            match = std::prev(it.base());
        } else {
            engine::development_assertion(
                describe("\"" + match->kind + "\" completed carrying card " +
                         (carried ? carried->card_id : std::string("(none)")) +
                         ", not the card it was called for"));
        }
    }
    // The continuation is moved out first because erase destroys the record. The record goes
    // before done runs, so a new call made by done starts from a list that no longer holds the
    // settled one.
    engine::Completion<> done = std::move(match->done);
    pending.erase(match);
    // Tells the holder of a retired effect that its last call is settled. It must come before
    // done, after which the effect may be gone, and the hook itself may only schedule the freeing,
    // since this method is still running.
    if (on_settled_ && !has_pending_calls()) on_settled_();
    // The continuation may free this effect (a chain that ends the encounter): nothing of the
    // effect is used after it.
    done();
}

void CardEffect::complete(std::string_view kind) {
    const int channel = channel_of(kind);
    if (channel < 0) {
        engine::development_assertion(
            describe("\"" + std::string(kind) + "\" has no completion to emit"));
        return;
    }
    const std::vector<PendingCall>& pending = pending_[static_cast<size_t>(channel)];
    // Takes the card from the newest call, by id, so a card freed meanwhile gives null. With stand
    // calls pending for A and then B, this carries B and settles B first; to end A first, an
    // effect has to emit the signal with A itself. With nothing pending the signal still goes out,
    // and the handler reports it.
    Card* carried =
        pending.empty() ? nullptr : engine::object_from_id_as<Card>(pending.back().carried);
    switch (channel) {
        case PLAY:
            play_effect_completed.emit();
            break;
        case ANOTHER_CARD_DRAWN:
            another_card_drawn_effect_completed.emit(carried);
            break;
        case HIT:
            hit_effect_completed.emit();
            break;
        case STAND:
            stand_effect_completed.emit(carried);
            break;
        case SLEEVE:
            sleeve_effect_completed.emit();
            break;
        case CLICKED:
            clicked_effect_completed.emit();
            break;
        case BUST_LIMIT_EXCEEDED:
            bust_limit_exceeded_effect_completed.emit();
            break;
        case START_OF_TURN:
            start_of_turn_effect_completed.emit();
            break;
        case ON_DAMAGE_TAKEN:
            on_damage_taken_effect_completed.emit();
            break;
        case ON_HEAL:
            on_heal_effect_completed.emit();
            break;
        default:
            break;
    }
}

// --- retired effects ---

struct RetiredCardEffects::State {
    std::vector<std::unique_ptr<CardEffect>> effects;
    engine::ObjectId card;
    bool free_queued = false;
};

RetiredCardEffects::RetiredCardEffects() : state_(std::make_shared<State>()) {}

RetiredCardEffects::~RetiredCardEffects() = default;

// Takes ownership of an effect and keeps it alive until its pending calls are settled, so steps
// still under way can finish on a live object. The card's id is stored first because
// free_settled_later reaches the scene tree through it.
void RetiredCardEffects::retire(std::unique_ptr<CardEffect> effect, const Card& card) {
    if (!effect) return;
    state_->card = card.get_instance_id();
    // Weak: the hook must not keep the holder's state alive, and finds it gone after its end.
    std::weak_ptr<State> weak = state_;
    effect->on_settled_ = [weak] {
        if (std::shared_ptr<State> state = weak.lock()) free_settled_later(state);
    };
    state_->effects.push_back(std::move(effect));
    // Needed for an effect that has nothing pending now: no completion would follow to fire its
    // hook.
    free_settled_later(state_);
}

void RetiredCardEffects::free_settled_later(const std::shared_ptr<State>& state) {
    if (state->free_queued) return;
    const engine::Node* card = engine::object_from_id_as<engine::Node>(state->card);
    engine::SceneTree* tree = card ? card->get_tree() : nullptr;
    // Without a live card inside a tree there is nowhere to queue the work; the effects stay held
    // until a later trigger or until the state itself is destroyed.
    if (!tree) return;
    state->free_queued = true;
    std::weak_ptr<State> weak = state;
    // Deferred because the hook fires inside the effect's own completion handler, and retire may
    // be called from one of its steps; erasing here would destroy an object whose method is still
    // on the stack.
    tree->call_deferred([weak] {
        std::shared_ptr<State> held = weak.lock();
        if (!held) return;
        held->free_queued = false;
        // An effect called again meanwhile (by its own steps) stays until it settles anew.
        std::erase_if(held->effects, [](const std::unique_ptr<CardEffect>& effect) {
            return !effect->has_pending_calls();
        });
    });
}

// Looks through card "166" to the card it copies: if its effect reports "012", the result is
// "012". Without an effect or a copied id it stays "166", and any other card gives its own id.
std::string resolved_card_id(const Card& card) {
    if (card.card_id == "166" && card.card_effect_resource) {
        if (auto copied = card.card_effect_resource->get_copied_card_effect_id()) return *copied;
    }
    return card.card_id;
}

}  // namespace game
