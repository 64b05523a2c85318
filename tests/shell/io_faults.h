#pragma once

// Passing faults of file reading, made real for one test: no free file descriptor, and no read
// access to a file (also when the tests run as root).

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace game::testing {

// While alive, the soft limit of open files stands at the lowest free descriptor, so the next
// open() fails with EMFILE.
class DescriptorLimit {
  public:
    DescriptorLimit() {
        EXPECT_EQ(::getrlimit(RLIMIT_NOFILE, &old_), 0);
        const int lowest_free = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        EXPECT_GE(lowest_free, 0);
        ::close(lowest_free);
        rlimit lowered = old_;
        lowered.rlim_cur = static_cast<rlim_t>(lowest_free);
        EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &old_); }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

  private:
    rlimit old_{};
};

// While alive, this thread works without root's override of file permissions, so a file without
// read permission cannot be read, as for a player. Without root it changes nothing.
class WithoutAccessOverride {
  public:
    WithoutAccessOverride() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        changed_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutAccessOverride() {
        if (changed_) ::syscall(SYS_capset, &header_, saved_);
    }
    WithoutAccessOverride(const WithoutAccessOverride&) = delete;
    WithoutAccessOverride& operator=(const WithoutAccessOverride&) = delete;

  private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
};

}  // namespace game::testing

namespace game::testing {

enum class ReadFault { NoFreeDescriptor, NoReadAccess };

inline const char* read_fault_name(ReadFault fault) {
    return fault == ReadFault::NoFreeDescriptor ? "no free file descriptor" : "no read access";
}

// Runs fn while the file at `path` cannot be read for the reason given.
template <typename Fn>
void with_read_fault(ReadFault fault, const std::string& path, Fn&& fn) {
    if (fault == ReadFault::NoFreeDescriptor) {
        DescriptorLimit limit;
        fn();
        return;
    }
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    {
        WithoutAccessOverride no_override;
        fn();
    }
    ::chmod(path.c_str(), 0644);
}

// While alive, a folder whose files can be read but in which nothing can be written, added or
// removed, as in a read-only folder of a player (also when the tests run as root).
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(std::string folder) : folder_(std::move(folder)) {
        EXPECT_EQ(::chmod(folder_.c_str(), 0555), 0) << folder_;
    }
    ~ReadOnlyFolder() { ::chmod(folder_.c_str(), 0755); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  private:
    std::string folder_;
    WithoutAccessOverride no_override_;
};

}  // namespace game::testing
