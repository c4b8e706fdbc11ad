// SPDX-License-Identifier: GPL-3.0-or-later
// Every open window keeps its last session in a slot of its own, held with
// flock: a second window takes the next, a killed one frees its slot, and a
// folder that cannot be written says why.

#include "calc/files/session_slot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "tests/support/ordinary_user.h"
#include "tests/support/temporary_folder.h"

namespace {

using namespace calc::files;
using testing_support::TemporaryFolder;

SessionSlot claimed(const std::string& folder)
{
    auto slot = SessionSlot::claim(folder);
    if (auto* error = std::get_if<FileError>(&slot))
        throw std::runtime_error(calc::text::say(error->message));
    return std::move(std::get<SessionSlot>(slot));
}

TEST(SessionSlot, EachWindowHasItsOwnUntilItGoes)
{
    TemporaryFolder folder;
    const std::string state = folder.file("state/rasthet_EDS_s_r");  // made where missing
    std::vector<SessionSlot> open;
    for (int n = 1; n <= sessionSlots; ++n) {
        open.push_back(claimed(state));
        EXPECT_EQ(open.back().number(), n);
        EXPECT_EQ(open.back().path(), sessionFile(state, n));
    }
    EXPECT_EQ(sessionFile(state, 1), state + "/last.csv");
    EXPECT_EQ(sessionFile(state, 2), state + "/last-2.csv");
    const auto ninth = SessionSlot::claim(state);
    ASSERT_TRUE(std::holds_alternative<FileError>(ninth));
    EXPECT_EQ(calc::text::say(std::get<FileError>(ninth).message),
              "все 8 мест для последних показаний заняты другими окнами");
    // A window closed: its slot is the first free one again.
    open.erase(open.begin() + 2);
    EXPECT_EQ(claimed(state).number(), 3);
    struct stat status {};
    ASSERT_EQ(::stat(state.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0077, 0u) << "a state folder is the user's alone";
}

// A window that was killed leaves no lock behind: the kernel drops it with
// the process.
TEST(SessionSlot, AKilledWindowLeavesItsSlotFree)
{
    TemporaryFolder folder;
    const std::string state = folder.file("");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto slot = SessionSlot::claim(state);
        const char number = std::holds_alternative<SessionSlot>(slot)
                                ? static_cast<char>('0' + std::get<SessionSlot>(slot).number())
                                : '?';
        [[maybe_unused]] const ssize_t told = ::write(ready[1], &number, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char number = 0;
    ASSERT_EQ(::read(ready[0], &number, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(number, '1');
    EXPECT_EQ(claimed(state).number(), 2);  // the other process holds 1
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(claimed(state).number(), 1);
}

TEST(SessionSlot, ListsTheKeptSessionsNewestFirst)
{
    TemporaryFolder folder;
    const std::string state = folder.file("");
    const auto at = [](const std::string& path, time_t seconds) {
        const timeval times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimes(path.c_str(), times), 0);
    };
    folder.write("last.csv", "1");
    folder.write("last-3.csv", "3");
    folder.write("last-9.csv", "not a slot");
    std::filesystem::create_directory(folder.file("last-2.csv"));  // no file
    at(sessionFile(state, 1), 1000);
    at(sessionFile(state, 3), 2000);
    const std::vector<KeptSession> kept = keptSessions(state);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].slot, 3);
    EXPECT_EQ(kept[0].path, sessionFile(state, 3));
    EXPECT_EQ(kept[1].slot, 1);
}

// A state folder the user cannot write: no slot, and the system's reason.
TEST(SessionSlot, AFolderThatCannotBeWrittenSaysWhy)
{
    TemporaryFolder folder;
    if (!testing_support::ordinaryUser())
        GTEST_SKIP() << "no ordinary user to run as";
    const std::string state = folder.file("state");
    std::filesystem::create_directory(state);
    const auto user = *testing_support::ordinaryUser();
    ASSERT_EQ(::chown(folder.file("").c_str(), user.uid, user.gid), 0);
    ASSERT_EQ(::chown(state.c_str(), user.uid, user.gid), 0);
    ASSERT_EQ(::chmod(state.c_str(), 0555), 0);
    const std::optional<int> status = testing_support::runAsOrdinaryUser([&] {
        const auto slot = SessionSlot::claim(state + "/rasthet_EDS_s_r");
        const auto* error = std::get_if<FileError>(&slot);
        return error != nullptr && calc::text::say(error->message) ==
                                       "не удалось создать папку " + state + "/rasthet_EDS_s_r: Permission denied"
                   ? 0
                   : 1;
    });
    ::chmod(state.c_str(), 0755);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
}

}  // namespace
