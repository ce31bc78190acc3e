#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// Running part of a test as another user, for what rights decide. Tests run as root in CI, where
// every permission is granted: the part runs in a child process that gives them up.

// The user whose rights the situations are about: "nobody" when the tests run as root, the
// tests' own user otherwise.
struct Account {
    uid_t User;
    gid_t Group;
    // Further groups it belongs to.
    std::vector<gid_t> Groups;
};

bool RunningAsRoot();
Account Unprivileged(std::vector<gid_t> groups = {});

// A user and a group no file of the machine belongs to, for files of somebody else.
constexpr uid_t SomebodyElse = 4343;
constexpr gid_t SharedGroup = 4242;
constexpr gid_t OtherGroup = 4244;

// Runs what in a child process as who (after prepare, still with the test's own rights, if
// given) and returns what it returned: empty when all was as expected, else what was not; or
// why the child could not run or did not finish.
std::string RunAs(const Account& who, const std::function<std::string()>& what,
                  const std::function<std::string()>& prepare = {});
