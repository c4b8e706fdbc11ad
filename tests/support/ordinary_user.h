// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace testing_support {

// The user a test runs as where it needs one without root's powers: itself
// when it is not root, otherwise nobody.
struct OrdinaryUser {
    uid_t uid;
    gid_t gid;
};

inline std::optional<OrdinaryUser> ordinaryUser()
{
    if (::geteuid() != 0)
        return OrdinaryUser{::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr)
        return std::nullopt;
    return OrdinaryUser{nobody->pw_uid, nobody->pw_gid};
}

// Runs `work` in a child process as that user and gives its exit status
// (or 128 + the signal that ended it); nothing where there is no such user.
// The child leaves by _exit: nothing of the test's own runs twice.
inline std::optional<int> runAsOrdinaryUser(const std::function<int()>& work)
{
    const std::optional<OrdinaryUser> user = ordinaryUser();
    if (!user)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(user->gid, user->gid, user->gid) != 0 ||
                                 ::setresuid(user->uid, user->uid, user->uid) != 0))
            ::_exit(125);
        ::_exit(work());
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace testing_support
