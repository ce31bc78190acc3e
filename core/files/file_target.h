#pragma once

#include <string>
#include <sys/stat.h>

// The file a save writes to, found from the path the user gave by following symbolic links.
struct FileTarget {
    // The folder it is in, open; its name there. -1 until found.
    int Folder = -1;
    std::string Name;
    bool Exists = false;
    // Meaningful when it exists.
    struct stat Status {};

    FileTarget() = default;
    FileTarget(const FileTarget&) = delete;
    FileTarget& operator=(const FileTarget&) = delete;
    ~FileTarget();
};

// Follows path through symbolic links, each relative to its own folder, to the file they end at:
// one that exists and is no link, or the name a dangling one gives. 0, or the errno of what
// failed: ELOOP after 40 links, as the system counts.
int FindTarget(const std::string& path, FileTarget& target);

// Whether the user may write the target, and whether anybody may at all.
bool MayWrite(const FileTarget& target);
bool IsReadOnly(const FileTarget& target);
