/*
 * Feeds CardList keys, tokens and translated sentences from a small English and French table and
 * compares the finished strings. A text starts as a row of the table, CardList replaces its
 * placeholders in the current language, and colour tags are added where the form asks for them.
 * Tests that change the language do so on the shared translation object and then ask the same
 * CardList again, without rebuilding it. The title-case test needs no table, as it calls a static
 * function.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/seeded_rng.h"

namespace game {
namespace {

// A small two-language table; texts here are test data, not the game's.
constexpr const char* kTable = R"csv(keys,en,fr
CARD_NAME_PREFIX_ACE_OF,Ace of {suit_name},As de {suit_name}
SUIT_SPADES,Spades,Piques
SUIT_CLUBS,Clubs,Trèfles
SUIT_DIAMONDS,Diamonds,Carreaux
SUIT_HEARTS,Hearts,Cœurs
SUIT_NOTHINGS,Nothings,Riens
SUIT_ALL_AT_ONCE,All Suits,Toutes
KEYWORD_BURN,burn,brûler
KEYWORD_BURN_UPPER,Burn,Brûler
KEYWORD_DESCRIPTION_BURN,Gone for good.,Disparue.
KEYWORD_FOIL,foil,brillante
KEYWORD_CREATE_UPPER,Create,Créez
KEYWORD_QUICK_DAMAGE,quickDamage,dégâts rapides
KEYWORD_DESCRIPTION_QUICK_DAMAGE,Hurts now.,Blesse tout de suite.
KEYWORD_SPADES,spades,piques
CARD_EFFECT_STANDARD_SPADE,Blackjack shield.,Bouclier.
CARD_BOOSTER_PACK_NAME,Booster Pack,Booster
CARD_JACKPOT_NAME,Jackpot,Gros lot
CARD_JACKPOT_DESCRIPTION,{keyword_create_upper} {jack_number} jacks. {keyword_burn}.,{keyword_create_upper} {jack_number} valets.
CARD_GET_WELL_SOON_NAME,Get Well Soon,Bon rétablissement
CARD_GET_WELL_SOON_DESCRIPTION,[color={color}]Heal {heal_amount}[/color] after {damage_count} hits.,
CARD_REPORT_NAME,Report Card,Bulletin
CARD_REPORT_DESCRIPTION,"Shield {shield_gain_amount}, {keyword_foil}.",
ALL_TEXT,{all_suits_at_once} and {hearts},{all_suits_at_once} et {hearts}
TRIGGER_TEXT,{start_trigger}On stand:{end_trigger} {keyword_burn},
FOIL_TEXT,{keyword_foil} card,
REFS_TEXT,Make {card_187} or {card_001}; not {card_999}.,Fais {card_187} ou {card_001}.
)csv";

// P opens the purple put around keywords and card names; card 076 stores the same #950048 as its
// color value. T opens the trigger colour, and E closes either one.
constexpr const char* P = "[color=#950048]";
constexpr const char* T = "[color=#343483]";
constexpr const char* E = "[/color]";

std::string purple(const std::string& text) {
    return P + text + E;
}

// Members are built in the order written, so translation and rng exist before cards takes them.
// The catalogue is therefore built before SetUp loads the table; names and keywords still come out
// translated because they are looked up when a test asks for them.
class CardTextTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(translation.load_csv_text(kTable, "test table")); }
    engine::Translation translation;
    SeededRNG rng;
    CardList cards{rng, translation};
};

// Shows where the two description forms differ. The coloured form takes translated text, wraps
// keywords and card names in purple and leaves {all_suits_at_once} alone. The plain form looks its
// input up as a key, drops the trigger markers and fills the suits token, yet leaves
// {keyword_foil}. Unknown placeholders stay as written in both.
TEST_F(CardTextTest, TextsAreBuiltFromTheirPlaceholdersInTheCurrentLanguage) {
    // Each row's Op picks the CardList call; Coloured and Plain go to the same function with a
    // different second argument.
    enum class Op { Name, Coloured, Plain, Bubble, Colour };
    struct Case {
        Op op;
        std::string input;
        const char* language;
        std::string expected;
    };
    // Bubble titles are title-cased after the lookup: "{quick_damage}" finds "quickDamage", which
    // splits into "Quick Damage". A token without a row falls back to its key, so "{none}" gives
    // the title "Keyword None" and the token itself as body. For card 257 the bubble fills
    // {keyword_foil}, which the plain form alone would leave standing.
    const Case cases[] = {
        // Names, with the suit word of the current language.
        {Op::Name, "001", "en", "Ace of Spades"},
        {Op::Name, "001", "fr", "As de Piques"},
        {Op::Name, "175", "en", "Action Card"},
        {Op::Name, "999", "en", "999"},
        // Coloured form: input already translated.
        {Op::Coloured, "", "en", ""},
        {Op::Coloured, "Now {keyword_burn}!", "en", "Now " + purple("burn") + "!"},
        {Op::Coloured, "Now {keyword_burn}!", "fr", "Now " + purple("brûler") + "!"},
        {Op::Coloured, "{keyword_foil}", "en", purple("foil")},
        {Op::Coloured, "{all_suits_at_once} and {hearts}", "en", "{all_suits_at_once} and Hearts"},
        {Op::Coloured, "{special}, {spades} {unknown}", "fr", "Riens, Piques {unknown}"},
        {Op::Coloured, "{start_trigger}On stand:{end_trigger} go", "en",
         std::string(T) + "On stand:" + E + " go"},
        {Op::Coloured, "Make {card_187} or {card_001}; not {card_999}.", "en",
         "Make " + purple("Booster Pack") + " or " + purple("Ace of Spades") + "; not {card_999}."},
        {Op::Coloured, "Make {card_187} or {card_001}.", "fr",
         "Make " + purple("Booster") + " or " + purple("As de Piques") + "."},
        // Plain form: input is a key.
        {Op::Plain, "", "en", ""},
        {Op::Plain, "ALL_TEXT", "en", "All Suits and Hearts"},
        {Op::Plain, "ALL_TEXT", "fr", "Toutes et Cœurs"},
        {Op::Plain, "TRIGGER_TEXT", "en", "On stand: burn"},
        {Op::Plain, "FOIL_TEXT", "en", "{keyword_foil} card"},
        {Op::Plain, "REFS_TEXT", "en", "Make Booster Pack or Ace of Spades; not {card_999}."},
        {Op::Plain, "REFS_TEXT", "fr", "Fais Booster ou As de Piques."},
        {Op::Plain, "{keyword_burn} text that is no key", "en", "burn text that is no key"},
        // Keyword bubbles: purple title, line break, body.
        {Op::Bubble, "{burn_upper}", "en", purple("Burn") + "\nGone for good."},
        {Op::Bubble, "{burn_upper}", "fr", purple("Brûler") + "\nDisparue."},
        {Op::Bubble, "{burn}", "en", purple("Burn") + "\nGone for good."},
        {Op::Bubble, "{quick_damage}", "en", purple("Quick Damage") + "\nHurts now."},
        {Op::Bubble, "{quick_damage}", "fr", purple("Dégâts Rapides") + "\nBlesse tout de suite."},
        {Op::Bubble, "{spades}", "en", purple("Spades") + "\nBlackjack shield."},
        {Op::Bubble, "{none}", "en", purple("Keyword None") + "\n{none}"},
        {Op::Bubble, "{card_999}", "en", purple("Keyword Card 999") + "\n{card_999}"},
        // Card references: the card's own description with its values filled in.
        {Op::Bubble, "{card_226}", "en", purple("Jackpot") + "\nCreate 3 jacks. burn."},
        {Op::Bubble, "{card_226}", "fr", purple("Gros lot") + "\nCréez 3 valets."},
        {Op::Bubble, "{card_076}", "en",
         purple("Get Well Soon") + "\n" + purple("Heal 10") + " after 3 hits."},
        {Op::Bubble, "{card_257}", "en", purple("Report Card") + "\nShield 4, foil."},
        {Op::Bubble, "{card_001}", "fr", purple("As de Piques") + "\nCARD_EFFECT_ACE"},
        {Op::Colour, "SUIT_HEARTS", "fr", purple("Cœurs")},
        {Op::Colour, "plain words", "en", purple("plain words")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input + " [" + c.language + "]");
        // Set for each row, because the translation object keeps its language from one row to the
        // next.
        translation.set_locale(c.language);
        std::string actual;
        switch (c.op) {
            case Op::Name:
                actual = cards.get_loc_card_name(c.input);
                break;
            case Op::Coloured:
                actual = cards.get_keyworded_description(c.input);
                break;
            case Op::Plain:
                actual = cards.get_keyworded_description(c.input, false);
                break;
            case Op::Bubble:
                actual = cards.get_keyword_description_string(c.input);
                break;
            case Op::Colour:
                actual = cards.get_coloured_string(c.input);
                break;
        }
        EXPECT_EQ(actual, c.expected);
    }
}

// The name is put together on each call from the record's key and its suit key. Both must stay
// keys: a finished name written back into the record would freeze it in one language.
TEST_F(CardTextTest, NamesFollowALanguageSwitchWithoutChangingTheRecord) {
    EXPECT_EQ(cards.get_loc_card_name("001"), "Ace of Spades");
    translation.set_locale("fr");
    EXPECT_EQ(cards.get_loc_card_name("001"), "As de Piques");
    translation.set_locale("en");
    EXPECT_EQ(cards.get_loc_card_name("001"), "Ace of Spades");
    EXPECT_EQ(*cards.find_card("001")->name_format, (NameFormat{{"suit_name", "SUIT_SPADES"}}));
    EXPECT_EQ(cards.find_card("001")->name, "CARD_NAME_PREFIX_ACE_OF");
}

// The built-in placeholders are filled first and the caller's values after them. In the opposite
// order the "{hearts}" given for cost would itself turn into "Hearts".
TEST_F(CardTextTest, ThePlainFormFillsTheAdditionalFormatLast) {
    const CardList::TextFormat format = {{"keyword_foil", "shiny"}, {"cost", "{hearts}"}};
    // Works because the plain form's own pass leaves {keyword_foil} in place for the caller's
    // value.
    EXPECT_EQ(cards.get_keyworded_description("FOIL_TEXT", false, format), "shiny card");
    // Additional values are not searched for placeholders again.
    EXPECT_EQ(cards.get_keyworded_description("Pay {cost}", false, format), "Pay {hearts}");
    // The coloured form ignores it.
    EXPECT_EQ(cards.get_keyworded_description("{cost}", true, format), "{cost}");
}

// The record holds the two counts as integers and the colour as a string; here they all come out
// as text.
TEST_F(CardTextTest, DescriptionValuesAreTurnedIntoTranslatedText) {
    const CardList::TextFormat values =
        cards.get_translated_description_format(*cards.find_card("076"));
    EXPECT_EQ(values, (CardList::TextFormat{
                          {"color", "#950048"}, {"damage_count", "3"}, {"heal_amount", "10"}}));
    EXPECT_TRUE(cards.get_translated_description_format(*cards.find_card("002")).empty());
}

// Separators vanish, runs of them collapse and the ends are trimmed. Each word keeps a raised
// first letter and lowered rest, accented letters included, so "ÉTÉ" becomes "Été". Digits stay as
// they are, and a hyphen does not split, hence "X-ray".
TEST(CardTitleCaseTest, SplitsAtSpacesUnderscoresAndLowerToUpperChanges) {
    const std::pair<const char*, const char*> cases[] = {
        {"quick damage", "Quick Damage"},
        {"BUST_LIMIT", "Bust Limit"},
        {"instantBlackjack", "Instant Blackjack"},
        {"  double  space_", "Double Space"},
        {"KEYWORD_CARD_999", "Keyword Card 999"},
        {"été brûlant", "Été Brûlant"},
        {"ÉTÉ", "Été"},
        {"x-ray", "X-ray"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(CardList::title_case(input), expected) << input;
}

}  // namespace
}  // namespace game
