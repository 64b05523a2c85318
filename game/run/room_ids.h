/*
 * Holds room ids as compile-time string constants, grouped in one struct per floor plus one for
 * the shops, so that a misspelt constant fails to compile where a misspelt string would only miss
 * at run time. Each struct repeats its constants in a MEMBERS array that pairs name and id, and
 * ROOM_ID_DICTIONARIES gathers those arrays for code that has to walk them. Nothing is built or
 * changed at run time, so there is no order of calls to respect. The levels are kept in step by
 * hand: a new id needs its constant and its MEMBERS row, a new struct also a row in the last
 * table.
 */
#pragma once

// The room ids by name: one id dictionary per floor and one for the shops. Code that treats a
// room by its id names it here (TavernRooms::ENCOUNTER_BARTENDER); each dictionary also lists
// its members in order. A floor's ids start with the floor's prefix; the underground casino's
// EVENT_CHANGE_DIRECTION and EVENT_FORTUNE_TELLER_TWO are the VIP area's rooms, shared by both
// floors, so 116 members name 114 ids.

#include <array>
#include <span>
#include <string_view>

namespace game {

// Pairs a constant's name with its value, because a struct's static members cannot be looped over
// directly. Both fields are views that own nothing; the rows below point them at string literals,
// which last as long as the program, so a copied row stays valid.
struct RoomIdMember {
    // Unique within one struct only: seven floors have an ENCOUNTER_GAMBLER, each with a different
    // id, so finding an id by its member name needs the dictionary as well.
    std::string_view member;
    // The text that is compared with a room's id, character for character. It does not tell which
    // dictionary it came from, since two ids stand in two of them.
    std::string_view id;
};

// The one dictionary that belongs to no floor: its ids start with "shop_" and it has no start or
// end room, so code that expects those two in each dictionary has to leave this one out.
struct ShopRooms {
    // Static constexpr members are implicitly inline, so the header can be included in many source
    // files without a separate definition of the constants.
    static constexpr std::string_view SHOP_EIGHT_CARDS = "shop_eight_cards";
    static constexpr std::string_view SHOP_CARD_REMOVAL = "shop_card_removal";
    static constexpr std::string_view SHOP_SPECIAL_ONLY = "shop_special_only";
    static constexpr std::string_view SHOP_REROLLABLE = "shop_rerollable";
    static constexpr std::string_view SHOP_UNCHOSEN = "shop_unchosen";
    // The size is written out and must follow the rows. One row too many fails to compile, but a
    // size larger than the number of rows compiles and leaves rows with two empty views at the
    // end. A constant that gets no row compiles as well and is simply not listed. The double
    // braces are needed because std::array wraps a plain array.
    static constexpr std::array<RoomIdMember, 5> MEMBERS = {{
        {"SHOP_EIGHT_CARDS", SHOP_EIGHT_CARDS},
        {"SHOP_CARD_REMOVAL", SHOP_CARD_REMOVAL},
        {"SHOP_SPECIAL_ONLY", SHOP_SPECIAL_ONLY},
        {"SHOP_REROLLABLE", SHOP_REROLLABLE},
        {"SHOP_UNCHOSEN", SHOP_UNCHOSEN},
    }};
};

// Sixteen rooms: the start, eight encounters, six events and the end. The constants and the rows
// of MEMBERS stand in the same order, which makes a forgotten row easy to spot.
struct TavernRooms {
    // The member says EVENT_ but the id has no "event_" in it, here and in the start and end ids
    // of the other floors. An id therefore cannot be computed from its member name: the rule that
    // turns EVENT_HAVE_A_DRINK into "tavern_event_have_a_drink" would give a wrong
    // "tavern_event_start_of_floor" here.
    static constexpr std::string_view EVENT_START_OF_FLOOR = "tavern_start_of_floor";
    static constexpr std::string_view ENCOUNTER_BARTENDER = "tavern_encounter_bartender";
    static constexpr std::string_view ENCOUNTER_DRUNK = "tavern_encounter_drunk";
    static constexpr std::string_view ENCOUNTER_GAMBLER = "tavern_encounter_gambler";
    static constexpr std::string_view ENCOUNTER_BARD = "tavern_encounter_bard";
    static constexpr std::string_view ENCOUNTER_JANITOR = "tavern_encounter_janitor";
    static constexpr std::string_view ENCOUNTER_POKER_PLAYER = "tavern_encounter_poker_player";
    static constexpr std::string_view ENCOUNTER_SQUIRE = "tavern_encounter_squire";
    static constexpr std::string_view ENCOUNTER_MANAGER = "tavern_encounter_manager";
    // This id and the relic reward below have no counterpart in the other floors' structs, so code
    // that tests for them by constant names the tavern's ids.
    static constexpr std::string_view EVENT_TESTING_ROOM = "tavern_event_testing_room";
    static constexpr std::string_view EVENT_RELIC_REWARD = "tavern_event_relic_reward";
    static constexpr std::string_view EVENT_HAVE_A_DRINK = "tavern_event_have_a_drink";
    static constexpr std::string_view EVENT_STAY_A_NIGHT = "tavern_event_stay_a_night";
    static constexpr std::string_view EVENT_COUNTERFEITER_INCREASE_DECREASE =
        "tavern_event_counterfeiter_increase_decrease";
    // One of three fortune teller ids. The second is shared by the VIP area and the underground
    // casino, the third belongs to the landlord's office, so code that treats them alike by id has
    // to test all three.
    static constexpr std::string_view EVENT_FORTUNE_TELLER = "tavern_event_fortune_teller";
    static constexpr std::string_view EVENT_END_OF_FLOOR = "tavern_end_of_floor";
    // The rows name the constants without the struct, and class scope resolves them to this
    // struct's own. The same row text, such as the one for ENCOUNTER_GAMBLER, therefore yields
    // another id in another floor's array.
    static constexpr std::array<RoomIdMember, 16> MEMBERS = {{
        {"EVENT_START_OF_FLOOR", EVENT_START_OF_FLOOR},
        {"ENCOUNTER_BARTENDER", ENCOUNTER_BARTENDER},
        {"ENCOUNTER_DRUNK", ENCOUNTER_DRUNK},
        {"ENCOUNTER_GAMBLER", ENCOUNTER_GAMBLER},
        {"ENCOUNTER_BARD", ENCOUNTER_BARD},
        {"ENCOUNTER_JANITOR", ENCOUNTER_JANITOR},
        {"ENCOUNTER_POKER_PLAYER", ENCOUNTER_POKER_PLAYER},
        {"ENCOUNTER_SQUIRE", ENCOUNTER_SQUIRE},
        {"ENCOUNTER_MANAGER", ENCOUNTER_MANAGER},
        {"EVENT_TESTING_ROOM", EVENT_TESTING_ROOM},
        {"EVENT_RELIC_REWARD", EVENT_RELIC_REWARD},
        {"EVENT_HAVE_A_DRINK", EVENT_HAVE_A_DRINK},
        {"EVENT_STAY_A_NIGHT", EVENT_STAY_A_NIGHT},
        {"EVENT_COUNTERFEITER_INCREASE_DECREASE", EVENT_COUNTERFEITER_INCREASE_DECREASE},
        {"EVENT_FORTUNE_TELLER", EVENT_FORTUNE_TELLER},
        {"EVENT_END_OF_FLOOR", EVENT_END_OF_FLOOR},
    }};
};

// Fourteen rooms: the start, eight encounters, four events and the end, all with the prefix
// "lounge_".
struct LoungeRooms {
    static constexpr std::string_view EVENT_START_OF_FLOOR = "lounge_start_of_floor";
    static constexpr std::string_view ENCOUNTER_CARD_SHARK = "lounge_encounter_card_shark";
    static constexpr std::string_view ENCOUNTER_LUCK_PUSHER = "lounge_encounter_luck_pusher";
    static constexpr std::string_view ENCOUNTER_WIZARD = "lounge_encounter_wizard";
    static constexpr std::string_view ENCOUNTER_TEACHER = "lounge_encounter_teacher";
    static constexpr std::string_view ENCOUNTER_PAPARAZZA = "lounge_encounter_paparazza";
    static constexpr std::string_view ENCOUNTER_GAMBLER = "lounge_encounter_gambler";
    static constexpr std::string_view ENCOUNTER_THIEF = "lounge_encounter_thief";
    static constexpr std::string_view ENCOUNTER_BOUNCER = "lounge_encounter_bouncer";
    static constexpr std::string_view EVENT_THREE_CARD_MONTE = "lounge_event_three_card_monte";
    static constexpr std::string_view EVENT_SOFA_SLEEPER = "lounge_event_sofa_sleeper";
    static constexpr std::string_view EVENT_MEMORY = "lounge_event_memory";
    static constexpr std::string_view EVENT_FLIP_A_COIN = "lounge_event_flip_a_coin";
    static constexpr std::string_view EVENT_END_OF_FLOOR = "lounge_end_of_floor";
    static constexpr std::array<RoomIdMember, 14> MEMBERS = {{
        {"EVENT_START_OF_FLOOR", EVENT_START_OF_FLOOR},
        {"ENCOUNTER_CARD_SHARK", ENCOUNTER_CARD_SHARK},
        {"ENCOUNTER_LUCK_PUSHER", ENCOUNTER_LUCK_PUSHER},
        {"ENCOUNTER_WIZARD", ENCOUNTER_WIZARD},
        {"ENCOUNTER_TEACHER", ENCOUNTER_TEACHER},
        {"ENCOUNTER_PAPARAZZA", ENCOUNTER_PAPARAZZA},
        {"ENCOUNTER_GAMBLER", ENCOUNTER_GAMBLER},
        {"ENCOUNTER_THIEF", ENCOUNTER_THIEF},
        {"ENCOUNTER_BOUNCER", ENCOUNTER_BOUNCER},
        {"EVENT_THREE_CARD_MONTE", EVENT_THREE_CARD_MONTE},
        {"EVENT_SOFA_SLEEPER", EVENT_SOFA_SLEEPER},
        {"EVENT_MEMORY", EVENT_MEMORY},
        {"EVENT_FLIP_A_COIN", EVENT_FLIP_A_COIN},
        {"EVENT_END_OF_FLOOR", EVENT_END_OF_FLOOR},
    }};
};

// Fourteen rooms, two of which the underground casino lists too. A "vip_area_" prefix on an id
// thus tells where the id is named, not which of the two floors the room is being played on.
struct VipAreaRooms {
    static constexpr std::string_view EVENT_START_OF_FLOOR = "vip_area_start_of_floor";
    static constexpr std::string_view ENCOUNTER_GAMBLER = "vip_area_encounter_gambler";
    static constexpr std::string_view ENCOUNTER_ACTOR = "vip_area_encounter_actor";
    static constexpr std::string_view ENCOUNTER_RAPPER = "vip_area_encounter_rapper";
    static constexpr std::string_view ENCOUNTER_PRESIDENT = "vip_area_encounter_president";
    static constexpr std::string_view ENCOUNTER_DJ = "vip_area_encounter_dj";
    static constexpr std::string_view ENCOUNTER_RACER = "vip_area_encounter_racer";
    static constexpr std::string_view ENCOUNTER_ACTRESS = "vip_area_encounter_actress";
    static constexpr std::string_view ENCOUNTER_CELEB = "vip_area_encounter_celeb";
    static constexpr std::string_view EVENT_COLLECTOR_HEAL = "vip_area_event_collector_heal";
    static constexpr std::string_view EVENT_GO_FISH = "vip_area_event_go_fish";
    // The same text is written out again in UndergroundCasinoRooms. Change both together, or the
    // two constants stop naming one room.
    static constexpr std::string_view EVENT_CHANGE_DIRECTION = "vip_area_event_change_direction";
    // Also repeated in UndergroundCasinoRooms, under the same rule as the id above.
    static constexpr std::string_view EVENT_FORTUNE_TELLER_TWO =
        "vip_area_event_fortune_teller_two";
    static constexpr std::string_view EVENT_END_OF_FLOOR = "vip_area_end_of_floor";
    static constexpr std::array<RoomIdMember, 14> MEMBERS = {{
        {"EVENT_START_OF_FLOOR", EVENT_START_OF_FLOOR},
        {"ENCOUNTER_GAMBLER", ENCOUNTER_GAMBLER},
        {"ENCOUNTER_ACTOR", ENCOUNTER_ACTOR},
        {"ENCOUNTER_RAPPER", ENCOUNTER_RAPPER},
        {"ENCOUNTER_PRESIDENT", ENCOUNTER_PRESIDENT},
        {"ENCOUNTER_DJ", ENCOUNTER_DJ},
        {"ENCOUNTER_RACER", ENCOUNTER_RACER},
        {"ENCOUNTER_ACTRESS", ENCOUNTER_ACTRESS},
        {"ENCOUNTER_CELEB", ENCOUNTER_CELEB},
        {"EVENT_COLLECTOR_HEAL", EVENT_COLLECTOR_HEAL},
        {"EVENT_GO_FISH", EVENT_GO_FISH},
        {"EVENT_CHANGE_DIRECTION", EVENT_CHANGE_DIRECTION},
        {"EVENT_FORTUNE_TELLER_TWO", EVENT_FORTUNE_TELLER_TWO},
        {"EVENT_END_OF_FLOOR", EVENT_END_OF_FLOOR},
    }};
};

// Thirteen rooms: the start, eight encounters, three events and the end. The floor's prefix
// contains an underscore itself, so cutting an id at its first underscore would give "head" and
// not "head_office"; compare with the whole prefix instead. The VIP area, the underground casino
// and the landlord's office need the same care.
struct HeadOfficeRooms {
    static constexpr std::string_view EVENT_START_OF_FLOOR = "head_office_start_of_floor";
    static constexpr std::string_view ENCOUNTER_GAMBLER = "head_office_encounter_gambler";
    static constexpr std::string_view ENCOUNTER_HR_DEPT = "head_office_encounter_hr_dept";
    static constexpr std::string_view ENCOUNTER_RECEPTION = "head_office_encounter_reception";
    static constexpr std::string_view ENCOUNTER_DEVELOPER = "head_office_encounter_developer";
    static constexpr std::string_view ENCOUNTER_PSYCH = "head_office_encounter_psych";
    static constexpr std::string_view ENCOUNTER_LEGAL = "head_office_encounter_legal";
    static constexpr std::string_view ENCOUNTER_MARKETING = "head_office_encounter_marketing";
    static constexpr std::string_view ENCOUNTER_CEO = "head_office_encounter_ceo";
    static constexpr std::string_view EVENT_CARD_PRINTER = "head_office_event_card_printer";
    static constexpr std::string_view EVENT_TAXES = "head_office_event_taxes";
    static constexpr std::string_view EVENT_LAYOFFS = "head_office_event_layoffs";
    static constexpr std::string_view EVENT_END_OF_FLOOR = "head_office_end_of_floor";
    static constexpr std::array<RoomIdMember, 13> MEMBERS = {{
        {"EVENT_START_OF_FLOOR", EVENT_START_OF_FLOOR},
        {"ENCOUNTER_GAMBLER", ENCOUNTER_GAMBLER},
        {"ENCOUNTER_HR_DEPT", ENCOUNTER_HR_DEPT},
        {"ENCOUNTER_RECEPTION", ENCOUNTER_RECEPTION},
        {"ENCOUNTER_DEVELOPER", ENCOUNTER_DEVELOPER},
        {"ENCOUNTER_PSYCH", ENCOUNTER_PSYCH},
        {"ENCOUNTER_LEGAL", ENCOUNTER_LEGAL},
        {"ENCOUNTER_MARKETING", ENCOUNTER_MARKETING},
        {"ENCOUNTER_CEO", ENCOUNTER_CEO},
        {"EVENT_CARD_PRINTER", EVENT_CARD_PRINTER},
        {"EVENT_TAXES", EVENT_TAXES},
        {"EVENT_LAYOFFS", EVENT_LAYOFFS},
        {"EVENT_END_OF_FLOOR", EVENT_END_OF_FLOOR},
    }};
};

// Only four rooms: the start, two encounters and the end, with no other event between them. Code
// that walks the dictionaries cannot count on eight encounters or on an event for each floor.
struct HopeRooms {
    static constexpr std::string_view EVENT_START_OF_FLOOR = "hope_start_of_floor";
    // The spelling is the same in the member and the id. Ids are matched exactly, so a change to
    // the text here has to be made in the room's record and in the lists that name it too.
    static constexpr std::string_view ENCOUNTER_CARDIAN_ANGEL = "hope_encounter_cardian_angel";
    static constexpr std::string_view ENCOUNTER_DEITY_HOPE = "hope_encounter_deity_hope";
    static constexpr std::string_view EVENT_END_OF_FLOOR = "hope_end_of_floor";
    static constexpr std::array<RoomIdMember, 4> MEMBERS = {{
        {"EVENT_START_OF_FLOOR", EVENT_START_OF_FLOOR},
        {"ENCOUNTER_CARDIAN_ANGEL", ENCOUNTER_CARDIAN_ANGEL},
        {"ENCOUNTER_DEITY_HOPE", ENCOUNTER_DEITY_HOPE},
        {"EVENT_END_OF_FLOOR", EVENT_END_OF_FLOOR},
    }};
};

// Thirteen rooms: the start, eight encounters, three events and the end.
struct BasementRooms {
    static constexpr std::string_view EVENT_START_OF_FLOOR = "basement_start_of_floor";
    static constexpr std::string_view ENCOUNTER_GIANT_RAT = "basement_encounter_giant_rat";
    static constexpr std::string_view ENCOUNTER_DECROMANCER = "basement_encounter_decromancer";
    static constexpr std::string_view ENCOUNTER_WITCH = "basement_encounter_witch";
    // The dungeon has a member of the same name with its own id, so a test against this constant
    // does not match the dungeon's collector.
    static constexpr std::string_view ENCOUNTER_COLLECTOR = "basement_encounter_collector";
    static constexpr std::string_view ENCOUNTER_SLIME = "basement_encounter_slime";
    static constexpr std::string_view ENCOUNTER_KNIGHT = "basement_encounter_knight";
    static constexpr std::string_view ENCOUNTER_GAMBLER = "basement_encounter_gambler";
    static constexpr std::string_view ENCOUNTER_ALUCARD = "basement_encounter_alucard";
    static constexpr std::string_view EVENT_TRADE_OFFER = "basement_event_trade_offer";
    static constexpr std::string_view EVENT_LOOT_BOX = "basement_event_loot_box";
    static constexpr std::string_view EVENT_CRYPTO_BRO = "basement_event_crypto_bro";
    static constexpr std::string_view EVENT_END_OF_FLOOR = "basement_end_of_floor";
    static constexpr std::array<RoomIdMember, 13> MEMBERS = {{
        {"EVENT_START_OF_FLOOR", EVENT_START_OF_FLOOR},
        {"ENCOUNTER_GIANT_RAT", ENCOUNTER_GIANT_RAT},
        {"ENCOUNTER_DECROMANCER", ENCOUNTER_DECROMANCER},
        {"ENCOUNTER_WITCH", ENCOUNTER_WITCH},
        {"ENCOUNTER_COLLECTOR", ENCOUNTER_COLLECTOR},
        {"ENCOUNTER_SLIME", ENCOUNTER_SLIME},
        {"ENCOUNTER_KNIGHT", ENCOUNTER_KNIGHT},
        {"ENCOUNTER_GAMBLER", ENCOUNTER_GAMBLER},
        {"ENCOUNTER_ALUCARD", ENCOUNTER_ALUCARD},
        {"EVENT_TRADE_OFFER", EVENT_TRADE_OFFER},
        {"EVENT_LOOT_BOX", EVENT_LOOT_BOX},
        {"EVENT_CRYPTO_BRO", EVENT_CRYPTO_BRO},
        {"EVENT_END_OF_FLOOR", EVENT_END_OF_FLOOR},
    }};
};

// Fourteen rooms, of which only twelve carry the prefix "underground_casino_". Filtering ids by
// that prefix would miss the two shared events; walk MEMBERS to get the floor's full list.
struct UndergroundCasinoRooms {
    static constexpr std::string_view EVENT_START_OF_FLOOR = "underground_casino_start_of_floor";
    static constexpr std::string_view ENCOUNTER_GAMBLER = "underground_casino_encounter_gambler";
    static constexpr std::string_view ENCOUNTER_DOG = "underground_casino_encounter_dog";
    static constexpr std::string_view ENCOUNTER_RAIN_MAN = "underground_casino_encounter_rain_man";
    // FLOOR is part of this encounter's name here; the id has nothing to do with the start and end
    // ids, which end in "_of_floor".
    static constexpr std::string_view ENCOUNTER_FLOOR = "underground_casino_encounter_floor";
    static constexpr std::string_view ENCOUNTER_BIGGEST_FAN =
        "underground_casino_encounter_biggest_fan";
    static constexpr std::string_view ENCOUNTER_HUNGOVER = "underground_casino_encounter_hungover";
    // The tavern has an ENCOUNTER_POKER_PLAYER too, with a different id; a test for one does not
    // cover the other.
    static constexpr std::string_view ENCOUNTER_POKER_PLAYER =
        "underground_casino_encounter_poker_player";
    static constexpr std::string_view ENCOUNTER_PIT_BOSS = "underground_casino_encounter_pit_boss";
    static constexpr std::string_view EVENT_CROWN_ANCHOR = "underground_casino_event_crown_anchor";
    static constexpr std::string_view EVENT_ROULETTE = "underground_casino_event_roulette";
    // Written as a literal, not taken from VipAreaRooms, so only the equal text ties the two
    // constants together. As rooms are looked up by that text, both lead to the same record.
    static constexpr std::string_view EVENT_CHANGE_DIRECTION = "vip_area_event_change_direction";
    static constexpr std::string_view EVENT_FORTUNE_TELLER_TWO =
        "vip_area_event_fortune_teller_two";
    static constexpr std::string_view EVENT_END_OF_FLOOR = "underground_casino_end_of_floor";
    static constexpr std::array<RoomIdMember, 14> MEMBERS = {{
        {"EVENT_START_OF_FLOOR", EVENT_START_OF_FLOOR},
        {"ENCOUNTER_GAMBLER", ENCOUNTER_GAMBLER},
        {"ENCOUNTER_DOG", ENCOUNTER_DOG},
        {"ENCOUNTER_RAIN_MAN", ENCOUNTER_RAIN_MAN},
        {"ENCOUNTER_FLOOR", ENCOUNTER_FLOOR},
        {"ENCOUNTER_BIGGEST_FAN", ENCOUNTER_BIGGEST_FAN},
        {"ENCOUNTER_HUNGOVER", ENCOUNTER_HUNGOVER},
        {"ENCOUNTER_POKER_PLAYER", ENCOUNTER_POKER_PLAYER},
        {"ENCOUNTER_PIT_BOSS", ENCOUNTER_PIT_BOSS},
        {"EVENT_CROWN_ANCHOR", EVENT_CROWN_ANCHOR},
        {"EVENT_ROULETTE", EVENT_ROULETTE},
        {"EVENT_CHANGE_DIRECTION", EVENT_CHANGE_DIRECTION},
        {"EVENT_FORTUNE_TELLER_TWO", EVENT_FORTUNE_TELLER_TWO},
        {"EVENT_END_OF_FLOOR", EVENT_END_OF_FLOOR},
    }};
};

// Fourteen rooms: the start, eight encounters, four events and the end.
struct DungeonRooms {
    static constexpr std::string_view EVENT_START_OF_FLOOR = "dungeon_start_of_floor";
    static constexpr std::string_view ENCOUNTER_GAMBLER = "dungeon_encounter_gambler";
    static constexpr std::string_view ENCOUNTER_COLLECTOR = "dungeon_encounter_collector";
    static constexpr std::string_view ENCOUNTER_EXECUTIONER = "dungeon_encounter_executioner";
    static constexpr std::string_view ENCOUNTER_SCIENTIST = "dungeon_encounter_scientist";
    static constexpr std::string_view ENCOUNTER_ZOMBIE = "dungeon_encounter_zombie";
    static constexpr std::string_view ENCOUNTER_CULTIST = "dungeon_encounter_cultist";
    static constexpr std::string_view ENCOUNTER_SPEEDRUNNER = "dungeon_encounter_speedrunner";
    static constexpr std::string_view ENCOUNTER_DRACON = "dungeon_encounter_dracon";
    static constexpr std::string_view EVENT_TROLLEY_PROBLEM = "dungeon_event_trolley_problem";
    static constexpr std::string_view EVENT_SURROUNDED = "dungeon_event_surrounded";
    static constexpr std::string_view EVENT_COLLECTOR_SPECIFIC = "dungeon_event_collector_specific";
    // A different id from the tavern's EVENT_COUNTERFEITER_INCREASE_DECREASE, and with a shorter
    // member name; neither constant stands for the other.
    static constexpr std::string_view EVENT_COUNTERFEITER = "dungeon_event_counterfeiter";
    static constexpr std::string_view EVENT_END_OF_FLOOR = "dungeon_end_of_floor";
    static constexpr std::array<RoomIdMember, 14> MEMBERS = {{
        {"EVENT_START_OF_FLOOR", EVENT_START_OF_FLOOR},
        {"ENCOUNTER_GAMBLER", ENCOUNTER_GAMBLER},
        {"ENCOUNTER_COLLECTOR", ENCOUNTER_COLLECTOR},
        {"ENCOUNTER_EXECUTIONER", ENCOUNTER_EXECUTIONER},
        {"ENCOUNTER_SCIENTIST", ENCOUNTER_SCIENTIST},
        {"ENCOUNTER_ZOMBIE", ENCOUNTER_ZOMBIE},
        {"ENCOUNTER_CULTIST", ENCOUNTER_CULTIST},
        {"ENCOUNTER_SPEEDRUNNER", ENCOUNTER_SPEEDRUNNER},
        {"ENCOUNTER_DRACON", ENCOUNTER_DRACON},
        {"EVENT_TROLLEY_PROBLEM", EVENT_TROLLEY_PROBLEM},
        {"EVENT_SURROUNDED", EVENT_SURROUNDED},
        {"EVENT_COLLECTOR_SPECIFIC", EVENT_COLLECTOR_SPECIFIC},
        {"EVENT_COUNTERFEITER", EVENT_COUNTERFEITER},
        {"EVENT_END_OF_FLOOR", EVENT_END_OF_FLOOR},
    }};
};

// Built like HopeRooms: the start, two encounters and the end, four rooms in all.
struct DownwardRooms {
    static constexpr std::string_view EVENT_START_OF_FLOOR = "downward_start_of_floor";
    static constexpr std::string_view ENCOUNTER_CARDINAL_SIN = "downward_encounter_cardinal_sin";
    static constexpr std::string_view ENCOUNTER_DEITY_DESPAIR = "downward_encounter_deity_despair";
    static constexpr std::string_view EVENT_END_OF_FLOOR = "downward_end_of_floor";
    static constexpr std::array<RoomIdMember, 4> MEMBERS = {{
        {"EVENT_START_OF_FLOOR", EVENT_START_OF_FLOOR},
        {"ENCOUNTER_CARDINAL_SIN", ENCOUNTER_CARDINAL_SIN},
        {"ENCOUNTER_DEITY_DESPAIR", ENCOUNTER_DEITY_DESPAIR},
        {"EVENT_END_OF_FLOOR", EVENT_END_OF_FLOOR},
    }};
};

// Here the fortune teller stands before the two encounters, while the other floors list their
// encounters first. Code must not take a room's kind from its position in MEMBERS; only the start
// at the front and the end at the back hold for the ten floors.
struct LandlordsOfficeRooms {
    static constexpr std::string_view EVENT_START_OF_FLOOR = "landlords_office_start_of_floor";
    static constexpr std::string_view EVENT_FORTUNE_TELLER_THREE =
        "landlords_office_event_fortune_teller_three";
    static constexpr std::string_view ENCOUNTER_LANDLORD_ONE =
        "landlords_office_encounter_landlord_one";
    static constexpr std::string_view ENCOUNTER_LANDLORD_TWO =
        "landlords_office_encounter_landlord_two";
    static constexpr std::string_view EVENT_END_OF_FLOOR = "landlords_office_end_of_floor";
    static constexpr std::array<RoomIdMember, 5> MEMBERS = {{
        {"EVENT_START_OF_FLOOR", EVENT_START_OF_FLOOR},
        {"EVENT_FORTUNE_TELLER_THREE", EVENT_FORTUNE_TELLER_THREE},
        {"ENCOUNTER_LANDLORD_ONE", ENCOUNTER_LANDLORD_ONE},
        {"ENCOUNTER_LANDLORD_TWO", ENCOUNTER_LANDLORD_TWO},
        {"EVENT_END_OF_FLOOR", EVENT_END_OF_FLOOR},
    }};
};

// A dictionary's name and its members, in catalogue order.
struct RoomIdDictionary {
    // Typed by hand as text, so renaming a struct does not change it; code that looks a dictionary
    // up by name depends on this string.
    std::string_view name;
    // A span drops the array's size from the type, which lets arrays of 4 to 16 rows share one
    // table. It owns nothing and refers to the static MEMBERS arrays, so it stays valid for the
    // whole program.
    std::span<const RoomIdMember> members;
};

// The shops come first, then the ten floors. A walk over all of it meets the two shared ids twice,
// first under VipAreaRooms and later under UndergroundCasinoRooms, so a map keyed by id has to
// accept the repeat. The table has to stand below the structs because it reads their MEMBERS, and
// inline makes it one object across all source files.
inline constexpr std::array<RoomIdDictionary, 11> ROOM_ID_DICTIONARIES = {{
    {"ShopRooms", ShopRooms::MEMBERS},
    {"TavernRooms", TavernRooms::MEMBERS},
    {"LoungeRooms", LoungeRooms::MEMBERS},
    {"VipAreaRooms", VipAreaRooms::MEMBERS},
    {"HeadOfficeRooms", HeadOfficeRooms::MEMBERS},
    {"HopeRooms", HopeRooms::MEMBERS},
    {"BasementRooms", BasementRooms::MEMBERS},
    {"UndergroundCasinoRooms", UndergroundCasinoRooms::MEMBERS},
    {"DungeonRooms", DungeonRooms::MEMBERS},
    {"DownwardRooms", DownwardRooms::MEMBERS},
    {"LandlordsOfficeRooms", LandlordsOfficeRooms::MEMBERS},
}};

}  // namespace game
