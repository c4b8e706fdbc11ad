// SPDX-License-Identifier: GPL-3.0-or-later
// Every open window keeps its last session in a slot of its own, held with
// flock: a second window takes the next, a killed one frees its slot, a new
// window never takes a slot whose session is still offered while there is
// an empty one, resuming a session takes its slot over, and a folder that
// cannot be written says why.

#include "calc/files/session_slot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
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

void keptAt(const TemporaryFolder& folder, int slot, time_t seconds)
{
    const std::string path = sessionFile(folder.file(""), slot);
    std::ofstream(path) << "U;I\n";
    const timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

// The window before was closed or killed and left its session in slot 1: the
// next window takes an empty slot, so that typing in it cannot replace what
// it left; with every slot full, the oldest session no window holds.
TEST(SessionSlot, ANewWindowLeavesTheKeptSessionsAlone)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, time_t>> kept;  // slot, time
        std::vector<int> heldByOthers;
        int expected;  // 0: none
    };
    // Every slot kept, slot 5's the oldest and slot 1's the next.
    std::vector<std::pair<int, time_t>> full;
    for (int n = 1; n <= sessionSlots; ++n)
        full.emplace_back(n, n == 5 ? 900 : 1000 + n);
    const Case cases[] = {
        {"an empty folder", {}, {}, 1},
        {"slot 1 kept", {{1, 1000}}, {}, 2},
        {"slots 1 and 2 kept, 3 held", {{1, 1000}, {2, 2000}}, {3}, 4},
        {"a held slot whose file is gone", {{2, 1000}}, {1}, 3},
        {"every slot kept", full, {}, 5},
        {"every slot kept, the oldest held", full, {5}, 1},
        {"every slot kept and held", full, {1, 2, 3, 4, 5, 6, 7, 8}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        for (const auto& [slot, seconds] : c.kept)
            keptAt(folder, slot, seconds);
        std::vector<SessionSlot> others;
        for (int slot : c.heldByOthers)
            others.push_back(std::move(std::get<SessionSlot>(SessionSlot::takeOver(folder.file(""), slot))));
        const auto slot = SessionSlot::claim(folder.file(""));
        if (c.expected == 0) {
            ASSERT_TRUE(std::holds_alternative<FileError>(slot));
            EXPECT_EQ(calc::text::say(std::get<FileError>(slot).message),
                      "все 8 мест для последних показаний заняты другими окнами");
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<SessionSlot>(slot)) << calc::text::say(std::get<FileError>(slot).message);
        EXPECT_EQ(std::get<SessionSlot>(slot).number(), c.expected);
    }
}

// "открыть последние" takes the session's slot over: the window leaves its
// own, which the next window may take; a slot another window holds is not
// given.
TEST(SessionSlot, ResumingTakesTheSessionsSlotOver)
{
    TemporaryFolder folder;
    const std::string state = folder.file("");
    keptAt(folder, 1, 1000);
    SessionSlot window = claimed(state);
    ASSERT_EQ(window.number(), 2);
    SessionSlot other = claimed(state);
    ASSERT_EQ(other.number(), 3);
    const auto held = SessionSlot::takeOver(state, 3);
    ASSERT_TRUE(std::holds_alternative<FileError>(held));
    EXPECT_EQ(calc::text::say(std::get<FileError>(held).message), "эти показания открыты в другом окне");
    EXPECT_TRUE(std::holds_alternative<FileError>(SessionSlot::takeOver(state, 0)));
    EXPECT_TRUE(std::holds_alternative<FileError>(SessionSlot::takeOver(state, sessionSlots + 1)));
    window = std::move(std::get<SessionSlot>(SessionSlot::takeOver(state, 1)));
    EXPECT_EQ(window.number(), 1);
    EXPECT_EQ(window.path(), sessionFile(state, 1));
    EXPECT_EQ(claimed(state).number(), 2) << "the slot left is free again";
}

// What "открыть последние" brings back: the newest session no other window
// holds, the window's own among them once it no longer shows it, else the
// newest another window holds.
TEST(SessionSlot, TheSessionToResumeIsTheNewestLeftBehind)
{
    const auto at = [](int slot, time_t seconds, bool held) { return KeptSession{"", slot, {seconds, 0}, held}; };
    struct Case {
        const char* name;
        std::vector<KeptSession> kept;  // newest first
        int own;
        bool ownShown;
        int expected;  // 0: none
    };
    const Case cases[] = {
        {"none kept", {}, 1, true, 0},
        {"only the window's own, shown", {at(1, 3, true)}, 1, true, 0},
        {"only the window's own, cleared", {at(1, 3, true)}, 1, false, 1},
        {"the own newest and shown, one left behind", {at(2, 3, true), at(1, 2, false)}, 2, true, 1},
        {"the own newest and cleared", {at(2, 3, true), at(1, 2, false)}, 2, false, 2},
        {"a window open elsewhere newer than one left", {at(3, 4, true), at(1, 2, false)}, 2, true, 1},
        {"only others open", {at(3, 4, true), at(1, 2, true)}, 2, true, 3},
        {"a window that has kept nothing", {at(1, 2, false)}, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KeptSession* chosen = sessionToResume(c.kept, c.own, c.ownShown);
        EXPECT_EQ(chosen == nullptr ? 0 : chosen->slot, c.expected);
    }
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
    const SessionSlot open = claimed(state);  // slot 2: the folder there is no session
    ASSERT_EQ(open.number(), 2);
    const auto held = SessionSlot::takeOver(state, 3);
    const std::vector<KeptSession> kept = keptSessions(state);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].slot, 3);
    EXPECT_EQ(kept[0].path, sessionFile(state, 3));
    EXPECT_TRUE(kept[0].held);
    EXPECT_EQ(kept[1].slot, 1);
    EXPECT_FALSE(kept[1].held);
    EXPECT_FALSE(std::filesystem::exists(folder.file("last-4.lock"))) << "asking makes no lock file";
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
