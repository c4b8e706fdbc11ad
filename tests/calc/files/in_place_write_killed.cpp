// SPDX-License-Identifier: GPL-3.0-or-later
// in_place_write_killed FAULT_INJECTOR: "Записать" through a file's two
// hard links, killed at each file system call of the write in turn (the
// injector ends the writing process with SIGKILL before its N-th call),
// until a write goes through.  After each kill, recovering the journal, as
// the window's next start, the next open (through the other name) or the
// next save does, leaves both names with the old bytes or the new, whole;
// and some kill must have left a torn file for the journal to mend, or the
// test would prove nothing.  Run as `write JOURNAL PATH BYTES`, it is the
// writing process.

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>

#include "calc/files/atomic_write.h"
#include "calc/files/in_place_journal.h"

namespace {

namespace fs = std::filesystem;
using calc::files::WriteConsent;

WriteConsent inPlace(const std::string& journal)
{
    WriteConsent consent;
    consent.writeInPlace = true;
    consent.journalFolder = journal;
    return consent;
}

int writer(const std::string& journal, const std::string& path, const std::string& bytes)
{
    if (auto* arm = reinterpret_cast<void (*)()>(::dlsym(RTLD_DEFAULT, "fault_injector_arm")))
        arm();
    const auto written = calc::files::writeWholeFile(path, bytes, inPlace(journal));
    return std::holds_alternative<std::monostate>(written) ? 0 : 3;
}

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool entriesLeft(const std::string& journal)
{
    if (!fs::exists(journal))
        return false;
    for (const auto& item : fs::directory_iterator(journal))
        if (item.path().extension() == ".journal")
            return true;
    return false;
}

// The writing process under the injector, killed before its call `at`:
// its wait status.
int writeKilledAt(const char* self, const char* injector, const std::string& journal, const std::string& path,
                  const std::string& bytes, int at)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("LD_PRELOAD", injector, 1);
        // A sanitizer's build wants its runtime first of all libraries; the
        // injector only wraps calls, so the order does not matter to it.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        const std::string options = std::string(sanitizer != nullptr ? sanitizer : "") + ":verify_asan_link_order=0";
        ::setenv("ASAN_OPTIONS", options.c_str(), 1);
        ::setenv("FAULT_AT", std::to_string(at).c_str(), 1);
        ::execl(self, self, "write", journal.c_str(), path.c_str(), bytes.c_str(), static_cast<char*>(nullptr));
        ::_exit(126);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

int failures = 0;

void check(bool condition, const std::string& what)
{
    if (!condition) {
        std::printf("FAIL %s\n", what.c_str());
        ++failures;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "write")
        return writer(argv[2], argv[3], argv[4]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: in_place_write_killed FAULT_INJECTOR\n");
        return 2;
    }
    const char* self = argv[0];
    const char* injector = argv[1];
    char pattern[] = "/tmp/in-place-XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    const std::string journal = folder + "/state/journal";
    const std::string name = folder + "/показания.csv";
    const std::string other = folder + "/copy.csv";
    // 439 bytes in the file, 206 new: the new ones cut the old short.
    std::string old = "\xEF\xBB\xBFU, В;I, А\r\n";
    while (old.size() < 439)
        old += "Иванов;";
    old.resize(439);
    std::string fresh = "\xEF\xBB\xBFU, В;I, А\r\n1,47;0,10\r\n1,43;0,25\r\n";
    while (fresh.size() < 206)
        fresh += "x";
    const std::string third = "third save\r\n";

    int kills = 0;
    int torn = 0;
    int at = 1;
    for (;; ++at) {
        write(name, old);
        fs::remove(other);
        fs::create_hard_link(name, other);
        const int status = writeKilledAt(self, injector, journal, name, fresh, at);
        if (WIFEXITED(status)) {
            check(WEXITSTATUS(status) == 0, "the write through both names went through at call " + std::to_string(at));
            check(contents(name) == fresh && contents(other) == fresh, "both names hold the new bytes");
            check(!entriesLeft(journal), "no entry is left once the write is whole");
            break;
        }
        check(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "killed at call " + std::to_string(at));
        ++kills;
        const std::string left = contents(name);
        if (left != old && left != fresh)
            ++torn;
        // The next start, the next open through the other name, the next save.
        std::string expected;
        switch (at % 3) {
        case 0: calc::files::recoverInPlaceWrites(journal); break;
        case 1: calc::files::recoverInPlaceWrite(journal, other); break;
        default:
            check(std::holds_alternative<std::monostate>(calc::files::writeWholeFile(name, third, inPlace(journal))),
                  "the next save goes through");
            expected = third;
        }
        const std::string mended = contents(name);
        const std::string through = contents(other);
        const std::string when = "after a kill at call " + std::to_string(at);
        check(mended == through, "both names hold the same bytes " + when);
        if (expected.empty())
            check(mended == old || mended == fresh, "the old bytes or the new, whole, " + when);
        else
            check(mended == expected, "the save's bytes " + when);
        check(!entriesLeft(journal), "no entry is left " + when);
        if (at > 1000)
            break;
    }
    check(kills >= 10, "the write was killed at each of its calls: " + std::to_string(kills));
    check(torn > 0, "some kill left a torn file for the journal to mend: " + std::to_string(torn));
    std::printf("%d kills, %d left a torn file, mended\n", kills, torn);
    fs::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
