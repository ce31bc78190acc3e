#include "other_user.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

bool RunningAsRoot() {
    return geteuid() == 0;
}

Account Unprivileged(std::vector<gid_t> groups) {
    if (!RunningAsRoot()) {
        return {geteuid(), getegid(), {}};
    }
    return {65534, 65534, std::move(groups)};
}

namespace {

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written <= 0) {
            return;
        }
        done += static_cast<std::size_t>(written);
    }
}

std::string Become(const Account& who) {
    if (geteuid() == who.User) {
        return {};
    }
    if (setgroups(who.Groups.size(), who.Groups.data()) != 0 || setgid(who.Group) != 0 ||
        setuid(who.User) != 0) {
        return std::string("could not become the unprivileged user: ") + std::strerror(errno);
    }
    // A process that gave up root is not dumpable, which hides its /proc entries from its own
    // user: the tests look at them.
    prctl(PR_SET_DUMPABLE, 1);
    return {};
}

} // namespace

std::string RunAs(const Account& who, const std::function<std::string()>& what,
                  const std::function<std::string()>& prepare) {
    int channel[2];
    if (pipe(channel) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child < 0) {
        return "no child process";
    }
    if (child == 0) {
        close(channel[0]);
        std::string outcome = prepare ? prepare() : std::string();
        if (outcome.empty()) {
            outcome = Become(who);
        }
        if (outcome.empty()) {
            outcome = what();
        }
        WriteAll(channel[1], outcome);
        _exit(0);
    }
    close(channel[1]);
    std::string outcome;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(channel[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        outcome.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "the child process did not finish: status " + std::to_string(status) + "; " +
               outcome;
    }
    return outcome;
}
