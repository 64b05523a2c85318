/*
 * Turns an flock on a file in the data folder into an object's lifetime. acquire makes the folder,
 * opens the lock file and locks it, and the object is built only once the lock is held; from then
 * on it owns the descriptor, and its destructor closes it. The lock file stays on disk, since the
 * lock belongs to the open descriptor and not to the file's presence.
 */
#include "engine/io/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/io/file_system.h"

namespace engine {

std::unique_ptr<DataFolderLock> DataFolderLock::acquire(const std::string& folder,
                                                        std::string* error) {
    const auto fail = [&](std::string why) -> std::unique_ptr<DataFolderLock> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!ensure_dir(folder)) return fail("the data folder " + folder + " cannot be created");
    const std::string path = join_path(folder, LOCK_FILE_NAME);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return fail("the lock file " + path + " cannot be opened (" + std::strerror(errno) + ")");
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // close may overwrite errno, so the reason is saved before it.
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) return fail("another instance is using the data folder " + folder);
        return fail("the data folder " + folder + " cannot be locked (" + std::strerror(why) + ")");
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(folder, fd));
}

DataFolderLock::~DataFolderLock() {
    ::close(fd_);  // releases the lock
}

}  // namespace engine
