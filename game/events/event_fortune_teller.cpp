/*
 * Runs the three fortune teller visits on one screen, with FortuneVisit choosing the differences.
 * On the first visit each turned card draws a tarot; on later visits the slots hold the opposite
 * faces of the tarots stored in the run state. The mat unrolls, the cards are dealt, and clicks
 * turn them until all are face up; the next click chooses one. The choice goes to the deck on the
 * first two visits and to the landlord on the third, and is written back to the run state for
 * later. Cards and mat then leave in reverse order before the event completes.
 */
#include "game/events/event_fortune_teller.h"

#include <algorithm>

#include "engine/anim/sprite_frames.h"
#include "engine/anim/tween.h"
#include "engine/core/features.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/timer.h"
#include "engine/input/input.h"
#include "engine/input/input_map.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/label.h"
#include "engine/render/texture.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/system_parameters.h"
#include "game/events/card_game_steps.h"
#include "game/events/event_cards.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/shell/meta_progression.h"
#include "game/shell/music_player.h"
#include "game/widgets/card.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/id_card.h"

namespace game {

using engine::Vector2;

// --- the tarots ---

namespace tarot_reading {

// UPRIGHT, REVERSED and ARCANA are parallel tables: one index means the same arcanum in all three,
// so an entry can only be moved in all of them together. Index 6, for example, is "129", "280" and
// CHARIOT.
const std::array<std::string_view, 22> UPRIGHT = {
    "123", "124", "125", "126", "127", "128", "129", "130", "131", "132", "133",
    "134", "135", "136", "137", "138", "139", "140", "141", "142", "143", "144"};
const std::array<std::string_view, 22> REVERSED = {
    "274", "275", "276", "277", "278", "279", "280", "281", "282", "283", "284",
    "285", "286", "287", "288", "289", "290", "291", "292", "293", "294", "295"};

namespace {
constexpr std::array<std::string_view, 22> ARCANA = {
    "MAGICIAN", "HIGH_PRIESTESS", "EMPRESS", "EMPEROR", "HIEROPHANT", "LOVERS",
    "CHARIOT",  "JUSTICE",        "HERMIT",  "WHEEL",   "STRENGTH",   "HANGED_MAN",
    "DEATH",    "TEMPERANCE",     "DEVIL",   "TOWER",   "STAR",       "MOON",
    "SUN",      "JUDGMENT",       "WORLD",   "FOOL"};

// The arcanum's position and whether the id is the reversed face; -1 for no tarot.
std::pair<int, bool> position_of(std::string_view card_id) {
    for (size_t i = 0; i < UPRIGHT.size(); ++i) {
        if (UPRIGHT[i] == card_id) return {static_cast<int>(i), false};
        if (REVERSED[i] == card_id) return {static_cast<int>(i), true};
    }
    return {-1, false};
}

bool contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
}  // namespace

// Swaps a face by keeping the index and reading the other table: "129" gives "280" and "280" gives
// "129". An id that is no tarot gives nullopt, which callers treat as no card.
std::optional<std::string> other_orientation(std::string_view card_id) {
    const auto [i, reversed] = position_of(card_id);
    if (i < 0) return std::nullopt;
    return std::string(reversed ? UPRIGHT[static_cast<size_t>(i)]
                                : REVERSED[static_cast<size_t>(i)]);
}

// Builds a translation key, not the text itself: "280" gives
// EVENT_FORTUNE_TELLER_TAROT_FLAVOUR_REVERSED_CHARIOT, and "129" the same without REVERSED_. An id
// that is no tarot gives an empty string.
std::string get_tarot_message(std::string_view card_id) {
    const auto [i, reversed] = position_of(card_id);
    if (i < 0) return "";
    return std::string("EVENT_FORTUNE_TELLER_TAROT_FLAVOUR_") + (reversed ? "REVERSED_" : "") +
           std::string(ARCANA[static_cast<size_t>(i)]);
}

std::vector<std::string> never_won_tarots(const CardList& cards, const MetaProgression& meta) {
    std::vector<std::string> ids;
    for (const std::string& id : cards.tarot_cards()) {
        // Starts below zero so that a missing record, one that is no map, or a value that is no
        // integer all count as never won. A stored 0 is already a win.
        int64_t highest = -1;
        if (const engine::Variant* record = meta.card_unlocks_dict.find(id);
            record != nullptr && record->is_map()) {
            const engine::Variant* won = record->as_map().find("highest_difficulty_won_with");
            if (won != nullptr && won->is_int()) highest = won->as_int();
        }
        if (highest < 0) ids.push_back(id);
    }
    return ids;
}

// Prefers a tarot the player has never won with, then redraws while the result is barred. The
// redraws come from the whole pool, so the preference holds for the first try only.
std::string draw_tarot(CardList& cards, engine::RandomNumberGenerator& rewards_rng,
                       const std::vector<std::string>& never_won,
                       const std::vector<std::string>& barred) {
    // This draw is made even when a never-won tarot replaces it. Moving it into an else branch
    // would change how many random draws a turn takes.
    std::string tarot = cards.get_random_tarot_card_id(true);
    if (!never_won.empty())
        tarot = never_won[static_cast<size_t>(
            rewards_rng.randi_range(0, static_cast<int64_t>(never_won.size()) - 1))];
    const auto& pool = cards.tarot_cards();
    // The loop below ends only if some tarot in the pool is free. With every one barred, the first
    // pick is returned although it is barred.
    const bool any_free = std::any_of(pool.begin(), pool.end(),
                                      [&](const std::string& id) { return !contains(barred, id); });
    if (!any_free) return tarot;
    while (contains(barred, tarot))
        tarot = cards.get_random_tarot_card_id(true);
    return tarot;
}

}  // namespace tarot_reading

// --- the screen ---

namespace {

std::string scene_name(FortuneVisit visit) {
    switch (visit) {
        case FortuneVisit::First:
            return "FortuneTeller";
        case FortuneVisit::Second:
            return "EventFortuneTellerTwo";
        case FortuneVisit::Third:
            return "EventFortuneTellerThree";
    }
    return "FortuneTeller";
}

// The mat's four animations from its sheet; the backward ones hold the frames in reverse.
std::shared_ptr<const engine::SpriteFrames> mat_frames() {
    // Built once and shared by later screens. A missing sheet is cached too, as four animations
    // without frames, and play_mat() then skips straight to the next step.
    static std::shared_ptr<const engine::SpriteFrames> cached;
    if (cached) return cached;
    auto frames = std::make_shared<engine::SpriteFrames>();
    const std::vector<std::string> names = {"start", "end", "start_backwards", "end_backwards"};
    for (const std::string& name : names) {
        frames->add_animation(name);
        frames->set_animation_loop(name, false);
        frames->set_animation_speed(name, EventFortuneTeller::MAT_FPS);
    }
    engine::TextureRef sheet = engine::Texture::load_resource(EventFortuneTeller::MAT_SHEET);
    if (sheet == nullptr) {
        cached = frames;
        return cached;
    }
    const int w = EventFortuneTeller::MAT_FRAME_WIDTH;
    // Whole frames only: a strip at the right edge narrower than a frame is left out.
    const int count = sheet->width() / w;
    std::vector<engine::TextureRef> pictures;
    for (int i = 0; i < count; ++i)
        pictures.push_back(
            engine::Texture::from_image(sheet->image().get_region(i * w, 0, w, sheet->height())));
    // Frames before the split unroll the mat, the rest light its signs. A sheet shorter than
    // MAT_START_FRAMES puts all its frames in "start" and leaves "end" empty.
    const int split = std::min(EventFortuneTeller::MAT_START_FRAMES, count);
    for (int i = 0; i < count; ++i)
        frames->add_frame(i < split ? "start" : "end", pictures[static_cast<size_t>(i)]);
    // The backward animations reuse the same textures, added from the last frame to the first.
    for (int i = split - 1; i >= 0; --i)
        frames->add_frame("start_backwards", pictures[static_cast<size_t>(i)]);
    for (int i = count - 1; i >= split; --i)
        frames->add_frame("end_backwards", pictures[static_cast<size_t>(i)]);
    cached = frames;
    return cached;
}

engine::Label* make_label(engine::Node& parent, std::string name, Vector2 position) {
    auto* label = parent.make_child<engine::Label>(std::move(name));
    if (Services* services = Services::current()) label->set_font(services->fonts.font_pixel_5_9);
    label->set_font_color(SystemParameters::TEXT_COLOUR_WHITE);
    label->set_align(engine::HAlign::Center);
    label->set_autowrap(true);
    label->set_size(EventFortuneTeller::LABEL_SIZE);
    label->set_position(position);
    return label;
}

}  // namespace

// Builds the parts and leaves them idle; the visit's content is filled in by set_up() once the
// screen enters the tree.
EventFortuneTeller::EventFortuneTeller(FortuneVisit visit_kind)
    : EventScene(scene_name(visit_kind)), visit(visit_kind) {
    fortune_teller_mat_sprite = make_child<engine::AnimatedSprite>("FortuneTellerMatSprite");
    fortune_teller_mat_sprite->set_centered(false);
    fortune_teller_mat_sprite->set_position(MAT_POSITION);
    mat_frames_ = mat_frames();
    fortune_teller_mat_sprite->set_sprite_frames(mat_frames_);
    fortune_teller_mat_sprite->set_animation("start");

    fortune_teller_cards = make_child<engine::Node2D>("FortuneTellerCards");
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i] = fortune_teller_cards->make_child<Card>("Card" + std::to_string(i + 1));
        cards[i]->set_position(CARD_POSITIONS[i]);
    }
    card_label = make_label(*this, "CardLabel", CARD_LABEL_POSITION);
    card_label_timer = card_label->make_child<engine::Timer>("CardLabelTimer");
    card_label_timer->set_one_shot(true);
    card_label_timer->set_wait_time(CARD_LABEL_TIME);
    card_label_timer->timeout.connect([this] { _on_CardLabelTimer_timeout(); }, this);
    explanation_label = make_label(*this, "ExplanationLabel", EXPLANATION_POSITION);
    explanation_label->hide();
    id_card = make_child<IDCard>();
    id_card->set_position(ID_CARD_POSITION);
    hover_panel = make_child<HoverController>(TooltipServices::from_current(), "HoverPanel");
}

void EventFortuneTeller::_enter_tree() {
    // Entering the tree again must not repeat the set-up, which would connect the clicks a second
    // time and deal anew.
    if (entered_) return;
    entered_ = true;
    set_up();
}

void EventFortuneTeller::set_up() {
    card_game::request_playing();
    connect_to_card_backs();
    set_explanation_label_text(DESCRIPTION);
    id_card->set_name(NAME);
    id_card->set_portrait_frame(PORTRAIT_FRAME);
}

void EventFortuneTeller::set_explanation_label_text(std::string_view text) {
    explanation_label->set_text(Services::translate(text));
}

// Decides what a click means: turning a card before this holds, choosing one after. Slots without
// a card are marked as turned, so they don't hold it back.
bool EventFortuneTeller::all_turned() const {
    return std::all_of(card_flipped.begin(), card_flipped.end(), [](bool f) { return f; });
}

// Prepares the slots for a deal and starts the opening animation. Runs once from set_up() and
// again for each reroll, which must first undo the connections made here. On the first visit all
// three slots get a card and the tarot is drawn only when it is turned.
void EventFortuneTeller::connect_to_card_backs() {
    if (visit != FortuneVisit::First) {
        // The other face of every stored tarot; anything else (null, a damaged entry) shows no
        // card. Only three cards lie on the mat.
        card_id_array = {};
        if (RunState* state = run()) {
            const auto stored = state->fortune_teller_cards;
            for (size_t i = 0; i < stored.size() && i < card_id_array.size(); ++i)
                if (stored[i]) card_id_array[i] = tarot_reading::other_orientation(*stored[i]);
        }
    }
    // Each deal gets its own number. A reroll during the opening leaves the older callbacks
    // connected, and they would deal a second time if they did not compare their number with this
    // one.
    const int round = ++deal_round_;
    std::vector<int> shown;
    for (size_t i = 0; i < cards.size(); ++i) {
        Card* card = cards[i];
        const bool has_card = visit == FortuneVisit::First || card_id_array[i].has_value();
        if (!has_card) {
            card->hide();
            // Marked as turned so that all_turned() can be reached. On a second visit with one
            // tarot kept earlier, two cards lie on the mat and the third slot starts as turned.
            card_flipped[i] = true;
            continue;
        }
        card->set_card_id(Card::DEFAULT_CARD_ID);
        // Face down but not shrouded: until it is turned its tooltip reads the hover text.
        card->lay_face_down();
        card->show_value = false;
        hover_panel->connect_item(*card);
        const int slot = static_cast<int>(i);
        card->card_clicked.connect([this, slot] { _on_CardBack_clicked(slot); }, this);
        card->set_card_name("???");
        card->set_card_description(std::string(HOVER_TAROT));
        card->set_position(SystemParameters::DEALER_POSITION);
        card->show();
        shown.push_back(slot);
    }
    if (shown.empty()) {
        end_with_nothing_to_show();
        return;
    }
    // Announces that the room is waiting for the player; keep() and landlord_takes() release it
    // once a card is chosen.
    await_player(get_name() + ": the player turns the cards");
    play_mat("start", {[this, round, shown] {
                           if (round != deal_round_) return;
                           explanation_label->show();
                           play_mat("end", {[this, round, shown] {
                                                if (round == deal_round_) deal_cards(shown);
                                            },
                                            this, "fortune teller: the mat's signs light up"});
                       },
                       this, "fortune teller: the mat unrolls"});
}

void EventFortuneTeller::deal_cards(const std::vector<int>& slots) {
    std::vector<Card*> dealt;
    std::vector<Vector2> ends;
    for (int slot : slots) {
        dealt.push_back(cards[static_cast<size_t>(slot)]);
        ends.push_back(CARD_POSITIONS[static_cast<size_t>(slot)]);
    }
    // The tween is kept so that cheat_reroll() can stop a deal still in progress.
    deal_tween_ = move_cards_in_turn(*this, dealt, ends, {});
}

// Plays one mat animation and then calls on_finished once. An animation without frames completes
// on the spot, so the chain of steps goes on without a picture. The connection is made before
// play() so the end cannot be missed.
void EventFortuneTeller::play_mat(const std::string& animation, engine::Completion<> on_finished) {
    if (mat_frames_ == nullptr || mat_frames_->get_frame_count(animation) == 0) {
        on_finished();
        return;
    }
    fortune_teller_mat_sprite->animation_finished.connect(
        [done = std::move(on_finished)] { done(); }, this, engine::CONNECT_ONE_SHOT);
    fortune_teller_mat_sprite->play(animation);
}

void EventFortuneTeller::end_with_nothing_to_show() {
    // Nothing can be clicked, so the room is over once the start line (shown right after the
    // scene was added) has been dismissed.
    get_tree()->call_deferred(
        [this] {
            MacroController* controller = run_controller();
            DialogueManager* box = controller != nullptr ? controller->dialogue_manager : nullptr;
            // With a line on screen the event completes when the line is cleared; with no line or
            // no dialogue box it completes straight away.
            if (box != nullptr && box->showing_dialogue) {
                box->dialogue_cleared.wait(
                    [this] { complete_event(); }, this,
                    get_name() + ": nothing to show; the start line is read");
                return;
            }
            complete_event();
        },
        this);
}

// One handler serves both phases. The test is made before the turn, so the click that turns the
// last card does not also choose it. Clicks after the choice are ignored.
void EventFortuneTeller::_on_CardBack_clicked(int slot) {
    if (choice_made_ || slot < 0 || slot >= static_cast<int>(cards.size())) return;
    if (!all_turned()) {
        turn(slot);
        return;
    }
    if (visit == FortuneVisit::Third)
        landlord_takes(slot);
    else
        keep(slot);
}

// Turns one card and shows its tarot. Clicking a card already turned changes nothing while others
// are still face down.
void EventFortuneTeller::turn(int slot) {
    const auto i = static_cast<size_t>(slot);
    if (card_flipped[i]) return;
    card_flipped[i] = true;
    Card* card = cards[i];
    card->show_value = true;
    card_game::play_flip_sound();
    if (all_turned()) set_explanation_label_text(SELECT_TAROT);

    std::string tarot;
    if (visit == FortuneVisit::First) {
        Services& services = Services::get();
        // Two lists are barred: invalid_tarots holds the opposite faces of tarots drawn before,
        // card_id_array the faces themselves. After "129" is drawn, neither "129" nor "280" can
        // follow. After a reroll the array still holds the earlier tarots until each slot is drawn
        // again, so they are avoided as well.
        std::vector<std::string> barred = invalid_tarots;
        for (const auto& held : card_id_array)
            if (held) barred.push_back(*held);
        tarot = tarot_reading::draw_tarot(
            services.cards, services.rng.rewards_rng,
            tarot_reading::never_won_tarots(services.cards, services.meta), barred);
        if (auto other = tarot_reading::other_orientation(tarot)) invalid_tarots.push_back(*other);
        card_id_array[i] = tarot;
    } else {
        // On later visits nothing is drawn; the face was settled when the stored tarots were read.
        tarot = card_id_array[i].value_or("");
    }
    show_tarot(slot, tarot);
}

void EventFortuneTeller::show_tarot(int slot, const std::string& tarot) {
    Card* card = cards[static_cast<size_t>(slot)];
    card->set_card_id(tarot);
    card->shroud_card();
    card->reveal_card();
    // An earlier timeout may have faded the label to 0, so it is made opaque again before the new
    // text. Each turn starts the timer afresh.
    set_opacity(*card_label, 1.0);
    card_label->show();
    card_label->set_text(Services::translate(get_tarot_message(tarot)));
    card_label_timer->start();
}

void EventFortuneTeller::_on_CardLabelTimer_timeout() {
    fade_to(*card_label, 0.0, CARD_LABEL_FADE_TIME, 0.0);
}

// Writes every slot back, the empty ones as null, so the tarots keep their positions for the next
// visit.
void EventFortuneTeller::store_slots() {
    RunState* state = run();
    if (state == nullptr) return;
    state->fortune_teller_cards.clear();
    for (const auto& slot : card_id_array)
        state->fortune_teller_cards.push_back(slot);
}

// Adds the chosen tarot to the run deck and stores what is left for the next visit. The slots are
// saved as the faces shown now, and the next visit turns them over when it reads them: "129" left
// here comes back as "280".
void EventFortuneTeller::keep(int slot) {
    // Set first, because it shuts off further clicks and rerolls and empties clickable_things()
    // while the closing animations run.
    choice_made_ = true;
    release_decision();
    card_game::request_no_interaction();
    Card* card = cards[static_cast<size_t>(slot)];
    MacroController* controller = run_controller();
    if (controller != nullptr) controller->run_state().deck.logically_add_card_to_deck(*card);
    const std::string kept = card->card_id;
    // The kept tarot's slot becomes null, so the next visit shows no card there.
    for (auto& held : card_id_array)
        if (held && *held == kept) held.reset();
    store_slots();
    if (controller == nullptr) {
        collect_cards();
        return;
    }
    controller->animate_adding_cards_to_deck(
        {card}, {[this] { collect_cards(); }, this, get_name() + ": the kept card joins the deck"});
}

// On the third visit the chosen card does not join the deck. It replaces the whole stored list as
// a single entry, with the face it shows now.
void EventFortuneTeller::landlord_takes(int slot) {
    choice_made_ = true;
    release_decision();
    card_game::request_no_interaction();
    Card* card = cards[static_cast<size_t>(slot)];
    if (RunState* state = run()) state->fortune_teller_cards = {card->card_id};

    landlord_id_card = make_child<IDCard>();
    // The cast reaches the node's own set_name, which names the child in the tree; the call
    // without a cast below uses the ID card's version for the name it shows.
    static_cast<engine::Node*>(landlord_id_card)->set_name("LandlordIDCard");
    landlord_id_card->set_position(SystemParameters::DEALER_POSITION);
    landlord_id_card->set_name(LANDLORD_NAME);
    landlord_id_card->set_portrait_frame(LANDLORD_PORTRAIT_FRAME);
    const double slide = Services::get().system.MOVEMENT_TIME_MEDIUM;
    card_game::slide_to(*landlord_id_card, id_card->get_position() + LANDLORD_OFFSET, slide,
                        {[this] { on_landlord_arrived(); }, this,
                         "fortune teller: the landlord comes to the table"});
    if (MusicPlayer* music = Services::get().music()) {
        MusicPlayer::StemData stem;
        stem.stem_index = 0;
        stem.play_during_events = true;
        music->make_stem_active(stem);
    }
}

void EventFortuneTeller::on_landlord_arrived() {
    MacroController* controller = run_controller();
    DialogueManager* box = controller != nullptr ? controller->dialogue_manager : nullptr;
    if (box == nullptr) {
        collect_cards();
        return;
    }
    // The wait is registered before the line is shown, so its dismissal cannot slip past. Without
    // a dialogue box the cards are collected at once.
    box->dialogue_cleared.wait([this] { collect_cards(); }, this,
                               "fortune teller: the landlord's line is read");
    box->set_dialogue_text(LANDLORD_LINE);
}

// All three slots are sent back, including those hidden for want of a tarot. The closing of the
// mat waits for this move to finish.
void EventFortuneTeller::collect_cards() {
    std::vector<Card*> all(cards.begin(), cards.end());
    std::vector<Vector2> ends(all.size(), SystemParameters::DEALER_POSITION);
    move_cards_in_turn(
        *this, all, ends,
        {[this] { go_to_next_stage(); }, this, get_name() + ": the cards go back to the dealer"});
}

// Undoes the opening in reverse: the signs fade first, then the label is hidden and the mat rolls
// up, and only then does the event complete.
void EventFortuneTeller::go_to_next_stage() {
    card_label->hide();
    play_mat("end_backwards", {[this] {
                                   explanation_label->hide();
                                   play_mat("start_backwards", {[this] { complete_event(); }, this,
                                                                get_name() + ": the mat rolls up"});
                               },
                               this, get_name() + ": the mat's signs fade"});
}

// Deals the first visit again, before a choice is made. Later visits are excluded because their
// tarots come from the run state and are not drawn.
void EventFortuneTeller::cheat_reroll() {
    if (choice_made_ || visit != FortuneVisit::First) return;
    card_flipped = {false, false, false};
    // The barred list starts again from the cards on the mat: the next turns still avoid both
    // faces of what lies there, and the list can never grow to bar every tarot.
    invalid_tarots.clear();
    for (const auto& held : card_id_array)
        if (held)
            if (auto other = tarot_reading::other_orientation(*held))
                invalid_tarots.push_back(*other);
    for (Card* card : cards) {
        // connect_to_card_backs() connects every card again. With the old connection left in place
        // one click would run the handler twice, and turning the last card would also keep it.
        card->card_clicked.disconnect_owner(this);
        hover_panel->disconnect_item(*card);
    }
    // A deal still running would go on moving the cards after they have been put back at the
    // dealer.
    if (deal_tween_) deal_tween_->kill();
    connect_to_card_backs();
}

// The reroll works only in debug builds or builds with the "test_build" feature, and on the
// release of its action, so holding the key down does not repeat it.
void EventFortuneTeller::_input(const engine::InputEvent& event) {
    if (event.is_pointer()) return;
    if (!engine::is_debug_build() && !engine::has_feature("test_build")) return;
    engine::Input* input = engine::Input::of(this);
    const engine::InputMap& map = input != nullptr ? input->map() : engine::InputMap::global();
    if (map.event_is_action_released(event, "cheat_reroll")) cheat_reroll();
}

// Lists what a click would act on at this moment: cards still face down as "turn_0" and so on,
// then, once all are turned, every visible card as "keep_0" and so on. Hidden slots are skipped,
// and the numbers stay slot numbers, so they can have gaps.
std::vector<EventScene::ClickableThing> EventFortuneTeller::clickable_things() const {
    if (choice_made_ || is_completed()) return {};
    std::vector<ClickableThing> things;
    const bool choosing = all_turned();
    for (size_t i = 0; i < cards.size(); ++i) {
        const Card* card = cards[i];
        if (!card->is_visible()) continue;
        if (!choosing && card_flipped[i]) continue;
        things.push_back(
            {{(choosing ? "keep_" : "turn_") + std::to_string(i), card_click_point(*card)}, card});
    }
    return things;
}

}  // namespace game
