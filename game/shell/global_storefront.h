#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/signal.h"
#include "game/shell/achievements.h"

namespace engine {
class SceneTree;
}

namespace game {

// The storefront client as the wrapper needs it: start-up, the languages, a statistics request
// and whether it runs on the store's handheld PC. No client ships with this build; the wrapper
// then takes its "no client" path.
class StoreClient {
  public:
    virtual ~StoreClient() = default;

    // Starts the client for the application id; returns a short description of the result.
    virtual std::string start(const std::string& application_id) = 0;
    virtual std::string get_current_game_language() = 0;
    virtual std::string get_current_ui_language() = 0;
    virtual void request_current_stats() = 0;
    virtual bool is_on_handheld() = 0;

    // (game id, call result, user id)
    engine::Signal<uint64_t, int, uint64_t> current_stats_received;
    engine::Signal<uint64_t, int, uint64_t> user_stats_received;
};

struct StorefrontConfig {
    // The store's application id for this game.
    std::string application_id = "0";
};

// Talks to the storefront client, knows its language and whether it runs on the handheld PC,
// and holds the achievements marked in this process (in memory only; nothing is sent or stored).
// Created first of the global services: the settings ask it for the language while they load.
class GlobalStorefront : public AchievementTable {
  public:
    // The client's game-language names and the locale codes the game uses for them.
    static const std::array<std::pair<std::string_view, std::string_view>, 9> language_dict;

    explicit GlobalStorefront(StorefrontConfig config = {},
                              std::unique_ptr<StoreClient> client = {});
    ~GlobalStorefront() override;
    GlobalStorefront(const GlobalStorefront&) = delete;
    GlobalStorefront& operator=(const GlobalStorefront&) = delete;

    // "en" without a client, for "None" and for a language outside language_dict.
    std::string get_current_locale_code() const;

    bool is_achievement_marked(std::string_view id) const override;
    // Sets the entry to true; an id outside the table changes nothing.
    void fire_store_achievement(std::string_view id) override;

    // The window system asks the program to close: it ends at once.
    void on_window_close_requested(engine::SceneTree& tree);

    // Development lines of the client's statistics answer, printed only in a development build.
    void _on_store_stats_ready(uint64_t game_id, int result, uint64_t user_id);

    const StorefrontConfig& config() const { return config_; }
    StoreClient* store_api() const { return store_api_.get(); }

    bool is_store_handheld = false;
    // Achievement id to marked, in table order.
    std::vector<std::pair<std::string, bool>> achievement_dict;

  private:
    StorefrontConfig config_;
    std::unique_ptr<StoreClient> store_api_;
    engine::Object connection_owner_;
};

}  // namespace game
