// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "calc/readings_file/latest_file_writer.h"
#include "calc/readings_file/readings_file.h"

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

    // Nothing on success, otherwise why.  A file that cannot be read leaves
    // the window as it was.
    std::optional<QString> save(const QString& path);
    std::optional<QString> open(const QString& path);

    // The same with a dialog, a question before the window's readings are
    // replaced, and a box that says what went wrong.
    void askToSave(QWidget* parent);
    void askToOpen(QWidget* parent);
    void openLast(QWidget* parent);
    bool openDropped(QWidget* parent, const QMimeData* data);
    void openAtStart(const QString& path);

    void addShortcuts(QWidget* window);
    // The last session's file is written a moment after the last change, on
    // a thread of its own.
    void keepSoon();
    // Now and here, with nothing pending; false where it could not be
    // written.
    bool keepNow();

private:
    bool confirmReplacing(QWidget* parent);
    void openAsked(QWidget* parent, const QString& path, bool ask);

    TForm1& form_;
    // What a save keeps: the meters of the analysis window, or the ones it
    // remembers while it is not built.
    std::optional<calc::readings_file::ReadingsFile> readingsNow() const;

    std::function<AnalysisWindow*(bool build)> analysis_;
    // The bytes of the last session's file and where it goes; nothing
    // without a measurement to keep.
    std::optional<std::pair<QString, std::string>> lastSession() const;

    QTimer keeping_;
    calc::readings_file::LatestFileWriter writer_;
    bool opening_ = false;
};

}  // namespace gui
