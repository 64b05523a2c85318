/*
 * Wraps POSIX calls for reading, replacing, renaming and finding files, and reports failure by
 * return value. The central path is write_file_atomic: it fills a uniquely named temporary file
 * beside the target, syncs it and renames it into place. The temporary name is a contract between
 * open_temp_beside, which builds it, and is_atomic_write_temp_name, by which
 * remove_stale_temp_files picks what to delete. The path helpers at the end work on text alone,
 * without asking the disk.
 */
#include "engine/io/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view kTempMark = ".tmp-";

std::atomic<uint64_t> g_atomic_writes{0};

bool all_digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// write may take only part of the bytes, so the loop goes on from `done` until all are handed
// over. A signal before any byte was written is retried.
bool write_all(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // No progress and no error: giving up here keeps the loop from spinning forever.
        if (n == 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Opens a new, unique temporary file next to `path`.
int open_temp_beside(const std::string& path, std::string& temp_path) {
    // Shared by all calls in the process, so two threads writing the same path get different
    // numbers, while the pid keeps processes apart: "save.cfg.tmp-812-0", then
    // "save.cfg.tmp-812-1".
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp_path = path + std::string(kTempMark) + std::to_string(::getpid()) + "-" +
                    std::to_string(counter.fetch_add(1));
        const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // O_EXCL refuses a name that is already there, for example one left by an earlier process
        // with the same pid. Only that case moves on to the next number; other errors would just
        // repeat, so they are returned at once.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void sync_dir(const std::string& dir) {
    // Makes the rename itself durable. Some file systems refuse to sync a folder; the new file is
    // in place by then, so that is not a failure of the write.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

IoStatus read_file(const std::string& path, std::string& out, size_t max_bytes) {
    // Non-blocking so that a named pipe in place of the file cannot hang us; it has no effect on
    // regular files, and anything else is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return (errno == ENOENT || errno == ENOTDIR) ? IoStatus::NotFound : IoStatus::ReadFailed;
    struct stat st {};
    // Asks the open descriptor and not the path, so the file checked is the one read. A folder can
    // be opened read-only too and is turned away here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return IoStatus::ReadFailed;
    }
    std::string data;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return IoStatus::ReadFailed;
        }
        if (n == 0) break;
        // Counts the bytes really read, so a file that grows meanwhile is still held to the limit.
        // Exactly `max_bytes` bytes are accepted.
        if (data.size() + static_cast<size_t>(n) > max_bytes) {
            ::close(fd);
            return IoStatus::ReadFailed;
        }
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(data);
    return IoStatus::Ok;
}

uint64_t atomic_write_count() {
    return g_atomic_writes.load();
}

IoStatus write_file_atomic(const std::string& path, std::string_view bytes) {
    // Counted before anything can fail, so failed calls are included.
    g_atomic_writes.fetch_add(1);
    if (path.empty()) return IoStatus::WriteFailed;
    std::string temp;
    const int fd = open_temp_beside(path, temp);
    if (fd < 0) return IoStatus::WriteFailed;
    bool ok = write_all(fd, bytes);
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on a file whose contents were never stored.
    ok = ok && ::fsync(fd) == 0;
    // close stands left of && so that it runs even when an earlier step failed; its own error also
    // counts as a failed write.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return IoStatus::WriteFailed;
    }
    sync_dir(parent_dir(path));
    return IoStatus::Ok;
}

bool is_atomic_write_temp_name(std::string_view file_name) {
    // The last mark counts, as the target's own name may contain one. For "save.cfg.tmp-812-3" the
    // rest is "812-3", split at its first dash into "812" and "3". A name that starts with the
    // mark has no target name before it and is refused.
    const size_t mark = file_name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view rest = file_name.substr(mark + kTempMark.size());
    const size_t dash = rest.find('-');
    return dash != std::string_view::npos && all_digits(rest.substr(0, dash)) &&
           all_digits(rest.substr(dash + 1));
}

int remove_stale_temp_files(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return 0;
    // Names are gathered first and deleted after the walk, so the folder does not change under
    // readdir.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(d))
        if (is_atomic_write_temp_name(entry->d_name)) stale.emplace_back(entry->d_name);
    ::closedir(d);
    int removed = 0;
    for (const std::string& name : stale) {
        const std::string path = join_path(dir, name);
        // A folder that happens to bear such a name is skipped here and not counted.
        if (file_exists(path) && remove_file(path)) ++removed;
    }
    return removed;
}

std::string move_aside(const std::string& path, std::string_view tag) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    const std::string base = path + "." + std::string(tag) + "-" + stamp;
    std::string aside = base;
    struct stat st {};
    // lstat sees a link itself, so even a dangling one counts as taken; rename would replace it.
    for (int n = 2; ::lstat(aside.c_str(), &st) == 0; ++n)
        aside = base + "-" + std::to_string(n);
    return rename_file(path, aside) ? aside : std::string();
}

bool file_exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool dir_exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ensure_dir(const std::string& path) {
    if (path.empty()) return false;
    if (dir_exists(path)) return true;
    // Create each prefix in turn; an existing one is fine.
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos < path.size() && path[pos] != '/') continue;
        const std::string prefix = path.substr(0, pos);
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // mkdir reports EEXIST for a regular file as well, so only this check proves that a folder is
    // there.
    return dir_exists(path);
}

bool remove_file(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool rename_file(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::string join_path(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string out(a);
    const bool a_slash = out.back() == '/';
    const bool b_slash = b.front() == '/';
    if (a_slash && b_slash) {
        b.remove_prefix(1);
    } else if (!a_slash && !b_slash) {
        out += '/';
    }
    out += b;
    return out;
}

std::string parent_dir(std::string_view path) {
    const size_t slash = path.rfind('/');
    // A bare name lies in the working folder; "." is something sync_dir can open, while "" is not.
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

}  // namespace engine
