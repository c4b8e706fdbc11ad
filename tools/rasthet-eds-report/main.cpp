// SPDX-License-Identifier: GPL-3.0-or-later
// rasthet-eds-report [--format csv|tsv|json] FILE...: a row for each
// readings file, on every core; status 1 when any file gave no results, 2
// for arguments it does not take.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "calc/teacher_report/file_summary.h"
#include "calc/teacher_report/summary_table.h"

namespace {

using calc::teacher_report::FileSummary;
using calc::teacher_report::Format;

const char* const usage =
    "usage: rasthet-eds-report [--format csv|tsv|json] FILE...\n"
    "A row for each readings file: n, E, r, Isc and Pmax as rounded results, R²,\n"
    "the suspect readings and those the file leaves out, or why it gives none.\n";

int badArguments(const std::string& why)
{
    std::cerr << "rasthet-eds-report: " << why << '\n' << usage;
    return 2;
}

// Each file on the next free core; the rows in the order of the files.
std::vector<FileSummary> summarizeAll(const std::vector<std::string>& files)
{
    std::vector<FileSummary> rows(files.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t j = next++; j < files.size(); j = next++)
            rows[j] = calc::teacher_report::summarizeFile(files[j]);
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

}  // namespace

int main(int argc, char** argv)
{
    Format format = Format::Csv;
    std::vector<std::string> files;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "--help" || argument == "-h")) {
            std::cout << usage;
            return 0;
        } else if (options && (argument == "--format" || argument.substr(0, 9) == "--format=")) {
            std::string_view value;
            if (argument == "--format") {
                if (++i == argc)
                    return badArguments("--format takes csv, tsv or json");
                value = argv[i];
            } else {
                value = argument.substr(9);
            }
            if (value == "csv")
                format = Format::Csv;
            else if (value == "tsv")
                format = Format::Tsv;
            else if (value == "json")
                format = Format::Json;
            else
                return badArguments("--format takes csv, tsv or json, not " + std::string(value));
        } else if (options && argument.size() > 1 && argument[0] == '-') {
            return badArguments("unknown option " + std::string(argument));
        } else {
            files.emplace_back(argument);
        }
    }
    if (files.empty())
        return badArguments("no readings files given");

    const std::vector<FileSummary> rows = summarizeAll(files);
    const std::string table = calc::teacher_report::summaryTable(rows, format);
    if (std::fwrite(table.data(), 1, table.size(), stdout) != table.size() || std::fflush(stdout) != 0) {
        std::cerr << "rasthet-eds-report: cannot write the report\n";
        return 1;
    }
    const bool anyFailed = std::any_of(rows.begin(), rows.end(), [](const FileSummary& s) { return s.failure; });
    return anyFailed ? 1 : 0;
}
