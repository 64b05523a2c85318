/*
 * Exercises the file layer on a real disk: atomic writes, reads, folder queries, path joining,
 * clean-up of leftover temporary files and moving a file aside. Each test that touches the disk
 * works in its own temporary folder, so nothing carries over between them. The write tests check
 * the returned status first, then the old content and the folder's listing, because a failed write
 * must leave the target as it was and no temporary file beside it.
 */
#include "engine/io/file_system.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/config_file.h"
#include "tests/engine/io/temp_dir.h"

namespace engine {
namespace {

// Lists names directly inside the folder, subfolders included but not entered. The iterator gives
// no fixed order, so the names are sorted to compare with a literal list.
std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string contents(const std::string& path) {
    std::string s;
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns a string. After a failed read the test goes on with whatever s holds.
    EXPECT_EQ(read_file(path, s), IoStatus::Ok) << path;
    return s;
}

// Lowers the file size limit for this process so that writes past it fail (EFBIG), even as root.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Passing the limit raises SIGXFSZ, which by default kills the process. It is ignored
        // before the limit drops, so that the write returns an error instead.
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one back without special rights.
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_handler_);
    }

  private:
    rlimit saved_{};
    void (*previous_handler_)(int) = nullptr;
};

TEST(WriteFileAtomic, CreatesAndReplacesWithoutLeftovers) {
    test::TempDir dir;
    const std::string path = dir.file("save.cfg");
    ASSERT_EQ(write_file_atomic(path, "first"), IoStatus::Ok);
    EXPECT_EQ(contents(path), "first");
    // The length is given because the text holds a zero byte: s, e, c, zero, o, n, d make 7. Built
    // from the bare literal, the string would stop at "sec" and the test would not show that
    // binary data survives.
    ASSERT_EQ(write_file_atomic(path, std::string("sec\0ond", 7)), IoStatus::Ok);
    EXPECT_EQ(contents(path), std::string("sec\0ond", 7));
    ASSERT_EQ(write_file_atomic(path, ""), IoStatus::Ok);
    EXPECT_EQ(contents(path), "");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"save.cfg"}));
}

TEST(WriteFileAtomic, FailsWhenTheFolderIsAFile) {
    test::TempDir dir;
    ASSERT_EQ(write_file_atomic(dir.file("plain"), "x"), IoStatus::Ok);
    EXPECT_EQ(write_file_atomic(dir.file("plain/save.cfg"), "data"), IoStatus::WriteFailed);
    EXPECT_EQ(contents(dir.file("plain")), "x");
    EXPECT_EQ(write_file_atomic("", "data"), IoStatus::WriteFailed);
}

TEST(WriteFileAtomic, FailsWhenTheFolderWasRemoved) {
    test::TempDir dir;
    const std::string sub = dir.file("profile");
    ASSERT_TRUE(ensure_dir(sub));
    std::filesystem::remove_all(sub);
    // The writer must not make the parent folder again by itself; the check below confirms that it
    // stays gone.
    EXPECT_EQ(write_file_atomic(sub + "/save.cfg", "data"), IoStatus::WriteFailed);
    EXPECT_FALSE(dir_exists(sub));
}

TEST(WriteFileAtomic, FailedRenameKeepsTheOldEntryAndRemovesTheTemporaryFile) {
    test::TempDir dir;
    const std::string target = dir.file("taken");
    ASSERT_TRUE(ensure_dir(target + "/inner"));  // a non-empty folder cannot be replaced
    EXPECT_EQ(write_file_atomic(target, "data"), IoStatus::WriteFailed);
    EXPECT_TRUE(dir_exists(target + "/inner"));
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"taken"}));
}

TEST(WriteFileAtomic, FailedWriteKeepsTheOldFile) {
    test::TempDir dir;
    const std::string path = dir.file("settings.cfg");
    ConfigFile old_cfg;
    old_cfg.set_value("audio", "volume", 0.5);
    ASSERT_EQ(old_cfg.save(path), IoStatus::Ok);
    const std::string old_text = contents(path);

    ConfigFile big;
    big.set_value("audio", "volume", 1.0);
    big.set_value("audio", "padding", std::string(64 * 1024, 'x'));
    {
        // Every payload is over the 4096 bytes allowed: the padding alone is 65536 and the plain
        // string 8192. The inner scope puts the limit back before the old file is checked.
        FileSizeLimit limit(4096);
        EXPECT_EQ(big.save(path), IoStatus::WriteFailed);
        EXPECT_EQ(big.save_encrypted_pass(path, "pw"), IoStatus::WriteFailed);
        EXPECT_EQ(write_file_atomic(path, std::string(8192, 'y')), IoStatus::WriteFailed);
    }
    EXPECT_EQ(contents(path), old_text);
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"settings.cfg"}));
}

TEST(ReadFile, ReportsMissingUnreadableAndTooLarge) {
    test::TempDir dir;
    std::string out = "untouched";
    EXPECT_EQ(read_file(dir.file("missing"), out), IoStatus::NotFound);
    EXPECT_EQ(read_file(dir.file("missing/deeper"), out), IoStatus::NotFound);
    EXPECT_EQ(read_file(dir.path(), out), IoStatus::ReadFailed);
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here,
    // so the reader has to refuse anything that is not a regular file without waiting.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    EXPECT_EQ(read_file(dir.file("pipe"), out), IoStatus::ReadFailed);  // and does not hang
    ASSERT_EQ(write_file_atomic(dir.file("ten"), "0123456789"), IoStatus::Ok);
    // The size limit is inclusive: ten bytes fail against 9 and pass against 10. Up to the passing
    // read, out must keep its first value, which shows that failed reads do not touch it.
    EXPECT_EQ(read_file(dir.file("ten"), out, 9), IoStatus::ReadFailed);
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(read_file(dir.file("ten"), out, 10), IoStatus::Ok);
    EXPECT_EQ(out, "0123456789");
}

TEST(FileSystem, FoldersAndFiles) {
    test::TempDir dir;
    const std::string deep = dir.file("a/b/c");
    EXPECT_FALSE(dir_exists(deep));
    EXPECT_TRUE(ensure_dir(deep));
    EXPECT_TRUE(ensure_dir(deep + "/"));  // existing, trailing slash
    EXPECT_TRUE(dir_exists(deep));
    EXPECT_FALSE(file_exists(deep));

    const std::string f = deep + "/f.txt";
    ASSERT_EQ(write_file_atomic(f, "x"), IoStatus::Ok);
    EXPECT_TRUE(file_exists(f));
    EXPECT_FALSE(dir_exists(f));
    EXPECT_FALSE(ensure_dir(f + "/sub"));  // under a file

    EXPECT_TRUE(rename_file(f, deep + "/g.txt"));
    EXPECT_FALSE(file_exists(f));
    EXPECT_TRUE(file_exists(deep + "/g.txt"));
    // The source was already renamed away above, so this is the missing-source case.
    EXPECT_FALSE(rename_file(f, deep + "/h.txt"));
    EXPECT_TRUE(remove_file(deep + "/g.txt"));
    EXPECT_FALSE(remove_file(deep + "/g.txt"));
}

TEST(FileSystem, JoinAndParentPaths) {
    const struct {
        const char* a;
        const char* b;
        const char* joined;
    } joins[] = {
        {"a", "b", "a/b"},  {"a/", "b", "a/b"},
        {"a", "/b", "a/b"}, {"a/", "/b", "a/b"},
        {"", "b", "b"},     {"a", "", "a"},
        {"/", "b", "/b"},   {"a/b", "c/d.cfg", "a/b/c/d.cfg"},
    };
    // Exactly one slash ends up between the parts however many of the two sides bring one, and an
    // empty side adds none.
    for (const auto& j : joins)
        EXPECT_EQ(join_path(j.a, j.b), j.joined) << j.a << " + " << j.b;

    EXPECT_EQ(parent_dir("a/b/c.cfg"), "a/b");
    EXPECT_EQ(parent_dir("c.cfg"), ".");
    EXPECT_EQ(parent_dir("/c.cfg"), "/");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(StaleTempFiles, OnlyTheAtomicWritersLeftoversAreRemoved) {
    test::TempDir dir;
    // What a write cut short by a crash leaves, beside files that merely look alike.
    const std::vector<std::string> stale = {"save.cfg.tmp-4242-0", "player_settings.cfg.tmp-1-17"};
    // A leftover's name must end in ".tmp-", digits, a dash and digits. These each miss by one
    // detail: no numbers, no second number, a letter for the first, a letter after the second, or
    // an empty first number.
    const std::vector<std::string> kept = {"save.cfg",          "notes.tmp-",
                                           "save.cfg.tmp-12",   "save.cfg.tmp-a-1",
                                           "save.cfg.tmp-1-2x", "save.cfg.tmp--1"};
    for (const std::string& name : stale)
        ASSERT_EQ(write_file_atomic(dir.file(name), "x"), IoStatus::Ok);
    for (const std::string& name : kept)
        ASSERT_EQ(write_file_atomic(dir.file(name), "x"), IoStatus::Ok);
    ASSERT_TRUE(ensure_dir(dir.file("sub")));
    ASSERT_EQ(write_file_atomic(dir.file("sub/deeper.cfg.tmp-1-1"), "x"), IoStatus::Ok);

    // Two are removed, though a third matching name lies in "sub": the clean-up does not go into
    // subfolders. A folder that does not exist counts as 0 removed.
    EXPECT_EQ(remove_stale_temp_files(dir.path()), 2);
    std::vector<std::string> expected = kept;
    expected.push_back("sub");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(dir.path()), expected);
    EXPECT_EQ(entries(dir.file("sub")), std::vector<std::string>{"deeper.cfg.tmp-1-1"});
    EXPECT_EQ(remove_stale_temp_files(dir.file("missing")), 0);
}

TEST(MoveAside, KeepsTheFileUnderATimestampedNameInItsFolder) {
    test::TempDir dir;
    const std::string path = dir.file("meta.cfg");
    ASSERT_EQ(write_file_atomic(path, "first"), IoStatus::Ok);
    const std::string first = move_aside(path, "damaged");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(parent_dir(first), dir.path());
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(first.rfind(path + ".damaged-", 0), 0u);
    EXPECT_EQ(contents(first), "first");
    EXPECT_FALSE(file_exists(path));
    // A second one in the same second takes a numbered name.
    ASSERT_EQ(write_file_atomic(path, "second"), IoStatus::Ok);
    const std::string second = move_aside(path, "damaged");
    ASSERT_FALSE(second.empty());
    // Only a difference is asked for, not a certain suffix, so the test also holds when the clock
    // moves on to the next second between the two calls.
    EXPECT_NE(second, first);
    EXPECT_EQ(contents(second), "second");
    EXPECT_EQ(contents(first), "first");
    EXPECT_EQ(move_aside(dir.file("missing.cfg"), "damaged"), "");
}

}  // namespace
}  // namespace engine
