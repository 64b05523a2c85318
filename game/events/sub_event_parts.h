#pragma once

// What the plain-choice sub-events share: a line in the run screen's dialogue box
// (with what follows its dismissal), and a card laid on the table whose tooltip the host's
// tooltip controller shows.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class Card;
class HoverController;
class MacroController;
class SubEvent;

// Shows the line in the run controller's dialogue box; nothing without one.
void say_line(MacroController* run, std::string_view line_key);
// Shows the line and calls `then` once the player has cleared it (while `owner` lives); without
// a dialogue box `then` is called at once, so no wait is left that cannot end.
void after_line(const engine::Object& owner, MacroController* run, std::string_view line_key,
                std::function<void()> then);
// The translated text of the key with its placeholders filled in.
std::string filled_text(std::string_view key,
                        const std::vector<std::pair<std::string, std::string>>& values);
// Writes the text into the host's description label (nothing outside a host).
void show_description(const SubEvent& event, std::string_view text);
// Reports the card's hover (not its click) to the tooltip controller.
void report_hover(HoverController& hover, Card& card);

}  // namespace game
