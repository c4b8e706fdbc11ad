// SPDX-License-Identifier: GPL-3.0-or-later
// The last session's writer: the newest bytes win, nothing asked for is
// lost when it goes, and each write says how it went.

#include "calc/files/latest_file_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temporary_folder.h"

namespace {

using calc::files::FileError;
using calc::files::LatestFileWriter;

// Runs a LatestFileWriter against a temporary folder, reading files back through contents and
// collecting outcomes through a callback. Each test keeps its writer in an inner block, so
// destroying it must finish the pending write before the final checks run.
std::string contents(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LatestFileWriter, WritesTheNewestBytesAndWhatIsPendingAtTheEnd)
{
    testing_support::TemporaryFolder folder;
    const std::string path = folder.file("last.csv");
    {
        LatestFileWriter writer;
        // Versions may be skipped on the way; only the last, "version 49", has to be in the file
        // after the wait.
        for (int k = 0; k < 50; ++k)
            writer.write(path, "version " + std::to_string(k));
        writer.wait();
        EXPECT_EQ(contents(path), "version 49");
        writer.write(path, "at the end");
    }
    EXPECT_EQ(contents(path), "at the end");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"last.csv"});  // no temporary file left
}

TEST(LatestFileWriter, SaysHowEachWriteWent)
{
    testing_support::TemporaryFolder folder;
    std::mutex mutex;
    std::vector<std::optional<FileError>> outcomes;
    {
        LatestFileWriter writer([&](const std::optional<FileError>& failure) {
            // The lock covers appends from the callback; the checks below read without it because
            // the writer is gone by then.
            const std::lock_guard lock(mutex);
            outcomes.push_back(failure);
        });
        writer.write(folder.file("missing/last.csv"), "x");
        // Waiting here keeps the second write from replacing the first, so both outcomes are
        // reported, in order.
        writer.wait();
        writer.write(folder.file("last.csv"), "x");
    }
    ASSERT_EQ(outcomes.size(), 2u);
    ASSERT_TRUE(outcomes[0]);
    const std::string said = calc::text::say(outcomes[0]->message);
    EXPECT_NE(said.find("No such file or directory"), std::string::npos) << said;
    EXPECT_FALSE(outcomes[1]);
}

}  // namespace
