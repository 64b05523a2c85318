/*
 * Builds the card album from the collection list and the meta-progression records, and maps
 * spreads and slots onto card indexes and pocket places. The constructor makes the fixed nodes
 * with the pocket layers hidden; _ready slides the book in and plays its opening, and the end of
 * that animation reveals the layers and has populate_book deal the spread. Each page turn then
 * discards the cards and stickers and deals again from current_page. `entering` tells the shared
 * animation handler whether the book has just opened or closed. The wait token open_ is held from
 * _ready until just before `dismissed` is emitted.
 */
#include "game/front_end/collection_scene.h"

#include <algorithm>

#include "engine/anim/sprite_frames.h"
#include "engine/anim/tween.h"
#include "engine/input/hover_area.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/label.h"
#include "engine/render/rich_label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/front_end/front_end_assets.h"
#include "game/front_end/menu_arrow.h"
#include "game/run/choice_ui_assets.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/shell/interaction_state.h"
#include "game/shell/navigation_controller.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/card.h"
#include "game/widgets/card_art_sprite.h"
#include "game/widgets/standard_button.h"
#include "game/widgets/unread_badge.h"

namespace game {

namespace fe = front_end_assets;

// --- paging ---

int CollectionPaging::max_page(int card_count) {
    // Spreads count from 0, and a collection that fits the first spread, even an empty one, has
    // only that one. The rest is divided by 24 rounding up: 13 cards give (13 - 12 + 23) / 24 = 1,
    // 36 still give 1, and 37 give 2.
    if (card_count <= FIRST_SPREAD_CARDS) return 0;
    return (card_count - FIRST_SPREAD_CARDS + CARDS_PER_PAGE - 1) / CARDS_PER_PAGE;
}

// Later spreads start 12 below 24 * page because the first holds only half a spread: slot 0 of
// spread 1 is card 12, and of spread 2 card 36. The result can lie past the end of the collection,
// so the caller has to check it.
int CollectionPaging::card_index(int page, int slot) {
    return page == 0 ? slot : slot + CARDS_PER_PAGE * page - FIRST_SPREAD_CARDS;
}

// On the first spread slot 0 lands on place 12, the start of the right page, which leaves places 0
// to 11 free for the statistics. On later spreads slot and place are the same.
int CollectionPaging::slot_place(int page, int slot) {
    return page == 0 ? slot + FIRST_SPREAD_CARDS : slot;
}

// --- statistics ---

std::vector<StatisticsLine> collection_statistics(const Services& s) {
    const MetaProgression& meta = s.meta;
    const int n = static_cast<int>(s.cards.collectable_card_ids().size());
    const int decks = meta.get_num_total_decks();
    const int wins = meta.get_total_num_runs_won();
    auto ratio = [](int a, int b) { return std::to_string(a) + "/" + std::to_string(b); };
    // The completion totals count five stickers for each card and each deck, so 50 cards give a
    // line out of 250.
    std::vector<StatisticsLine> lines = {
        {"COLLECTION_CARD_UNLOCKS", ratio(meta.get_num_unlocked_cards(), n)},
        {"COLLECTION_CARD_COMPLETION", ratio(meta.get_count_unlocked_card_stickers(), n * 5)},
        {"COLLECTION_DECK_COMPLETION", ratio(meta.get_count_unlocked_deck_stickers(), decks * 5)},
        {"COLLECTION_NUMBER_RUNS", std::to_string(meta.get_total_num_runs_started())},
        {"COLLECTION_NUMBER_WINS", std::to_string(wins)},
    };
    // Without a win there is no winning deck to measure, so both size lines depend on the win
    // count.
    if (wins > 0) {
        lines.push_back({"COLLECTION_LARGEST_DECK_WIN_SIZE",
                         std::to_string(meta.get_size_of_largest_winning_deck())});
        lines.push_back({"COLLECTION_SMALLEST_DECK_WIN_SIZE",
                         std::to_string(meta.get_size_of_smallest_winning_deck())});
    }
    lines.push_back(
        {"COLLECTION_LONGEST_WIN_STREAK", std::to_string(meta.get_longest_win_streak())});
    lines.push_back({"COLLECTION_NUMBER_BLACKJACKS", std::to_string(meta.get_total_blackjacks())});
    // An empty id drops the whole line, so no label stands there without a value.
    auto card_line = [&](const char* key, const std::string& id) {
        if (!id.empty()) lines.push_back({key, s.cards.get_loc_card_name(id)});
    };
    card_line("COLLECTION_FAVOURITE_CARD", meta.get_favourite_card_id());
    card_line("COLLECTION_FAVOURITE_TAROT_CARD", meta.get_favourite_tarot_card_id());
    card_line("COLLECTION_MOST_REMOVED_CARD", meta.get_most_removed_card_id());
    const std::string chip = meta.get_favourite_unique_chip_id();
    // Two things can drop this line: no chip recorded, or an id the relic table does not know. The
    // record's name is a translation key, so it goes through tr.
    if (!chip.empty())
        if (const RelicRecord* relic = s.relics.find_relic(chip))
            lines.push_back({"COLLECTION_FAVOURITE_UNIQUE_CHIP", s.translation.tr(relic->name)});
    return lines;
}

// --- album ---

namespace {

// The book's frames with the opening animation "default" and the same frames backwards as
// "close".
std::shared_ptr<const engine::SpriteFrames> book_frames() {
    // Built once and shared by every album. Only a set of more than one frame is kept, so after a
    // load that gave less the next album tries again.
    static std::shared_ptr<const engine::SpriteFrames> cached;
    if (cached) return cached;
    const auto opening =
        id_card_assets::load_frames(fe::BOOK, fe::BOOK_ANIMATIONS, fe::BOOK_WIDTH, fe::BOOK_HEIGHT);
    auto frames = std::make_shared<engine::SpriteFrames>();
    const int count = opening->get_frame_count("default");
    for (const char* name : {"default", "close"}) {
        frames->add_animation(name);
        frames->set_animation_loop(name, false);
        frames->set_animation_speed(name, id_card_assets::ANIMATION_FPS);
    }
    // One pass fills both animations: with 5 frames, "close" gets frame 4 first and frame 0 last.
    // The frames themselves are shared between the two.
    for (int i = 0; i < count; ++i) {
        frames->add_frame("default", opening->get_frame("default", i));
        frames->add_frame("close", opening->get_frame("default", count - 1 - i));
    }
    if (count > 1) cached = frames;
    return frames;
}

// Turns a place from 0 to 23 into a pocket corner. Each page is four columns by three rows, and
// the right page uses columns 4 to 7: place 17 gives column 1 + 4 = 5 and row (17 % 12) / 4 = 1.
engine::Vector2 slot_position(int place) {
    const size_t column = static_cast<size_t>(place % 4 + (place >= 12 ? 4 : 0));
    const size_t row = static_cast<size_t>((place % 12) / 4);
    return {static_cast<double>(fe::SLOT_X[column]), static_cast<double>(fe::SLOT_Y[row])};
}

// Cuts the badge sheet into one texture per difficulty on first use and keeps them for later
// calls. If the sheet does not load, the list stays empty and the next call tries again.
engine::TextureRef sticker_frame(int difficulty) {
    static std::vector<engine::TextureRef> frames;
    if (frames.empty()) {
        const engine::TextureRef sheet =
            engine::Texture::load_shared_resource(choice_ui_assets::DIFFICULTY_CHIP_BADGES);
        const int size = choice_ui_assets::DIFFICULTY_CHIP_BADGE_SIZE;
        for (int i = 0; sheet && i < choice_ui_assets::DIFFICULTY_CHIP_BADGE_FRAMES; ++i)
            frames.push_back(
                engine::Texture::from_image(sheet->image().get_region(i * size, 0, size, size)));
    }
    // Clamping maps an out-of-range difficulty to the nearest badge; the size check then covers a
    // list that is empty or short, for which the result is null.
    const size_t i = static_cast<size_t>(std::clamp(difficulty, 0, 4));
    return i < frames.size() ? frames[i] : nullptr;
}

}  // namespace

CollectionScene::CollectionScene(Services& services)
    : engine::Node2D("CollectionScene"), services_(services) {
    // It works over the paused run.
    set_pause_mode(engine::PauseMode::Process);
    mat_ = make_child<BackgroundScene>(false);
    mat_->set_current_floor("tavern");
    hover_ = make_child<HoverController>();

    book_ = make_child<engine::AnimatedSprite>("BookSprite");
    book_->set_centered(false);
    book_->set_sprite_frames(book_frames());
    book_->set_animation("default");
    book_->set_position({fe::BOOK_X, fe::BOOK_Y});
    // As a child of the book the label takes its position from the book and slides with it. It
    // stays hidden until populate_book shows it on the first spread.
    statistics_ = book_->make_child<engine::RichLabel>("ProgressionRTLabel");
    statistics_->set_font(services_.fonts.theme_m3x6);
    statistics_->set_default_color(SystemParameters::TEXT_COLOUR_BLACK);
    statistics_->set_position(STATISTICS_POSITION);
    statistics_->set_size(STATISTICS_SIZE);
    statistics_->hide();

    auto pockets = [this](const char* name, std::string_view set) {
        auto* sprite = make_child<engine::AnimatedSprite>(name);
        sprite->set_centered(false);
        sprite->set_sprite_frames(
            id_card_assets::load_frames(set, fe::SLEEVE_ANIMATIONS, 640, 360));
        sprite->set_animation("default");
        sprite->hide();
        return sprite;
    };
    // Order matters here: the card layer is made between the two pocket pictures, so the cards
    // come after the sleeve background and before the sleeves that hold the stickers.
    sleeve_background_ = pockets("SleeveBackgroundSprite", fe::SLEEVE_BACKGROUND);
    card_layer_ = make_child<engine::Node2D>("CardLayer");
    card_layer_->hide();
    sleeves_ = pockets("SleevesSprite", fe::SLEEVES);

    left_ = make_child<MenuArrow>("LeftArrow", true, engine::Vector2(-5, -12));
    left_->set_position(LEFT_ARROW_POSITION);
    left_->set_scale({2, 2});
    right_ = make_child<MenuArrow>("RightArrow", false, engine::Vector2(-5, -12));
    right_->set_position(RIGHT_ARROW_POSITION);
    right_->set_scale({2, 2});
    left_->arrow_pressed.connect([this] { change_page_by(-1); }, this);
    right_->arrow_pressed.connect([this] { change_page_by(1); }, this);

    page_label_ = make_child<engine::Label>("PageNumberLabel");
    page_label_->set_font(services_.fonts.font_pixel_5_9);
    page_label_->set_font_color(SystemParameters::TEXT_COLOUR_WHITE);
    page_label_->set_position(PAGE_LABEL_POSITION);
    page_label_->set_size({40, 9});
    page_label_->set_align(engine::HAlign::Center);

    back_ = make_child<StandardButton>(std::string(BACK_KEY),
                                       StandardButton::GrowDirections::GROW_BEGIN, "BackButton");
    back_->set_position(SystemParameters::SKIP_AND_LEAVE_BUTTON_POSITION);
    clear_ = make_child<StandardButton>(std::string(CLEAR_KEY),
                                        StandardButton::GrowDirections::GROW_END, "ClearButton");
    clear_->set_position({CLEAR_BUTTON_X, SystemParameters::SKIP_AND_LEAVE_BUTTON_POSITION.y});
    back_->button_pressed.connect([this] { _on_BackButton_button_pressed(); }, this);
    clear_->button_pressed.connect([this] { _on_ClearButton_button_pressed(); }, this);
    book_->animation_finished.connect([this] { _on_BookSprite_animation_finished(); }, this);
}

void CollectionScene::_ready() {
    // The title screen loads the records; an album opened before that loads them itself.
    if (!services_.meta.is_loaded()) services_.meta.initialise_meta_progression();
    // Grid mode is switched on for the time the album is open; the Back button handler switches it
    // off again.
    if (NavigationController* nav = services_.navigation()) nav->set_grid_mode(true);
    // Decided once, at opening: the button is offered only if something is unread at that moment.
    clear_->set_visible(!services_.meta.get_unread_card_ids().empty());
    const InteractionState* gate = services_.interaction_state();
    if (gate != nullptr && gate->current_state == InteractionState::States::PAUSED) mat_->hide();
    // Must be known before the label is written, since the label shows it and change_page_by
    // clamps to it.
    max_page =
        CollectionPaging::max_page(static_cast<int>(services_.cards.collectable_card_ids().size()));
    update_page_number_label();
    // The book starts at the bottom edge of the screen, and its opening animation begins only when
    // the slide has ended.
    book_->set_position({fe::BOOK_X, SystemParameters::BASE_RESOLUTION.y});
    slide_book(fe::BOOK_Y, [this] { book_->play("default"); });
    open_ = engine::WaitToken(this, "the album to be closed", engine::WaitKind::Decision);
}

// Moves the book vertically to to_y and then runs `then`. Both the entry and the exit use it, with
// x held at BOOK_X.
void CollectionScene::slide_book(double to_y, std::function<void()> then) {
    // A slide still running is stopped first, so that two tweens never write the book's position
    // at once.
    if (slide_) slide_->kill();
    slide_ = engine::create_tween(*book_);
    slide_
        ->tween_property([this] { return book_->get_position().y; },
                         [this](double y) {
                             book_->set_position({fe::BOOK_X, y});
                         },
                         to_y, services_.system.MOVEMENT_TIME_SHORT)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::InOut);
    slide_->tween_callback(std::move(then));
}

void CollectionScene::show_layers(bool on) {
    card_layer_->set_visible(on);
    sleeve_background_->set_visible(on);
    sleeves_->set_visible(on);
}

// Runs at the end of both the opening and the closing animation; `entering` tells them apart, so
// it has to be cleared before "close" is played.
void CollectionScene::_on_BookSprite_animation_finished() {
    if (entering) {
        show_layers(true);
        populate_book();
        return;
    }
    // Closed: the layers stay hidden and the book slides away.
    const InteractionState* gate = services_.interaction_state();
    const bool paused = gate != nullptr && gate->current_state == InteractionState::States::PAUSED;
    // The token is released before the signal because the owner may free the album in response;
    // nothing of the album may be touched after the emit.
    auto finish = [this] {
        open_.release();
        dismissed.emit();
    };
    // Over a paused run the slide is started but not waited for, and the owner hears at once.
    // Otherwise `finish` runs as the slide's last step.
    if (paused) {
        slide_book(SystemParameters::BASE_RESOLUTION.y, [] {});
        finish();
    } else {
        slide_book(SystemParameters::BASE_RESOLUTION.y, finish);
    }
}

// Clamping makes a step past either end harmless: from spread 0 a step of -1 stays at 0 and simply
// deals the same spread again.
void CollectionScene::change_page_by(int spreads) {
    current_page = std::clamp(current_page + spreads, 0, max_page);
    update_page_number_label();
    populate_book();
}

void CollectionScene::update_page_number_label() {
    // Spreads count from 0 inside and from 1 on screen, so spread 0 with max_page 2 reads "1/3".
    page_label_->set_text(std::to_string(current_page + 1) + "/" + std::to_string(max_page + 1));
}

std::string CollectionScene::get_coloured_string(const std::string& string) {
    return "[color=" + std::string(SystemParameters::TEXT_COLOUR_PURPLE_STRING) + "]" + string +
           "[/color]";
}

void CollectionScene::update_progression_label() {
    std::string text;
    for (const auto& [key, value] : collection_statistics(services_))
        text += services_.translation.tr(key) + " " + get_coloured_string(value) + "\n";
    statistics_->set_text(text);
}

// Cards of the previous spread stay in the tree until their queued deletion happens, so they are
// filtered out. Locked cards are included although they are hidden.
std::vector<Card*> CollectionScene::shown_cards() const {
    std::vector<Card*> cards;
    for (int i = 0; i < card_layer_->get_child_count(); ++i)
        if (auto* card = dynamic_cast<Card*>(card_layer_->get_child(i)))
            if (!card->is_queued_for_deletion()) cards.push_back(card);
    return cards;
}

int CollectionScene::sticker_count() const {
    int n = 0;
    for (int i = 0; i < sleeves_->get_child_count(); ++i)
        if (!sleeves_->get_child(i)->is_queued_for_deletion()) ++n;
    return n;
}

// Rebuilds the spread for current_page from scratch, reading each card's status afresh. Page
// turns, the end of the opening and the Clear button all go through here, so it must work with old
// cards still on the layer or none.
void CollectionScene::populate_book() {
    for (Card* card : shown_cards())
        card->queue_free();
    for (int i = 0; i < sleeves_->get_child_count(); ++i)
        sleeves_->get_child(i)->queue_free();

    const bool first = current_page == 0;
    // Frame 1 of both pocket pictures belongs to the first spread, frame 0 to all later ones.
    sleeve_background_->set_frame(first ? 1 : 0);
    sleeves_->set_frame(first ? 1 : 0);
    statistics_->set_visible(first);
    if (first) update_progression_label();
    left_->set_look(first ? "grey" : "default");
    right_->set_look(current_page >= max_page ? "grey" : "default");

    const auto& ids = services_.cards.collectable_card_ids();
    const MetaProgression& meta = services_.meta;
    for (int slot = 0; slot < CollectionPaging::slots_on(current_page); ++slot) {
        const int index = CollectionPaging::card_index(current_page, slot);
        // The last spread is often partly filled: with 40 cards spread 2 covers indexes 36 to 59,
        // so four slots get a card and the other twenty are skipped.
        if (index < 0 || index >= static_cast<int>(ids.size())) continue;
        const std::string& id = ids[static_cast<size_t>(index)];
        auto* card = card_layer_->make_child<Card>("Card" + id);
        // Album cards show no wear.
        card->card_art_sprite->distress_frame = SystemParameters::NO_DISTRESS_FRAME;
        card->card_art_sprite->grime_frame = SystemParameters::NO_GRIME_FRAME;
        card->set_card_id(id);
        const int status = meta.get_card_id_status(id);
        // A locked card is still made, but hidden, deaf to the pointer and out of the navigation
        // group, so neither mouse nor focus can reach its empty pocket.
        if (status == MetaProgression::LOCKED) {
            card->hide();
            card->hover_area->set_enabled(false);
            card->remove_from_group("navigatable_node");
        } else if (status == MetaProgression::UNREAD) {
            add_unread_badge(*card, BADGE_POSITION);
        }
        card->add_to_group("choices");
        hover_->connect_item(*card);
        card->card_hover_started.connect([this](Card* c) { _on_Card_hover_started(c); }, this);
        const engine::Vector2 place =
            slot_position(CollectionPaging::slot_place(current_page, slot));
        card->set_position(place);
        const int completion = meta.get_card_id_completion_status(id);
        // A negative status means no sticker; 0 and up picks the badge frame.
        if (completion >= 0) {
            auto* sticker = sleeves_->make_child<engine::Sprite>("Sticker" + id);
            sticker->set_centered(false);
            sticker->set_texture(sticker_frame(completion));
            // Neither the card layer nor the sleeves are given a position of their own here, so
            // the card's place also serves for the sticker.
            sticker->set_position(place + STICKER_OFFSET);
        }
    }
}

// Hovering counts as reading. The status check keeps a card from being marked again on later
// hovers, while the badge is removed in either case.
void CollectionScene::_on_Card_hover_started(Card* card) {
    if (card == nullptr) return;
    if (services_.meta.get_card_id_status(card->card_id) == MetaProgression::UNREAD)
        services_.meta._on_CardRead(card->card_id);
    remove_unread_badges(*card);
}

void CollectionScene::_on_ClearButton_button_pressed() {
    for (const std::string& id : services_.meta.get_unread_card_ids())
        services_.meta._on_CardRead(id);
    // Dealing the spread again is what takes the badges off the cards on show, as their status now
    // reads differently.
    populate_book();
    clear_->disable_button();
}

void CollectionScene::_on_BackButton_button_pressed() {
    // A second press while the book is closing does nothing, so the closing animation is not
    // restarted.
    if (!entering) return;
    if (NavigationController* nav = services_.navigation()) nav->set_grid_mode(false);
    // The pockets, arrows and page number are not children of the book and would stay in the air
    // while it closes, so they are hidden before the animation starts.
    show_layers(false);
    statistics_->hide();
    page_label_->hide();
    left_->hide();
    right_->hide();
    entering = false;
    book_->play("close");
}

}  // namespace game
