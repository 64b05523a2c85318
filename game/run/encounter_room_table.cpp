// Every opponent of the game, floor by floor: its portrait, hit points, chips, stand point,
// deck and music stem. This is the one place to tune an opponent.
//
// Reading a row:
// - `deck` lists card ids ("001" to "310", see game/catalogue/card_table.cpp) in the order the
//   cards are created; the encounter shuffles them. `hard_deck` replaces it in a run that holds
//   difficulty chip "103" or "104".
// - `foils` are positions in the deck in use whose cards the opponent has in play from the start
//   of the encounter; `hard_foils` replace them under "103" or "104".
// - `stand_point`: the opponent hits while its score is below its bust limit minus this (4 when
//   left out); 1 plays to 20, 8 stops at 13.
// - `stem`: the music stem the opponent brings in, the stem it takes over, and whether it goes on
//   sounding in the event rooms after the encounter.
// The dialogue keys follow from the tag: DIALOGUE_<TAG>_NAME, _START and _END.
#include <string>
#include <utility>
#include <variant>

#include "game/run/room_table.h"

namespace game {

namespace {

using Cards = std::vector<std::string>;
using Positions = std::vector<int>;

constexpr std::string_view OPPONENT = room_types::OPPONENT;
constexpr std::string_view BOSS = room_types::BOSS;

StemData stem(int index, std::optional<int> replaces = std::nullopt) {
    return {index, replaces, false};
}
// A stem that keeps playing in the event rooms after the encounter.
StemData stem_kept_in_events(int index) {
    return {index, std::nullopt, true};
}

struct Encounter {
    std::string id{};
    std::string_view type{};
    std::string tag{};
    int sprite = 0;
    std::variant<int, std::string> healthpoints{};
    int chips = 0;
    std::optional<int> stand_point{};
    Cards deck{};
    std::optional<Cards> hard_deck{};
    std::optional<Positions> foils{};
    std::optional<Positions> hard_foils{};
    std::optional<StemData> stem{};
    // A tag of their own for the start and end lines, where they differ from the name's tag.
    std::string dialogue_tag{};
};

RoomTableEntry to_entry(Encounter e) {
    const std::string lines_tag = e.dialogue_tag.empty() ? e.tag : e.dialogue_tag;
    RoomRecord r;
    r.type = std::string(e.type);
    r.name = "DIALOGUE_" + e.tag + "_NAME";
    r.sprite = e.sprite;
    r.healthpoints = std::move(e.healthpoints);
    r.deck = std::move(e.deck);
    r.hard_deck = std::move(e.hard_deck);
    r.foils = std::move(e.foils);
    r.hard_foils = std::move(e.hard_foils);
    r.modified_stand_point = e.stand_point;
    r.chip_reward = e.chips;
    r.start_dialogue = "DIALOGUE_" + lines_tag + "_START";
    r.end_dialogue = "DIALOGUE_" + lines_tag + "_END";
    r.stem_data = e.stem;
    return {std::move(e.id), std::move(r)};
}

}  // namespace

std::vector<RoomTableEntry> encounter_room_table() {
    // clang-format off
    std::vector<Encounter> encounters = {
        // ---- The tavern: plain cards, one special card each, met in play from the start only
        // under the better decks.

        // The first opponent of every run: the thirteen diamonds and a loyalty card.
        {.id = "tavern_encounter_bartender", .type = OPPONENT, .tag = "BARTENDER", .sprite = 1, .healthpoints = 5, .chips = 25,
         .deck = {"027", "028", "029", "030", "031", "032", "033", "034", "035", "036", "037", "038", "039", "149"},
         .hard_foils = Positions{0}, .stem = stem(4)},
        // Sevens and sixes, and stops at 13. Hard: a bar brawl, Expulsion doubles the first round's damage both ways.
        {.id = "tavern_encounter_drunk", .type = OPPONENT, .tag = "DRUNK", .sprite = 2, .healthpoints = 21, .chips = 50, .stand_point = 8,
         .deck = {"007", "020", "033", "046", "006", "019", "032", "160"},
         .hard_foils = Positions{7}, .stem = stem(5)},
        // Low and high cards around a scratch-off ticket that can be worth anything.
        {.id = "tavern_encounter_gambler", .type = OPPONENT, .tag = "GAMBLER", .sprite = 3, .healthpoints = 21, .chips = 50,
         .deck = {"003", "016", "171", "008", "021", "034", "010", "023", "036"},
         .hard_foils = Positions{2}, .stem = stem_kept_in_events(6), .dialogue_tag = "GAMBLER_TAVERN"},
        // A song in hearts: two to ten, and the Queen of the Stage turns what follows into queens.
        {.id = "tavern_encounter_bard", .type = OPPONENT, .tag = "BARD", .sprite = 21, .healthpoints = 21, .chips = 49,
         .deck = {"041", "042", "043", "227", "044", "045", "046", "047", "048", "049"},
         .hard_foils = Positions{3}, .stem = stem(11, 0)},
        // Twos, nines and a king; the leg sweep moves both bust limits his way.
        {.id = "tavern_encounter_janitor", .type = OPPONENT, .tag = "JANITOR", .sprite = 5, .healthpoints = 30, .chips = 50,
         .deck = {"002", "015", "028", "041", "009", "022", "035", "048", "026", "158"},
         .hard_foils = Positions{9}, .stem = stem(10)},
        // Four kings, two queens: twenty nearly every round. Four of a Kind lays four cards at once.
        {.id = "tavern_encounter_poker_player", .type = OPPONENT, .tag = "POKER_PLAYER", .sprite = 4, .healthpoints = 30, .chips = 70,
         .deck = {"013", "026", "039", "052", "012", "025", "307"},
         .hard_foils = Positions{6}, .stem = stem(9)},
        // Spades from ace to ten with two knaves; Monterey Jack heals him a little more every stand.
        {.id = "tavern_encounter_squire", .type = OPPONENT, .tag = "SQUIRE", .sprite = 25, .healthpoints = 30, .chips = 50,
         .deck = {"001", "002", "003", "004", "005", "006", "007", "008", "009", "010", "024", "037", "225"},
         .hard_foils = Positions{12}, .stem = stem(8)},
        // The tavern's boss: credit, business cards that take your best card, and an ace up the sleeve.
        {.id = "tavern_encounter_manager", .type = BOSS, .tag = "MANAGER", .sprite = 6, .healthpoints = 30, .chips = 65,
         .deck = {"163", "174", "174", "174", "145", "037", "037", "031", "032", "033", "034", "035"},
         .hard_foils = Positions{0}, .stem = stem(12, 0)},

        // ---- The lounge: the first floor of the upper path.

        // Aces, tens, jacks and nines, with a double-backed card, a misprint and a trump. Hard: the ace up his sleeve.
        {.id = "lounge_encounter_card_shark", .type = OPPONENT, .tag = "CARD_SHARK", .sprite = 14, .healthpoints = 40, .chips = 70,
         .deck = {"001", "014", "027", "040", "010", "023", "036", "049", "011", "024", "037", "050", "145", "009", "022", "035", "048", "073", "259", "161"},
         .hard_foils = Positions{12}, .stem = stem(6)},
        // Plays on to 18 with small cards and big ones; Jack and the Beanstalk softens a bust, a lucky seven pays.
        {.id = "lounge_encounter_luck_pusher", .type = OPPONENT, .tag = "LUCK_PUSHER", .sprite = 15, .healthpoints = 40, .chips = 50, .stand_point = 3,
         .deck = {"002", "015", "028", "041", "003", "016", "029", "042", "007", "020", "033", "046", "252", "010", "023", "224", "036", "049", "171", "064"},
         .hard_foils = Positions{15}, .stem = stem(5)},
        // A memory card and ones of nothing; plays on to 20.
        {.id = "lounge_encounter_wizard", .type = OPPONENT, .tag = "WIZARD", .sprite = 23, .healthpoints = 40, .chips = 50, .stand_point = 1,
         .deck = {"169", "196", "196"}, .hard_deck = Cards{"169", "196", "196", "196", "196"},
         .hard_foils = Positions{1}, .stem = stem(8)},
        // A counting lesson: ones to tens in spades and clubs, with a report card, flash cards, a library card and a hall pass.
        {.id = "lounge_encounter_teacher", .type = OPPONENT, .tag = "TEACHER", .sprite = 16, .healthpoints = 55, .chips = 50,
         .deck = {"257", "214", "213", "173", "176", "002", "003", "004", "005", "006", "007", "008", "009", "010", "177", "015", "016", "017", "018", "019", "020", "021", "022", "023"},
         .hard_foils = Positions{0}, .stem = stem(7)},
        // Glamour in diamonds; the data chip keeps a picture of the next card, the inkblot makes you stand.
        {.id = "lounge_encounter_paparazza", .type = OPPONENT, .tag = "PAPARAZZA", .sprite = 17, .healthpoints = 45, .chips = 0,
         .deck = {"029", "030", "031", "032", "186", "033", "034", "035", "036", "037", "038", "039", "059", "258"},
         .hard_foils = Positions{4}, .stem = stem(9)},
        // The memory game's gambler: the pairs you missed join this deck.
        {.id = "lounge_encounter_gambler", .type = OPPONENT, .tag = "GAMBLER_LOUNGE", .sprite = 57, .healthpoints = 50, .chips = 85,
         .deck = {"056", "044", "009", "027", "171", "123", "168"},
         .hard_foils = Positions{5}, .stem = stem_kept_in_events(3)},
        // Four tools of the trade: a lockpick, a stolen credit card, a business card and a card knife.
        {.id = "lounge_encounter_thief", .type = OPPONENT, .tag = "THIEF", .sprite = 24, .healthpoints = 40, .chips = 50, .stand_point = 6,
         .deck = {"216", "302", "174", "217"},
         .hard_foils = Positions{0, 3}, .stem = stem(10)},
        // The upper path's first boss: a ten, a ten of nothing and a twenty-one of spades already in play.
        {.id = "lounge_encounter_bouncer", .type = BOSS, .tag = "BOUNCER", .sprite = 18, .healthpoints = 52, .chips = 65,
         .deck = {"023", "205", "065"}, .hard_deck = Cards{"023", "023", "065"},
         .foils = Positions{2}, .hard_foils = Positions{2}, .stem = stem(11, 0)},

        // ---- The VIP area.

        // Elevens and fives aim for 21; the jackpot fills the deck with jacks at every stand.
        {.id = "vip_area_encounter_gambler", .type = OPPONENT, .tag = "GAMBLER_VIP_AREA", .sprite = 58, .healthpoints = 50, .chips = 50,
         .deck = {"053", "005", "059", "018", "226", "062", "031", "044"},
         .hard_foils = Positions{4}, .stem = stem_kept_in_events(8)},
        // Gold and tens: the golden king turns the next card into a diamond, the whale pays to hit you.
        {.id = "vip_area_encounter_rapper", .type = OPPONENT, .tag = "RAPPER", .sprite = 27, .healthpoints = 37, .chips = 7,
         .deck = {"234", "039", "038", "033", "032", "232", "303"},
         .hard_foils = Positions{0}, .stem = stem(14, 1)},
        // The four kings and a sealed trump. Hard: the trump itself, in play from the start, and a king cobra.
        {.id = "vip_area_encounter_president", .type = OPPONENT, .tag = "PRESIDENT", .sprite = 28, .healthpoints = 39, .chips = 50,
         .deck = {"013", "026", "039", "052", "162", "010", "023", "036"},
         .hard_deck = Cards{"013", "026", "039", "052", "161", "237", "010", "023"},
         .hard_foils = Positions{4}, .stem = stem(9)},
        // The card master, and a third of the player's own deck on top.
        {.id = "vip_area_encounter_dj", .type = OPPONENT, .tag = "DJ", .sprite = 29, .healthpoints = 40, .chips = 50,
         .deck = {"273"}, .hard_deck = Cards{"273", "268"},
         .hard_foils = Positions{1}, .stem = stem(11)},
        // Small spades in a row, a transit card, and the Chariot that makes you sit out a round.
        {.id = "vip_area_encounter_racer", .type = OPPONENT, .tag = "RACER", .sprite = 30, .healthpoints = 33, .chips = 50,
         .deck = {"221", "003", "004", "005", "006", "007", "129", "008", "009"},
         .hard_foils = Positions{6}, .stem = stem(13)},
        // Queens and hearts; the drag queen brings another queen worth eleven, Valentine's heals both sides.
        {.id = "vip_area_encounter_actress", .type = OPPONENT, .tag = "ACTRESS", .sprite = 31, .healthpoints = 35, .chips = 50,
         .deck = {"233", "051", "038", "025", "012", "146", "045", "032", "019", "006"},
         .hard_deck = Cards{"233", "051", "038", "025", "012", "146", "045", "032", "019", "006", "229"},
         .hard_foils = Positions{0}, .stem = stem(10)},
        // Many faces: hearts court cards, a jack-in-the-box, a machine-made card. Hard: the Moon hides your cards.
        {.id = "vip_area_encounter_actor", .type = OPPONENT, .tag = "ACTOR", .sprite = 26, .healthpoints = 50, .chips = 50,
         .deck = {"050", "051", "052", "191", "140", "047", "048", "049", "256"},
         .hard_foils = Positions{4}, .stem = stem(12, 1)},
        // The VIP area's boss. Once the Queen of the Stage is out every card after it is a queen, so she
        // stands on twenty, and RSVP hits you for not standing first. Hard: a second queen, in play from the start.
        {.id = "vip_area_encounter_celeb", .type = BOSS, .tag = "CELEB", .sprite = 32, .healthpoints = 43, .chips = 65,
         .deck = {"227", "305", "007", "020", "033", "046", "232"},
         .hard_deck = Cards{"227", "227", "305", "007", "020", "033", "046", "232"},
         .hard_foils = Positions{1}, .stem = stem(15, 5)},

        // ---- The head office.

        // Sevens for the lucky seven, a scratch-off ticket and an insurance policy.
        {.id = "head_office_encounter_gambler", .type = OPPONENT, .tag = "GAMBLER_HEAD_OFFICE", .sprite = 59, .healthpoints = 50, .chips = 50,
         .deck = {"171", "212", "007", "020", "252", "033", "046", "010", "023"},
         .hard_foils = Positions{4}, .stem = stem_kept_in_events(13)},
        // Ones and zeros, the numbers of nothing, a glitch and a kanban board; works on to 19.
        {.id = "head_office_encounter_developer", .type = OPPONENT, .tag = "DEVELOPER", .sprite = 38, .healthpoints = 30, .chips = 50, .stand_point = 2,
         .deck = {"147", "166", "256", "186", "176", "177", "178", "179", "197", "198", "199", "200", "201", "202", "203", "204", "205", "206", "241", "242", "243", "244"},
         .hard_foils = Positions{0}, .stem = stem(9)},
        // Warnings: yellow cards mark your cards, red cards burn them; a farewell card, benefits and a vaccination.
        {.id = "head_office_encounter_hr_dept", .type = OPPONENT, .tag = "HR_DEPT", .sprite = 33, .healthpoints = 33, .chips = 50,
         .deck = {"250", "189", "190", "189", "190", "306", "188", "212", "002", "015", "028", "041", "008", "021", "034", "047"},
         .hard_foils = Positions{0}, .stem = stem(10)},
        // Four cards, all procedure: Justice, a bail slip that ties the score, a trump. Hard: the reversed
        // Devil in play, so a tie costs you.
        {.id = "head_office_encounter_legal", .type = OPPONENT, .tag = "LEGAL", .sprite = 36, .healthpoints = 39, .chips = 50,
         .deck = {"130", "288", "167", "161"},
         .hard_foils = Positions{0, 1}, .stem = stem(12)},
        // RSVP punishes you for hitting on; the night owl card takes your chips. Hard: both in play from the start.
        {.id = "head_office_encounter_marketing", .type = OPPONENT, .tag = "MARKETING", .sprite = 37, .healthpoints = 47, .chips = 50,
         .deck = {"305", "255", "187", "302", "036"},
         .hard_deck = Cards{"305", "255", "187", "302", "036", "303"},
         .hard_foils = Positions{0, 3}, .stem = stem(8)},
        // Small talk in twos and threes; the inkblot makes you stand, the library card reads your deck.
        {.id = "head_office_encounter_psych", .type = OPPONENT, .tag = "PSYCH", .sprite = 35, .healthpoints = 45, .chips = 50,
         .deck = {"258", "002", "015", "028", "041", "003", "016", "029", "042", "213", "169", "290", "010"},
         .hard_foils = Positions{0, 11}, .stem = stem(7)},
        // Fours, fives and sixes behind a desk of paperwork and a prickly thistle.
        {.id = "head_office_encounter_reception", .type = OPPONENT, .tag = "RECEPTION", .sprite = 34, .healthpoints = 40, .chips = 50,
         .deck = {"174", "172", "220", "004", "017", "030", "043", "005", "018", "031", "044", "006", "019", "032", "045"},
         .hard_foils = Positions{1, 2}, .stem = stem(11, 3)},
        // The head office's boss: Expulsion doubles the stakes, the trump closes the deal on 21, the
        // kings hold twenty, the whale pays to hurt you.
        {.id = "head_office_encounter_ceo", .type = BOSS, .tag = "CEO", .sprite = 39, .healthpoints = 65, .chips = 65,
         .deck = {"160", "161", "234", "013", "026", "039", "052", "303"},
         .hard_foils = Positions{0}, .stem = stem(14, 0)},

        // ---- The floor of hope.

        // Every heart she draws heals her through the blood donor, and the Star turns each heal into damage.
        {.id = "hope_encounter_cardian_angel", .type = OPPONENT, .tag = "CARDIAN_ANGEL", .sprite = 40, .healthpoints = 77, .chips = 77,
         .deck = {"185", "040", "041", "042", "043", "044", "045", "046", "047", "139", "076", "225", "146"},
         .hard_foils = Positions{0, 9, 10}, .stem = stem(4)},
        {.id = "hope_encounter_deity_hope", .type = BOSS, .tag = "DEITY_HOPE", .sprite = 41, .healthpoints = 77, .chips = 77, .stand_point = 7,
         .deck = {"076", "258", "139", "065", "066", "067", "068", "065", "067", "169", "211"},
         .hard_deck = Cards{"076", "258", "139", "065", "066", "067", "068", "065", "067", "169", "211", "076", "258", "139", "211"},
         .foils = Positions{0, 1, 2}, .stem = stem(10, 0)},

        // ---- The basement: the first floor of the lower path.

        // A swarm of ones, twos and threes; the scratches hurt more every time.
        {.id = "basement_encounter_giant_rat", .type = OPPONENT, .tag = "GIANT_RAT", .sprite = 9, .healthpoints = 25, .chips = 50,
         .deck = {"159", "159", "159", "176", "177", "178", "179", "176", "177", "178", "179", "002", "015", "028", "041", "002", "015", "028", "041", "003", "016", "029", "042", "180", "180"},
         .hard_deck = Cards{"159", "159", "159", "176", "177", "178", "179", "176", "177", "178", "179", "002", "015", "028", "041", "002", "015", "028", "041", "003", "016", "029", "042", "180", "180", "159", "159"},
         .hard_foils = Positions{0}, .stem = stem(4)},
        // Spades and negative spades; grave cards, cue cards and Judgement bring the dead back, Death takes one for good.
        {.id = "basement_encounter_decromancer", .type = OPPONENT, .tag = "DECROMANCER", .sprite = 10, .healthpoints = 66, .chips = 50,
         .deck = {"168", "142", "180", "135", "168", "180", "211", "001", "002", "003", "004", "005", "006", "007", "008", "009", "010", "011", "012", "013", "079", "080", "081", "082", "083", "084"},
         .hard_deck = Cards{"168", "142", "180", "135", "168", "180", "211", "001", "002", "003", "004", "005", "006", "007", "008", "009", "010", "011", "012", "013", "079", "080", "081", "082", "083", "084", "286"},
         .hard_foils = Positions{0, 1}, .stem = stem(5, 0)},
        // Clubs for wands, the victim card for a doll, stops at 13. Hard: the doll and the reversed Moon in play.
        {.id = "basement_encounter_witch", .type = OPPONENT, .tag = "WITCH", .sprite = 0, .healthpoints = 52, .chips = 50, .stand_point = 8,
         .deck = {"184", "154", "152", "014", "015", "016", "017", "018", "291", "019", "020", "021", "022", "023", "132"},
         .hard_foils = Positions{0, 8}, .stem = stem(8)},
        // The trade offer's collector: what you traded away joins this deck.
        {.id = "basement_encounter_collector", .type = OPPONENT, .tag = "COLLECTOR", .sprite = 11, .healthpoints = 30, .chips = 50,
         .deck = {"182", "181", "073", "075", "153", "153", "153", "153", "008", "009", "068"},
         .hard_foils = Positions{0, 1}, .stem = stem(6)},
        // Small sticky cards; social security copies your cards into its deck, snails stay in play.
        {.id = "basement_encounter_slime", .type = OPPONENT, .tag = "SLIME", .sprite = 12, .healthpoints = 45, .chips = 50,
         .deck = {"188", "188", "261", "261", "176", "177", "178", "179", "207", "208", "209", "210", "005", "018", "031", "044", "006", "019", "032", "045", "007", "020", "033", "046", "307"},
         .hard_foils = Positions{2, 3}, .stem = stem(7)},
        // Nines and the tentacle gamble: three damage taken, three dealt.
        {.id = "basement_encounter_gambler", .type = OPPONENT, .tag = "GAMBLER_BASEMENT", .sprite = 57, .healthpoints = 50, .chips = 50,
         .deck = {"164", "171", "009", "022", "035", "164", "048"},
         .hard_foils = Positions{5}, .stem = stem_kept_in_events(9)},
        // Four knights and two tens; report cards build a shield, the throwing card strikes with it.
        {.id = "basement_encounter_knight", .type = OPPONENT, .tag = "KNIGHT", .sprite = 20, .healthpoints = 30, .chips = 70,
         .deck = {"262", "306", "306", "011", "024", "037", "050", "257", "010", "023"},
         .hard_foils = Positions{7}, .stem = stem(10)},
        // The lower path's first boss: the blood donor in play from the start feeds on every heart.
        {.id = "basement_encounter_alucard", .type = BOSS, .tag = "ALUCARD", .sprite = 13, .healthpoints = 52, .chips = 65,
         .deck = {"185", "159", "159", "128", "040", "041", "042", "043", "044", "045", "046", "047", "048", "049", "050", "051", "052", "062", "063", "064", "068"},
         .hard_deck = Cards{"185", "159", "159", "159", "128", "040", "041", "042", "043", "044", "045", "046", "047", "048", "049", "050", "051", "052", "062", "063", "064", "068"},
         .foils = Positions{0}, .hard_foils = Positions{0, 18, 19}, .stem = stem(11, 0)},

        // ---- The underground casino.

        // Twos that Big Two turns into twelves, two queens and the wheel of fortune.
        {.id = "underground_casino_encounter_gambler", .type = OPPONENT, .tag = "GAMBLER_CASINO", .sprite = 58, .healthpoints = 50, .chips = 50,
         .deck = {"301", "002", "015", "028", "132", "041", "012", "025"},
         .hard_foils = Positions{4}, .stem = stem(4)},
        // Plays with the player's own deck and hit points.
        {.id = "underground_casino_encounter_biggest_fan", .type = OPPONENT, .tag = "BIGGEST_FAN", .sprite = 46,
         .healthpoints = std::string(RoomRecord::UNKNOWN_HEALTHPOINTS), .chips = 70,
         .deck = {}, .stem = stem(7)},
        // Stands only on 21 or more, with 99 hit points.
        {.id = "underground_casino_encounter_dog", .type = OPPONENT, .tag = "DOG", .sprite = 43, .healthpoints = 99, .chips = 50, .stand_point = 19,
         .deck = {"067", "067", "002", "015", "028", "041"},
         .hard_foils = Positions{0}, .stem = stem(10)},
        // The house's cards: the four twenty-ones, tens and jacks, a wild card and house rules.
        {.id = "underground_casino_encounter_floor", .type = OPPONENT, .tag = "FLOOR", .sprite = 45, .healthpoints = 45, .chips = 21,
         .deck = {"170", "065", "066", "067", "068", "010", "023", "036", "049", "011", "024", "037", "050", "145", "249", "258"},
         .hard_foils = Positions{0}, .stem = stem(8)},
        // Fours and a loyalty card, exercise that hurts, a get-well card; the reversed Hermit ends its turn early.
        {.id = "underground_casino_encounter_hungover", .type = OPPONENT, .tag = "HUNGOVER", .sprite = 47, .healthpoints = 54, .chips = 1,
         .deck = {"282", "076", "215", "146", "004", "017", "030", "043", "149"},
         .hard_foils = Positions{0}, .stem = stem(6)},
        // Counts on to 19 with small spades; the card counter deals a point for every card in play at each hit.
        {.id = "underground_casino_encounter_rain_man", .type = OPPONENT, .tag = "RAIN_MAN", .sprite = 44, .healthpoints = 65, .chips = 50, .stand_point = 2,
         .deck = {"309", "173", "002", "003", "004", "005", "006", "309", "007"},
         .foils = Positions{0, 1}, .hard_foils = Positions{0, 1, 7}, .stem = stem(9)},
        // Kings, queens and aces for blackjacks, an ace in the hole and four of a kind.
        {.id = "underground_casino_encounter_poker_player", .type = OPPONENT, .tag = "POKER_PLAYER_CASINO", .sprite = 4, .healthpoints = 50, .chips = 70,
         .deck = {"013", "026", "039", "052", "251", "012", "025", "038", "051", "001", "014", "027", "040", "307", "010", "023"},
         .hard_foils = Positions{4}, .stem = stem(11)},
        // The underground casino's boss, 121 hit points behind the house's rules: leg sweeps move the
        // bust limits his way, the inkblot calls your hand, the snare sends damage back.
        {.id = "underground_casino_encounter_pit_boss", .type = BOSS, .tag = "PIT_BOSS", .sprite = 42, .healthpoints = 121, .chips = 0,
         .deck = {"158", "158", "258", "010", "023", "036", "049", "151", "064"},
         .hard_foils = Positions{7}, .stem = stem(13, 0)},

        // ---- The dungeon.

        // A stolen card, a whale and the reversed wheel among eights and jacks.
        {.id = "dungeon_encounter_gambler", .type = OPPONENT, .tag = "GAMBLER_DUNGEON", .sprite = 59, .healthpoints = 50, .chips = 50,
         .deck = {"302", "303", "008", "021", "283", "034", "047", "011", "024"},
         .hard_foils = Positions{4}, .stem = stem_kept_in_events(7)},
        // The wanted-card collector: what you traded away joins this deck too.
        {.id = "dungeon_encounter_collector", .type = OPPONENT, .tag = "COLLECTOR_DUNGEON", .sprite = 11, .healthpoints = 52, .chips = 50,
         .deck = {"272", "181", "222", "222", "222", "182", "073", "075", "153", "153", "153", "153"},
         .foils = Positions{0, 1}, .hard_foils = Positions{0, 1, 2}, .stem = stem(9)},
        // Aces and kings for blackjacks, Death twice. Hard: the Moon and the Devil in play, so your cards
        // lie hidden and a blackjack hurts double.
        {.id = "dungeon_encounter_cultist", .type = OPPONENT, .tag = "CULTIST", .sprite = 52, .healthpoints = 66, .chips = 50, .stand_point = 5,
         .deck = {"140", "137", "135", "286", "001", "014", "027", "040", "013", "026", "039"},
         .hard_foils = Positions{0, 1}, .stem = stem(11)},
        // Death twice and nines; the King of the World burns every face card on the table, his own too.
        {.id = "dungeon_encounter_executioner", .type = OPPONENT, .tag = "EXECUTIONER", .sprite = 49, .healthpoints = 50, .chips = 50,
         .deck = {"135", "286", "009", "240", "022", "035"},
         .hard_foils = Positions{3}, .stem = stem(14)},
        // Pi four times over, a Geiger counter, Big Two and a glitch; the machine-made card is anyone's guess.
        {.id = "dungeon_encounter_scientist", .type = OPPONENT, .tag = "SCIENTIST", .sprite = 50, .healthpoints = 50, .chips = 50,
         .deck = {"256", "192", "193", "194", "195", "304", "301", "166"},
         .hard_foils = Positions{0}, .stem = stem(13)},
        // Elevens and twenty-ones for a fast 21; Plus Two pushes a card on you, Reverse and the Chariot skip turns.
        {.id = "dungeon_encounter_speedrunner", .type = OPPONENT, .tag = "SPEEDRUNNER", .sprite = 53, .healthpoints = 35, .chips = 50,
         .deck = {"078", "077", "077", "129", "221", "053", "056", "059", "062", "065", "066", "176", "177"},
         .hard_foils = Positions{0}, .stem = stem(10)},
        // Thirteens and kings bust it often, and the Hierophant heals it by every point it busts by.
        {.id = "dungeon_encounter_zombie", .type = OPPONENT, .tag = "ZOMBIE", .sprite = 51, .healthpoints = 50, .chips = 50,
         .deck = {"127", "064", "061", "058", "055", "052", "039", "026", "013"},
         .hard_foils = Positions{0}, .stem = stem(12, 0)},
        // The dungeon's boss busts on purpose: with the Emperor locked in play, every point over the limit
        // burns you. The coin of 25 is its fire, the storm and the salamander its claws.
        {.id = "dungeon_encounter_dracon", .type = BOSS, .tag = "DRACON", .sprite = 48, .healthpoints = 60, .chips = 65,
         .deck = {"126", "153", "308", "234", "218"},
         .hard_foils = Positions{0}, .stem = stem(15, 0)},

        // ---- The floor of despair.

        // Seven sins and the Devil: pride, greed, lust, envy, gluttony, wrath and sloth.
        {.id = "downward_encounter_cardinal_sin", .type = OPPONENT, .tag = "CARDINAL_SIN", .sprite = 54, .healthpoints = 66, .chips = 66,
         .deck = {"137", "233", "234", "146", "254", "300", "230", "282", "013", "040"},
         .hard_foils = Positions{0}, .stem = stem(5)},
        {.id = "downward_encounter_deity_despair", .type = BOSS, .tag = "DEITY_DESPAIR", .sprite = 56, .healthpoints = 66, .chips = 66,
         .deck = {"001", "014", "027", "040", "157", "189", "158", "155", "142"},
         .hard_deck = Cards{"001", "014", "027", "040", "157", "189", "158", "155", "142", "001", "014", "027", "040", "157", "189", "155", "142"},
         .foils = Positions{6}, .stem = stem(10, 0)},

        // ---- The landlord's office: only in a run that holds difficulty chip "104". No music stem of their own.

        {.id = "landlords_office_encounter_landlord_one", .type = OPPONENT, .tag = "LANDLORD_ONE", .sprite = 60, .healthpoints = 52, .chips = 210,
         .deck = {"185", "065", "174", "223", "220", "235", "153", "258", "158", "142", "189", "159", "001", "023", "027", "040", "001", "023", "027", "040", "205", "205", "205"},
         .foils = Positions{0, 1}},
        {.id = "landlords_office_encounter_landlord_two", .type = BOSS, .tag = "LANDLORD_TWO", .sprite = 60, .healthpoints = 121, .chips = 2100,
         .deck = {"185", "065", "174", "223", "220", "235", "153", "258", "158", "142", "189", "159", "001", "023", "027", "040", "001", "023", "027", "040", "205", "205", "205", "165", "165", "165"},
         .foils = Positions{0, 1}},
    };
    // clang-format on

    std::vector<RoomTableEntry> entries;
    entries.reserve(encounters.size());
    for (Encounter& e : encounters)
        entries.push_back(to_entry(std::move(e)));
    return entries;
}

}  // namespace game
