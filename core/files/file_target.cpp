#include "file_target.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A path ending in a slash names the folder itself.
std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() ? "." : name;
}

int ReadLink(int folder, const std::string& name, std::string& link) {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            return errno;
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            link = buffer.substr(0, static_cast<std::size_t>(length));
            return link.empty() ? ENOENT : 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

FileTarget::~FileTarget() {
    if (Folder >= 0) {
        close(Folder);
    }
}

int FindTarget(const std::string& path, FileTarget& target) {
    if (path.empty()) {
        return ENOENT;
    }
    std::string folder = FolderOf(path);
    target.Name = NameOf(path);
    target.Folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (target.Folder < 0) {
        return errno;
    }
    for (int links = 0; links <= 40; ++links) {
        if (fstatat(target.Folder, target.Name.c_str(), &target.Status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                return errno;
            }
            target.Exists = false;
            return 0;
        }
        if (!S_ISLNK(target.Status.st_mode)) {
            target.Exists = true;
            return 0;
        }
        std::string link;
        if (const int error = ReadLink(target.Folder, target.Name, link); error != 0) {
            return error;
        }
        const int next =
            openat(target.Folder, FolderOf(link).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (next < 0) {
            return errno;
        }
        close(target.Folder);
        target.Folder = next;
        target.Name = NameOf(link);
    }
    return ELOOP;
}

bool MayWrite(const FileTarget& target) {
    return faccessat(target.Folder, target.Name.c_str(), W_OK, AT_EACCESS) == 0;
}

bool IsReadOnly(const FileTarget& target) {
    return (target.Status.st_mode & 0222) == 0 || !MayWrite(target);
}
