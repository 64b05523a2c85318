#pragma once

// How the run bot plays the table games: one bet, then the way out.

namespace game {
class EventScene;
}

namespace hitstand_test {

class RunBot;

// Stakes the first symbol it can pay, rolls, answers the prize's pick with its first card, then
// leaves.
bool play_crown_anchor_once(RunBot& bot, game::EventScene& event);
// One spin, then leaves.
bool play_roulette_once(RunBot& bot, game::EventScene& event);
// Opens one box, takes the card and both potions, then leaves.
bool play_loot_box_once(RunBot& bot, game::EventScene& event);

}  // namespace hitstand_test
