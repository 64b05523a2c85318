// The card object's binding, data setters, texts and signals.

#include "game/widgets/card.h"

#include <gtest/gtest.h>

#include "game/effects/card_effect_registry.h"
#include "game/encounter/deck_controller_view.h"
#include "game/widgets/in_game_land_card.h"
#include "tests/support/fake_card_services.h"

namespace game {
namespace {

using hitstand_test::CardTestBed;

// A table side with nothing but the fields a card reads.
class TableSide : public DeckControllerView {
  public:
    // Joins the group during construction, so the side is already marked as a deck controller when
    // a card is added below it.
    explicit TableSide(std::string name) : DeckControllerView(std::move(name)) {
        add_to_group("deck_controller");
    }
    void check_and_update_moon_shroud_effect_status() override {}
};

// An effect with the wild card's, the king-of-the-hill card's and the glitched card's extras,
// answering fixed values.
class ExtrasEffect : public CardEffect {
  public:
    // The tests set these fields to choose the answers. The zero defaults stand for an empty
    // discard pile and no face cards.
    int top_value = 0;
    int faces = 0;
    // Records which card the last face count was asked for. It is mutable because the query that
    // writes it is const.
    mutable const Card* faces_asked_for = nullptr;
    std::optional<std::string> copied;
    std::unique_ptr<CardEffect> copy;
    int get_discard_top_card_value(const DeckControllerView&) const override { return top_value; }
    int get_number_faces(const DeckControllerView&, const Card& card) const override {
        faces_asked_for = &card;
        return faces;
    }
    std::optional<std::string> get_copied_card_effect_id() const override { return copied; }
    // Hands out a plain pointer while `copy` keeps ownership. It is null until a test supplies a
    // copied effect.
    CardEffect* get_copied_card_effect_resource() const override { return copy.get(); }
};

// Gives each test its own bed. `make_card` returns a card outside the tree that the test owns,
// while `add_card` puts one in the tree, under a given parent if there is one. Tests that need
// special effects put their own registry into `bed.services` before making cards, because a card
// gets its effect when it is bound to an id.
class CardTest : public ::testing::Test {
  protected:
    CardTestBed bed;
};

TEST_F(CardTest, WholeNumberIdsArePaddedToThreeDigits) {
    struct Case {
        int id;
        const char* expected;
    };
    for (Case c : {Case{7, "007"}, Case{42, "042"}, Case{166, "166"}}) {
        auto card = bed.make_card("");
        // Goes through the whole-number form of the setter: 7 has to become "007", the form in
        // which the catalogue stores its ids.
        ASSERT_TRUE(card->set_card_id(c.id));
        EXPECT_EQ(card->card_id, c.expected);
    }
    auto card = bed.make_card("007");
    EXPECT_EQ(card->get_card_id(), "007");
}

TEST_F(CardTest, BindingCopiesTheRecordAndKeepsTheFirstId) {
    auto card = bed.make_card("070");
    const CardRecord& r187 = *bed.game.services().cards.find_card("187");
    ASSERT_TRUE(card->set_card_id("187"));
    // The first id stays as the original, while the current id and the copied fields follow the
    // new record.
    EXPECT_EQ(card->original_card_id, "070");
    EXPECT_EQ(card->card_id, "187");
    EXPECT_EQ(card->card_name, r187.name);
    EXPECT_EQ(card->card_suit, r187.suit);
    EXPECT_EQ(card->card_value, r187.value);
    EXPECT_TRUE(card->card_does_burn);
}

TEST_F(CardTest, FormatsAreClearedWhenTheNewRecordHasNone) {
    const auto& cards = bed.game.services().cards.card_dictionary();
    std::string with_name_format, with_description_format, plain;
    // Looks for suitable records by their contents instead of naming ids, so the test doesn't
    // depend on particular cards keeping their formats.
    for (const auto& [id, r] : cards) {
        if (with_name_format.empty() && r.name_format) with_name_format = id;
        if (with_description_format.empty() && r.description_format) with_description_format = id;
        if (plain.empty() && !r.name_format && !r.description_format) plain = id;
    }
    ASSERT_FALSE(with_name_format.empty());
    ASSERT_FALSE(with_description_format.empty());
    ASSERT_FALSE(plain.empty());
    auto card = bed.make_card(with_name_format);
    EXPECT_FALSE(card->card_name_format.empty());
    // Each binding must replace both formats. The last record has neither, so a format kept from
    // an earlier card would show up here and later be applied to the wrong text.
    card->set_card_id(with_description_format);
    EXPECT_FALSE(card->card_description_format.empty());
    card->set_card_id(plain);
    EXPECT_TRUE(card->card_name_format.empty());
    EXPECT_TRUE(card->card_description_format.empty());
}

TEST_F(CardTest, ARecordWithoutFlexibleMakesTheCardRigidAndKeepsTheOldValues) {
    const auto& cards = bed.game.services().cards.card_dictionary();
    std::string flexible, rigid;
    for (const auto& [id, r] : cards) {
        // The entry has to be present and its flag set. A rigid record, by contrast, is one with
        // no entry at all.
        if (flexible.empty() && r.flexible && r.flexible->flexible) flexible = id;
        if (rigid.empty() && !r.flexible) rigid = id;
    }
    ASSERT_FALSE(flexible.empty());
    auto card = bed.make_card(flexible);
    EXPECT_TRUE(card->is_flexible);
    const int low = card->flexible_low_value, high = card->flexible_high_value;
    card->set_card_id(rigid);
    EXPECT_FALSE(card->is_flexible);
    // The old bounds stay in the fields after the change, so they mean something only while
    // `is_flexible` is true.
    EXPECT_EQ(card->flexible_low_value, low);
    EXPECT_EQ(card->flexible_high_value, high);
}

TEST_F(CardTest, AnIdOutsideTheCatalogueIsRefusedAndChangesNothing) {
    auto card = bed.make_card("070");
    // Covers well-formed numbers with no record, letters, an empty id, a path and a digit too
    // many. "0700" begins with the valid "070", so a match on the start of an id isn't enough.
    for (std::string_view bad : {"072", "219", "999", "abc", "", "../x", "0700"}) {
        EXPECT_FALSE(card->set_card_id(bad)) << bad;
        EXPECT_EQ(card->card_id, "070");
    }
    // The whole-number form refuses ids in the same way, negative ones included, and the card
    // keeps its earlier binding.
    EXPECT_FALSE(card->set_card_id(311));
    EXPECT_FALSE(card->set_card_id(-5));
    EXPECT_EQ(card->card_id, "070");
}

TEST_F(CardTest, CountersAndValuesAreClamped) {
    auto card = bed.make_card("001");
    // All three setters stop at 999 either side of zero: 1200 becomes 999, and -1200 and -5000
    // both become -999.
    card->set_card_x_value(1200);
    card->set_card_y_value(-1200);
    EXPECT_EQ(card->x_value, 999);
    EXPECT_EQ(card->y_value, -999);
    card->set_card_value(-5000);
    EXPECT_EQ(card->card_value, -999);
}

TEST_F(CardTest, BindingLeavesCountersFoilOriginAndLinkAlone) {
    auto card = bed.make_card("001");
    card->set_card_x_value(4);
    card->set_card_y_value(3);
    card->is_foil = true;
    card->set_card_origin("132");
    card->set_card_linked_card_id("005");
    // Only what comes from the record may change here. The counters, foil, origin and link belong
    // to this particular card and have to survive the new id.
    card->set_card_id("002");
    EXPECT_EQ(card->x_value, 4);
    EXPECT_EQ(card->y_value, 3);
    EXPECT_TRUE(card->is_foil);
    EXPECT_EQ(card->origin_card_id, "132");
    EXPECT_EQ(card->linked_card_id, "005");
    // The single icon is the one added for origin "132"; rebinding neither removes it nor adds a
    // second.
    EXPECT_EQ(card->tiny_icon_controller->get_child_count(), 1);
}

TEST_F(CardTest, NameAndDescriptionAreTranslatedWithTheirPlaceholders) {
    auto card = bed.make_card("001");
    EXPECT_EQ(card->get_card_name(), bed.game.services().cards.get_loc_card_name("001"));
    bed.game.services().translation.load_csv_text(
        "keys,en\nTEST_NAME,{who} card\nTEST_WHO,Nobody\nTEST_DESC,Costs {cost}.\n");
    // The value given for a name placeholder is itself a text key: `who` leads to TEST_WHO, which
    // reads "Nobody", and the result is "Nobody card".
    card->set_card_name("TEST_NAME", {{"who", "TEST_WHO"}});
    EXPECT_EQ(card->get_card_name(), "Nobody card");
    engine::VariantMap format;
    // A description placeholder takes its value directly, so the number 15 gives "Costs 15.".
    format.set("cost", engine::Variant(15));
    card->set_card_description("TEST_DESC", format);
    EXPECT_EQ(card->get_card_description(), "Costs 15.");
}

// The wild card counts the top of its side's discard pile, the king-of-the-hill card the face
// cards of its side; each suffix appears only on a table side and only for its own card.
TEST_F(CardTest, CountingSuffixesShowOnlyOnATableSide) {
    struct Row {
        const char* id;
        const char* suffix;  // the expected coloured suffix on a table side
        const char* other;   // the other card's suffix text, never shown for this one
    };
    CardEffectRegistry registry;
    // Both ids get the same effect, which can answer both questions. The card's id alone must then
    // decide which suffix appears, and a mix-up would show as the other card's text.
    for (const char* id : {"249", "235"}) {
        registry.register_effect(id, [] {
            auto e = std::make_unique<ExtrasEffect>();
            e->top_value = 7;
            e->faces = 4;
            return e;
        });
    }
    bed.services.effects = &registry;
    bed.game.services().translation.load_csv_text(
        "keys,en\nCARD_WILD_DESCRIPTION_SUFFIX,Counts {number}.\n"
        "CARD_KING_HILL_DESCRIPTION_SUFFIX,Faces {number}.\n");
    // A plain node that is no table side. The same card is placed below it and below `side`, so
    // the parent is the only difference between the two descriptions.
    engine::Node* screen = bed.game.tree().get_root()->make_child<engine::Node>("ChoiceScreen");
    auto* side = bed.game.tree().get_root()->make_child<TableSide>("Player");

    for (Row row : {Row{"249", "\n\n[color=#950048]Counts 7.[/color]", "Faces"},
                    Row{"235", "\n\n[color=#950048]Faces 4.[/color]", "Counts"}}) {
        SCOPED_TRACE(row.id);
        Card* in_choice = bed.add_card(row.id, screen);
        const std::string choice_text = in_choice->get_card_description();
        EXPECT_EQ(choice_text.find("Counts"), std::string::npos);
        EXPECT_EQ(choice_text.find("Faces"), std::string::npos);

        Card* on_table = bed.add_card(row.id, side);
        const std::string table_text = on_table->get_card_description();
        // The suffix follows a blank line, sits in a colour tag and has the effect's number filled
        // in: 7 for card "249" and 4 for card "235".
        EXPECT_NE(table_text.find(row.suffix), std::string::npos) << table_text;
        EXPECT_EQ(table_text.find(row.other), std::string::npos) << table_text;
    }
}

// The face count is asked about the card itself, so that it can leave itself out.
TEST_F(CardTest, TheFaceCountIsAskedForTheCardItself) {
    CardEffectRegistry registry;
    registry.register_effect("235", [] { return std::make_unique<ExtrasEffect>(); });
    bed.services.effects = &registry;
    auto* side = bed.game.tree().get_root()->make_child<TableSide>("Player");
    Card* card = bed.add_card("235", side);
    // Reaches the effect instance this card owns, to read what it recorded.
    auto* effect = dynamic_cast<ExtrasEffect*>(card->card_effect_resource.get());
    ASSERT_NE(effect, nullptr);
    // The text itself isn't needed; building it makes the card ask its effect for the face count,
    // which stores the pointer checked next.
    card->get_card_description();
    EXPECT_EQ(effect->faces_asked_for, card);
}

TEST_F(CardTest, EveryTextTheCardShowsHasAnEnglishRow) {
    const engine::Translation& tr = bed.game.services().translation;
    // Asks for the English row by name, so the check doesn't depend on the language currently set.
    for (std::string_view key : {Card::NO_TARGET_ERROR, InGameLandCard::HOVER_TEXT})
        EXPECT_TRUE(tr.has_text(key, "en")) << key;
    for (std::string_view key :
         {"CARD_WILD_DESCRIPTION_SUFFIX", "CARD_KING_HILL_DESCRIPTION_SUFFIX"}) {
        ASSERT_TRUE(tr.has_text(key, "en")) << key;
        // The count is put in place of {number}. A row without it would still show, but with the
        // count missing.
        EXPECT_NE(tr.tr(key).find("{number}"), std::string::npos) << key;
    }
}

TEST_F(CardTest, AGlitchedCardCountsAsTheCardItCopiedOnlyOnceItHasPlayed) {
    CardEffectRegistry registry;
    registry.register_effect("166", [] { return std::make_unique<ExtrasEffect>(); });
    bed.services.effects = &registry;
    bed.game.services().translation.load_csv_text(
        "keys,en\nCARD_WILD_DESCRIPTION_SUFFIX,Counts {number}.\n");
    auto* side = bed.game.tree().get_root()->make_child<TableSide>("Player");
    Card* card = bed.add_card("166", side);
    // Nothing has been copied yet, so `copied` is empty and the card shows no suffix.
    EXPECT_EQ(card->get_card_description().find("Counts"), std::string::npos);

    auto* effect = dynamic_cast<ExtrasEffect*>(card->card_effect_resource.get());
    ASSERT_NE(effect, nullptr);
    // From here the card reports "249" as its copied id and is described by that card's rules. The
    // 3 in the text comes from the copy's `top_value`; the card's own effect still holds 0.
    effect->copied = "249";
    auto copy = std::make_unique<ExtrasEffect>();
    copy->top_value = 3;
    effect->copy = std::move(copy);
    EXPECT_NE(card->get_card_description().find("Counts 3."), std::string::npos);
}

TEST_F(CardTest, EveryCardOwnsAFreshEffectAndAnIdWithoutRulesIsPassive) {
    auto a = bed.make_card("225");
    auto b = bed.make_card("225");
    ASSERT_NE(a->card_effect_resource, nullptr);
    // Two cards with the same id must not share an effect object, or state kept in one would
    // change the other.
    EXPECT_NE(a->card_effect_resource.get(), b->card_effect_resource.get());
    auto plain = bed.make_card("001");
    ASSERT_NE(plain->card_effect_resource, nullptr);
    // A card without rules still has an effect object, just one with an empty list, so callers can
    // use it without a null check.
    EXPECT_TRUE(plain->card_effect_resource->effects_list.empty());
}

TEST_F(CardTest, ClickAndPressListenersGetOnlyWhatTheyBound) {
    Card* card = bed.add_card("001");
    std::vector<Card*> clicked, pressed;
    // The signal passes no arguments, so the listener captures the card it wants to hear about.
    card->card_clicked.connect([&clicked, card] { clicked.push_back(card); });
    card->card_pressed.connect([&pressed, card] { pressed.push_back(card); });
    // Focus is set by hand in place of real navigation. The single interaction that follows has to
    // emit the click and the press once each.
    card->is_focused = true;
    card->_on_NavigationInterpreter_node_interacted_with();
    EXPECT_EQ(clicked, std::vector<Card*>{card});
    EXPECT_EQ(pressed, std::vector<Card*>{card});
}

TEST_F(CardTest, MarkingsAndOriginsAddIcons) {
    Card* card = bed.add_card("001");
    card->set_card_marking("189");
    EXPECT_TRUE(card->yellow_carded);
    card->set_card_origin("132");
    // Setting the same origin again adds another icon instead of being ignored, hence the count of
    // 2 below. Origin "001" has no icon and adds nothing.
    card->set_card_origin("132");
    card->set_card_origin("001");  // no icon
    int origin = 0, marking = 0;
    for (engine::Node* n : card->tiny_icon_controller->get_children()) {
        auto* s = dynamic_cast<engine::Sprite*>(n);
        ASSERT_NE(s, nullptr);
        // The group tells the two kinds apart: origin icons sit above the card and start hidden,
        // while marking icons sit near its bottom and are visible at once.
        if (n->is_in_group("top_icons")) {
            ++origin;
            EXPECT_EQ(s->get_frame(), 8);
            EXPECT_EQ(s->get_position(), engine::Vector2(33, -8));
            EXPECT_FALSE(s->is_visible());
        } else {
            ++marking;
            EXPECT_EQ(s->get_frame(), 2);
            EXPECT_EQ(s->get_position(), engine::Vector2(33, 80));
            EXPECT_TRUE(s->is_visible());
        }
    }
    EXPECT_EQ(origin, 2);
    EXPECT_EQ(marking, 1);
    EXPECT_EQ(CardTinyIconController::get_icon("triple_down"), 32);
    EXPECT_EQ(CardTinyIconController::get_icon("233"), 34);
    // -1 is the answer for an id without an icon, so callers must check for it before using the
    // result as a frame.
    EXPECT_EQ(CardTinyIconController::get_icon("001"), -1);
}

// An effect that turns its own card into another card, as the shape-changing cards do.
class RebindingEffect : public CardEffect {
  public:
    // `alive` points to a flag owned by the test, which has to outlive the effect because the
    // destructor writes to it as well.
    explicit RebindingEffect(bool* alive) : alive_(alive) {
        effects_list = {std::string(PLAY_EFFECT)};
        *alive_ = true;
    }
    ~RebindingEffect() override { *alive_ = false; }
    void enact_play_effect(DeckController*, DeckController*, Card* card) override {
        // This replaces the card's effect while that effect's own method is still running. If the
        // old object were destroyed here, the writes to its members below would touch freed
        // memory.
        card->set_card_id("002");
        // Still running after the rebinding: its own fields must still be there.
        played_into = card->get_card_id();
        *alive_ = true;
    }
    std::string played_into;

  private:
    bool* alive_;
};

TEST_F(CardTest, AnEffectThatRebindsItsOwnCardLivesToTheEndOfTheFrame) {
    bool alive = false;
    CardEffectRegistry registry;
    registry.register_effect("001", [&alive] { return std::make_unique<RebindingEffect>(&alive); });
    bed.services.effects = &registry;
    Card* card = bed.add_card("001");
    auto* effect = dynamic_cast<RebindingEffect*>(card->card_effect_resource.get());
    ASSERT_NE(effect, nullptr);
    // The id can still be asked about after the object is gone, when the pointer may no longer be
    // used.
    const engine::ObjectId effect_id = effect->get_instance_id();
    effect->enact_play_effect(nullptr, nullptr, card);
    EXPECT_TRUE(engine::is_instance_valid(effect_id));
    EXPECT_EQ(effect->played_into, "002");
    EXPECT_EQ(card->get_card_id(), "002");
    // The card already holds its new effect, while the old one is kept alive only until the frame
    // ends.
    EXPECT_NE(card->card_effect_resource.get(), effect);
    // Ends the frame, which releases the old effect. `effect` must not be dereferenced after this.
    bed.game.step();
    EXPECT_FALSE(engine::is_instance_valid(effect_id));
    EXPECT_FALSE(alive);

    // Out of the tree the old effect stays with the card until the card is freed.
    auto loose = bed.make_card("001");
    const engine::ObjectId loose_effect = loose->card_effect_resource->get_instance_id();
    loose->set_card_id("003");
    // A step doesn't release the old effect of a card outside the tree, so it is still valid
    // afterwards and goes only when the card itself is destroyed.
    bed.game.step();
    EXPECT_TRUE(engine::is_instance_valid(loose_effect));
    loose.reset();
    EXPECT_FALSE(engine::is_instance_valid(loose_effect));
}

}  // namespace
}  // namespace game
