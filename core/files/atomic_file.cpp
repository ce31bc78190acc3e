#include "atomic_file.h"

#include "file_target.h"
#include "in_place_write.h"
#include "system_errors.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A hidden name beside the file, no longer than the folder allows whatever the file's length.
std::string TemporaryName(const FileTarget& target, std::random_device& entropy) {
    const long longest = fpathconf(target.Folder, _PC_NAME_MAX);
    const std::size_t limit = longest > 0 ? static_cast<std::size_t>(longest) : 255;
    const std::string suffix =
        std::string(".").append(std::to_string(entropy() % 1'000'000'000u)).append(".tmp");
    std::size_t keep = std::min(target.Name.size(), limit - 1 - suffix.size());
    // Cut at a character's start: continuation bytes of UTF-8 are 10xxxxxx.
    while (keep > 0 && keep < target.Name.size() &&
           (static_cast<unsigned char>(target.Name[keep]) & 0xC0) == 0x80) {
        --keep;
    }
    std::string name = ".";
    name.append(target.Name, 0, keep).append(suffix);
    return name;
}

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// What Create and Commit give when the folder's file system has no unnamed files, or they
// cannot be named here: the save starts again with a hidden file.
constexpr int NoUnnamedFiles = -1;

// The new file while it is written: unnamed, or under a hidden name where the file system has
// no unnamed files.
struct Replacement {
    int Fd = -1;
    std::string HiddenName;
};

void Discard(const FileTarget& target, Replacement& file) {
    if (file.Fd >= 0) {
        close(file.Fd);
        file.Fd = -1;
    }
    if (!file.HiddenName.empty()) {
        unlinkat(target.Folder, file.HiddenName.c_str(), 0);
        file.HiddenName.clear();
    }
}

int Create(const FileTarget& target, bool unnamed, Replacement& file) {
    // Never more open than the old file, not even for a moment; a new one as the umask says.
    const mode_t mode = target.Exists ? (target.Status.st_mode & 0777) : 0666;
    if (unnamed) {
        file.Fd = openat(target.Folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (file.Fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
            return NoUnnamedFiles;
        }
        return file.Fd >= 0 ? 0 : errno;
    }
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = TemporaryName(target, entropy);
        file.Fd = openat(target.Folder, name.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (file.Fd >= 0) {
            file.HiddenName = name;
            return 0;
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

// Gives the unnamed file a name in the folder.
int Link(const FileTarget& target, int fd, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), target.Folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return 0;
    }
    if (errno != ENOENT) {
        return errno;
    }
    // Without /proc, only with the right to link any open file.
    if (linkat(fd, "", target.Folder, name.c_str(), AT_EMPTY_PATH) == 0) {
        return 0;
    }
    return errno == EEXIST ? EEXIST : NoUnnamedFiles;
}

// Names the complete file in the old one's place. A new file is linked straight under its
// name; an old one is replaced by a rename, which needs a name to rename from.
int Commit(const FileTarget& target, Replacement& file) {
    if (file.HiddenName.empty()) {
        if (!target.Exists) {
            const int error = Link(target, file.Fd, target.Name);
            if (error != EEXIST) {
                return error;
            }
        }
        std::random_device entropy;
        int error = EEXIST;
        for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
            file.HiddenName = TemporaryName(target, entropy);
            error = Link(target, file.Fd, file.HiddenName);
        }
        if (error != 0) {
            file.HiddenName.clear();
            return error;
        }
    }
    if (renameat(target.Folder, file.HiddenName.c_str(), target.Folder, target.Name.c_str()) != 0) {
        return errno;
    }
    file.HiddenName.clear();
    return 0;
}

// Failures that writing the old file in place may get around: no right to create or rename in
// the folder, a file mounted over another, a file system that cannot link.
bool InPlaceMayDo(int error) {
    return error == EACCES || error == EPERM || error == EBUSY || error == EXDEV;
}

struct Outcome {
    int Error = 0;
    // The replacement could not be made as it should, but writing in place would keep the file.
    bool WriteInPlace = false;
    std::string NotKept;
};

// The owner, group and mode of the old file on the new one: the owner and group first, since a
// change of owner drops the set-user-ID bit.
Outcome KeepAttributes(const FileTarget& target, int fd, bool inPlacePossible) {
    Outcome outcome;
    const struct stat& old = target.Status;
    struct stat now {};
    if (fstat(fd, &now) != 0) {
        return {errno, false, {}};
    }
    mode_t mode = old.st_mode & 07777;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        fchown(fd, old.st_uid, old.st_gid) != 0) {
        if (inPlacePossible) {
            return {0, true, {}};
        }
        const bool groupKept = now.st_gid == old.st_gid || fchown(fd, -1, old.st_gid) == 0;
        outcome.NotKept = now.st_uid != old.st_uid ? "владелец файла теперь вы" : "";
        if (!groupKept) {
            outcome.NotKept +=
                std::string(outcome.NotKept.empty() ? "" : ", ") + "группа файла теперь ваша";
        }
        // Never a set-ID bit for an owner or group the old file did not have.
        mode &= ~((now.st_uid != old.st_uid ? S_ISUID : 0) | (groupKept ? 0 : S_ISGID));
    }
    if (fchmod(fd, mode) != 0) {
        return {errno, false, {}};
    }
    return outcome;
}

Outcome Replace(const FileTarget& target, std::string_view bytes, bool unnamed,
                bool inPlacePossible) {
    Replacement file;
    if (const int error = Create(target, unnamed, file); error != 0) {
        return {error, InPlaceMayDo(error), {}};
    }
    Outcome outcome;
    if (target.Exists) {
        outcome = KeepAttributes(target, file.Fd, inPlacePossible);
    }
    if (outcome.Error == 0 && !outcome.WriteInPlace) {
        outcome.Error = WriteAll(file.Fd, bytes);
        if (outcome.Error == 0 && fsync(file.Fd) != 0) {
            outcome.Error = errno;
        }
        if (outcome.Error == 0) {
            outcome.Error = Commit(target, file);
            outcome.WriteInPlace = InPlaceMayDo(outcome.Error);
        }
    }
    Discard(target, file);
    return outcome;
}

SaveResult Failure(int error) {
    return {DescribeSystemError(error), {}};
}

} // namespace

SaveResult WriteFileAtomically(const std::string& path, std::string_view bytes,
                               SaveOptions options) {
    FileTarget target;
    if (const int error = FindTarget(path, target); error != 0) {
        return Failure(error);
    }
    if (target.Exists) {
        if (std::string what = NotRegularFile(target.Status.st_mode); !what.empty()) {
            return {what, {}};
        }
        if (IsReadOnly(target) && !options.ReplaceReadOnly) {
            return {"файл только для чтения", {}};
        }
    }
    // Beyond the limit a write would end the program with SIGXFSZ.
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        bytes.size() > limit.rlim_cur) {
        return Failure(EFBIG);
    }
    const bool inPlacePossible = target.Exists && !IsReadOnly(target);
    Outcome outcome;
    if (inPlacePossible && target.Status.st_nlink > 1) {
        outcome.WriteInPlace = true;
    } else {
        outcome = Replace(target, bytes, true, inPlacePossible);
        if (outcome.Error == NoUnnamedFiles) {
            outcome = Replace(target, bytes, false, inPlacePossible);
        }
    }
    if (outcome.WriteInPlace && inPlacePossible) {
        bool restored = false;
        if (const int error = WriteInPlace(target, bytes, restored); error != 0) {
            return {DescribeSystemError(error) +
                        (restored ? ", а прежнее содержимое файла возвращено на место" : ""),
                    {}};
        }
        return {};
    }
    if (outcome.Error != 0) {
        return Failure(outcome.Error);
    }
    if (target.Exists && target.Status.st_nlink > 1) {
        outcome.NotKept += std::string(outcome.NotKept.empty() ? "" : ", ") +
                           "другие имена файла остались при старом содержимом";
    }
    // The rename itself is on the disk only once the folder is.
    fsync(target.Folder);
    return {{}, outcome.NotKept};
}

bool IsReadOnlyFile(const std::string& path) {
    FileTarget target;
    return FindTarget(path, target) == 0 && target.Exists && S_ISREG(target.Status.st_mode) &&
           IsReadOnly(target);
}
