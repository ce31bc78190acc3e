// The corners of the file system a map file meets, one situation each: what saving and reading
// must do there, checked as an unprivileged user where rights decide.
#include "folder_contents.h"
#include "other_user.h"

#include "core/files/atomic_file.h"
#include "core/files/map_file_reader.h"
#include "core/files/system_errors.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <regex>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct stat StatusOf(const fs::path& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status;
}

// What was not as expected, a clause each; empty when all was.
class Findings {
public:
    void Expect(bool holds, const std::string& what) {
        if (!holds) {
            text_ += (text_.empty() ? "" : "; ") + what;
        }
    }
    template <typename T> void Equal(const T& got, const T& expected, const std::string& what) {
        Expect(got == expected, what);
    }
    void Empty(const std::string& said, const std::string& what) {
        Expect(said.empty(), what + ": " + said);
    }
    void Saved(const SaveResult& result, const std::string& what) {
        Expect(result.Ok(), what + " failed: " + result.Error);
    }
    void Entries(const fs::path& folder, const std::vector<std::string>& expected) {
        std::string names;
        for (const std::string& name : EntriesOf(folder)) {
            names += " " + name;
        }
        Expect(EntriesOf(folder) == expected, "the folder holds" + names);
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// The user the situation acts as, and who owns the folder it acts in.
enum class Actor { Unprivileged, UnprivilegedInSharedGroup, Root };

struct Situation {
    const char* Name;
    Actor Who = Actor::Unprivileged;
    // Sets the folder up with the test's own rights; the folder belongs to the acting user.
    std::function<void(const fs::path& folder, const Account& actor)> Prepare;
    // In the child process, still with the test's own rights: mounts, seen only there.
    std::function<std::string(const fs::path& folder, const Account& actor)> BeforeActing;
    // As the acting user, in the child process: empty, or what was not as expected.
    std::function<std::string(const fs::path& folder)> Act;
};

// Runs what in a process of its own, bounded so that a read that blocks shows as a failure
// instead of hanging the test. The bound is no measure of speed: what is checked never waits.
std::string WithinBound(const std::function<std::string()>& what) {
    int channel[2];
    if (pipe(channel) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const std::string outcome = what();
        if (write(channel[1], outcome.data(), outcome.size()) < 0) {
            _exit(1);
        }
        _exit(0);
    }
    close(channel[1]);
    pollfd done{channel[0], POLLIN, 0};
    const bool answered = poll(&done, 1, 30000) == 1;
    std::string outcome;
    char buffer[4096];
    ssize_t got = 0;
    while (answered && (got = read(channel[0], buffer, sizeof buffer)) > 0) {
        outcome.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return answered ? outcome : "it blocked: no answer within 30 s";
}

std::string ReadsAs(const MapReadResult& read, const std::string& what) {
    Findings findings;
    findings.Equal(read.Error.What, what, "the reader said «" + read.Error.What + "»");
    return findings.Text();
}

// A folder the acting user may not write in, holding a file that it may write.
void PrepareLockedFolder(const fs::path& folder, const Account& actor) {
    fs::create_directory(folder / "locked");
    Put(folder / "locked" / "map.col", "old\n");
    if (RunningAsRoot()) {
        EXPECT_EQ(chown((folder / "locked").c_str(), SomebodyElse, OtherGroup), 0);
        EXPECT_EQ(chown((folder / "locked" / "map.col").c_str(), actor.User, actor.Group), 0);
    }
    chmod((folder / "locked" / "map.col").c_str(), 0644);
    chmod((folder / "locked").c_str(), 0555);
}

// From here on the system call nr fails with error in this process whenever its argument arg,
// masked, is value; every other call goes through.
std::string FailSystemCalls(int nr, int arg, std::uint32_t mask, std::uint32_t value, int error) {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(nr), 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS,
                 static_cast<std::uint32_t>(offsetof(seccomp_data, args) + 8 * arg)),
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, mask),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, value, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<std::uint32_t>(error)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
        return std::string("no system call filter: ") + std::strerror(errno);
    }
    return {};
}

std::string BecomeMountNamespace() {
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr)) {
        return std::string("no mount namespace of its own: ") + std::strerror(errno);
    }
    return {};
}

// The descriptors of process pid open on files in folder other than the ones named keep, with
// the mode of each.
std::vector<mode_t> OpenNewFiles(pid_t pid, const fs::path& folder,
                                 const std::vector<fs::path>& keep) {
    std::vector<mode_t> modes;
    std::error_code error;
    const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& entry : fs::directory_iterator(fds, error)) {
        const fs::path target = fs::read_symlink(entry.path(), error);
        if (error || target.parent_path() != folder ||
            std::find(keep.begin(), keep.end(), target) != keep.end()) {
            continue;
        }
        struct stat status {};
        if (stat(entry.path().c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            modes.push_back(status.st_mode & 07777);
        }
    }
    return modes;
}

// Saves a map of some megabytes in a child process traced from one system call to the next, and
// looks at the new file it writes at each stop; kills it at the stop killAt among those where
// the new file is open, when asked to, or lets it finish. The modes the new file had. The first
// six such stops are all before the complete file is named: the two system calls between
// naming it and renaming it over the old one are the one window a save of this kind has.
std::string SaveWatched(const fs::path& path, std::vector<mode_t>& modes, int killAt = -1) {
    const pid_t saver = fork();
    if (saver == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        const SaveResult result = WriteFileAtomically(path, std::string(4 << 20, 'e'));
        _exit(result.Ok() ? 0 : 1);
    }
    int status = 0;
    waitpid(saver, &status, 0);
    int stopsSeen = 0;
    for (;;) {
        ptrace(PTRACE_SYSCALL, saver, nullptr, nullptr);
        waitpid(saver, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            return modes.empty() ? "the save was never seen midway"
                   : killAt >= 0 ? "the save ended before it was killed"
                                 : "";
        }
        const std::vector<mode_t> seen = OpenNewFiles(saver, path.parent_path(), {path});
        modes.insert(modes.end(), seen.begin(), seen.end());
        if (!seen.empty() && stopsSeen++ == killAt) {
            kill(saver, SIGKILL);
            waitpid(saver, &status, 0);
            return {};
        }
    }
}

const std::string Old = "c the old map\np edge 2 1\ne 1 2\n";
const std::string New = "c the new map\np edge 3 1\ne 2 3\n";

void PutOwned(const fs::path& path, uid_t user, gid_t group, mode_t mode) {
    Put(path, Old);
    // Only root may give a file to somebody else; without it such a situation skips.
    if (chown(path.c_str(), user, group) != 0 && RunningAsRoot()) {
        ADD_FAILURE() << "cannot give " << path << " to " << user << ":" << group;
    }
    chmod(path.c_str(), mode);
}

// Saves the new map over the old one, which must be kept as it was otherwise, and alone.
std::string SavesKeeping(const fs::path& path, uid_t user, gid_t group, mode_t mode) {
    Findings findings;
    findings.Saved(WriteFileAtomically(path, New), "the save");
    const struct stat status = StatusOf(path);
    findings.Equal(Contents(path), New, "the content is not the new one");
    findings.Equal(status.st_uid, user, "the owner changed");
    findings.Equal(status.st_gid, group, "the group changed");
    findings.Equal(status.st_mode & 07777, mode, "the mode changed");
    findings.Entries(path.parent_path(), {path.filename()});
    return findings.Text();
}

std::vector<Situation> Situations() {
    return {
        // Saving.
        {"RootKeepsTheOwnerAndGroupOfAnotherUsersFile",
         Actor::Root,
         [](const fs::path& folder, const Account&) {
             PutOwned(folder / "map.col", SomebodyElse, OtherGroup, 0640);
         },
         {},
         [](const fs::path& folder) {
             return SavesKeeping(folder / "map.col", SomebodyElse, OtherGroup, 0640);
         }},
        {"TheOwnerKeepsTheSharedGroup",
         Actor::UnprivilegedInSharedGroup,
         [](const fs::path& folder, const Account& actor) {
             PutOwned(folder / "map.col", actor.User, SharedGroup, 0660);
         },
         {},
         [](const fs::path& folder) {
             return SavesKeeping(folder / "map.col", geteuid(), SharedGroup, 0660);
         }},
        {"AGroupMemberKeepsTheOwnersFileTheOwners",
         Actor::UnprivilegedInSharedGroup,
         [](const fs::path& folder, const Account&) {
             PutOwned(folder / "map.col", SomebodyElse, SharedGroup, 0664);
         },
         {},
         [](const fs::path& folder) {
             return SavesKeeping(folder / "map.col", SomebodyElse, SharedGroup, 0664);
         }},
        {"APrivateFileIsNeverOpenToOthersWhileWritten",
         Actor::Unprivileged,
         [](const fs::path& folder, const Account& actor) {
             PutOwned(folder / "map.col", actor.User, actor.Group, 0600);
         },
         {},
         [](const fs::path& folder) {
             umask(022);
             std::vector<mode_t> modes;
             Findings findings;
             findings.Empty(SaveWatched(folder / "map.col", modes), "the watch");
             for (const mode_t mode : modes) {
                 char octal[8];
                 std::snprintf(octal, sizeof octal, "%03o", mode & 0777);
                 findings.Expect((mode & 077) == 0,
                                 std::string("the new file was open to others: mode ") + octal);
             }
             findings.Equal(StatusOf(folder / "map.col").st_mode & 07777, mode_t{0600},
                            "the mode changed");
             return findings.Text();
         }},
        {"AKilledSaveLeavesNothingBehind",
         Actor::Unprivileged,
         [](const fs::path& folder, const Account&) { Put(folder / "map.col", Old); },
         {},
         [](const fs::path& folder) {
             Findings findings;
             for (int kill = 0; kill < 10 && findings.Text().empty(); ++kill) {
                 std::vector<mode_t> modes;
                 findings.Empty(SaveWatched(folder / "map.col", modes, kill % 6), "the watch");
                 findings.Equal(Contents(folder / "map.col"), Old, "the old content is gone");
                 findings.Entries(folder, {"map.col"});
             }
             return findings.Text();
         }},
        {"AWritableFileInAFolderNotWritableIsWrittenInPlace",
         Actor::Unprivileged,
         PrepareLockedFolder,
         {},
         [](const fs::path& folder) {
             Findings findings;
             const fs::path path = folder / "locked" / "map.col";
             const ino_t before = StatusOf(path).st_ino;
             findings.Saved(WriteFileAtomically(path, New), "the save");
             findings.Equal(Contents(path), New, "the content is not the new one");
             findings.Equal(StatusOf(path).st_ino, before, "the file is another one");
             findings.Entries(folder / "locked", {"map.col"});
             return findings.Text();
         }},
        {"InPlaceAContentBeyondTheSizeLimitIsRefusedFirst",
         Actor::Unprivileged,
         PrepareLockedFolder,
         {},
         [](const fs::path& folder) {
             std::signal(SIGXFSZ, SIG_IGN);
             const rlimit limit{4096, 4096};
             setrlimit(RLIMIT_FSIZE, &limit);
             Findings findings;
             const fs::path path = folder / "locked" / "map.col";
             const SaveResult result = WriteFileAtomically(path, std::string(100000, 'e'));
             findings.Equal(result.Error, std::string("файл больше, чем разрешено записывать"),
                            "the save said «" + result.Error + "»");
             findings.Equal(Contents(path), std::string("old\n"), "the old content is gone");
             return findings.Text();
         }},
        {"InPlaceAWriteThatFailsHalfWayPutsTheOldContentBack",
         Actor::Unprivileged,
         PrepareLockedFolder,
         {},
         [](const fs::path& folder) {
             // Every write of the new content fails as a failing disk's would.
             const std::string text(5000, 'e');
             if (const std::string failed =
                     FailSystemCalls(__NR_pwrite64, 2, ~0u, text.size(), EIO);
                 !failed.empty()) {
                 return failed;
             }
             Findings findings;
             const fs::path path = folder / "locked" / "map.col";
             const SaveResult result = WriteFileAtomically(path, text);
             findings.Equal(result.Error,
                            std::string("ошибка ввода-вывода, а прежнее содержимое файла "
                                        "возвращено на место"),
                            "the save said «" + result.Error + "»");
             findings.Equal(Contents(path), std::string("old\n"), "the old content is gone");
             return findings.Text();
         }},
        {"InPlaceAContentTheDiskHasNoRoomForIsRefusedFirst",
         Actor::Unprivileged,
         {},
         [](const fs::path& folder, const Account& actor) {
             if (!RunningAsRoot()) {
                 return std::string("skip: mounting a small file system needs root");
             }
             fs::create_directory(folder / "small");
             if (const std::string failed = BecomeMountNamespace(); !failed.empty()) {
                 return failed;
             }
             if (mount("none", (folder / "small").c_str(), "tmpfs", 0, "size=256k") != 0) {
                 return std::string("no tmpfs: ") + std::strerror(errno);
             }
             PrepareLockedFolder(folder / "small", actor);
             return std::string();
         },
         [](const fs::path& folder) {
             Findings findings;
             const fs::path path = folder / "small" / "locked" / "map.col";
             const SaveResult result = WriteFileAtomically(path, std::string(1 << 20, 'e'));
             findings.Equal(result.Error, std::string("на диске нет места"),
                            "the save said «" + result.Error + "»");
             findings.Equal(Contents(path), std::string("old\n"), "the old content is gone");
             return findings.Text();
         }},
        {"AFileMountedOverAnotherIsWrittenInPlace", Actor::Root,
         [](const fs::path& folder, const Account&) {
             Put(folder / "elsewhere.col", Old);
             Put(folder / "map.col", "covered\n");
         },
         [](const fs::path& folder, const Account&) {
             if (const std::string failed = BecomeMountNamespace(); !failed.empty()) {
                 return failed;
             }
             if (mount((folder / "elsewhere.col").c_str(), (folder / "map.col").c_str(), nullptr,
                       MS_BIND, nullptr) != 0) {
                 return std::string("no bind mount: ") + std::strerror(errno);
             }
             return std::string();
         },
         [](const fs::path& folder) {
             Findings findings;
             findings.Saved(WriteFileAtomically(folder / "map.col", New), "the save");
             findings.Equal(Contents(folder / "elsewhere.col"), New,
                            "the mounted file's content is not the new one");
             findings.Entries(folder, {"elsewhere.col", "map.col"});
             return findings.Text();
         }},
        {"WithoutUnnamedFilesAHiddenOneServesAndGoes",
         Actor::Unprivileged,
         [](const fs::path& folder, const Account& actor) {
             PutOwned(folder / "map.col", actor.User, actor.Group, 0640);
         },
         {},
         [](const fs::path& folder) {
             // A file system without O_TMPFILE, as the system says it.
             if (const std::string failed =
                     FailSystemCalls(__NR_openat, 2, __O_TMPFILE, __O_TMPFILE, EOPNOTSUPP);
                 !failed.empty()) {
                 return failed;
             }
             Findings findings;
             findings.Empty(SavesKeeping(folder / "map.col", geteuid(), getegid(), 0640),
                            "replacing");
             const std::string name = std::string(251, 'n') + ".col";
             findings.Saved(WriteFileAtomically(folder / name, Old), "a new file");
             findings.Saved(WriteFileAtomically(folder / name, New), "a long name replaced");
             findings.Entries(folder, {"map.col", name});
             return findings.Text();
         }},
        {"ANameAtTheLengthLimitSaves",
         Actor::Unprivileged,
         {},
         {},
         [](const fs::path& folder) {
             Findings findings;
             const std::string name = std::string(251, 'n') + ".col";
             findings.Saved(WriteFileAtomically(folder / name, Old), "the first save");
             findings.Saved(WriteFileAtomically(folder / name, New), "the second save");
             findings.Equal(Contents(folder / name), New, "the content is not the new one");
             findings.Entries(folder, {name});
             return findings.Text();
         }},
        {"ADanglingLinkCreatesItsTarget",
         Actor::Unprivileged,
         [](const fs::path& folder, const Account&) {
             fs::create_directory(folder / "links");
             fs::create_directory(folder / "maps");
             fs::create_symlink("../maps/target.col", folder / "links" / "relative.col");
             fs::create_symlink(folder / "maps" / "absolute.col",
                                folder / "links" / "absolute.col");
         },
         {},
         [](const fs::path& folder) {
             Findings findings;
             for (const char* name : {"relative.col", "absolute.col"}) {
                 findings.Saved(WriteFileAtomically(folder / "links" / name, New), name);
                 findings.Expect(fs::is_symlink(folder / "links" / name),
                                 std::string(name) + " is no longer a link");
             }
             findings.Equal(Contents(folder / "maps" / "target.col"), New,
                            "the relative link's target is not the new map");
             findings.Equal(Contents(folder / "maps" / "absolute.col"), New,
                            "the absolute link's target is not the new map");
             findings.Entries(folder / "maps", {"absolute.col", "target.col"});
             return findings.Text();
         }},
        {"AFileWithTwoNamesKeepsThem",
         Actor::Unprivileged,
         [](const fs::path& folder, const Account&) {
             Put(folder / "map.col", Old);
             fs::create_hard_link(folder / "map.col", folder / "other name.col");
         },
         {},
         [](const fs::path& folder) {
             Findings findings;
             findings.Saved(WriteFileAtomically(folder / "map.col", New), "the save");
             findings.Equal(Contents(folder / "other name.col"), New,
                            "the other name still shows the old content");
             findings.Equal(StatusOf(folder / "map.col").st_ino,
                            StatusOf(folder / "other name.col").st_ino,
                            "the two names are two files now");
             findings.Entries(folder, {"map.col", "other name.col"});
             return findings.Text();
         }},
        {"AReadOnlyFileIsReplacedOnlyWithLeave",
         Actor::Unprivileged,
         [](const fs::path& folder, const Account& actor) {
             PutOwned(folder / "map.col", actor.User, actor.Group, 0444);
         },
         {},
         [](const fs::path& folder) {
             Findings findings;
             const fs::path path = folder / "map.col";
             findings.Expect(IsReadOnlyFile(path), "the file does not count as read-only");
             const SaveResult refused = WriteFileAtomically(path, New);
             findings.Equal(refused.Error, std::string("файл только для чтения"),
                            "without leave the save said «" + refused.Error + "»");
             findings.Equal(Contents(path), Old, "without leave the old content is gone");
             findings.Saved(WriteFileAtomically(path, New, {.ReplaceReadOnly = true}),
                            "the save with leave");
             findings.Equal(Contents(path), New, "with leave the content is not the new one");
             findings.Equal(StatusOf(path).st_mode & 07777, mode_t{0444}, "the mode changed");
             findings.Entries(folder, {"map.col"});
             return findings.Text();
         }},
        {"AnOwnerThatCannotBeKeptIsSaid", Actor::Unprivileged,
         [](const fs::path& folder, const Account&) {
             PutOwned(folder / "map.col", SomebodyElse, OtherGroup, 06444);
         },
         [](const fs::path&, const Account&) {
             return RunningAsRoot() ? std::string()
                                    : std::string("skip: a file of another user needs root");
         },
         [](const fs::path& folder) {
             Findings findings;
             const SaveResult result =
                 WriteFileAtomically(folder / "map.col", New, {.ReplaceReadOnly = true});
             findings.Saved(result, "the save");
             findings.Equal(result.NotKept,
                            std::string("владелец файла теперь вы, группа файла теперь ваша"),
                            "what was not kept was told as «" + result.NotKept + "»");
             findings.Equal(Contents(folder / "map.col"), New, "the content is not the new one");
             findings.Equal(StatusOf(folder / "map.col").st_mode & 07777, mode_t{0444},
                            "the set-ID bits went to another owner and group");
             return findings.Text();
         }},
        // Reading.
        {"APipeWithASilentWriterIsRefusedAtOnce",
         Actor::Unprivileged,
         [](const fs::path& folder, const Account&) {
             mkfifo((folder / "pipe.col").c_str(), 0666);
             fs::create_symlink("pipe.col", folder / "link.col");
         },
         {},
         [](const fs::path& folder) {
             const int writer = open((folder / "pipe.col").c_str(), O_RDWR);
             Findings findings;
             for (const char* name : {"pipe.col", "link.col"}) {
                 findings.Empty(WithinBound([&] {
                                    return ReadsAs(ReadMapFile(folder / name),
                                                   "это именованный канал, а не обычный файл");
                                }),
                                name);
             }
             close(writer);
             return findings.Text();
         }},
        {"ASocketIsRefusedInRussian",
         Actor::Unprivileged,
         {},
         {},
         [](const fs::path& folder) {
             const int server = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string path = folder / "socket.col";
             path.copy(address.sun_path, sizeof address.sun_path - 1);
             if (bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                 return std::string("no socket: ") + std::strerror(errno);
             }
             const std::string outcome = ReadsAs(ReadMapFile(path), "это сокет, а не обычный файл");
             close(server);
             return outcome;
         }},
        {"ADeviceIsRefusedUnread",
         Actor::Unprivileged,
         {},
         {},
         [](const fs::path&) {
             return WithinBound([] {
                 return ReadsAs(ReadMapFile("/dev/zero"), "это устройство, а не обычный файл");
             });
         }},
        {"AStandardInputThatIsASocketIsRead",
         Actor::Unprivileged,
         {},
         {},
         [](const fs::path&) {
             int ends[2];
             socketpair(AF_UNIX, SOCK_STREAM, 0, ends);
             if (write(ends[0], New.data(), New.size()) != static_cast<ssize_t>(New.size())) {
                 return std::string("no write");
             }
             shutdown(ends[0], SHUT_WR);
             dup2(ends[1], STDIN_FILENO);
             return WithinBound([] { return ReadsAs(ReadStandardInput(), ""); });
         }},
        {"AStandardInputIsReadFromWhereItStands",
         Actor::Unprivileged,
         [](const fs::path& folder, const Account&) {
             Put(folder / "input", std::string("\x7f"
                                               "ELF\x02\x01\x01\0\0\0\n",
                                               11) +
                                       New);
         },
         {},
         [](const fs::path& folder) {
             const int fd = open((folder / "input").c_str(), O_RDONLY);
             lseek(fd, 11, SEEK_SET);
             dup2(fd, STDIN_FILENO);
             const MapReadResult read = ReadStandardInput();
             Findings findings;
             findings.Equal(read.Error.What, std::string(),
                            "the reader said «" + read.Error.What + "»");
             findings.Equal(read.Map.VertexCount, 3, "the map is another one");
             return findings.Text();
         }},
        {"EverySystemErrorIsSaidInRussian",
         Actor::Unprivileged,
         {},
         {},
         [](const fs::path&) {
             Findings findings;
             // Latin letters only in the symbolic name, which a search finds.
             const std::regex name(R"( \(E[A-Z0-9]+\)$)");
             const std::regex latin("[A-Za-z]");
             for (int error = 1; error < 134; ++error) {
                 const std::string said = DescribeSystemError(error);
                 findings.Expect(!std::regex_search(std::regex_replace(said, name, ""), latin),
                                 std::to_string(error) + " is «" + said + "»");
             }
             return findings.Text();
         }},
    };
}

void PrintTo(const Situation& situation, std::ostream* out) {
    *out << situation.Name;
}

class FileSituations : public testing::TestWithParam<Situation> {
protected:
    void SetUp() override {
        char name[] = "/tmp/file_situations.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    void TearDown() override {
        // Folders the acting user could not write may hold files the test made: open them again.
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_directory() && !entry.is_symlink()) {
                chmod(entry.path().c_str(), 0755);
            }
        }
        fs::remove_all(folder);
    }

    fs::path folder;
};

TEST_P(FileSituations, AreMetAsACarefulEditorWould) {
    const Situation& situation = GetParam();
    if (situation.Who != Actor::Unprivileged && !RunningAsRoot()) {
        GTEST_SKIP() << "another user's or group's file, or root's own rights, need the tests to "
                        "run as root";
    }
    const Account actor = situation.Who == Actor::Root ? Account{0, 0, {}}
                          : situation.Who == Actor::UnprivilegedInSharedGroup
                              ? Unprivileged({SharedGroup})
                              : Unprivileged();
    EXPECT_EQ(chown(folder.c_str(), actor.User, actor.Group), 0);
    chmod(folder.c_str(), 0755);
    if (situation.Prepare) {
        situation.Prepare(folder, actor);
    }
    // What the test made is the acting user's, but for what the situation gave to others.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (StatusOf(entry.path()).st_uid == geteuid()) {
            EXPECT_EQ(lchown(entry.path().c_str(), actor.User, actor.Group), 0);
        }
    }
    const std::function<std::string()> before = [&] {
        return situation.BeforeActing ? situation.BeforeActing(folder, actor) : std::string();
    };
    const std::string outcome = RunAs(
        actor, [&] { return situation.Act(folder); }, before);
    if (outcome.starts_with("skip: ")) {
        GTEST_SKIP() << outcome.substr(6);
    }
    EXPECT_EQ(outcome, "");
}

INSTANTIATE_TEST_SUITE_P(Table, FileSituations, testing::ValuesIn(Situations()),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
