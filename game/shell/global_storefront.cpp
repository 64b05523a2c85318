/*
 * Wraps an optional storefront client and keeps an in-memory table of achievement marks beside it.
 * The constructor fills that table first and then, given a client, connects its statistics
 * signals, starts it, requests statistics and reads the handheld flag. Locale queries go to the
 * client when they are made and pass through language_dict, so the answer is not cached. Marking
 * an achievement touches the table alone and makes no client call.
 */
#include "game/shell/global_storefront.h"

#include "engine/core/features.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"

namespace game {

const std::array<std::pair<std::string_view, std::string_view>, 9> GlobalStorefront::language_dict =
    {{
        {"english", "en"},
        {"schinese", "zh_CN"},
        {"tchinese", "zh_TW"},
        {"french", "fr"},
        {"german", "de"},
        {"spanish", "es"},
        {"brazilian", "pt_BR"},
        {"japanese", "ja"},
        {"russian", "ru"},
    }};

namespace {

// Exact, case-sensitive search. The result points into the static language_dict, so it outlives
// the call; nullptr means the name is not listed.
const std::string_view* find_locale(std::string_view language) {
    for (const auto& [name, code] : GlobalStorefront::language_dict)
        if (name == language) return &code;
    return nullptr;
}

}  // namespace

GlobalStorefront::GlobalStorefront(StorefrontConfig config, std::unique_ptr<StoreClient> client)
    : config_(std::move(config)), store_api_(std::move(client)) {
    achievement_dict.reserve(ACHIEVEMENT_IDS.size());
    for (std::string_view id : ACHIEVEMENT_IDS)
        achievement_dict.emplace_back(std::string(id), false);

    // The achievement table is already filled here, so marking works without a client, and
    // is_store_handheld keeps its false default.
    if (!store_api_) return;

    auto on_stats = [this](uint64_t game_id, int result, uint64_t user_id) {
        _on_store_stats_ready(game_id, result, user_id);
    };
    // Both signals are connected before start() and the request, so an answer sent during either
    // call still reaches the handler. The one-shot connection handles the first
    // current_stats_received; user_stats_received stays connected.
    store_api_->current_stats_received.connect(on_stats, &connection_owner_,
                                               engine::CONNECT_ONE_SHOT);
    store_api_->user_stats_received.connect(on_stats, &connection_owner_);

    const std::string started = store_api_->start(config_.application_id);
    if (engine::is_debug_build()) {
        const std::string game_language = store_api_->get_current_game_language();
        engine::print_line("Store client start-up: " + started);
        engine::print_line("Store game language: " + game_language);
        engine::print_line("Store interface language: " + store_api_->get_current_ui_language());
        if (const std::string_view* code = find_locale(game_language))
            engine::print_line("Game language code: " + std::string(*code));
        else
            engine::print_line("Game language is not in lang code dictionary");
    }

    store_api_->request_current_stats();
    is_store_handheld = store_api_->is_on_handheld();
}

GlobalStorefront::~GlobalStorefront() = default;

// With a client reporting "brazilian" this gives "pt_BR".
std::string GlobalStorefront::get_current_locale_code() const {
    if (!store_api_) return "en";
    const std::string language = store_api_->get_current_game_language();
    if (const std::string_view* code = find_locale(language)) return std::string(*code);
    return "en";  // "None" and every language outside the table
}

bool GlobalStorefront::is_achievement_marked(std::string_view id) const {
    for (const auto& [name, marked] : achievement_dict)
        if (name == id) return marked;
    return false;
}

// Marks are never taken back here, so firing the same id again leaves the table as it was.
void GlobalStorefront::fire_store_achievement(std::string_view id) {
    for (auto& [name, marked] : achievement_dict)
        if (name == id) marked = true;
}

void GlobalStorefront::on_window_close_requested(engine::SceneTree& tree) {
    tree.quit();
}

void GlobalStorefront::_on_store_stats_ready(uint64_t game_id, int result, uint64_t user_id) {
    // Development lines only, like those of the start-up.
    if (!engine::is_debug_build()) return;
    engine::print_line("Store statistics game id: " + std::to_string(game_id));
    engine::print_line("Store statistics result: " + std::to_string(result));
    engine::print_line("Store user id: " + std::to_string(user_id));
}

}  // namespace game
