// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/readings_file/readings_file_actions.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QUrl>

#include <string>
#include <variant>

#include "calc/files/session_slot.h"
#include "calc/files/whole_file.h"
#include "calc/readings_file/readings_file.h"
#include "calc/readings_file/window_readings.h"
#include "rasthet_EDS_s_r/analysis_window/analysis_window.h"
#include "rasthet_EDS_s_r/analysis_window/meter_fields.h"
#include "rasthet_EDS_s_r/analysis_window/report_header_fields.h"
#include "rasthet_EDS_s_r/form/question_box.h"
#include "rasthet_EDS_s_r/form/tform1.h"
#include "rasthet_EDS_s_r/program_settings.h"
#include "rasthet_EDS_s_r/qt_text.h"
#include "rasthet_EDS_s_r/readings_file/kept_sessions_dialog.h"

namespace gui {

namespace {

namespace file = calc::readings_file;

const QString folderKey = QStringLiteral("readings/folder");
const QString title = QStringLiteral("Показания");

std::string pathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

bool anyFieldHoldsText(const calc::Controls& form)
{
    for (int n = 1; n <= calc::inputFieldCount; ++n)
        if (!form.text(calc::edInput(n)).empty())
            return true;
    for (int n = 1; n <= calc::outputFieldCount; ++n)
        if (!form.text(calc::edOutput(n)).empty())
            return true;
    return false;
}

QString startFolder()
{
    QString folder = ProgramSettings().value(folderKey).toString();
    if (!folder.isEmpty() && QDir(folder).exists())
        return folder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

}  // namespace

ReadingsFileActions::ReadingsFileActions(TForm1& form, std::function<AnalysisWindow*(bool build)> analysis)
    : QObject(&form),
      form_(form),
      analysis_(std::move(analysis))
{
    lastSession_ = new LastSession(
        [this]() -> std::optional<std::string> {
            // Only a measurement: after "очистить" the file keeps the last one.
            const std::optional<file::ReadingsFile> readings = readingsNow();
            if (!readings)
                return std::nullopt;
            return file::writeReadingsFile(*readings);
        },
        this);
    connect(lastSession_, &LastSession::failureChanged, this, &ReadingsFileActions::sayLastSessionFailure);
    connect(&form_, &TForm1::readingsChanged, this, [this] {
        if (!opening_)
            lastSession_->keepSoon();
    });
}

std::optional<file::ReadingsFile> ReadingsFileActions::readingsNow() const
{
    if (const AnalysisWindow* analysis = analysis_(false)) {
        std::optional<file::ReadingsFile> readings =
            file::readingsOfWindow(form_.controls(), analysis->meterEntries(), analysis->excludedRows());
        if (readings)
            readings->header = analysis->reportHeader();
        return readings;
    }
    std::optional<file::ReadingsFile> readings =
        file::readingsOfWindow(form_.controls(), MeterFields::remembered(), {});
    if (readings)
        readings->header = ReportHeaderFields::remembered();
    return readings;
}

SaveResult ReadingsFileActions::save(const QString& path, QWidget* parent)
{
    const std::optional<file::ReadingsFile> readings = readingsNow();
    if (!readings)
        return {SaveResult::Outcome::Failed, QStringLiteral("нечего сохранять: число измерений не от 2 до 7")};
    const auto bytes = file::bytesForSaving(*readings);
    if (const auto* error = std::get_if<calc::files::FileError>(&bytes))
        return {SaveResult::Outcome::Failed, qs(error->message)};
    return saveAsking(parent, title, path, std::get<std::string>(bytes));
}

std::optional<QString> ReadingsFileActions::open(const QString& path)
{
    const auto bytes = calc::files::readWholeFile(pathBytes(path), file::maxFileBytes);
    if (const auto* error = std::get_if<calc::files::FileError>(&bytes))
        return qs(error->message);
    const auto read = file::readReadingsFile(std::get<std::string>(bytes), form_.decimalSeparator());
    if (const auto* failure = std::get_if<file::ReadFailure>(&read))
        return qs(file::inWords(*failure));
    const auto& opened = std::get<file::ReadingsFile>(read);

    // As a user would: "очистить", then the count and each reading typed.
    opening_ = true;
    form_.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    calc::Controls& controls = form_.controls();
    controls.setText(calc::countField(), std::to_string(opened.readings.size()));
    std::set<int> leftOut;
    for (std::size_t j = 0; j < opened.readings.size(); ++j) {
        const int k = static_cast<int>(j) + 1;
        controls.setText(calc::voltageField(k), opened.readings[j].U);
        controls.setText(calc::currentField(k), opened.readings[j].I);
        if (!opened.readings[j].included)
            leftOut.insert(k);
    }
    AnalysisWindow* analysis = analysis_(true);
    analysis->setMeterEntries(opened.meters);
    analysis->setExcluded(leftOut);
    opening_ = false;
    lastSession_->keepSoon();
    return std::nullopt;
}

bool ReadingsFileActions::confirmReplacing(QWidget* parent)
{
    if (!anyFieldHoldsText(form_.controls()))
        return true;
    return confirmed(parent, title, QStringLiteral("Заменить то, что введено в окне, показаниями из файла?"),
                     QStringLiteral("Заменить"));
}

bool ReadingsFileActions::openAsked(QWidget* parent, const QString& path, bool ask)
{
    if (ask && !confirmReplacing(parent))
        return false;
    if (const std::optional<QString> failure = open(path)) {
        QMessageBox::warning(parent, title, QStringLiteral("Не удалось открыть %1: %2.").arg(path, *failure));
        return false;
    }
    return true;
}

void ReadingsFileActions::askToSave(QWidget* parent)
{
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить показания"),
                                                      startFolder() + QStringLiteral("/показания.csv"),
                                                      QStringLiteral("Показания (*.csv);;Все файлы (*)"));
    if (path.isEmpty())
        return;
    const SaveResult result = save(path, parent);
    if (result.saved())
        ProgramSettings().setValue(folderKey, QFileInfo(path).absolutePath());
    else if (result.outcome == SaveResult::Outcome::Failed)
        QMessageBox::warning(parent, title, QStringLiteral("Не удалось сохранить %1: %2.").arg(path, result.failure));
}

void ReadingsFileActions::askToOpen(QWidget* parent)
{
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Открыть показания"), startFolder(),
                                                      QStringLiteral("Показания (*.csv);;Все файлы (*)"));
    if (!path.isEmpty() && openAsked(parent, path, true))
        ProgramSettings().setValue(folderKey, QFileInfo(path).absolutePath());
}

void ReadingsFileActions::openLast(QWidget* parent)
{
    const std::vector<calc::files::KeptSession> kept = calc::files::keptSessions(pathBytes(lastSessionFolder()));
    if (kept.empty()) {
        const std::optional<QString>& failure = lastSession_->failure();
        QMessageBox::information(parent, title,
                                 failure ? QStringLiteral("Последние показания не сохранены: %1.").arg(*failure)
                                         : QStringLiteral("Последние показания ещё не сохранялись."));
        return;
    }
    openAsked(parent, QFile::decodeName(QByteArray::fromStdString(kept.front().path)), true);
}

void ReadingsFileActions::chooseLast(QWidget* parent)
{
    if (const std::optional<QString> path = chooseKeptSession(parent, lastSessionFolder(), lastSession_->file()))
        openAsked(parent, *path, true);
}

bool ReadingsFileActions::openDropped(QWidget* parent, const QMimeData* data)
{
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            openAsked(parent, url.toLocalFile(), true);
            return true;
        }
    }
    return false;
}

void ReadingsFileActions::openAtStart(const QString& path)
{
    openAsked(&form_, path, false);
}

void ReadingsFileActions::addShortcuts(QWidget* window)
{
    const auto add = [&](const QKeySequence& keys, void (ReadingsFileActions::*action)(QWidget*)) {
        auto* shortcut = new QShortcut(keys, window);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, window, action] { (this->*action)(window); });
    };
    add(QKeySequence::Save, &ReadingsFileActions::askToSave);
    add(QKeySequence::Open, &ReadingsFileActions::askToOpen);
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), &ReadingsFileActions::openLast);
}

// Once, until the session is kept again: a box that does not wait for an
// answer, so that nothing stops the program ending meanwhile.
void ReadingsFileActions::sayLastSessionFailure(const QString& reason)
{
    if (reason.isEmpty()) {
        failureSaid_ = false;
        return;
    }
    if (failureSaid_)
        return;
    failureSaid_ = true;
    auto* box = new QMessageBox(QMessageBox::Warning, title,
                                QStringLiteral("Последние показания не сохраняются: %1. Сохраните показания в "
                                               "файл (Ctrl+S), чтобы не потерять их.")
                                    .arg(reason),
                                QMessageBox::Ok, &form_);
    box->setObjectName(QStringLiteral("lastSessionFailure"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace gui
