#pragma once

#include <string>
#include <string_view>

// Saving a file as a careful editor does: afterwards the file holds the old bytes or the new ones,
// never a part, and is otherwise what it was.

struct SaveOptions {
    // A read-only file (nobody may write it, or the user may not) is replaced only when the user
    // has agreed to that; otherwise the save is refused.
    bool ReplaceReadOnly = false;
};

struct SaveResult {
    // What went wrong, in Russian; empty when the file was saved.
    std::string Error;
    // Once saved: what of the old file could not be kept, in Russian; usually empty.
    std::string NotKept;

    bool Ok() const { return Error.empty(); }
};

// Writes bytes to the file at path, whose bytes are the name as the system has it.
// - Symbolic links are followed, each relative to its own folder; the last one's target is
//   written, and created when the link dangles.
// - The new content goes into an unnamed file beside the old one (O_TMPFILE), created with the
//   old file's mode, given its owner and group, flushed to the disk and only then named in the
//   old one's place, so that a failed, interrupted or killed save leaves the old file and nothing
//   else. Where the file system has no unnamed files, a hidden one beside it takes its place and
//   is removed on failure.
// - The old file is written in place instead when only that keeps what the user has: other
//   names of it (hard links), an owner or group the user cannot give a new file, a folder the
//   user may not write in, a file mounted over another. The new content is first made sure to
//   fit, and should writing still fail, the old content is written back.
// - Only regular files are written: a folder, a device, a pipe or a socket is refused, and
//   nothing is opened in a way that could block.
SaveResult WriteFileAtomically(const std::string& path, std::string_view bytes,
                               SaveOptions options = {});

// Whether a save to path needs the user's leave: it is, or its links end at, a regular file that
// is read-only.
bool IsReadOnlyFile(const std::string& path);
