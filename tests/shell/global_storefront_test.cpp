/*
 * Runs GlobalStorefront with no client and with a fake one, and checks the locale code, the
 * achievement marks, the handheld flag, the log lines and the request to quit. A test that needs
 * the fake later keeps a raw pointer to it and moves the ownership into the storefront, then emits
 * the client's signals through that pointer. CapturedLines has to be created before the
 * storefront, since part of the output is written during construction. The debug-build switch is
 * global, so the fixture puts it back after each test.
 */
#include "game/shell/global_storefront.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/features.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"

namespace game {
namespace {

// Answers with fixed values and records what the storefront asks of it. The signals that the tests
// emit are not declared here; they come from the base class.
class FakeStoreClient : public StoreClient {
  public:
    explicit FakeStoreClient(std::string language, bool handheld = false)
        : language_(std::move(language)), handheld_(handheld) {}
    std::string start(const std::string& application_id) override {
        started_with = application_id;
        return "ok";
    }
    std::string get_current_game_language() override { return language_; }
    // Fixed to English whatever the game language is, so a storefront that read this one by
    // mistake would answer "en" for German and fail the mapping test.
    std::string get_current_ui_language() override { return "english"; }
    void request_current_stats() override { ++stats_requests; }
    bool is_on_handheld() override { return handheld_; }

    std::string started_with;
    int stats_requests = 0;

  private:
    std::string language_;
    bool handheld_;
};

struct CapturedLines {
    std::vector<std::string> lines;
    // The lambda holds this object's address, so an instance must stay where it was built. It is
    // declared after the list, so the capture ends before the list is destroyed. Error lines and
    // ordinary lines are kept alike.
    engine::LogCapture capture{[this](std::string_view line, bool) { lines.emplace_back(line); }};

    bool any_contains(std::string_view text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

class GlobalStorefrontTest : public ::testing::Test {
  protected:
    // Without this, a test that turns the debug build on would change what later tests log.
    void TearDown() override { engine::reset_features(); }
};

TEST_F(GlobalStorefrontTest, WithoutClientLanguageIsEnglishAndNotHandheld) {
    GlobalStorefront store;
    EXPECT_EQ(store.store_api(), nullptr);
    EXPECT_EQ(store.get_current_locale_code(), "en");
    EXPECT_FALSE(store.is_store_handheld);
    ASSERT_EQ(store.achievement_dict.size(), 39u);
    for (const auto& [id, marked] : store.achievement_dict)
        EXPECT_FALSE(marked) << id;
    // The entries keep a fixed order, which the first and last one pin down.
    EXPECT_EQ(store.achievement_dict.front().first, "ACH_0_BEAT_FLOOR_0_TAVERN");
    EXPECT_EQ(store.achievement_dict.back().first, "ACH_5_3_WIN_EVERY_CARD");
}

TEST_F(GlobalStorefrontTest, ClientLanguageMapsToLocaleCode) {
    // "None", an unknown name and an empty string all fall back to "en", so a client without a
    // usable answer still gives a valid locale.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"german", "de"},   {"brazilian", "pt_BR"}, {"schinese", "zh_CN"},
        {"japanese", "ja"}, {"None", "en"},         {"klingon", "en"},
        {"", "en"}};
    for (const auto& [language, code] : cases) {
        CapturedLines quiet;
        GlobalStorefront store({}, std::make_unique<FakeStoreClient>(language));
        EXPECT_EQ(store.get_current_locale_code(), code) << language;
    }
}

TEST_F(GlobalStorefrontTest, ClientStartsWithConfiguredIdAndAnswersHandheld) {
    engine::set_debug_build(true);  // the start-up lines are development lines
    CapturedLines log;
    auto client = std::make_unique<FakeStoreClient>("klingon", true);
    // Taken before the move, because the unique_ptr is empty afterwards. The pointer is good for
    // as long as the storefront lives.
    FakeStoreClient* fake = client.get();
    GlobalStorefront store(StorefrontConfig{"4242"}, std::move(client));
    EXPECT_EQ(fake->started_with, "4242");
    EXPECT_EQ(fake->stats_requests, 1);
    EXPECT_TRUE(store.is_store_handheld);
    EXPECT_TRUE(log.any_contains("Game language is not in lang code dictionary"));
}

TEST_F(GlobalStorefrontTest, AchievementMarkedStaysMarkedAndUnknownIdIsIgnored) {
    GlobalStorefront store;
    store.fire_store_achievement("ACH_2_060_BIG_DECK");
    // Firing the same achievement twice must not add a second entry or clear the mark.
    store.fire_store_achievement("ACH_2_060_BIG_DECK");
    store.fire_store_achievement("NOT_AN_ACHIEVEMENT");
    EXPECT_TRUE(store.is_achievement_marked("ACH_2_060_BIG_DECK"));
    EXPECT_FALSE(store.is_achievement_marked("NOT_AN_ACHIEVEMENT"));
    // The unknown id was not inserted: the list still has its 39 entries.
    EXPECT_EQ(store.achievement_dict.size(), 39u);
    int marked = 0;
    for (const auto& entry : store.achievement_dict)
        marked += entry.second ? 1 : 0;
    EXPECT_EQ(marked, 1);

    // A new process (a new wrapper) starts with every entry false.
    GlobalStorefront restarted;
    EXPECT_FALSE(restarted.is_achievement_marked("ACH_2_060_BIG_DECK"));
}

TEST_F(GlobalStorefrontTest, DevelopmentLinesOnlyInADevelopmentBuild) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "development build" : "release build");
        engine::set_debug_build(debug);
        CapturedLines log;
        auto client = std::make_unique<FakeStoreClient>("english");
        FakeStoreClient* fake = client.get();
        GlobalStorefront store({}, std::move(client));
        // The first argument is logged as the game id. The last is a long number that no other
        // line contains, so a plain text search is enough to find it.
        fake->current_stats_received.emit(7, 1, 987654321);
        EXPECT_EQ(log.any_contains("Store game language: english"), debug);
        EXPECT_EQ(log.any_contains("Game language code: en"), debug);
        EXPECT_EQ(log.any_contains("Store statistics game id: 7"), debug);
        EXPECT_EQ(log.any_contains("987654321"), debug);
        // A release build writes nothing at all here, not merely none of the lines searched for
        // above.
        if (!debug) EXPECT_TRUE(log.lines.empty());
        EXPECT_EQ(store.get_current_locale_code(), "en");  // the client works the same
    }
}

// The handler for current stats answers one emission and then no more, while the one for user
// stats stays connected. Each emission carries a different last number, so the log shows which
// ones were heard.
TEST_F(GlobalStorefrontTest, CurrentStatsAreHeardOnceUserStatsEveryTime) {
    engine::set_debug_build(true);
    CapturedLines log;
    auto client = std::make_unique<FakeStoreClient>("english");
    FakeStoreClient* fake = client.get();
    GlobalStorefront store({}, std::move(client));
    fake->current_stats_received.emit(1, 1, 111);
    fake->current_stats_received.emit(1, 1, 222);
    fake->user_stats_received.emit(1, 1, 333);
    fake->user_stats_received.emit(1, 1, 444);
    EXPECT_TRUE(log.any_contains("111"));
    EXPECT_FALSE(log.any_contains("222"));
    EXPECT_TRUE(log.any_contains("333"));
    EXPECT_TRUE(log.any_contains("444"));
}

TEST_F(GlobalStorefrontTest, WindowCloseEndsTheProgram) {
    engine::SceneTree tree;
    GlobalStorefront store;
    // Only the request is recorded on the tree; the test itself goes on.
    store.on_window_close_requested(tree);
    EXPECT_TRUE(tree.is_quit_requested());
}

}  // namespace
}  // namespace game
