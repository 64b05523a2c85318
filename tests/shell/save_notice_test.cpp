#include "game/shell/save_notice.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/rich_label.h"
#include "game/shell/save_problems.h"
#include "tests/support/golden.h"
#include "tests/support/headless_game.h"

namespace game {
namespace {

// Two files that failed at once are told together, over whatever the screen shows, and the
// notice stays while the game is paused.
TEST(SaveNotice, TwoFailuresShowTogetherAboveTheScreen) {
    hitstand_test::HeadlessGame game;
    engine::LogCapture quiet([](std::string_view, bool) {});
    SaveProblems& problems = game.services().save_problems;
    problems.report_save_failed(SavedFile::Progress, "/nowhere/meta_progression.cfg",
                                engine::IoStatus::WriteFailed);
    problems.report_unreadable(SavedFile::Run, "/nowhere/save_game.cfg",
                               engine::IoStatus::ReadFailed);
    game.tree().set_paused(true);
    game.step();
    SaveNotice* notice = game.services().save_notice();
    ASSERT_TRUE(notice->is_shown());
    ASSERT_EQ(notice->shown_texts().size(), 2u);
    EXPECT_EQ(notice->shown_texts()[1],
              game.services().translation.tr("SAVE_NOTICE_RUN_UNREADABLE"));
    expect_matches_golden(game.snapshot(), "shell/save_notice_two_failures");
    game.step_for(SaveNotice::NOTICE_SECONDS);
    EXPECT_FALSE(notice->is_shown());
    EXPECT_TRUE(notice->shown_texts().empty());
}

}  // namespace
}  // namespace game
