// The first screen of a run: the starting decks as cards, the picked deck fanned out, the
// difficulty chips, and the deck's flight into the deck display.

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/input/hover_area.h"
#include "engine/random/random_number_generator.h"
#include "engine/render/rich_label.h"
#include "engine/render/sprite.h"
#include "engine/text/translation.h"
#include "game/catalogue/system_parameters.h"
#include "game/effects/relics/relic_controller.h"
#include "game/effects/relics/relic_ids.h"
#include "game/effects/relics/relic_list.h"
#include "game/run/choice_ui.h"
#include "game/run/choice_ui_assets.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/run/starting_deck_rules.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/shell/music_player.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/card.h"
#include "game/widgets/small_button.h"
#include "game/widgets/standard_button.h"

namespace game {

using engine::Vector2;
using States = InteractionState::States;

namespace {

constexpr std::string_view kChooseStartingSuit = "CHOOSE_STARTING_SUIT";
constexpr std::string_view kNumberUnlocked = "CHOOSE_STARTING_SUIT_NUM_UNLOCKED";
constexpr std::string_view kChooseDifficultyChip = "CHOOSE_DIFFICULTY_CHIP";
constexpr std::string_view kDifficultyChipLocked = "DIFFICULTY_CHIP_LOCKED_DESCRIPTION";
// While this mark is not cleared, picking a deck also gives the run FIRST_RUN_RELIC.
constexpr std::string_view kTutorialRunSeen = "tutorial_run_seen";

// The fan step of a deck of n cards: tighter for big decks, wider for tiny ones.
Vector2 fan_step(size_t n) {
    // 26 cards or more step 7 to the side, 5 to 25 cards step 11, and 4 or fewer step 21. Each
    // step also goes up by 2, which gives the fan its slope.
    if (n > 25) return {7, -2};
    if (n < 5) return {21, -2};
    return {11, -2};
}

// Copies distress and grime only. The top card of the fan takes the place of the clicked cover
// card, and with the same wear the swap does not show.
void copy_wear(const Card& from, Card& to) {
    const CardArtSprite& a = *from.card_art_sprite;
    CardArtSprite& b = *to.card_art_sprite;
    b.distress_frame = a.distress_frame;
    b.distress_flip_h = a.distress_flip_h;
    b.distress_flip_v = a.distress_flip_v;
    b.grime_frame = a.grime_frame;
    b.grime_flip_h = a.grime_flip_h;
    b.grime_flip_v = a.grime_flip_v;
}

}  // namespace

// --- the deck choice ---

void ChoiceUI::present_starting_suit_choices() {
    if (starting_suit_choice == nullptr || animation_position_helper == nullptr) return;
    screen_ = Screen::STARTING_DECK;
    update_player_wait();
    deal_starting_decks();
}

// Builds the row afresh on each call, both at the start of a run and after Back, so the offers
// follow the current unlocks.
void ChoiceUI::deal_starting_decks() {
    const StartingDeckRules rules(services_.decks, services_.meta, services_.settings.unlock_all);
    // The cards of an earlier deal (after Back) go first: they lie off the table or hidden.
    for (Card* old : cards_of(starting_suit_choice)) {
        // Links are cut before freeing, so an old card cannot answer a click while it waits to be
        // removed.
        cut_links(*old);
        old->queue_free();
    }

    std::vector<Card*> cards;
    for (const StartingDeckOffer& offer : rules.offers()) {
        // A hidden offer gets no card, so the row is spaced by the cards made and not by the
        // number of offers.
        if (!offer.shown) continue;
        Card* card = starting_suit_choice->make_child<Card>();
        wire_card(*card, true);
        card->show_value = false;
        // The cover id is the card's link to its deck: pick_starting_deck turns it back into the
        // deck's key, so two decks must not share a cover card.
        card->set_card_id(offer.deck->cover_card_id);
        card->set_card_name(offer.deck->name);
        card->set_card_description(offer.description, offer.description_format);
        // A closed deck is still laid out, but greyed and locked, so the player can see there is
        // more to open.
        if (!offer.open) {
            card->lock_card(false);
            card->make_card_grey(true);
        }
        // A negative value means there is no win to show, and no sticker is made. A value beyond
        // the sheet uses its last frame: with 5 frames, 7 would show frame 4.
        if (offer.highest_difficulty_won_with >= 0) {
            auto* sticker = card->lift_on_hover->make_child<engine::Sprite>("DifficultySticker");
            sticker->set_centered(false);
            sticker->set_texture(choice_ui_assets::load(choice_ui_assets::DIFFICULTY_CHIP_BADGES));
            sticker->set_hframes(choice_ui_assets::DIFFICULTY_CHIP_BADGE_FRAMES);
            sticker->set_frame(std::min(offer.highest_difficulty_won_with,
                                        choice_ui_assets::DIFFICULTY_CHIP_BADGE_FRAMES - 1));
            sticker->set_position(STICKER_POSITION);
        }
        cards.push_back(card);
    }

    // Places along the row, each nudged a little by the cosmetic stream, card by card.
    engine::RandomNumberGenerator& rng = services_.rng.incidental_rng;
    // Kept apart from the cards, so all positions are settled before any card moves.
    std::vector<Vector2> places;
    const double n = static_cast<double>(cards.size());
    for (size_t k = 0; k < cards.size(); ++k) {
        // Dividing by n and not n - 1 leaves the right end of the row free: four cards start at 0,
        // 1/4, 1/2 and 3/4 of the width before the nudge. With no cards the loop does not run, so
        // nothing is divided by zero.
        const double x = DECK_ROW_LEFT + DECK_ROW_WIDTH * static_cast<double>(k) / n +
                         static_cast<double>(rng.randi_range(-DECK_JITTER_X, DECK_JITTER_X));
        const double y =
            card_y + static_cast<double>(rng.randi_range(-DECK_JITTER_Y, DECK_JITTER_Y));
        places.push_back({x, y});
    }

    // Both nodes are marked before remove_unshown_cards, which would otherwise be free to remove
    // the table and the fan's helper.
    starting_suit_choice->add_to_group("do_not_delete");
    animation_position_helper->add_to_group("do_not_delete");
    // Cards left on the helper from an earlier fan must not be reached by keyboard or pad
    // navigation.
    for (engine::Node* child : animation_position_helper->get_children())
        child->remove_from_group("navigatable_node");
    remove_unshown_cards();
    starting_suit_choice->show();

    std::string text = Services::translate(kChooseStartingSuit);
    // The count of open decks is added only when some are still closed and the setting that
    // unlocks everything is off.
    if (rules.open_count() < rules.total_count() && !rules.unlock_all()) {
        text += "\n" +
                engine::format_named(Services::translate(kNumberUnlocked),
                                     {{"number_unlocked", std::to_string(rules.open_count())},
                                      {"total_number_decks", std::to_string(rules.total_count())}});
    }
    explanation_label->set_text("[center]" + text + "[/center]");
    explanation_label->show();

    // Every card flies at once, each by its own tween.
    deal_started();
    auto tween = engine::create_tween(*this);
    tween->set_parallel(true);
    for (size_t k = 0; k < cards.size(); ++k) {
        // The start has to be set before the move is added, so that every card sets out from the
        // dealer.
        cards[k]->set_position(SystemParameters::DEALER_POSITION);
        add_card_move(*tween, *cards[k], places[k], movement_time_medium());
    }
    // Closes what deal_started opened, once the whole parallel tween is done and not card by card.
    tween->finished.wait([this] { deal_finished(true); }, this,
                         "choice screen: the starting decks arrive");
}

// --- picking a deck ---

void ChoiceUI::pick_starting_deck(Card& card) {
    // The rules are built again from the same sources as in the deal, which avoids keeping offers
    // around between the two.
    const StartingDeckRules rules(services_.decks, services_.meta, services_.settings.unlock_all);
    const std::string key = services_.decks.key_for_cover_card(card.card_id);
    const StartingDeckOffer* offer = rules.find(key);
    RunState* state = run();
    // Closed decks have wired cards as well, so whether the deck is open is tested here before
    // anything changes.
    if (offer == nullptr || !offer->open || state == nullptr ||
        animation_position_helper == nullptr) {
        finish_handling();
        return;
    }

    explanation_label->hide();
    starting_cards.clear();
    // Remembered for the steps that follow: the fan hides a random deck, the chips depend on the
    // deck, and the final confirmation reports it.
    starting_deck_string = key;
    state->player_starting_deck = key;

    // ids is a copy, so reversing it below leaves the deck's own list alone. A random deck is
    // drawn at this moment, so going back and picking it again draws anew.
    std::vector<std::string> ids = key == "random"
                                       ? StartingDeckRules::draw_random_deck(services_.cards)
                                       : offer->deck->deck_list;
    // The first card of the list must be made last to lie on top of the fan. A, B, C becomes C, B,
    // A here, and add_starting_cards_to_run turns it back.
    std::reverse(ids.begin(), ids.end());

    // The picked card above the others, which fly back to the dealer.
    starting_suit_choice->move_child(&card, starting_suit_choice->get_child_count() - 1);
    // The cards on their way out also leave navigation, so focus cannot land on them.
    for (Card* other : cards_of(starting_suit_choice)) {
        if (other == &card) continue;
        other->remove_from_group("navigatable_node");
        tween_card(*other, SystemParameters::DEALER_POSITION, movement_time_medium(),
                   engine::TransitionType::Back, engine::EaseType::InOut);
    }

    const Vector2 step = fan_step(ids.size());
    // Shifts the start left of the middle by the fan's width over 1.4. 28 cards give 320 - 7 * 28
    // / 1.4 = 180, 14 cards give 210, and 4 cards give 260.
    const double x = 320 - step.x * static_cast<double>(ids.size()) / 1.4;
    // The slide ends later, so the callback gets an id to look up, and the deck list moves along
    // with it.
    const engine::ObjectId picked = card.get_instance_id();
    tween_card(card, {x, card.get_position().y}, movement_time_short(),
               engine::TransitionType::Linear, engine::EaseType::InOut)
        ->finished.wait([this, picked, ids = std::move(ids),
                         step]() mutable { fan_out_picked_deck(picked, std::move(ids), step); },
                        this, "choice screen: the picked deck slides to the middle");
}

void ChoiceUI::fan_out_picked_deck(engine::ObjectId picked_id, std::vector<std::string> ids,
                                   Vector2 step) {
    // Everything is looked up again, because the card, the run or the helper may have gone during
    // the slide.
    Card* picked = engine::object_from_id_as<Card>(picked_id);
    RunState* state = run();
    if (picked == nullptr || state == nullptr || animation_position_helper == nullptr) {
        finish_handling();
        return;
    }
    picked->hide();
    // A hidden card would still take the pointer.
    cut_links(*picked);
    picked->hover_area->set_enabled(false);
    if (SoundEffectPlayer* player = services_.sound_player())
        player->play_card_sound(services_.sounds.SHUFFLE, false);
    // The helper takes over the cover card's spot, so the fan seems to open out of the picked
    // card.
    animation_position_helper->set_position(picked->get_position() + FAN_HELPER_OFFSET);
    animation_position_helper->show();

    const bool hidden_deck = starting_deck_string == "random";
    std::vector<Card*> fanned;
    for (size_t i = 0; i < ids.size(); ++i) {
        Card* card = animation_position_helper->make_child<Card>();
        card->remove_from_group("navigatable_node");
        // The cover card becomes the top of the deck.
        if (i + 1 == ids.size()) copy_wear(*picked, *card);
        card->set_card_id(ids[i]);
        // The cards keep their real ids under a common picture, so the fan does not give away what
        // was drawn.
        if (hidden_deck) card->set_card_art(ACTION_CARD_ART);
        // Raised above the rest while fanning out. When chips follow, finish_pick puts the cards
        // back to 0 before dealing them.
        card->set_z_index(FANNED_CARD_Z);
        fanned.push_back(card);
    }

    auto tween = engine::create_tween(*this);
    tween->set_parallel(true);
    for (size_t k = 0; k < fanned.size(); ++k) {
        // Positions are relative to the helper. With 14 cards and a step of (11, -2) the first
        // goes to (11, -2) and the last to (154, -28), each plus FAN_CARD_OFFSET.
        add_card_move(*tween, *fanned[k], step * static_cast<double>(k + 1) + FAN_CARD_OFFSET,
                      movement_time_long());
    }
    // Ids are stored in fan order, bottom card first, and later steps look the cards up from them.
    for (Card* card : fanned)
        starting_cards.push_back(card->get_instance_id());

    // Records whether this very pick added the relic, so Back takes away no relic that came from
    // elsewhere.
    pick_added_first_run_relic_ = false;
    if (!services_.meta.is_tutorialisation_cleared(kTutorialRunSeen)) {
        state->player_relics.emplace_back(FIRST_RUN_RELIC);
        pick_added_first_run_relic_ = true;
    }

    const StartingDeckRules rules(services_.decks, services_.meta, services_.settings.unlock_all);
    const bool chips_open = rules.difficulty_chips_open();
    // finish_pick waits for the fan, so no button or chip appears over moving cards.
    tween->finished.wait([this, chips_open] { finish_pick(chips_open); }, this,
                         "choice screen: the picked deck fans out");
}

// The pick ends in one of two ways. Without difficulty chips the confirm button completes it; with
// them, clicking a chip does, and the confirm button is not shown.
void ChoiceUI::finish_pick(bool chips_open) {
    back_button->initialise_button();
    back_button->show();
    if (!chips_open) {
        deck_confirm_button->enable_button();
        deck_confirm_button->show();
        finish_handling();
        return;
    }
    explanation_label->set_position(
        {explanation_label->get_position().x, CHOOSE_DIFFICULTY_LABEL_Y});
    set_explanation_label_text(kChooseDifficultyChip);
    explanation_label->show();
    for (Card* card : starting_card_objects())
        card->set_z_index(0);
    // The flag is cleared directly, without finish_handling, so Back works while the chips are
    // still arriving. cancel_difficulty_chip_deal exists for that case.
    handling_ = false;
    update_player_wait();
    // PLAYING once the last chip has arrived.
    deal_difficulty_chips();
}

// --- the difficulty chips ---

void ChoiceUI::deal_difficulty_chips() {
    const StartingDeckRules rules(services_.decks, services_.meta, services_.settings.unlock_all);
    const int highest = rules.highest_open_difficulty_chip(starting_deck_string);
    const RelicList& relics = services_.relics;
    // An unknown relic gives an empty name. The index is not checked, so n must be a valid chip
    // number.
    auto name_of = [&relics](int n) {
        const RelicRecord* record =
            relics.find_relic(DIFFICULTY_CHIP_RELIC_IDS[static_cast<size_t>(n)]);
        return record != nullptr ? record->name : std::string();
    };
    for (int n = 0; n < StartingDeckRules::DIFFICULTY_CHIP_COUNT; ++n) {
        // With highest = 1, chips 0 and 1 are open and the others locked. Chip 0 has to be open,
        // because a locked chip's text names chip n - 1.
        const bool open = n <= highest;
        const std::string_view id = DIFFICULTY_CHIP_RELIC_IDS[static_cast<size_t>(n)];
        // The picture is frame n and the highlight is the frame DIFFICULTY_CHIP_COUNT further on.
        // Every chip starts at the dealer, on this screen itself and not on one of the choice
        // tables.
        Card* chip = make_custom_card(
            this, name_of(n), SystemParameters::DEALER_POSITION,
            choice_ui_assets::difficulty_chip_frame(n),
            choice_ui_assets::difficulty_chip_frame(n + StartingDeckRules::DIFFICULTY_CHIP_COUNT),
            Shape::DIFFICULTY_CHIP);
        chip->add_to_group("difficulty_chip");
        if (open) {
            // The chip's own text and every lower chip's, in the current language.
            chip->set_card_description(relics.get_loc_description_difficulty_chip(id));
            // The number travels with the connection, so the click need not work out which chip it
            // came from.
            connect_card_click(*chip, [this, n](Card* c) { on_DifficultyChip_card_clicked(c, n); });
        } else {
            chip->set_card_description(
                std::string(kDifficultyChipLocked),
                {{"color", std::string(SystemParameters::TEXT_COLOUR_PURPLE_STRING)},
                 {"color2", std::string(SystemParameters::TEXT_COLOUR_TRIGGER_STRING)},
                 {"previous_difficulty_chip_name", name_of(n - 1)}});
            chip->make_card_grey(true);
            // A locked chip shows its tooltip and takes no click.
            chip->card_clicked.disconnect_owner(hover_panel);
        }
    }

    engine::RandomNumberGenerator& rng = services_.rng.incidental_rng;
    std::vector<Vector2> places;
    for (int i = 0; i < StartingDeckRules::DIFFICULTY_CHIP_COUNT; ++i) {
        // i - 2 centres the row on the third chip: chip 0 lies two spacings to the left of the
        // middle and chip 2 right on it, before the random nudge.
        const double x =
            DIFFICULTY_CHIP_MIDDLE_X + DIFFICULTY_CHIP_SPACING * (i - 2) +
            static_cast<double>(rng.randi_range(-DIFFICULTY_CHIP_JITTER, DIFFICULTY_CHIP_JITTER));
        const double y = DIFFICULTY_CHIP_Y + static_cast<double>(rng.randi_range(
                                                 -DIFFICULTY_CHIP_JITTER, DIFFICULTY_CHIP_JITTER));
        places.push_back({x, y});
    }
    // Every deal has its own number, and a callback that carries an older one does nothing. The
    // number must be raised before the first chip moves.
    ++chip_deal_generation_;
    chip_deal_running_ = true;
    deal_started();
    deal_next_difficulty_chip(0, chip_deal_generation_, std::move(places));
}

// Moves one chip and passes itself on as the arrival callback with index + 1, so the chips come
// one after another without a loop. The places are handed along the chain.
void ChoiceUI::deal_next_difficulty_chip(size_t index, uint64_t generation,
                                         std::vector<Vector2> places) {
    if (generation != chip_deal_generation_) return;
    const std::vector<Card*> chips = difficulty_chips();
    // The chips are fetched anew at each step, and running out of either list ends the deal. An
    // empty row therefore finishes at once.
    if (index >= chips.size() || index >= places.size()) {
        chip_deal_running_ = false;
        deal_finished(true);
        return;
    }
    // Each chip starts when the one before has arrived.
    const Vector2 to = places[index];
    chips[index]->movement_handler->move_card_to(
        to, false,
        [this, index, generation, places = std::move(places)](Card*) mutable {
            deal_next_difficulty_chip(index + 1, generation, std::move(places));
        },
        this);
}

// Stops a deal halfway; does nothing if none is running, so Back can call it every time.
void ChoiceUI::cancel_difficulty_chip_deal() {
    if (!chip_deal_running_) return;
    // Raised before the tweens are killed: if the deal was number 3, the current number is now 4,
    // and an arrival callback still holding 3 returns without moving the next chip.
    ++chip_deal_generation_;
    chip_deal_running_ = false;
    for (Card* chip : difficulty_chips()) {
        if (chip->movement_handler->movement_tween) chip->movement_handler->movement_tween->kill();
        // A chip stopped on its way must not be clickable while the screen goes back.
        cut_links(*chip);
    }
    // Balances deal_started from the deal, with false where a completed deal passes true.
    deal_finished(false);
}

// A chip can be clicked before the last one has arrived. The click is claimed at once through
// handling_, and the choice itself waits for the deal.
void ChoiceUI::on_DifficultyChip_card_clicked(Card* card, int n) {
    if (card == nullptr || handling_ || ended_) return;
    handling_ = true;
    update_player_wait();
    request_state(States::NO_INTERACTION);
    const engine::ObjectId id = card->get_instance_id();
    // Taken at the time of the click. If the deal has been cancelled before the callback runs, the
    // numbers differ and the click is dropped.
    const uint64_t generation = chip_deal_generation_;
    after_deal([this, id, n, generation] {
        if (generation != chip_deal_generation_) {
            finish_handling();
            return;
        }
        choose_difficulty_chip(id, n);
    });
}

// Makes the choice final: deck and relic enter the run right away, and then the chip and the cards
// fly to where they belong.
void ChoiceUI::choose_difficulty_chip(engine::ObjectId chip_id, int n) {
    Card* chip = engine::object_from_id_as<Card>(chip_id);
    MacroController* controller = run_controller();
    if (chip == nullptr || controller == nullptr) {
        finish_handling();
        return;
    }
    // Set only after both lookups succeed, so a failed click leaves the screen usable.
    ended_ = true;
    update_player_wait();
    explanation_label->hide();
    back_button->hide();
    cut_links(*chip);

    // Has to come before the deck's flight, which relies on the order this call leaves in
    // starting_cards.
    add_starting_cards_to_run();
    services_.meta.on_StartingDeck_selected(starting_deck_string);

    // The other chips fade where they lie. Cutting their links first keeps a fading chip from
    // being chosen too.
    for (Card* other : difficulty_chips()) {
        if (other == chip) continue;
        cut_links(*other);
        auto fade = engine::create_tween(*other);
        fade->tween_property([other] { return other->get_modulate(); },
                             [other](engine::Color c) { other->set_modulate(c); },
                             engine::Color(1, 1, 1, 0), movement_time_long());
    }

    // The relic row is hidden before the relic is added, or the relic would already be seen there
    // while its chip is still flying. The end of the flight shows the row again.
    if (controller->relic_controller != nullptr) controller->relic_controller->hide();
    controller->add_new_player_relic(DIFFICULTY_CHIP_RELIC_IDS[static_cast<size_t>(n)]);

    auto tween = engine::create_tween(*chip);
    tween->set_parallel(true);
    tween->tween_property([chip] { return chip->get_scale(); },
                          [chip](Vector2 s) { chip->set_scale(s); }, Vector2(1, 1),
                          CHIP_SETTLE_TIME);
    // x and y run as separate tweens with different easing, which bends the path. Each setter
    // reads the other coordinate back from the chip, so the two do not overwrite each other.
    tween
        ->tween_property([chip] { return chip->get_position().x; },
                         [chip](double x) {
                             chip->set_position({x, chip->get_position().y});
                         },
                         SystemParameters::RELIC_START_POSITION.x, movement_time_long())
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::Out);
    tween
        ->tween_property([chip] { return chip->get_position().y; },
                         [chip](double y) {
                             chip->set_position({chip->get_position().x, y});
                         },
                         SystemParameters::RELIC_START_POSITION.y + CHIP_RELIC_Y_OFFSET,
                         movement_time_long())
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::InOut);
    tween->finished.wait(
        [this, chip_id] {
            // The chip disappears as the relic row returns, so the relic seems to have been the
            // chip all along. The deck's flight starts only then.
            if (Card* c = engine::object_from_id_as<Card>(chip_id)) c->hide();
            if (MacroController* run = run_controller(); run && run->relic_controller)
                run->relic_controller->show();
            visually_add_cards_to_deck([this] { starting_suit_chosen.emit(); });
        },
        this, "choice screen: the difficulty chip flies to the relic row");
}

// Reverses starting_cards in place from fan order C, B, A to deck order A, B, C and adds the cards
// in that order. Call it once per pick, because a second call would turn the list round again.
void ChoiceUI::add_starting_cards_to_run() {
    RunState* state = run();
    if (state == nullptr) return;
    std::reverse(starting_cards.begin(), starting_cards.end());
    for (Card* card : starting_card_objects())
        state->deck.logically_add_card_to_deck(*card, std::nullopt, true);
}

// --- confirming without chips, and Back ---

void ChoiceUI::_on_DeckConfirmButton_button_pressed() {
    // Also checks the screen, so a late press cannot start a deck when another choice is showing.
    if (handling_ || ended_ || screen_ != Screen::STARTING_DECK) return;
    handling_ = true;
    ended_ = true;
    update_player_wait();
    request_state(States::NO_INTERACTION);
    deck_confirm_button->disable_button();
    back_button->hide();
    // The same order as with a chip: first the cards join the run, then the pick is recorded, then
    // the cards fly.
    add_starting_cards_to_run();
    services_.meta.on_StartingDeck_selected(starting_deck_string);
    visually_add_cards_to_deck([this] { starting_suit_chosen.emit(); });
}

// Undoes a pick before it is final. The guards turn it away once a chip has been clicked or the
// deck confirmed.
void ChoiceUI::_on_BackButton_pressed() {
    if (!back_button->is_visible() || handling_ || ended_) return;
    handling_ = true;
    update_player_wait();
    request_state(States::NO_INTERACTION);
    explanation_label->set_text("");
    explanation_label->set_position({explanation_label->get_position().x, BACK_LABEL_Y});
    // Puts a pressed button back to its normal frame before it is hidden, so it does not return
    // looking pressed.
    if (back_button->currently_pressed) back_button->toggle_frame();
    back_button->hide();
    deck_confirm_button->hide();
    if (pick_added_first_run_relic_) {
        if (RunState* state = run()) {
            auto& relics = state->player_relics;
            // Searches from the back, so the relic added last is the one removed: F, X, F, Y
            // becomes F, X, Y. A reverse iterator's base lies one element further on, which is why
            // it is advanced before being converted.
            if (auto it = std::find(relics.rbegin(), relics.rend(), FIRST_RUN_RELIC);
                it != relics.rend())
                relics.erase(std::next(it).base());
        }
        pick_added_first_run_relic_ = false;
    }
    // Chips still being dealt stop where they are; they go with the unshown parts.
    cancel_difficulty_chip_deal();
    back_to_deck_choice();
}

void ChoiceUI::back_to_deck_choice() {
    const std::vector<Card*> fanned = starting_card_objects();
    // Runs after the cards have flown back, or at once. It looks the cards up anew, frees them and
    // empties the list before the decks are dealt again.
    auto finish = [this] {
        for (Card* card : starting_card_objects())
            card->queue_free();
        starting_cards.clear();
        handling_ = false;
        update_player_wait();
        present_starting_suit_choices();
    };
    // With nothing to fly there would be no tween to wait for, and last would stay null.
    if (fanned.empty() || animation_position_helper == nullptr) {
        finish();
        return;
    }
    // The fanned cards are children of the helper, so the dealer's position has to be put into its
    // coordinates.
    const Vector2 dealer = animation_position_helper->to_local(SystemParameters::DEALER_POSITION);
    std::shared_ptr<engine::Tween> last;
    // All flights start together and last equally long, so waiting for the last tween is enough
    // for all of them.
    for (Card* card : fanned)
        last = tween_card(*card, dealer, movement_time_long(), engine::TransitionType::Back,
                          engine::EaseType::InOut);
    last->finished.wait(std::move(finish), this, "choice screen: the fanned deck flies back");
}

// --- the deck's flight ---

void ChoiceUI::visually_add_cards_to_deck(std::function<void()> on_completed) {
    if (MusicPlayer* music = services_.music()) music->fade_all_players_to_mute();
    const std::vector<Card*> cards = starting_card_objects();
    auto gathered = [this, on_completed = std::move(on_completed)]() mutable {
        // Works on a copy, so starting_cards stays in deck order A, B, C while the flight takes C,
        // B, A, the bottom of the fan first.
        std::vector<engine::ObjectId> order = starting_cards;
        std::reverse(order.begin(), order.end());
        if (MacroController* controller = run_controller()) controller->animate_showing_deck();
        fly_starting_cards_to_deck(0, std::move(order), std::move(on_completed));
    };
    // Without cards no arrival would ever bring the counter to zero, so the next stage is called
    // directly.
    if (cards.empty()) {
        gathered();
        return;
    }
    // Every card closes up on the helper's origin; the flight starts when the last is there.
    auto remaining = std::make_shared<size_t>(cards.size());
    // All the arrival callbacks share one object, since it gives on_completed away and can do so
    // only once. With three cards the counter goes 3, 2, 1, 0, and the third arrival starts the
    // flight.
    auto shared_gathered = std::make_shared<decltype(gathered)>(std::move(gathered));
    for (Card* card : cards) {
        card->movement_handler->move_card_to(
            {0, 0}, false,
            [remaining, shared_gathered](Card*) {
                if (--*remaining == 0) (*shared_gathered)();
            },
            this);
    }
}

// Sends the card at index and calls itself with index + 1 on arrival, so the next card leaves when
// this one is in. The order and the final callback are moved along the chain.
void ChoiceUI::fly_starting_cards_to_deck(size_t index, std::vector<engine::ObjectId> cards,
                                          std::function<void()> on_completed) {
    MacroController* controller = run_controller();
    // After the last card the deck display slides out, and on_completed runs when that is done.
    // Without a controller it is called directly, provided there is one.
    if (index >= cards.size()) {
        if (controller != nullptr)
            controller->animate_hiding_deck(
                {std::move(on_completed), this, "the deck display slides out after the deck"});
        else if (on_completed)
            on_completed();
        return;
    }
    Card* card = engine::object_from_id_as<Card>(cards[index]);
    // A card that no longer exists is skipped, so the chain still reaches its end and the run can
    // begin.
    if (card == nullptr || animation_position_helper == nullptr) {
        fly_starting_cards_to_deck(index + 1, std::move(cards), std::move(on_completed));
        return;
    }
    // The deck display's position is turned into the helper's coordinates, because the card moves
    // within the helper.
    const Vector2 target = animation_position_helper->to_local(
        SystemParameters::DECK_DISPLAY_POSITION + DECK_DISPLAY_CARD_OFFSET);
    card->movement_handler->move_card_to(
        target, true,
        [this, index, cards = std::move(cards),
         on_completed = std::move(on_completed)](Card* arrived) mutable {
            // Hidden on arrival, so the cards do not pile up on the deck display.
            if (arrived != nullptr) arrived->hide();
            fly_starting_cards_to_deck(index + 1, std::move(cards), std::move(on_completed));
        },
        this);
}

}  // namespace game
