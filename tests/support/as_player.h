#pragma once
// Runs a piece of a test as an ordinary user, for the cases where file modes matter:
// the super-user ignores them. As root, a forked child becomes 'nobody' (65534); as
// any other user the child runs as that user. The child's exit status is the result.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

constexpr uid_t PLAYER_UID = 65534;
constexpr gid_t PLAYER_GID = 65534;

// The uid the child will run as.
inline uid_t PlayerUid() {
    return ::geteuid() == 0 ? PLAYER_UID : ::geteuid();
}

inline gid_t PlayerGid() {
    return ::geteuid() == 0 ? PLAYER_GID : ::getegid();
}

// Runs body in a child process as an ordinary user; the child's exit status (body's
// return value), or -1 when the child could not become that user.
inline int RunAsPlayer(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(PLAYER_GID, PLAYER_GID, PLAYER_GID) != 0 ||
             ::setresuid(PLAYER_UID, PLAYER_UID, PLAYER_UID) != 0))
            std::_Exit(255);
        std::_Exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}
