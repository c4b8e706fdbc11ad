// SPDX-License-Identifier: GPL-3.0-or-later
// rasthet-eds-report [--format csv|tsv|json|xlsx|html] [--sort name|group|file] [--lang ru|en]
// [--expect E=V:T] [--far N] [--least-group N] [-o FILE] [--] FILE...: a row
// for each readings file, on every core, with its verdict.  Status 0 when every file gave
// results, 1 when one did not, 2 for arguments it does not take, 3 when the
// report could not be written (a closed pipe ends it by SIGPIPE, 141).

#include <sys/resource.h>
#include <sys/stat.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "calc/files/atomic_write.h"
#include "calc/files/whole_file.h"
#include "calc/quoting.h"
#include "calc/readings_file/readings_file.h"
#include "calc/teacher_report/file_summary.h"
#include "calc/teacher_report/group_sheets.h"
#include "calc/teacher_report/handed_in_files.h"
#include "calc/teacher_report/reading_memory.h"
#include "calc/teacher_report/row_order.h"
#include "calc/teacher_report/summary_table.h"
#include "calc/teacher_report/verdict.h"
#include "calc/text/text.h"
#include "calc/workbook/xlsx_bytes.h"

namespace {

using calc::teacher_report::FileSummary;
using calc::teacher_report::Format;

// These statuses are what a calling script sees, along with 0 for a report whose files all gave
// results.
constexpr int someFileFailed = 1;
constexpr int badArgumentsStatus = 2;
constexpr int cannotWrite = 3;

const char* const usage =
    "usage: rasthet-eds-report [--format csv|tsv|json|xlsx|html] [--sort name|group|file]\n"
    "                          [--lang ru|en] [--expect E=V:T|r=V:T] [--far N]\n"
    "                          [--least-group N] [--benches FILE] [-o FILE] [--] FILE...\n"
    "A row for each readings file: whose work it is, n, E and r with U95, Isc and\n"
    "Pmax as rounded results, R², which meters counted, every note and flag, the\n"
    "suspect readings and those the file leaves out, or why it gives none.\n"
    "-o FILE writes the report there, whole or not at all, instead of to the\n"
    "standard output (xlsx only there); --sort orders the rows by the student,\n"
    "the group or the file (as given unless told); --lang the language of its\n"
    "words (Russian unless told).  A file whose name begins with \"-\" is taken\n"
    "for a file where it exists and no option has the name, and after -- always.\n"
    "Each row gets a verdict: переделать where the file gives no results or a\n"
    "reading looks mistyped; проверить for possible outliers, two readings, a\n"
    "meter not set, zeros put back, E or r far from the group (beyond --far N\n"
    "spreads, 3 unless told, and beyond the work's own U95, in a group of at\n"
    "least --least-group N works, 5 unless told) or from --expect E=4,5:0,3\n"
    "(the value and its tolerance; r= the same) or from the student's bench in\n"
    "--benches FILE (lines STUDENT;4,5:0,3;1,2:0,3); принято otherwise.  A folder\n"
    "is read as every .csv and .txt file in it and in its folders.\n";

// Returns the status, so that a caller can complain and end in one return statement.
int badArguments(const std::string& why)
{
    std::cerr << "rasthet-eds-report: " << why << '\n' << usage;
    return badArgumentsStatus;
}

struct Arguments {
    Format format = Format::Csv;
    calc::teacher_report::RowOrder order = calc::teacher_report::RowOrder::Files;
    std::optional<std::string> output;
    std::vector<std::string> files;
    calc::teacher_report::MarkingRules rules;
};

// The value of an option given as "--name VALUE" or "--name=VALUE"; the
// index is moved past it.
std::optional<std::string_view> optionValue(int argc, char** argv, int& i, std::string_view name)
{
    const std::string_view argument = argv[i];
    // In the two-word form i steps onto the value, so the caller's loop does not take it for a
    // file. An option that ends the command line has no value and gives nothing.
    if (argument == name)
        return ++i < argc ? std::optional<std::string_view>(argv[i]) : std::nullopt;
    // Sound only after isOption has found the '=' right behind the name. For --format=csv the name
    // has 8 characters and the value starts at 9; --format= gives an empty value, which differs
    // from none.
    return argument.substr(name.size() + 1);
}

bool isOption(std::string_view argument, std::string_view name)
{
    // The '=' must follow the name directly, so --formats or --formatcsv does not pass for
    // --format.
    return argument == name ||
           (argument.substr(0, name.size()) == name && argument.size() > name.size() && argument[name.size()] == '=');
}

std::optional<Format> formatNamed(std::optional<std::string_view> name)
{
    if (name == "csv")
        return Format::Csv;
    if (name == "tsv")
        return Format::Tsv;
    if (name == "json")
        return Format::Json;
    if (name == "xlsx")
        return Format::Xlsx;
    if (name == "html")
        return Format::Html;
    return std::nullopt;
}

std::optional<calc::teacher_report::RowOrder> orderNamed(std::optional<std::string_view> name)
{
    using calc::teacher_report::RowOrder;
    // As in formatNamed, a missing value and an unknown one both come out as nothing.
    if (name == "name")
        return RowOrder::Name;
    if (name == "group")
        return RowOrder::Group;
    if (name == "file")
        return RowOrder::File;
    return std::nullopt;
}

// A marking rule's option at argv[i]: optionTaken, nothing where argv[i] is
// none of them, otherwise the status to end with.
constexpr int optionTaken = -1;
std::optional<int> takeMarkingOption(int argc, char** argv, int& i, calc::teacher_report::MarkingRules& rules)
{
    const std::string_view argument = argv[i];
    if (isOption(argument, "--expect")) {
        // "E=4,5:0,3", or both at once: "E=4,5:0,3 r=1,2:0,3".
        const std::optional<std::string_view> value = optionValue(argc, argv, i, "--expect");
        std::string words(value.value_or(""));
        std::size_t start = 0;
        bool any = false;
        while (start < words.size()) {
            const std::size_t end = std::min(words.find(' ', start), words.size());
            if (end > start) {
                if (!calc::teacher_report::takeExpected(words.substr(start, end - start), rules.expected))
                    return badArguments("--expect takes E=VALUE:TOLERANCE or r=VALUE:TOLERANCE, not " + words);
                any = true;
            }
            start = end + 1;
        }
        return any ? optionTaken : badArguments("--expect takes E=VALUE:TOLERANCE or r=VALUE:TOLERANCE");
    }
    if (isOption(argument, "--benches")) {
        const std::optional<std::string_view> value = optionValue(argc, argv, i, "--benches");
        if (!value || value->empty())
            return badArguments("--benches takes a file");
        const auto bytes = calc::files::readWholeFile(std::string(*value), std::size_t{1} << 20);
        if (const auto* error = std::get_if<calc::files::FileError>(&bytes))
            return badArguments(std::string(*value) + ": " + calc::text::say(error->message));
        const calc::teacher_report::BenchTable table =
            calc::teacher_report::readBenchTable(std::get<std::string>(bytes));
        if (table.badLine)
            return badArguments(std::string(*value) + ": line " + std::to_string(*table.badLine) +
                                " is not STUDENT;E VALUE:TOLERANCE;r VALUE:TOLERANCE");
        rules.benches = table.byStudent;
        return optionTaken;
    }
    const auto positive = [&](std::string_view name) -> std::optional<double> {
        const std::optional<std::string_view> value = optionValue(argc, argv, i, name);
        if (!value)
            return std::nullopt;
        std::string text(*value);
        std::replace(text.begin(), text.end(), ',', '.');
        char* end = nullptr;
        const double x = std::strtod(text.c_str(), &end);
        return !text.empty() && end == text.c_str() + text.size() && x > 0 && x < 1e6 ? std::optional(x) : std::nullopt;
    };
    if (isOption(argument, "--far")) {
        const std::optional<double> spreads = positive("--far");
        if (!spreads)
            return badArguments("--far takes a number of spreads above 0");
        rules.spreads = *spreads;
        return optionTaken;
    }
    if (isOption(argument, "--least-group")) {
        const std::optional<double> least = positive("--least-group");
        if (!least || *least != std::floor(*least) || *least < 2)
            return badArguments("--least-group takes a whole number of works, 2 at least");
        rules.leastGroup = static_cast<std::size_t>(*least);
        return optionTaken;
    }
    return std::nullopt;
}

// One option at argv[i], moving i past its value: nothing where it is
// taken, otherwise the status to end with.
std::optional<int> takeOption(int argc, char** argv, int& i, Arguments& parsed)
{
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
        std::cout << usage;
        return 0;
    }
    if (isOption(argument, "--format")) {
        const std::optional<std::string_view> value = optionValue(argc, argv, i, "--format");
        const std::optional<Format> format = formatNamed(value);
        if (!format)
            return badArguments(value ? "--format takes csv, tsv, json, xlsx or html, not " + std::string(*value)
                                      : "--format takes csv, tsv, json, xlsx or html");
        parsed.format = *format;
        return std::nullopt;
    }
    if (isOption(argument, "--sort")) {
        const std::optional<calc::teacher_report::RowOrder> order = orderNamed(optionValue(argc, argv, i, "--sort"));
        if (!order)
            return badArguments("--sort takes name, group or file");
        parsed.order = *order;
        return std::nullopt;
    }
    if (isOption(argument, "--lang")) {
        const std::optional<std::string_view> value = optionValue(argc, argv, i, "--lang");
        const std::optional<calc::text::Language> language = value ? calc::text::languageNamed(*value) : std::nullopt;
        if (!language)
            return badArguments("--lang takes ru or en");
        calc::text::setLanguage(*language);
        return std::nullopt;
    }
    if (const std::optional<int> status = takeMarkingOption(argc, argv, i, parsed.rules))
        return *status == optionTaken ? std::nullopt : status;
    if (argument == "-o" || isOption(argument, "--output")) {
        const std::optional<std::string_view> value =
            argument == "-o" ? optionValue(argc, argv, i, "-o") : optionValue(argc, argv, i, "--output");
        if (!value || value->empty())
            return badArguments("-o takes a file name");
        parsed.output = std::string(*value);
        return std::nullopt;
    }
    return badArguments("unknown option " + std::string(argument));
}

// A student's file may be named "-3+3.csv": in `rasthet-eds-report *` it
// is a file, where no option has its name.  `--` ends the options for any.
bool namesAFile(std::string_view argument)
{
    struct stat status {};
    return argument.substr(0, 2) != "--" && argument != "-o" && argument != "-h" &&
           ::stat(std::string(argument).c_str(), &status) == 0;
}

// The arguments, or the status to end with.
std::variant<Arguments, int> parseArguments(int argc, char** argv)
{
    Arguments parsed;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (options && argument == "--") {
            options = false;
        } else if (options && argument.size() > 1 && argument[0] == '-' && !namesAFile(argument)) {
            if (const std::optional<int> status = takeOption(argc, argv, i, parsed))
                return *status;
        } else {
            parsed.files.emplace_back(argument);
        }
    }
    if (parsed.files.empty())
        return badArguments("no readings files given");
    if (parsed.format == Format::Xlsx && !parsed.output)
        return badArguments("--format xlsx writes a workbook: give it a file with -o");
    return parsed;
}

// The memory reading the file may take; nothing for one the reader refuses
// without reading it.
std::size_t readingMemoryOf(const std::string& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uint64_t>(status.st_size) > calc::readings_file::maxFileBytes)
        return 0;
    return calc::teacher_report::readingMemoryPerByte * static_cast<std::size_t>(status.st_size);
}

// Each file on the next free core, as many at once as the memory holds; the
// rows in the order of the files.
std::vector<FileSummary> summarizeAll(const std::vector<std::string>& files)
{
    using calc::teacher_report::ReadingMemory;
    std::vector<FileSummary> rows(files.size());
    std::atomic<std::size_t> next{0};
    ReadingMemory memory(calc::teacher_report::memoryForReading());
    std::mutex saying;
    const auto summarize = [&](std::size_t j) {
        const std::size_t needed = readingMemoryOf(files[j]);
        const auto said = [&] {
            const std::lock_guard lock(saying);
            std::cerr << "rasthet-eds-report: "
                      << calc::text::say(calc::text::message(calc::text::Id::fileWaitsForMemory, {files[j]})) << '\n';
        };
        if (memory.take(needed, said) == ReadingMemory::Taken::Never) {
            rows[j].file = files[j];
            rows[j].failure = calc::teacher_report::tooLargeForMemory(needed, *memory.budget());
            return;
        }
        rows[j] = calc::teacher_report::summarizeFile(files[j]);
        memory.give(needed);
    };
    const auto work = [&] {
        for (std::size_t j = next++; j < files.size(); j = next++)
            summarize(j);
    };
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (std::size_t t = 1; t < std::min(cores, files.size()); ++t)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
    return rows;
}

void sayCannotWrite(const char* className, const std::string& message)
{
    std::cerr << "rasthet-eds-report: error " << className << ' ' << calc::quote(message) << '\n';
}

// Nothing on success, otherwise the status.
std::optional<int> writeReport(const std::string& table, const std::optional<std::string>& output)
{
    if (output) {
        // No one to ask whether a read-only file or one with other hard
        // links may be written: it is refused.
        const auto written = calc::files::writeWholeFile(*output, table);
        if (const auto* error = std::get_if<calc::files::FileError>(&written)) {
            const bool refused = calc::files::refusedWithoutConsent(error->problem);
            sayCannotWrite(refused ? "EWriteError" : "EInOutError", *output + ": " + calc::text::say(error->message));
            return cannotWrite;
        }
        return std::nullopt;
    }
    if (std::fwrite(table.data(), 1, table.size(), stdout) != table.size() || std::fflush(stdout) != 0) {
        sayCannotWrite("EInOutError", calc::text::say(calc::text::message(calc::text::Id::standardOutputFailed,
                                                                          {std::strerror(errno)})));
        return cannotWrite;
    }
    return std::nullopt;
}

int report(int argc, char** argv)
{
    const auto parsed = parseArguments(argc, argv);
    if (const int* status = std::get_if<int>(&parsed))
        return *status;
    const auto& arguments = std::get<Arguments>(parsed);

    std::vector<FileSummary> rows = summarizeAll(calc::teacher_report::handedInFiles(arguments.files));
    calc::teacher_report::markRows(rows, arguments.rules);
    calc::teacher_report::sortRows(rows, arguments.order);
    std::string report;
    if (arguments.format == Format::Xlsx) {
        std::vector<calc::workbook::Sheet> sheets{calc::teacher_report::summarySheet(rows)};
        for (calc::workbook::Sheet& group : calc::teacher_report::groupSheets(rows))
            sheets.push_back(std::move(group));
        auto bytes = calc::workbook::xlsxBytes(sheets);
        if (const auto* failure = std::get_if<calc::text::Message>(&bytes)) {
            sayCannotWrite("EInOutError", calc::text::say(*failure));
            return cannotWrite;
        }
        report = std::move(std::get<std::string>(bytes));
    } else {
        report = calc::teacher_report::summaryTable(rows, arguments.format);
    }
    if (const std::optional<int> status = writeReport(report, arguments.output))
        return *status;
    const bool anyFailed = std::any_of(rows.begin(), rows.end(), [](const FileSummary& s) { return s.failure; });
    return anyFailed ? someFileFailed : 0;
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // Under a limit of address space, each thread's own heap would reserve
    // 64 MiB of it: one heap for all leaves it to the files.
    if (rlimit limit{}; ::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        ::mallopt(M_ARENA_MAX, 1);
#endif
    // A reader that went away ends the report as it ends any filter, even
    // where the parent ignored the signal.
    std::signal(SIGPIPE, SIG_DFL);
    try {
        return report(argc, argv);
    } catch (const std::exception& error) {
        // Out of memory, or a thread that could not start.
        std::cerr << "rasthet-eds-report: " << error.what() << '\n';
        return cannotWrite;
    }
}
