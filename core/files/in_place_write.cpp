#include "in_place_write.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Old contents up to this size are kept in memory while the new one is written.
constexpr off_t LargestKeptContent = off_t{256} << 20;

int WriteAllAt(int fd, std::string_view bytes) {
    off_t at = 0;
    while (!bytes.empty()) {
        const ssize_t written = pwrite(fd, bytes.data(), bytes.size(), at);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        at += written;
    }
    return 0;
}

bool ReadAll(int fd, off_t size, std::string& bytes) {
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// Makes sure the file can grow to size: its blocks reserved where the file system can, its free
// room counted where it cannot.
int Reserve(int fd, off_t oldSize, off_t size) {
    if (size <= oldSize || fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) {
        return 0;
    }
    if (errno != EOPNOTSUPP) {
        return errno;
    }
    struct statvfs room {};
    if (fstatvfs(fd, &room) != 0) {
        return 0;
    }
    const unsigned long long free = room.f_bavail * static_cast<unsigned long long>(room.f_frsize);
    return static_cast<unsigned long long>(size - oldSize) > free ? ENOSPC : 0;
}

int Replace(int fd, std::string_view bytes) {
    if (const int error = WriteAllAt(fd, bytes); error != 0) {
        return error;
    }
    if (ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || fsync(fd) != 0) {
        return errno;
    }
    return 0;
}

} // namespace

int WriteInPlace(const FileTarget& target, std::string_view bytes, bool& restored) {
    restored = false;
    constexpr int Flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    bool readable = true;
    int fd = openat(target.Folder, target.Name.c_str(), O_RDWR | Flags);
    if (fd < 0 && errno == EACCES) {
        readable = false;
        fd = openat(target.Folder, target.Name.c_str(), O_WRONLY | Flags);
    }
    if (fd < 0) {
        return errno;
    }
    struct stat status {};
    int error = fstat(fd, &status) != 0 ? errno : 0;
    if (error == 0 && !S_ISREG(status.st_mode)) {
        error = EINVAL;
    }
    std::string old;
    const bool kept = error == 0 && readable && status.st_size <= LargestKeptContent &&
                      ReadAll(fd, status.st_size, old);
    if (error == 0) {
        error = Reserve(fd, status.st_size, static_cast<off_t>(bytes.size()));
    }
    if (error == 0) {
        error = Replace(fd, bytes);
        if (error != 0 && kept) {
            restored = Replace(fd, old) == 0;
        }
    }
    if (close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}
