// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "calc/files/session_slot.h"
#include "calc/lab_work/lab_work.h"
#include "rasthet_EDS_s_r/readings_file/last_session.h"
#include "rasthet_EDS_s_r/widgets/readings_source.h"
#include "rasthet_EDS_s_r/widgets/save_asking.h"

class QMimeData;
class QWidget;

namespace gui {

// Saving and opening the lab work's readings, for both windows: the
// commands' dialogs, a question before the window's readings are replaced,
// a file dropped on either window, a file named at start; and the last
// session kept on the disk after every change.
class ReadingsFileActions final : public QObject {
public:
    // `readings` says when the fields changed; the dialogs open over the
    // window that asked.
    ReadingsFileActions(ReadingsSource& readings, QObject* parent);

    // Asks through `parent` where the file is read-only or has other hard
    // links.
    SaveResult save(const QString& path, QWidget* parent);
    // Nothing on success, otherwise why (nothing said where the program is
    // ending meanwhile).  A file that cannot be read leaves the window as it
    // was.  It is read off the window's thread (reading_aside.h).
    std::optional<QString> open(const QString& path);

    // The same with a dialog, a question before the window's readings are
    // replaced, and a box that says what went wrong.
    void askToSave(QWidget* parent);
    void askToOpen(QWidget* parent);
    // The newest last session another window left (calc::files::
    // sessionToResume).
    void openLast(QWidget* parent);
    // One of them, from a list.
    void chooseLast(QWidget* parent);
    bool openDropped(QWidget* parent, const QMimeData* data);
    void openAtStart(QWidget* parent, const QString& path);

    [[nodiscard]] LastSession& lastSession() { return *lastSession_; }

private:
    bool confirmReplacing(QWidget* parent);
    // open, or where `session` is given a last session resumed (its cycle
    // as far as it had gone), its slot taken over once the file is read
    // (0: none taken).
    std::optional<QString> openTakingOver(const QString& path, std::optional<int> session);
    void resume(QWidget* parent, const calc::files::KeptSession& session);
    // Whether it was opened.
    bool openAsked(QWidget* parent, const QString& path, bool ask, std::optional<int> session = std::nullopt);
    void sayWarnings(QWidget* parent, const QString& path);
    void sayLastSessionFailure(const QString& reason);
    [[nodiscard]] calc::LabWork& lab() { return readings_.lab(); }

    ReadingsSource& readings_;
    LastSession* lastSession_ = nullptr;
    bool opening_ = false;
    bool failureSaid_ = false;
};

}  // namespace gui
