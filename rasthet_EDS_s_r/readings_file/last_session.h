// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>
#include <string>

#include "calc/files/latest_file_writer.h"
#include "calc/lab_work/lab_work.h"

namespace gui {

// Where the last sessions are kept: the state folder (widgets/state_folder.h).
QString lastSessionFolder();

// The lab work's last session, on the disk a moment after every change, in
// a slot no other open window writes (calc/files/session_slot.h), so that
// "открыть последние" brings it back after the window was closed, killed or
// the machine went down.  What is pending is written before the program
// ends: on SIGTERM, SIGHUP or logout (the application's aboutToQuit and
// commitDataRequest), and where the window calls keepNow as it closes or
// goes, while the lab work's window is still there.  Nothing is kept
// until a reading is typed (calc::LabWork::sessionToKeep): the slot keeps
// what it held before.
class LastSession final : public QObject {
    Q_OBJECT
public:
    // Claims the lab work's slot.
    LastSession(calc::LabWork& lab, QObject* parent);
    ~LastSession() override = default;
    LastSession(const LastSession&) = delete;
    LastSession& operator=(const LastSession&) = delete;

    // A moment after the last change, on a thread of its own.
    void keepSoon();
    // Now and here, with nothing pending; false where it could not be
    // written.
    bool keepNow();

    // This window's file; nothing where it has no slot.
    [[nodiscard]] std::optional<QString> file() const;
    // The slot whose session is this window's own: the one it holds, once
    // it has kept something there (a slot taken with an older session in it
    // still holds that one's); 0 for none.
    [[nodiscard]] int ownSlot() const;
    // Takes over slot `number` to resume the session kept there, whatever is
    // pending written first to the slot it leaves; false where another
    // window holds it (the session is then opened as a copy).
    bool resume(int number);
    // Why the session is not being kept, or nothing while it is.
    [[nodiscard]] const std::optional<QString>& failure() const { return failure_; }

signals:
    // The session could no longer be kept (`reason` in words), or is kept
    // again (`reason` empty).
    void failureChanged(const QString& reason);

private:
    void writeSoonNow();
    // The bytes to keep now; nothing without a measurement.
    [[nodiscard]] std::optional<std::string> contents() const;
    void record(const std::optional<calc::files::FileError>& failure);

    calc::LabWork& lab_;
    std::optional<calc::files::FileError> slotFailure_;  // why it has no slot
    std::optional<QString> failure_;
    QTimer keeping_;
    bool pending_ = false;
    bool wroteSlot_ = false;                // the slot holds this window's session
    calc::files::LatestFileWriter writer_;  // last: it is gone before the rest
};

}  // namespace gui
