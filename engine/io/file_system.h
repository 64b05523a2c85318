#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/io_status.h"

namespace engine {

// Plain file and folder helpers (POSIX paths, '/' separated).

// Reads the whole file into `out`. NotFound when it does not exist, ReadFailed when it cannot be
// read or is larger than `max_bytes`. `out` is only changed on Ok.
IoStatus read_file(const std::string& path, std::string& out, size_t max_bytes = size_t{1} << 30);

// Replaces the file at `path` with `bytes` so that a crash or a full disk never leaves a half
// written file: writes a temporary file in the same folder, flushes and syncs it, renames it over
// the old one and syncs the folder. On any failure the temporary file is removed, the old file is
// left as it was and WriteFailed is returned.
IoStatus write_file_atomic(const std::string& path, std::string_view bytes);
// How many times write_file_atomic was called in this process (tests and benchmarks count
// writes with it).
uint64_t atomic_write_count();
// Whether a file name is one of write_file_atomic's temporary files ("<name>.tmp-<pid>-<n>").
bool is_atomic_write_temp_name(std::string_view file_name);
// Removes the temporary files that writes cut short by a crash left in `dir` (not in its
// subfolders). Call it only while no other process can be writing there (see DataFolderLock).
// Returns how many were removed.
int remove_stale_temp_files(const std::string& dir);

// Moves a file out of the way under "<path>.<tag>-<local time YYYYmmdd-HHMMSS>" (with "-2", "-3"
// ... when that name is taken), in the same folder. Returns the new path, or "" when the file
// could not be moved.
std::string move_aside(const std::string& path, std::string_view tag);

bool file_exists(const std::string& path);  // a regular file (or a link to one)
bool dir_exists(const std::string& path);
// Creates the folder and any missing parents (mkdir -p). True when it exists afterwards.
bool ensure_dir(const std::string& path);
bool remove_file(const std::string& path);                         // true when the file was removed
bool rename_file(const std::string& from, const std::string& to);  // replaces `to` if present

// "a" + "b" -> "a/b", without doubling a separator; an empty side gives the other.
std::string join_path(std::string_view a, std::string_view b);
// The folder part of a path: "a/b/c.cfg" -> "a/b", "c.cfg" -> ".", "/c.cfg" -> "/".
std::string parent_dir(std::string_view path);

}  // namespace engine
