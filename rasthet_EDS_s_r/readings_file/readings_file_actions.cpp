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

#include "calc/readings_file/file_io.h"
#include "calc/readings_file/readings_file.h"
#include "calc/readings_file/window_readings.h"
#include "rasthet_EDS_s_r/analysis_window/analysis_window.h"
#include "rasthet_EDS_s_r/form/tform1.h"
#include "rasthet_EDS_s_r/program_settings.h"
#include "rasthet_EDS_s_r/qt_text.h"
#include "rasthet_EDS_s_r/readings_file/last_session.h"

namespace gui {

namespace {

namespace file = calc::readings_file;

constexpr int keepDelayMs = 500;
const QString folderKey = QStringLiteral("readings/folder");
const QString title = QStringLiteral("Показания");

std::string pathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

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
    : QObject(&form), form_(form), analysis_(std::move(analysis))
{
    keeping_.setSingleShot(true);
    keeping_.setInterval(keepDelayMs);
    connect(&keeping_, &QTimer::timeout, this, [this] {
        if (const auto session = lastSession())
            writer_.write(pathBytes(session->first), session->second);
    });
    connect(&form_, &TForm1::readingsChanged, this, &ReadingsFileActions::keepSoon);
}

std::optional<file::ReadingsFile> ReadingsFileActions::readingsNow() const
{
    if (const AnalysisWindow* analysis = analysis_(false))
        return file::readingsOfWindow(form_.controls(), analysis->meterEntries(), analysis->excludedRows());
    const ProgramSettings settings;
    const auto remembered = [&settings](const char* name) {
        return settings.value(QStringLiteral("meters/%1").arg(QString::fromLatin1(name))).toString().toStdString();
    };
    const calc::analysis::MeterEntries meters{{remembered("voltmeterClass"), remembered("voltmeterRange")},
                                              {remembered("ammeterClass"), remembered("ammeterRange")}};
    return file::readingsOfWindow(form_.controls(), meters, {});
}

std::optional<QString> ReadingsFileActions::save(const QString& path)
{
    const std::optional<file::ReadingsFile> readings = readingsNow();
    if (!readings)
        return QStringLiteral("нечего сохранять: число измерений не от 2 до 7");
    const auto written = file::writeWholeFile(pathBytes(path), file::writeReadingsFile(*readings));
    if (const auto* error = std::get_if<file::FileError>(&written))
        return qs(error->message);
    return std::nullopt;
}

std::optional<QString> ReadingsFileActions::open(const QString& path)
{
    const auto bytes = file::readWholeFile(pathBytes(path), file::maxFileBytes);
    if (const auto* error = std::get_if<file::FileError>(&bytes))
        return qs(error->message);
    const auto read = file::readReadingsFile(std::get<std::string>(bytes), form_.decimalSeparator());
    if (const auto* failure = std::get_if<file::ReadFailure>(&read))
        return failure->line > 0 ? QStringLiteral("строка %1: %2").arg(failure->line).arg(qs(failure->message))
                                 : qs(failure->message);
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
    keepSoon();
    return std::nullopt;
}

bool ReadingsFileActions::confirmReplacing(QWidget* parent)
{
    if (!anyFieldHoldsText(form_.controls()))
        return true;
    QMessageBox question(QMessageBox::Question, title,
                         QStringLiteral("Заменить то, что введено в окне, показаниями из файла?"), QMessageBox::NoButton,
                         parent);
    QPushButton* replace = question.addButton(QStringLiteral("Заменить"), QMessageBox::AcceptRole);
    QPushButton* keep = question.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    question.setDefaultButton(keep);
    question.exec();
    return question.clickedButton() == replace;
}

void ReadingsFileActions::openAsked(QWidget* parent, const QString& path, bool ask)
{
    if (ask && !confirmReplacing(parent))
        return;
    if (const std::optional<QString> failure = open(path))
        QMessageBox::warning(parent, title, QStringLiteral("Не удалось открыть %1: %2.").arg(path, *failure));
}

void ReadingsFileActions::askToSave(QWidget* parent)
{
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить показания"),
                                                      startFolder() + QStringLiteral("/показания.csv"),
                                                      QStringLiteral("Показания (*.csv);;Все файлы (*)"));
    if (path.isEmpty())
        return;
    ProgramSettings().setValue(folderKey, QFileInfo(path).absolutePath());
    if (const std::optional<QString> failure = save(path))
        QMessageBox::warning(parent, title, QStringLiteral("Не удалось сохранить %1: %2.").arg(path, *failure));
}

void ReadingsFileActions::askToOpen(QWidget* parent)
{
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Открыть показания"), startFolder(),
                                                      QStringLiteral("Показания (*.csv);;Все файлы (*)"));
    if (path.isEmpty())
        return;
    ProgramSettings().setValue(folderKey, QFileInfo(path).absolutePath());
    openAsked(parent, path, true);
}

void ReadingsFileActions::openLast(QWidget* parent)
{
    if (!QFileInfo::exists(lastSessionFile())) {
        QMessageBox::information(parent, title, QStringLiteral("Последние показания ещё не сохранялись."));
        return;
    }
    openAsked(parent, lastSessionFile(), true);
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

void ReadingsFileActions::keepSoon()
{
    if (!opening_)
        keeping_.start();
}

std::optional<std::pair<QString, std::string>> ReadingsFileActions::lastSession() const
{
    // Only a measurement: after "очистить" the file keeps the last one.
    const std::optional<file::ReadingsFile> readings = readingsNow();
    if (!readings)
        return std::nullopt;
    const QString path = lastSessionFile();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return std::nullopt;
    return std::pair{path, file::writeReadingsFile(*readings)};
}

bool ReadingsFileActions::keepNow()
{
    keeping_.stop();
    writer_.wait();
    const auto session = lastSession();
    if (!session)
        return readingsNow() == std::nullopt;  // nothing to keep is no failure
    return std::holds_alternative<std::monostate>(file::writeWholeFile(pathBytes(session->first), session->second));
}

}  // namespace gui
