/*
 * Tests the map file reader and the atomic saver against eight kinds of directory entry, chosen by
 * the first input byte and placed under a name taken from the input in a fresh temporary folder.
 * CheckMapFileKinds splits the input into a kind, a leave flag, a name and two halves of content.
 * Make builds the entry and any helper entries beside the subfolder, and CheckRead compares
 * ReadMapFile with parsing the bytes directly. CheckSave calls WriteFileAtomically and checks the
 * outcome for each kind, including that the folder listings are unchanged apart from an expected
 * target. A pipe or socket descriptor from Make is held in writer until the end, and the whole
 * folder is then removed.
 */
#include "map_file_kinds_check.h"

#include "core/files/atomic_file.h"
#include "core/files/map_file_reader.h"
#include "core/files/map_text.h"
#include "core/files/tests/folder_contents.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Kind { Regular, Pipe, Socket, Folder, LinkToFile, DanglingLink, LinkLoop, ReadOnly };
// Must equal the number of enumerators, because the first byte is taken modulo Kinds and cast to
// Kind; an added kind without a raised count is never chosen.
constexpr int Kinds = 8;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "map file kinds check: %s\n", what.c_str());
    std::abort();
}

void Expect(bool holds, const std::string& what) {
    if (!holds) {
        Fail(what);
    }
}

// A fresh folder for each input, removed after it, so that a run killed or ended by the fuzzer
// leaves at most the one it was in.
fs::path FreshFolder() {
    // mkdtemp replaces the trailing six X characters in place, so the array must be writable; a
    // null result means no folder was created.
    char name[] = "/tmp/map_file_kinds.XXXXXX";
    if (mkdtemp(name) == nullptr) {
        Fail("no folder");
    }
    return name;
}

// A name of one path component from the input's bytes: any but the slash and the NUL, up to
// the longest a name may be.
std::string NameFrom(std::string_view bytes) {
    // No NUL can reach here, since the caller cuts the name at the first one; for example, "a/b"
    // becomes "a_b".
    std::string name(bytes.substr(0, 250));
    std::replace(name.begin(), name.end(), '/', '_');
    // The empty name and the dot entries would name the folder itself or its parent, so "m" is
    // appended: "" becomes "m" and ".." becomes "..m".
    if (name.empty() || name == "." || name == "..") {
        name += "m";
    }
    return name;
}

// Two reads agree when both fail with the same line and reason, or both succeed with the same
// region count and the same borders in the same order.
bool SameRead(const MapReadResult& x, const MapReadResult& y) {
    if (x.Ok() != y.Ok()) {
        return false;
    }
    if (!x.Ok()) {
        return x.Error.Line == y.Error.Line && x.Error.What == y.Error.What;
    }
    return x.Map.VertexCount == y.Map.VertexCount &&
           std::equal(x.Map.Borders.begin(), x.Map.Borders.end(), y.Map.Borders.begin(),
                      y.Map.Borders.end(),
                      [](const Border& a, const Border& b) { return a.A == b.A && a.B == b.B; });
}

// Makes the file, named in the folder's subfolder "n" so that no name from the input meets the
// names of what it needs beside it; false when this machine cannot (a socket's path too long).
bool Make(Kind kind, const fs::path& folder, const std::string& name, std::string_view content,
          int& writer) {
    const fs::path path = folder / "n" / name;
    switch (kind) {
    case Kind::Regular:
        Put(path, std::string(content));
        return true;
    case Kind::Pipe:
        Expect(mkfifo(path.c_str(), 0600) == 0, "no pipe");
        // Opening the FIFO read-write returns at once and leaves the pipe with an open writer that
        // never sends anything.
        writer = open(path.c_str(), O_RDWR | O_CLOEXEC);
        return true;
    case Kind::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path must hold the path plus a terminating NUL; a long input name does not fit, and
        // returning false skips the input rather than failing it.
        if (path.native().size() >= sizeof address.sun_path) {
            return false;
        }
        // copy appends no NUL; the value-initialised address leaves the rest of sun_path zeroed,
        // so the path stays terminated.
        path.native().copy(address.sun_path, sizeof address.sun_path - 1);
        writer = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Binding creates the socket file at path; the descriptor is kept in writer so that it is
        // closed at the end.
        return bind(writer, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    case Kind::Folder:
        fs::create_directory(path);
        return true;
    case Kind::LinkToFile:
        Put(folder / "target", std::string(content));
        // The link is relative to n, so ../target resolves to folder/target, outside the subfolder
        // whose listing CheckSave compares.
        fs::create_symlink("../target", path);
        return true;
    case Kind::DanglingLink:
        // The same link with no target made; a save is expected to create folder/target.
        fs::create_symlink("../target", path);
        return true;
    case Kind::LinkLoop:
        // folder/loop points to n/<name>, and n/<name> points back to ../loop, so resolving either
        // never ends.
        fs::create_symlink("n/" + name, folder / "loop");
        fs::create_symlink("../loop", path);
        return true;
    case Kind::ReadOnly:
        Put(path, std::string(content));
        // The hard link is made before chmod, so both names share one inode with mode 0444;
        // CheckSave uses the second name to see whether a save kept them together.
        fs::create_hard_link(path, folder / "second name");
        chmod(path.c_str(), 0444);
        return true;
    }
    return false;
}

void CheckRead(Kind kind, const fs::path& path, std::string_view content) {
    const MapReadResult read = ReadMapFile(path);
    switch (kind) {
    case Kind::Regular:
    case Kind::LinkToFile:
    case Kind::ReadOnly:
        // The three kinds that lead to a regular file must read exactly as parsing the bytes in
        // memory does, success or failure alike.
        Expect(SameRead(read, ReadMapText(content)), "a regular file read other than its bytes");
        break;
    case Kind::DanglingLink:
        Expect(read.Error.What == "нет такого файла или папки",
               "a dangling link read as " + read.Error.What);
        break;
    default:
        Expect(!read.Ok() && read.Error.Line == 0 && !read.Error.What.empty(),
               "what is no regular file was not refused as a whole");
    }
}

void CheckSave(Kind kind, const fs::path& folder, const std::string& name, std::string_view saved,
               bool leave) {
    const fs::path path = folder / "n" / name;
    // Both listings are taken before the save, so any temporary file it leaves in either folder
    // shows up in the final comparison.
    const std::vector<std::string> before = EntriesOf(folder);
    const std::vector<std::string> names = EntriesOf(folder / "n");
    const SaveResult result = WriteFileAtomically(path, saved, {.ReplaceReadOnly = leave});
    std::vector<std::string> expected = before;
    switch (kind) {
    case Kind::Regular:
        Expect(result.Ok(), "a regular file was not saved: " + result.Error);
        Expect(Contents(path) == std::string(saved), "the file does not hold what was saved");
        break;
    case Kind::LinkToFile:
    case Kind::DanglingLink:
        Expect(result.Ok(), "a link's target was not saved: " + result.Error);
        Expect(fs::is_symlink(path), "the link is gone");
        Expect(Contents(folder / "target") == std::string(saved),
               "the target does not hold what was saved");
        // Only a dangling link adds an entry to the outer folder, the target it now points to; the
        // expected list is sorted again after adding it.
        if (kind == Kind::DanglingLink) {
            expected.push_back("target");
            std::sort(expected.begin(), expected.end());
        }
        break;
    case Kind::ReadOnly:
        // Without leave, the save must be refused with this exact reason, and only the unchanged
        // folders are checked afterwards.
        if (!leave) {
            Expect(result.Error == "файл только для чтения", "a read-only file was not refused");
            break;
        }
        Expect(result.Ok(), "a read-only file was not saved with leave: " + result.Error);
        Expect(Contents(path) == std::string(saved), "the file does not hold what was saved");
        Expect((fs::status(path).permissions() & fs::perms::all) ==
                   (fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read),
               "the mode changed");
        // Either the second name shares the new content, or NotKept must say that the other names
        // kept the old content.
        Expect(result.NotKept == "другие имена файла остались при старом содержимом" ||
                   Contents(folder / "second name") == std::string(saved),
               "the second name was split off untold");
        break;
    case Kind::LinkLoop:
        Expect(result.Error == "слишком много символических ссылок", "a loop of links saved");
        break;
    default:
        Expect(!result.Ok(), "what is no regular file was saved to");
    }
    // Applies to every kind, refused ones included: no temporary or stray entry may remain in
    // either folder.
    Expect(EntriesOf(folder) == expected && EntriesOf(folder / "n") == names,
           "the save left the folder otherwise than it found it");
}

} // namespace

void CheckMapFileKinds(const std::uint8_t* data, std::size_t size) {
    // The first two bytes are the kind and the leave flag; shorter inputs are skipped.
    if (size < 2) {
        return;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto kind = static_cast<Kind>(data[0] % Kinds);
    const bool leave = (data[1] & 1) != 0;
    std::string_view rest = bytes.substr(2);
    // find returns npos when there is no NUL, so min keeps end within rest.
    const std::size_t end = std::min(rest.find('\0'), rest.size());
    const std::string name = NameFrom(rest.substr(0, end));
    // Skips the name and its NUL, and empties rest when there is no NUL. For example, rest
    // "ab\0xyzw" gives the name "ab", content "xy" and saved "zw"; with an odd length, saved gets
    // the extra byte.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    // The first half is the file as made, the second what is saved to it.
    const std::string_view content = rest.substr(0, rest.size() / 2);
    const std::string_view saved = rest.substr(rest.size() / 2);

    const fs::path folder = FreshFolder();
    // Everything under test goes in n; helpers such as target, loop and second name sit one level
    // up.
    fs::create_directory(folder / "n");
    int writer = -1;
    if (Make(kind, folder, name, content, writer)) {
        CheckRead(kind, folder / "n" / name, content);
        CheckSave(kind, folder, name, saved, leave);
        // After the save, the path must read as the saved bytes, except for kinds whose save is
        // refused or whose path leads to no regular file, and for a read-only file saved without
        // leave.
        if (kind != Kind::Folder && kind != Kind::Socket && kind != Kind::Pipe &&
            kind != Kind::LinkLoop && (kind != Kind::ReadOnly || leave)) {
            Expect(SameRead(ReadMapFile(folder / "n" / name), ReadMapText(saved)),
                   "what was saved reads other than its bytes");
        }
    }
    // Closed only after reading and saving, so the pipe keeps its writer and the socket stays
    // bound throughout.
    if (writer >= 0) {
        close(writer);
    }
    // Runs even when Make returned false, so partly made entries are removed too.
    fs::remove_all(folder);
}
