// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

#include "calc/files/latest_file_writer.h"
#include "calc/files/session_slot.h"

namespace gui {

// Where the last sessions are kept: $XDG_STATE_HOME/rasthet_EDS_s_r,
// ~/.local/state without it.
QString lastSessionFolder();

// The window's last session, on the disk a moment after every change, in a
// slot no other open window writes (calc/files/session_slot.h), so that
// "открыть последние" brings it back after the window was closed, killed or
// the machine went down.  What is pending is written before the program
// ends: on SIGTERM, SIGHUP or logout (the application's aboutToQuit and
// commitDataRequest), and where the window calls keepNow as it closes or
// goes, while what `contents` reads is still there.
class LastSession final : public QObject {
    Q_OBJECT
public:
    // The bytes to keep now, or nothing where there is no measurement to
    // keep (the file keeps the one before).
    using Contents = std::function<std::optional<std::string>()>;

    LastSession(Contents contents, QObject* parent);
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
    // Why the session is not being kept, or nothing while it is.
    [[nodiscard]] const std::optional<QString>& failure() const { return failure_; }

signals:
    // The session could no longer be kept (`reason` in words), or is kept
    // again (`reason` empty).
    void failureChanged(const QString& reason);

private:
    void writeSoonNow();
    void record(const std::optional<calc::files::FileError>& failure);

    Contents contents_;
    std::optional<calc::files::SessionSlot> slot_;
    std::optional<QString> slotFailure_;
    std::optional<QString> failure_;
    QTimer keeping_;
    bool pending_ = false;
    calc::files::LatestFileWriter writer_;  // last: it is gone before the rest
};

}  // namespace gui
