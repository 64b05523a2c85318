/*
 * Checks the card catalogue's pools, album order, multiset difference, reward filtering and random
 * picks against fixed expectations. Pool order is tested along with membership, because a picker
 * uses a drawn number as an index into its pool, so moving a card changes what a given generator
 * state yields. The pool tests therefore support the draw tests, which predict a pick from a
 * copied generator and the pool. Picks go through the fixture's seeded generators, and the tests
 * read or set the state of those streams to prove which one a pick used and that it can be
 * replayed.
 */
#include "game/catalogue/card_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "catalogue_test_helpers.h"
#include "engine/text/translation.h"
#include "game/catalogue/seeded_rng.h"

namespace game {
namespace {

using game::testing::ids;
using Pool = CardList::Pool;

// GoogleTest builds a fresh fixture for each test, so draws made in one test don't shift the
// streams seen by another.
class CardListTest : public ::testing::Test {
  protected:
    engine::Translation translation;
    SeededRNG rng;
    // Must stay below rng and translation: members are constructed in declaration order and the
    // constructor takes both. The draw tests also rely on cards using this very rng, since they
    // read and set its streams from outside.
    CardList cards{rng, translation};

    // Linear search for the exact string, so ids need their leading zeroes: "001" matches, "1"
    // does not.
    static bool contains(const Pool& pool, const std::string& id) {
        return std::find(pool.begin(), pool.end(), id) != pool.end();
    }
};

TEST_F(CardListTest, PoolsHoldTheirMembersInTheirOrder) {
    struct Case {
        const char* name;
        // Bound by reference, so the table compares the pool the accessor hands out, while the
        // expected lists below are owned by the case.
        const Pool& pool;
        size_t size;
        // Empty means "not checked", not "the pool is empty". Such cases rest on the size and the
        // sample ids in some.
        Pool exact;  // when not empty, the whole pool in order
        Pool some;   // members
    };
    // Ranges given to ids include both ends, and the sizes serve as a cross-check. For
    // all_obtainable they give 71 + 102 + 43 + 91 = 307, leaving out 072, 175 and 219. Adding a
    // card to the catalogue means updating the size and the ranges of each pool it joins.
    const Case cases[] = {
        {"all_obtainable",
         cards.all_obtainable(),
         307,
         ids({{1, 71}, {73, 174}, {176, 218}, {220, 310}}),
         {}},
        {"reward_cards",
         cards.reward_cards(),
         230,
         ids({{1, 71},
              {73, 88},
              {90, 99},
              {101, 110},
              {112, 121},
              {145, 174},
              {176, 182},
              {184, 189},
              {191, 195},
              {207, 218},
              {220, 240},
              {249, 267},
              {272, 273},
              {300, 310}}),
         {}},
        {"tarot_cards", cards.tarot_cards(), 44, ids({{123, 144}, {274, 295}}), {}},
        {"standard_cards", cards.standard_cards(), 76, ids({{1, 68}, {176, 179}, {241, 244}}), {}},
        {"spades",
         cards.spades(),
         46,
         {},
         {"001", "013", "053", "065", "079", "168", "183", "224", "245", "296", "308"}},
        {"clubs", cards.clubs(), 39, {}, {"014", "056", "090", "182", "222", "230", "237", "297"}},
        {"diamonds", cards.diamonds(), 44, {}, {"027", "101", "216", "217", "218", "251", "298"}},
        {"hearts", cards.hearts(), 47, {}, {"040", "128", "146", "149", "279", "299", "306"}},
        {"negative_spades", cards.negative_spades(), 12, ids({{79, 89}, {245, 245}}), {}},
        {"negative_clubs", cards.negative_clubs(), 12, ids({{90, 100}, {246, 246}}), {}},
        {"negative_diamonds", cards.negative_diamonds(), 12, ids({{101, 111}, {247, 247}}), {}},
        {"negative_hearts", cards.negative_hearts(), 12, ids({{112, 122}, {248, 248}}), {}},
        {"negative_standard_cards",
         cards.negative_standard_cards(),
         48,
         ids({{79, 89},
              {245, 245},
              {90, 100},
              {246, 246},
              {101, 111},
              {247, 247},
              {112, 122},
              {248, 248}}),
         {}},
        {"standard_and_negative_standard_cards",
         cards.standard_and_negative_standard_cards(),
         124,
         {},
         {"001", "244", "079", "245", "248", "089", "122"}},
        {"special_reward_cards",
         cards.special_reward_cards(),
         118,
         ids({{69, 71},
              {73, 78},
              {145, 174},
              {180, 182},
              {184, 189},
              {191, 195},
              {207, 218},
              {220, 240},
              {249, 267},
              {272, 273},
              {300, 310}}),
         {}},
        {"aces",
         cards.aces(),
         12,
         {"001", "014", "027", "040", "079", "090", "101", "112", "145", "251", "262", "268"},
         {}},
        {"jacks",
         cards.jacks(),
         12,
         {"011", "024", "037", "050", "075", "191", "222", "223", "224", "225", "226", "269"},
         {}},
        {"queens",
         cards.queens(),
         13,
         {"012", "025", "038", "051", "071", "227", "228", "229", "230", "231", "232", "233",
          "270"},
         {}},
        {"kings",
         cards.kings(),
         12,
         {"013", "026", "039", "052", "234", "235", "236", "237", "238", "239", "240", "271"},
         {}},
        {"faces", cards.faces(), 38, {}, {"011", "012", "013", "071", "075", "240", "269", "273"}},
        {"burns",
         cards.burns(),
         21,
         {"123", "125", "130", "135", "136", "146", "155", "158", "167", "183", "187",
          "188", "190", "226", "250", "274", "276", "281", "286", "307", "310"},
         {}},
        {"collectable_card_ids", cards.collectable_card_ids(), 307, {}, {"001", "310", "206"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT rather than ASSERT lets the loop carry on, so one run reports every pool that
        // differs, each labelled by the trace above.
        EXPECT_EQ(c.pool.size(), c.size);
        if (!c.exact.empty()) EXPECT_EQ(c.pool, c.exact);
        for (const std::string& id : c.some)
            EXPECT_TRUE(contains(c.pool, id)) << id;
        // 175 lies in the gap between the obtainable ranges 73-174 and 176-218, and no pool in the
        // table may contain it.
        EXPECT_FALSE(contains(c.pool, "175"));
        // The name is wrapped in std::string so that the text is compared, not two pointers. The
        // faces pool is exempt from the uniqueness check, so a repeated id there does not fail the
        // test.
        if (std::string(c.name) != "faces") {
            // A set drops repeats, so equal sizes mean that no id occurs twice. A repeated id
            // would take up two indexes and be picked twice as often.
            EXPECT_EQ(std::set<std::string>(c.pool.begin(), c.pool.end()).size(), c.pool.size());
        }
    }
    // The special reward cards hold no standard, negative or tarot card, but rewarded faces and
    // aces.
    for (const std::string& id : cards.special_reward_cards()) {
        // Dereferenced without a check, so each id in the pool must have a record in the
        // catalogue.
        const CardRecord& r = *cards.find_card(id);
        EXPECT_FALSE(r.has_attribute(CardList::STANDARD) ||
                     r.has_attribute(CardList::NEGATIVE_STANDARD) ||
                     r.has_attribute(CardList::TAROT))
            << id;
    }
    for (const char* id : {"075", "145", "251", "262"})
        EXPECT_TRUE(contains(cards.special_reward_cards(), id));
    // 183 and 190 are obtainable burning cards, but no rewards.
    for (const char* id : {"183", "190"}) {
        // The reward ranges step around both ids: 176-182, 184-189, then 191-195.
        EXPECT_TRUE(contains(cards.all_obtainable(), id));
        EXPECT_TRUE(contains(cards.burns(), id));
        EXPECT_FALSE(contains(cards.reward_cards(), id));
    }
    // The standard and negative pool joins its two halves in order.
    Pool joined = cards.standard_cards();
    // The begin and end iterators come from two separate calls, which is valid only while the
    // accessor returns the same container each time.
    joined.insert(joined.end(), cards.negative_standard_cards().begin(),
                  cards.negative_standard_cards().end());
    EXPECT_EQ(cards.standard_and_negative_standard_cards(), joined);
}

TEST_F(CardListTest, CollectableCardsFollowTheirCollectionOrderWithTiesInIdOrder) {
    const Pool& album = cards.collectable_card_ids();
    // Comparing each card with its predecessor is enough to prove the whole album is in order.
    // Equal orders pass, hence LE and not LT. Starting at 1 keeps i - 1 in range.
    for (size_t i = 1; i < album.size(); ++i) {
        // Both the record and its collection_order are dereferenced, so each collectable card
        // needs an order value.
        EXPECT_LE(*cards.find_card(album[i - 1])->collection_order,
                  *cards.find_card(album[i])->collection_order)
            << album[i - 1] << " " << album[i];
    }
    EXPECT_EQ(album.front(), "001");  // order 10
    // Gives the index in the album, or the album's size when the id is absent.
    auto position = [&](const char* id) {
        return std::find(album.begin(), album.end(), id) - album.begin();
    };
    // Requires the very next place, not merely a later one, so a card slipping in between the pair
    // fails too.
    EXPECT_EQ(position("237"), position("236") + 1);
    EXPECT_EQ(position("306"), position("305") + 1);
    EXPECT_LT(position("241"), position("207"));  // zeroes (1010) before halves (1060)
    EXPECT_EQ(album.back(), "267");               // 11450, the highest order
}

TEST_F(CardListTest, MultisetDifferenceRemovesAtMostTheCountedOccurrences) {
    // Each entry in the second list cancels one match, starting from the front. Two "a" entries
    // remove the first two of three, leaving b, c, a; "x" matches nothing and is ignored.
    EXPECT_EQ(CardList::difference({"a", "b", "a", "c", "a"}, {"a", "a", "x"}),
              (Pool{"b", "c", "a"}));
    EXPECT_EQ(CardList::difference({"a", "b"}, {}), (Pool{"a", "b"}));
    EXPECT_EQ(CardList::difference({}, {"a"}), Pool{});
}

TEST_F(CardListTest, RewardCandidatesOpenANegativeSuitOnlyForAStandardCardOfThatSuit) {
    struct Case {
        const char* name;
        Pool deck;
        size_t candidates;
        Pool offered;
        Pool not_offered;
    };
    // The 230 reward cards include ten negative cards per suit: 079-088, 090-099, 101-110 and
    // 112-121. Each suit without a standard card in the deck takes away its ten, so hearts alone
    // gives 230 - 30 = 200 and an empty deck gives 190. The zeroes 241 and 244 open spades and
    // hearts, giving 210. Negative cards and special suited cards in the deck open nothing.
    const Case cases[] = {
        {"hearts standard cards only",
         ids({{40, 52}}),
         200,
         {"112", "121"},
         {"079", "090", "101", "088"}},
        {"no standard card (nothings)",
         ids({{196, 206}, {268, 271}}),
         190,
         {},
         {"079", "090", "101", "112"}},
        {"empty deck", {}, 190, {}, {"112"}},
        {"only negative spades", ids({{79, 89}}), 190, {}, {"079", "080"}},
        {"one standard spade", {"002"}, 200, {"079", "088"}, {"090"}},
        {"a special spade (not standard)", {"168"}, 190, {}, {"079"}},
        {"every suit", {"001", "014", "027", "040"}, 230, {"079", "090", "101", "112"}, {}},
        {"the full deck", ids({{1, 52}}), 230, {}, {}},
        {"zeroes are standard cards", {"241", "244"}, 210, {"079", "112"}, {"090"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ids have a fixed width of three digits, so string order equals number order. That lets
        // the is_sorted check below stand for reward order, as the reward pool itself ascends.
        const Pool candidates = cards.reward_candidates(c.deck);
        EXPECT_EQ(candidates.size(), c.candidates);
        for (const std::string& id : c.offered)
            EXPECT_TRUE(contains(candidates, id)) << id;
        for (const std::string& id : c.not_offered)
            EXPECT_FALSE(contains(candidates, id)) << id;
        // NEGATIVE_ELEVEN and NEGATIVE_ONE cards are never offered as rewards.
        for (const char* id : {"089", "100", "111", "122", "245", "246", "247", "248"})
            EXPECT_FALSE(contains(candidates, id)) << id;
        // The candidates keep reward order.
        EXPECT_TRUE(std::is_sorted(candidates.begin(), candidates.end()));
    }
}

TEST_F(CardListTest, EveryPickerTakesExactlyOneDrawFromTheNamedStream) {
    const Pool hearts_deck = ids({{40, 52}});
    struct Case {
        const char* name;
        // std::function is needed because the reward picker captures hearts_deck, which a plain
        // function pointer could not hold. The capture is by reference, so the deck has to outlive
        // the table.
        std::function<std::string(CardList&, bool)> pick;
        // Held by value, since the reward candidates are computed for a particular deck and have
        // to last as long as the case.
        Pool pool;
    };
    const Case cases[] = {
        {"obtainable", [](CardList& c, bool r) { return c.get_random_obtainable_card_id(r); },
         cards.all_obtainable()},
        {"reward", [&](CardList& c, bool r) { return c.get_random_reward_card_id(r, hearts_deck); },
         cards.reward_candidates(hearts_deck)},
        {"tarot", [](CardList& c, bool r) { return c.get_random_tarot_card_id(r); },
         cards.tarot_cards()},
        {"special reward",
         [](CardList& c, bool r) { return c.get_random_special_reward_card_id(r); },
         cards.special_reward_cards()},
        {"standard or negative",
         [](CardList& c, bool r) { return c.get_random_standard_or_negative_standard_card_id(r); },
         cards.standard_and_negative_standard_cards()},
        {"jack", [](CardList& c, bool r) { return c.get_random_jack_card_id(r); }, cards.jacks()},
        {"queen", [](CardList& c, bool r) { return c.get_random_queen_card_id(r); },
         cards.queens()},
        {"king", [](CardList& c, bool r) { return c.get_random_king_card_id(r); }, cards.kings()},
        {"face", [](CardList& c, bool r) { return c.get_random_face_card_id(r); }, cards.faces()},
        {"ace", [](CardList& c, bool r) { return c.get_random_ace_card_id(r); }, cards.aces()},
        {"spades", [](CardList& c, bool r) { return c.get_random_spades_card_id(r); },
         cards.spades()},
        {"clubs", [](CardList& c, bool r) { return c.get_random_clubs_card_id(r); }, cards.clubs()},
        {"diamonds", [](CardList& c, bool r) { return c.get_random_diamonds_card_id(r); },
         cards.diamonds()},
        {"hearts", [](CardList& c, bool r) { return c.get_random_hearts_card_id(r); },
         cards.hearts()},
        {"burns", [](CardList& c, bool r) { return c.get_random_burns_card_id(r); }, cards.burns()},
    };
    for (const Case& c : cases) {
        for (bool is_reward : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (is_reward ? " (reward)" : " (action)"));
            // A reference, so it follows the live stream that the pick advances. A copy would
            // never show the draw.
            engine::RandomNumberGenerator& named = is_reward ? rng.rewards_rng : rng.action_rng;
            const engine::RandomNumberGenerator& other =
                is_reward ? rng.action_rng : rng.rewards_rng;
            // Each round continues from the state the last one left, so five successive states are
            // tried for each picker and stream.
            for (int draw = 0; draw < 5; ++draw) {
                // A deliberate copy: drawing from it predicts the pick without moving the real
                // stream.
                engine::RandomNumberGenerator expected = named;
                // randi_range includes both ends, hence size - 1. With 200 reward candidates the
                // index runs from 0 to 199.
                const int64_t index =
                    expected.randi_range(0, static_cast<int64_t>(c.pool.size()) - 1);
                const uint64_t other_state = other.get_state();
                const uint64_t events = rng.events_rng.get_state();
                const uint64_t state = named.get_state();
                EXPECT_EQ(c.pick(cards, is_reward), c.pool[static_cast<size_t>(index)]);
                // Equal states after one predicted draw show that the picker drew exactly once and
                // over the same range. An extra draw would shift each later pick in that stream.
                EXPECT_EQ(named.get_state(), expected.get_state());
                // Guards against a picker that returns the right card but leaves the stream where
                // it was.
                EXPECT_NE(named.get_state(), state);
                EXPECT_EQ(other.get_state(), other_state);
                EXPECT_EQ(rng.events_rng.get_state(), events);
            }
        }
    }
}

TEST_F(CardListTest, PicksReplayFromASavedStreamState) {
    // The state must be read before the first pick, as each pick moves the stream on by one draw.
    const uint64_t saved = rng.rewards_rng.get_state();
    Pool first;
    for (int i = 0; i < 20; ++i)
        first.push_back(cards.get_random_reward_card_id(true, {"001"}));
    // Rewinds the stream that cards draws from. Without this the second loop would carry on from
    // the twenty-first draw. The deck has to be the same in both loops, because it decides the
    // candidates that the drawn index points into.
    rng.rewards_rng.set_state(saved);
    Pool again;
    for (int i = 0; i < 20; ++i)
        again.push_back(cards.get_random_reward_card_id(true, {"001"}));
    EXPECT_EQ(first, again);
}

}  // namespace
}  // namespace game
