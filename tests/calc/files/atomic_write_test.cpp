// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the program writes goes through one writer: whole or not at
// all, through symbolic links, keeping the mode, the owner and hard links,
// never opening a pipe or a device, and cleaning up after a killed save.
// Each case uses the real system calls on real files.

#include "calc/files/atomic_write.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "calc/files/temporary_names.h"
#include "calc/files/whole_file.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/temporary_folder.h"

namespace {

using namespace calc::files;
using testing_support::TemporaryFolder;

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct stat statusOf(const std::string& path, bool follow = true)
{
    struct stat status {};
    const int result = follow ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status);
    EXPECT_EQ(result, 0) << path;
    return status;
}

std::optional<FileProblem> problemOf(const std::variant<std::monostate, FileError>& outcome)
{
    if (const auto* error = std::get_if<FileError>(&outcome))
        return error->problem;
    return std::nullopt;
}

bool written(const std::variant<std::monostate, FileError>& outcome)
{
    if (const auto* error = std::get_if<FileError>(&outcome)) {
        ADD_FAILURE() << calc::text::say(error->message);
        return false;
    }
    return true;
}

// A pipe is never opened, so nothing waits for a reader; a device is not
// written to, and neither is replaced.
TEST(AtomicWrite, RefusesPipesDevicesAndFoldersWithoutOpeningThem)
{
    TemporaryFolder folder;
    const std::string pipe = folder.file("pipe.csv");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Its reader, so that a writer that opened it would not block, and
    // whatever it wrote would be seen.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(problemOf(writeWholeFile(pipe, "bytes")), FileProblem::NotRegular);
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
    EXPECT_TRUE(S_ISFIFO(statusOf(pipe).st_mode));
    const auto read = readWholeFile(pipe, 1024);
    ASSERT_TRUE(std::holds_alternative<FileError>(read));
    EXPECT_EQ(std::get<FileError>(read).problem, FileProblem::NotRegular);

    EXPECT_EQ(problemOf(writeWholeFile("/dev/full", "bytes")), FileProblem::NotRegular);
    EXPECT_EQ(problemOf(writeWholeFile("/dev/null", "bytes")), FileProblem::NotRegular);
    EXPECT_TRUE(S_ISCHR(statusOf("/dev/null").st_mode));
    EXPECT_EQ(problemOf(writeWholeFile(folder.file(""), "bytes")), FileProblem::Folder);
    // Through a link as well.
    const std::string linkToPipe = folder.file("link.csv");
    ASSERT_EQ(::symlink("pipe.csv", linkToPipe.c_str()), 0);
    EXPECT_EQ(problemOf(writeWholeFile(linkToPipe, "bytes")), FileProblem::NotRegular);
    EXPECT_TRUE(S_ISLNK(statusOf(linkToPipe, false).st_mode));
}

// The file a link names is written and the link stays; relative links are
// taken from the link's own folder, through a chain, and one to nothing
// makes its target.
TEST(AtomicWrite, WritesTheFileALinkNamesAndKeepsTheLink)
{
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.file("real"));
    const std::string target = folder.write("real/readings.csv", "old");
    ASSERT_EQ(::symlink("real/readings.csv", folder.file("first").c_str()), 0);
    ASSERT_EQ(::symlink("first", folder.file("second").c_str()), 0);
    ASSERT_EQ(::symlink("real/missing.csv", folder.file("dangling").c_str()), 0);

    const struct {
        const char* link;
        const char* target;
    } cases[] = {{"first", "real/readings.csv"}, {"second", "real/readings.csv"}, {"dangling", "real/missing.csv"}};
    for (const auto& c : cases) {
        const std::string bytes = std::string("new through ") + c.link;
        ASSERT_TRUE(written(writeWholeFile(folder.file(c.link), bytes))) << c.link;
        EXPECT_TRUE(S_ISLNK(statusOf(folder.file(c.link), false).st_mode)) << c.link;
        EXPECT_EQ(contents(folder.file(c.target)), bytes) << c.link;
    }
    // Nothing else appeared beside the targets.
    std::vector<std::string> real;
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("real")))
        real.push_back(entry.path().filename().string());
    std::sort(real.begin(), real.end());
    EXPECT_EQ(real, (std::vector<std::string>{"missing.csv", "readings.csv"}));

    ASSERT_EQ(::symlink("loop", folder.file("loop").c_str()), 0);
    EXPECT_EQ(problemOf(writeWholeFile(folder.file("loop"), "x")), FileProblem::System);
}

// A replaced file keeps its mode: a private one stays private.  The umask
// of the process is never changed, so saves on two threads at once make
// files of the mode the umask gives, every one.
TEST(AtomicWrite, KeepsTheModeAndNeverTouchesTheUmask)
{
    TemporaryFolder folder;
    for (const mode_t mode : {0600, 0640, 0604, 0664, 0660}) {
        const std::string path = folder.write("kept.csv", "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(written(writeWholeFile(path, "new")));
        EXPECT_EQ(statusOf(path).st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(contents(path), "new");
    }

    const mode_t before = ::umask(022);
    constexpr int filesEach = 300;
    const auto save = [&folder](int thread) {
        for (int j = 0; j < filesEach; ++j)
            writeWholeFile(folder.file(("t" + std::to_string(thread) + "-" + std::to_string(j)).c_str()), "x");
    };
    std::thread first(save, 1);
    std::thread second(save, 2);
    first.join();
    second.join();
    int wrongMode = 0;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.file(""))) {
        if (entry.path().filename().string()[0] != 't')
            continue;
        ++files;
        wrongMode += (statusOf(entry.path().string()).st_mode & 07777) != 0644 ? 1 : 0;
    }
    ::umask(before);
    EXPECT_EQ(files, 2 * filesEach);
    EXPECT_EQ(wrongMode, 0);
}

// Read-only is judged by the mode bits, for root as for anyone: refused
// unless the user agreed, then replaced with the mode kept.
TEST(AtomicWrite, RefusesAReadOnlyFileUnlessAllowed)
{
    TemporaryFolder folder;
    const std::string path = folder.write("ro.csv", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const auto refused = writeWholeFile(path, "new");
    ASSERT_EQ(problemOf(refused), FileProblem::ReadOnly);
    EXPECT_EQ(calc::text::say(std::get<FileError>(refused).message), "файл только для чтения");
    EXPECT_EQ(contents(path), "old");
    ASSERT_TRUE(
        written(writeWholeFile(path, "new", {.replaceReadOnly = true, .writeInPlace = false, .journalFolder = {}})));
    EXPECT_EQ(contents(path), "new");
    EXPECT_EQ(statusOf(path).st_mode & 07777, 0444u);
}

// A second hard link would be broken by a rename: refused, or written in
// place, so that every name shows the new bytes.
TEST(AtomicWrite, WritesAHardLinkedFileInPlaceOnlyWhenAllowed)
{
    TemporaryFolder folder;
    const std::string path = folder.write("a.csv", "old, and longer than what replaces it");
    const std::string other = folder.file("b.csv");
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    const ino_t inode = statusOf(path).st_ino;
    EXPECT_EQ(problemOf(writeWholeFile(path, "new")), FileProblem::HardLinked);
    EXPECT_EQ(contents(other), "old, and longer than what replaces it");
    ASSERT_TRUE(
        written(writeWholeFile(path, "new", {.replaceReadOnly = false, .writeInPlace = true, .journalFolder = {}})));
    EXPECT_EQ(contents(path), "new");
    EXPECT_EQ(contents(other), "new");
    EXPECT_EQ(statusOf(path).st_ino, inode);
    EXPECT_EQ(statusOf(path).st_nlink, 2u);
}

// As root the owner and the group stay whoever they were.
TEST(AtomicWrite, KeepsTheOwnerOfAReplacedFileAsRoot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const std::optional<testing_support::OrdinaryUser> user = testing_support::ordinaryUser();
    ASSERT_TRUE(user);
    TemporaryFolder folder;
    const std::string path = folder.write("theirs.csv", "old");
    ASSERT_EQ(::chown(path.c_str(), user->uid, user->gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(written(writeWholeFile(path, "new")));
    const struct stat status = statusOf(path);
    EXPECT_EQ(status.st_uid, user->uid);
    EXPECT_EQ(status.st_gid, user->gid);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

// For an ordinary user: a file in a folder it cannot write stays as it was
// and the reason is the system's; a file of its own without write
// permission is read-only.
TEST(AtomicWrite, AnUnwritableFolderLeavesTheFileAsItWas)
{
    TemporaryFolder folder;
    const std::optional<testing_support::OrdinaryUser> user = testing_support::ordinaryUser();
    if (!user)
        GTEST_SKIP() << "no ordinary user to run as";
    const std::string locked = folder.file("locked");
    std::filesystem::create_directory(locked);
    const std::string path = folder.write("locked/readings.csv", "old");
    const std::string readOnly = folder.write("read-only.csv", "old");
    for (const std::string& owned : {folder.file(""), locked, path, readOnly})
        ASSERT_EQ(::chown(owned.c_str(), user->uid, user->gid), 0) << owned;
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    const std::optional<int> status = testing_support::runAsOrdinaryUser([&] {
        const auto folderRefused = writeWholeFile(path, "new");
        const auto* error = std::get_if<FileError>(&folderRefused);
        if (error == nullptr || calc::text::say(error->message).find("Permission denied") == std::string::npos)
            return 1;
        if (problemOf(writeWholeFile(readOnly, "new")) != FileProblem::ReadOnly)
            return 2;
        return 0;
    });
    ::chmod(locked.c_str(), 0755);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(contents(readOnly), "old");
}

// A temporary's name is short whatever the target's: a name that fits the
// file system is written.
TEST(AtomicWrite, ANameOfTheLongestLengthIsWritten)
{
    TemporaryFolder folder;
    const std::string name(250, 'n');
    ASSERT_TRUE(written(writeWholeFile(folder.file((name + ".csv").c_str()), "x")));
    EXPECT_EQ(folder.names(), std::vector<std::string>{name + ".csv"});
}

// A save killed while it writes leaves its temporary; the next save into
// that folder removes it once it is old, and leaves young ones and other
// files alone.  The child is killed with SIGKILL in the middle of its
// write: the file size limit stops the write there with SIGXFSZ, whose
// handler kills it.
extern "C" void killedMidWrite(int /*signal*/)
{
    ::raise(SIGKILL);
}

TEST(AtomicWrite, RemovesTheTemporariesOfAKilledSave)
{
    TemporaryFolder folder;
    const std::string target = folder.file("target.csv");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string bytes(65536, 'x');
        ::signal(SIGXFSZ, killedMidWrite);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        writeWholeFile(target, bytes);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::vector<std::string> left = folder.names();
    ASSERT_EQ(left.size(), 1u);
    ASSERT_TRUE(isTemporaryName(left[0])) << left[0];
    const std::string old = folder.file(left[0].c_str());
    folder.write(".rasthet-Young1", "y");
    const std::string unlike = folder.write(".rasthet-notours", "n");
    const timeval twoHoursAgo[2] = {{::time(nullptr) - 7200, 0}, {::time(nullptr) - 7200, 0}};
    ASSERT_EQ(::utimes(old.c_str(), twoHoursAgo), 0);
    ASSERT_EQ(::utimes(unlike.c_str(), twoHoursAgo), 0);

    ASSERT_TRUE(written(writeWholeFile(target, "whole")));
    std::vector<std::string> names = folder.names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".rasthet-Young1", ".rasthet-notours", "target.csv"}));
    EXPECT_EQ(contents(target), "whole");
}

}  // namespace

namespace {

// Another user, watching a folder they may list, opens each file the moment
// it is made there: a private file's new contents never become readable to
// them on the way, and they see the temporaries all the same (so that a
// watcher that saw nothing cannot pass).  Root only, to be another user.
TEST(AtomicWrite, ATemporaryIsNeverReadableByMoreThanTheFileItReplaces)
{
    if (::geteuid() != 0 || !testing_support::ordinaryUser())
        GTEST_SKIP() << "another user needs root to become";
    TemporaryFolder folder;
    ASSERT_EQ(::chmod(folder.file("").c_str(), 0755), 0);
    const std::string path = folder.write("private.csv", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    const testing_support::OrdinaryUser user = *testing_support::ordinaryUser();
    int ready[2];
    int report[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(report), 0);
    const pid_t watcher = ::fork();
    ASSERT_GE(watcher, 0);
    if (watcher == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(user.gid, user.gid, user.gid) != 0 ||
            ::setresuid(user.uid, user.uid, user.uid) != 0)
            ::_exit(125);
        const int watch = ::inotify_init1(IN_CLOEXEC);
        if (watch < 0 || ::inotify_add_watch(watch, folder.file("").c_str(), IN_CREATE) < 0)
            ::_exit(126);
        [[maybe_unused]] const ssize_t told = ::write(ready[1], "r", 1);
        unsigned seen = 0;
        unsigned opened = 0;
        alignas(inotify_event) char events[4096];
        for (;;) {
            const ssize_t got = ::read(watch, events, sizeof events);
            if (got <= 0)
                ::_exit(127);
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                const std::string name = event->len > 0 ? event->name : "";
                if (name == "stop") {
                    const unsigned counts[2] = {seen, opened};
                    [[maybe_unused]] const ssize_t sent = ::write(report[1], counts, sizeof counts);
                    ::_exit(0);
                }
                ++seen;
                const int fd = ::open((folder.file("") + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
                if (fd >= 0) {
                    ++opened;
                    ::close(fd);
                }
            }
        }
    }
    ::close(ready[1]);
    ::close(report[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    for (int save = 0; save < 300; ++save)
        ASSERT_TRUE(written(writeWholeFile(path, "new contents " + std::to_string(save))));
    folder.write("stop", "");
    unsigned counts[2] = {0, 0};
    const ssize_t got = ::read(report[0], counts, sizeof counts);
    int status = 0;
    ::waitpid(watcher, &status, 0);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof counts)) << "the watcher ended with " << status;
    EXPECT_GE(counts[0], 300u) << "the watcher saw each temporary made";
    EXPECT_EQ(counts[1], 0u) << "the watcher read a temporary of a private file";
    EXPECT_EQ(statusOf(path).st_mode & 07777, 0600u);
    EXPECT_EQ(contents(path), "new contents 299");
}

}  // namespace

namespace {

// A file this user may write, in a folder they may not: no temporary can
// go beside it, so it is refused as such, and written in place where the
// user allows it, the same file under the same name.  As an ordinary user
// only (root writes any folder).
TEST(AtomicWrite, AFileInAFolderThatCannotBeWrittenIsWrittenInPlaceWhenAllowed)
{
    const std::optional<testing_support::OrdinaryUser> user = testing_support::ordinaryUser();
    if (!user)
        GTEST_SKIP() << "no ordinary user to run as";
    TemporaryFolder folder;
    const std::string locked = folder.file("locked");
    std::filesystem::create_directory(locked);
    const std::string path = locked + "/r.csv";
    std::ofstream(path) << "old";
    ASSERT_EQ(::chown(folder.file("").c_str(), user->uid, user->gid), 0);
    ASSERT_EQ(::chown(path.c_str(), user->uid, user->gid), 0);
    ASSERT_EQ(::chmod(folder.file("").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    const ino_t inode = statusOf(path).st_ino;
    const std::string journal = folder.file("journal");
    const std::optional<int> status = testing_support::runAsOrdinaryUser([&] {
        const auto refused = writeWholeFile(path, "new");
        if (problemOf(refused) != FileProblem::FolderReadOnly)
            return 1;
        WriteConsent consent;
        consent.writeInPlace = true;
        consent.journalFolder = journal;
        return std::holds_alternative<std::monostate>(writeWholeFile(path, "new", consent)) ? 0 : 2;
    });
    ::chmod(locked.c_str(), 0755);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(contents(path), "new");
    EXPECT_EQ(statusOf(path).st_ino, inode);
}

}  // namespace
