// Every name the rooms of the catalogue put on a card fits its box there, whole, in every language
// the settings offer: an opponent's name on the table's ID card (up to the corner's stamp) and on
// the room offer's card, and a room's choice name on the action card that offers it. A name too
// wide is set smaller or wrapped (a long word where it has a soft hyphen), never left to run out
// of its box nor cut short.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/front_end/settings_rows.h"
#include "game/run/room_list.h"
#include "game/services.h"
#include "game/widgets/card.h"
#include "game/widgets/id_card.h"
#include "game/widgets/room_choice_id_card.h"
#include "tests/support/headless_game.h"
#include "tests/support/legibility.h"

namespace {

using hitstand_test::HeadlessGame;
using hitstand_test::texts_are_legible;

class CardNamesFitTest : public ::testing::TestWithParam<std::string_view> {
  protected:
    CardNamesFitTest() { game.services().translation.set_locale(std::string(GetParam())); }

    HeadlessGame game;
    engine::Node* root() { return game.tree().get_root(); }
};

TEST_P(CardNamesFitTest, EveryOpponentsNameFitsTheTablesIdCardAndTheOffersCard) {
    int names = 0;
    for (const auto& [id, record] : game.services().rooms.room_dictionary()) {
        if (!record.is_encounter()) continue;
        SCOPED_TRACE(id);
        ++names;
        auto* table_card = root()->make_child<game::IDCard>(game::IDCardServices::from_current());
        table_card->set_position({40, 16});
        table_card->set_name(record.name);
        auto* offer_card = root()->make_child<game::RoomChoiceIDCard>();
        offer_card->set_position({300, 150});
        offer_card->set_description(record.name);
        EXPECT_TRUE(texts_are_legible(*root()));
        // The table's card shows the name whole: a smaller face before cutting it short.
        EXPECT_EQ(table_card->name_label->get_text(), game::Services::translate(record.name));
        table_card->queue_free();
        offer_card->queue_free();
        game.step();
    }
    EXPECT_GT(names, 40);
}

TEST_P(CardNamesFitTest, EveryRoomsChoiceNameFitsTheActionCardThatOffersIt) {
    int names = 0;
    for (const auto& [id, record] : game.services().rooms.room_dictionary()) {
        if (!record.event_room_choice_name) continue;
        SCOPED_TRACE(id);
        ++names;
        auto* card = root()->make_child<game::Card>();
        card->set_position({300, 135});
        card->set_card_id("175");
        card->add_action_choice_label(*record.event_room_choice_name);
        EXPECT_TRUE(texts_are_legible(*root()));
        // A locked offer's lock leaves its label to be read.
        card->lock_card(false);
        game.step_for(1.0);
        EXPECT_TRUE(texts_are_legible(*root()));
        card->queue_free();
        game.step();
    }
    EXPECT_GT(names, 20);
}

std::vector<std::string_view> languages() {
    std::vector<std::string_view> codes;
    for (const game::LanguageOption& option : game::LANGUAGE_OPTIONS)
        codes.push_back(option.code);
    return codes;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, CardNamesFitTest, ::testing::ValuesIn(languages()),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
