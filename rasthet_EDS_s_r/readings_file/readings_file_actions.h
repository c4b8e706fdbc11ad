// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "calc/readings_file/readings_file.h"
#include "rasthet_EDS_s_r/readings_file/last_session.h"
#include "rasthet_EDS_s_r/readings_file/save_asking.h"

class QMimeData;
class QWidget;

namespace gui {

class AnalysisWindow;
class TForm1;

// Saving and opening the readings, for both windows: Ctrl+S, Ctrl+O and
// Ctrl+Shift+O, the analysis window's buttons, a file dropped on either
// window, a file named at start; and the last session kept on the disk after
// every change.
class ReadingsFileActions final : public QObject {
public:
    // `analysis` gives the analysis window, built when `build` says so, or
    // nothing where it is not built yet.
    ReadingsFileActions(TForm1& form, std::function<AnalysisWindow*(bool build)> analysis);

    // Asks through `parent` where the file is read-only or has other hard
    // links.
    SaveResult save(const QString& path, QWidget* parent);
    // Nothing on success, otherwise why.  A file that cannot be read leaves
    // the window as it was.
    std::optional<QString> open(const QString& path);

    // The same with a dialog, a question before the window's readings are
    // replaced, and a box that says what went wrong.
    void askToSave(QWidget* parent);
    void askToOpen(QWidget* parent);
    // The newest last session of any window.
    void openLast(QWidget* parent);
    // One of them, from a list.
    void chooseLast(QWidget* parent);
    bool openDropped(QWidget* parent, const QMimeData* data);
    void openAtStart(const QString& path);

    void addShortcuts(QWidget* window);
    [[nodiscard]] LastSession& lastSession() { return *lastSession_; }

private:
    bool confirmReplacing(QWidget* parent);
    // Whether it was opened.
    bool openAsked(QWidget* parent, const QString& path, bool ask);
    void sayLastSessionFailure(const QString& reason);

    TForm1& form_;
    // What a save keeps: the meters of the analysis window, or the ones it
    // remembers while it is not built.
    std::optional<calc::readings_file::ReadingsFile> readingsNow() const;

    std::function<AnalysisWindow*(bool build)> analysis_;
    LastSession* lastSession_ = nullptr;
    bool opening_ = false;
    bool failureSaid_ = false;
};

}  // namespace gui
