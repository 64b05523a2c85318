/*
 * Builds the table as one node tree, run screen over encounter over the two sides, and then fills
 * it with cards. Each put_ method makes a card, hands it to its side through adopt, records it in
 * a pile vector and positions it from the shared layout constants. The pile vectors hold plain
 * pointers: the scene owns the cards in play, in hand and on the discard pile, while the table
 * itself owns the draw-pile cards. Positions are computed only when a layout method runs, so
 * changing a pile or the advantage directly needs a new layout call.
 */
#include "tests/support/fake_full_table.h"

#include <algorithm>
#include <cstdlib>

#include "game/catalogue/card_art.h"
#include "game/encounter/deck_controller.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/card_art_sprite.h"

namespace hitstand_test {

namespace layout = full_table_layout;

bool load_card_art(HeadlessGame& game, int max_frames) {
    game::CardArt* art = game.services().card_art();
    if (art == nullptr) return false;
    // A store that is already loaded makes the loop below run zero frames. Otherwise the handler
    // is connected before loading starts, so that a completion during the call itself is not
    // missed.
    bool done = art->is_loaded();
    art->loading_completed.connect([&done] { done = true; }, art);
    art->load_art_into_arrays();
    for (int i = 0; i < max_frames && !done && !art->has_failed(); ++i)
        game.step();
    return done;
}

FullTable::FullTable(HeadlessGame& game_) : game(game_) {
    game::Services& g = game.services();
    engine::SceneTree& tree = game.tree();
    // The table brings its own input only when the tree has none; otherwise input_ stays empty and
    // the existing one serves.
    if (!engine::Input::for_tree(&tree)) input_ = std::make_unique<engine::Input>(tree);
    game::InteractionState& interaction = *g.interaction_state();

    run = tree.get_root()->make_child<FakeMacroController>();
    encounter = run->make_child<FakeGameController>();
    encounter->macro_controller = run;

    mat = encounter->make_child<game::BackgroundScene>(interaction);
    mat->set_current_floor("tavern");
    opponent_await_input = encounter->make_child<game::OpponentAwaitInput>();
    start_of_turn = encounter->make_child<game::StartOfTurnActions>();

    opponent = build_side("Opponent", layout::OPPONENT_ID_CARD, layout::OPPONENT_DECK_DISPLAY,
                          layout::OPPONENT_DISCARD_PILE, layout::OPPONENT_PLAY_PILE);
    ai = opponent.side->make_child<id_card_test::FakeAI>();
    game::IDCardServices indicator_services{&interaction, g.cursor(), &g.fonts,
                                            g.navigation_glyphs()};
    intent_indicator = opponent.side->make_child<game::IntentIndicator>(indicator_services);
    intent_indicator->set_position(layout::INTENT_INDICATOR);

    player = build_side("Player", layout::PLAYER_ID_CARD, layout::PLAYER_DECK_DISPLAY,
                        layout::PLAYER_DISCARD_PILE, layout::PLAYER_PLAY_PILE);
    sleeve_pile_position = player.side->make_child<engine::Node2D>("SleevePilePosition");
    sleeve_pile_position->set_position(layout::PLAYER_SLEEVE_PILE);
    sleeve_pile_no_advantage_position =
        player.side->make_child<engine::Node2D>("SleevePileNoAdvPosition");
    sleeve_pile_no_advantage_position->set_position(layout::PLAYER_SLEEVE_PILE_NO_ADVANTAGE);

    hit_button = encounter->make_child<game::HitOrStandButton>(
        game::HitOrStandButton::Kind::HIT, interaction, g.navigation(), "tavern");
    hit_button->set_name("HitButton");
    hit_button->set_position(layout::HIT_BUTTON);
    stand_button = encounter->make_child<game::HitOrStandButton>(
        game::HitOrStandButton::Kind::STAND, interaction, g.navigation(), "tavern");
    stand_button->set_name("StayButton");
    stand_button->set_position(layout::STAND_BUTTON);

    game::TooltipServices tooltip;
    tooltip.card_list = &g.cards;
    tooltip.translation = &g.translation;
    tooltip.settings = &g.settings;
    tooltip.sound_player = g.sound_player();
    tooltip.sounds = &g.sounds;
    tooltip.fonts = &g.fonts;
    tooltip.interaction_state = &interaction;
    tooltip.navigation = g.navigation();
    // Made after both sides but before any card, since adopt links cards through this pointer.
    hover_panel = encounter->make_child<game::HoverController>(tooltip, "HoverPanel");

    dialogue = run->make_child<game::DialogueManager>(g.fonts.font_pixel_5_9);
}

FullTable::~FullTable() = default;

// Needs the encounter to exist already, as the side becomes its child. The returned Side only
// points at nodes that the tree owns. The discard display hangs under the discard anchor rather
// than the side, so it takes its place from the anchor and needs no position of its own.
FullTable::Side FullTable::build_side(const char* name, engine::Vector2 id_card_at,
                                      engine::Vector2 deck_at, engine::Vector2 discard_at,
                                      engine::Vector2 play_at) {
    game::Services& g = game.services();
    game::InteractionState& interaction = *g.interaction_state();
    Side s;
    s.side = encounter->make_child<FakeDeckController>(name);

    game::IDCardServices card_services{&interaction, g.cursor(), &g.fonts, g.navigation_glyphs()};
    auto id_card = std::make_unique<game::IDCard>(card_services);
    id_card->hoverable = true;
    s.id_card = s.side->add_child(std::move(id_card));
    s.id_card->set_position(id_card_at);
    s.score_card = s.side->make_child<game::ScoreCardView>();

    game::PileDisplayServices piles{interaction, g.cursor(), g.card_art(), g.navigation_glyphs()};
    s.deck_display = s.side->make_child<game::DeckDisplay>(piles);
    s.deck_display->set_position(deck_at);
    s.play_pile_position = s.side->make_child<engine::Node2D>("PlayPilePosition");
    s.play_pile_position->set_position(play_at);
    s.discard_pile_position = s.side->make_child<engine::Node2D>("DiscardPilePosition");
    s.discard_pile_position->set_position(discard_at);
    s.discard_display = s.discard_pile_position->make_child<game::DiscardDisplay>(piles);
    return s;
}

std::unique_ptr<game::Card> FullTable::make_card(std::string_view id, int distress_frame,
                                                 int grime_frame) {
    auto card = std::make_unique<game::Card>("Card", game::CardServices::from_current());
    game::CardArtSprite& art = *card->card_art_sprite;
    // Frames and flips are all set outright, so a card's wear follows from the arguments alone and
    // pictures can be compared between runs.
    art.distress_frame = distress_frame;
    art.grime_frame = grime_frame;
    art.distress_flip_h = art.distress_flip_v = false;
    art.grime_flip_h = art.grime_flip_v = false;
    card->set_card_id(id);
    return card;
}

// Ownership passes to the side's node, and the pointer returned is for use only while the card
// stays there. Every adopted card also enters deck_storage, whichever pile it goes to next.
game::Card* FullTable::adopt(Side& side, std::unique_ptr<game::Card> card, bool hoverable) {
    game::Card* c = side.side->add_child(std::move(card));
    if (hoverable) hover_panel->connect_item(*c);
    side.side->deck_storage.push_back(c);
    return c;
}

game::Card* FullTable::put_in_play(Side& side, std::string_view id, engine::Vector2 offset) {
    game::Card* c = adopt(side, make_card(id), true);
    side.side->play_pile.push_back(c);
    // The offsets run parallel to the play pile and are read by the same index, so the two must
    // grow and shrink together.
    side.play_pile_offsets.push_back(offset);
    // The value is read after make_card has bound the id, so it is that of the card asked for.
    side.side->score += c->card_value;
    lay_out_play_pile(side);
    return c;
}

game::Card* FullTable::put_in_hand(std::string_view id) {
    game::Card* c = adopt(player, make_card(id), true);
    player.side->sleeve_pile.push_back(c);
    lay_out_hand();
    return c;
}

game::Card* FullTable::put_on_discard(Side& side, std::string_view id, engine::Vector2 offset) {
    game::Card* c = adopt(side, make_card(id), false);
    side.side->discard_pile.push_back(c);
    // The card is a child of the side, so the anchor's position has to be added. The highlight
    // belongs to the anchor's child and takes the bare offset; it follows the card placed last.
    c->set_position(side.discard_pile_position->get_position() + offset);
    side.discard_display->update_highlight_position(offset);
    return c;
}

// Adds to what is there: 5 cards and then 3 leave 8, and the display is told 8, not 3. Only
// pointers go into the piles; they stay good when draw_cards_ grows, because the vector moves its
// unique_ptrs and not the cards.
void FullTable::fill_draw_pile(Side& side, int count, std::string_view id) {
    for (int i = 0; i < count; ++i) {
        draw_cards_.push_back(make_card(id));
        side.side->draw_pile.push_back(draw_cards_.back().get());
        side.side->deck_storage.push_back(draw_cards_.back().get());
    }
    side.deck_display->change_deck_size(static_cast<double>(side.side->draw_pile.size()));
}

// Moves the whole pile, since the spacing depends on the card count. The player's cards run right
// from the anchor and the opponent's run left, chosen by the side's name. With a spacing of 40,
// three cards without offsets stand at x 250, 290, 330 for the player and at 330, 290, 250 for the
// opponent.
void FullTable::lay_out_play_pile(Side& side) {
    const auto& pile = side.side->play_pile;
    const int n = static_cast<int>(pile.size());
    const int step = game::DeckController::get_play_pile_spacing_with(n) *
                     (side.side->get_name() == "Opponent" ? -1 : 1);
    const engine::Vector2 anchor = side.play_pile_position->get_position();
    for (int k = 0; k < n; ++k)
        pile[static_cast<size_t>(k)]->set_position(anchor + engine::Vector2(step * k, 0) +
                                                   side.play_pile_offsets[static_cast<size_t>(k)]);
}

void FullTable::lay_out_hand() {
    const auto& hand = player.side->sleeve_pile;
    const int m = static_cast<int>(hand.size());
    if (m == 0) return;
    const int step = game::DeckController::get_sleeve_pile_spacing_with(m);
    // A hand with advantage sits at y 290, one without at y 300, before the fan's drop is added.
    engine::Vector2 base = player.id_card->advantage_counter->advantage > 0
                               ? sleeve_pile_position->get_position()
                               : sleeve_pile_no_advantage_position->get_position();
    // Centres the hand on the anchor. Four cards at a spacing of 30 start 45 to the left of x 180,
    // at 135, and end at 225. Dividing by 2.0 keeps the half step that an even count needs;
    // whole-number division would shift by 30 only.
    base.x -= (m - 1) / 2.0 * step;
    for (int k = 0; k < m; ++k)
        hand[static_cast<size_t>(k)]->set_position(
            base + engine::Vector2(step * k, game::DeckController::fan_drop(m, k)));
}

}  // namespace hitstand_test
