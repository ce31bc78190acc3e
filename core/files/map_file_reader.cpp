#include "map_file_reader.h"

#include "map_text.h"
#include "system_errors.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

MapFileError TooLarge() {
    return {0, "файл больше 1 МиБ, а карта из 100 областей намного меньше"};
}

MapFileError SystemFailure(int error) {
    return {0, DescribeSystemError(error)};
}

// Reads at most limit + 1 bytes, so that a larger file shows without being read whole.
MapFileError ReadAtMost(int fd, std::size_t limit, std::string& bytes) {
    char buffer[65536];
    while (bytes.size() <= limit) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // A standard input its parent made non-blocking, as Node does: wait for it all the
            // same.
            if (errno == EAGAIN) {
                pollfd ready{fd, POLLIN, 0};
                if (poll(&ready, 1, -1) >= 0 || errno == EINTR) {
                    continue;
                }
            }
            return SystemFailure(errno);
        }
        if (got == 0) {
            return {};
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return TooLarge();
}

MapReadResult ReadOpen(int fd) {
    std::string bytes;
    const MapFileError error = ReadAtMost(fd, MaxMapFileBytes, bytes);
    if (!error.What.empty()) {
        return {{}, error};
    }
    return ReadMapText(bytes);
}

} // namespace

MapReadResult ReadMapFile(const std::string& path) {
    // Never blocking, so that a named pipe does not hang the window; never making a terminal the
    // program's own.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A socket cannot be opened at all: say what it is rather than the system's reason.
        struct stat status {};
        if (error == ENXIO && stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) {
            return {{}, {0, NotRegularFile(status.st_mode)}};
        }
        return {{}, SystemFailure(error)};
    }
    struct stat status {};
    MapReadResult result;
    if (fstat(fd, &status) != 0) {
        result.Error = SystemFailure(errno);
    } else if (std::string what = NotRegularFile(status.st_mode); !what.empty()) {
        result.Error = {0, std::move(what)};
    } else if (static_cast<std::uintmax_t>(status.st_size) >
               static_cast<std::uintmax_t>(MaxMapFileBytes)) {
        result.Error = TooLarge();
    } else {
        result = ReadOpen(fd);
    }
    close(fd);
    return result;
}

MapReadResult ReadStandardInput() {
    struct stat status {};
    if (fstat(STDIN_FILENO, &status) != 0) {
        return {{}, {0, errno == EBADF ? "стандартный ввод закрыт" : DescribeSystemError(errno)}};
    }
    if (S_ISDIR(status.st_mode)) {
        return {{}, SystemFailure(EISDIR)};
    }
    return ReadOpen(STDIN_FILENO);
}
