#pragma once

#include <cstddef>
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
