// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/readings_file/reading_aside.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

#include "calc/files/whole_file.h"

namespace gui {

namespace {

constexpr int lookEveryMs = 5;

// Shared by the waiting call and the reader thread, and freed by whichever lets go last, so a
// reader left running still has somewhere to write.
struct Reading {
    std::atomic<bool> done{false};
    std::optional<ReadOutcome> outcome;  // written before done
};

ReadOutcome readNow(const std::string& path, char separator)
{
    auto bytes = calc::files::readWholeFile(path, calc::readings_file::maxFileBytes);
    if (auto* error = std::get_if<calc::files::FileError>(&bytes))
        return std::move(*error);
    auto read = calc::readings_file::readReadingsFile(std::get<std::string>(bytes), separator);
    if (auto* failure = std::get_if<calc::readings_file::ReadFailure>(&read))
        return std::move(*failure);
    return std::move(std::get<calc::readings_file::ReadingsFile>(read));
}

}  // namespace

std::optional<ReadOutcome> readAside(const std::string& path, char separator)
{
    auto reading = std::make_shared<Reading>();
    // Path and separator are copied in, as a detached reader can outlive the caller's string.
    std::thread reader([reading, path, separator] {
        reading->outcome = readNow(path, separator);
        // Set last: whoever sees done as true also sees the finished outcome, with no lock.
        reading->done = true;
    });
    // Most files are read before the first look.
    QEventLoop loop;
    QTimer look;
    // The loop ends at a look, not at the moment of finishing: a reading done after 12 ms is
    // noticed at about 15 ms.
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (reading->done)
            loop.quit();
    });
    look.start(lookEveryMs);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The loop also returns when the application quits, so done is asked again below.
    if (!reading->done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
    if (!reading->done) {
        // The program is ending (a signal, a logout): it does not wait for
        // a file nobody will see.
        reader.detach();
        return std::nullopt;
    }
    reader.join();
    return std::move(reading->outcome);
}

}  // namespace gui
