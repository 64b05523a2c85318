#pragma once

#include <memory>
#include <string>

namespace engine {

// An exclusive lock on a data folder, held while the object lives, so that two processes never
// write the same files. It is an advisory lock (flock) on the file ".lock" in the folder: the
// system drops it when the process ends, also after a crash, so a stale lock never remains.
class DataFolderLock {
  public:
    static constexpr const char* LOCK_FILE_NAME = ".lock";

    // Creates the folder when missing and takes the lock without waiting. nullptr when another
    // process (or another lock in this one) holds it, or when the folder cannot be used; `error`
    // then says which.
    static std::unique_ptr<DataFolderLock> acquire(const std::string& folder,
                                                   std::string* error = nullptr);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::string& folder() const { return folder_; }

  private:
    DataFolderLock(std::string folder, int fd) : folder_(std::move(folder)), fd_(fd) {}

    std::string folder_;
    int fd_;
};

}  // namespace engine
