#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <utility>

namespace engine {

// What was made from a file, kept while the file stays the same (its size and modification
// time): screens and widgets ask for the same pictures and sounds again and again, and a file is
// read and decoded once. Main thread only.
template <class Value>
class FileCache {
  public:
    // The value kept for `path`, or `make()` when there is none or the file has changed since.
    // A value `keep(value)` refuses (a failed load) is not kept, so that the next call tries
    // the file again; so is one for a file whose size or time cannot be read.
    template <class Make, class Keep>
    Value get(const std::string& path, Make&& make, Keep&& keep) {
        std::error_code size_error, time_error;
        const std::uintmax_t size = std::filesystem::file_size(path, size_error);
        const auto modified = std::filesystem::last_write_time(path, time_error);
        if (size_error || time_error) return make();
        if (auto it = kept_.find(path);
            it != kept_.end() && it->second.size == size && it->second.modified == modified)
            return it->second.value;
        Value value = make();
        if (keep(value))
            kept_.insert_or_assign(path, Kept{size, modified, value});
        else
            kept_.erase(path);
        return value;
    }

  private:
    struct Kept {
        std::uintmax_t size;
        std::filesystem::file_time_type modified;
        Value value;
    };
    std::map<std::string, Kept> kept_;
};

}  // namespace engine
