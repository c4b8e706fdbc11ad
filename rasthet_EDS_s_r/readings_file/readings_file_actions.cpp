// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/readings_file/readings_file_actions.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>

#include <string>
#include <variant>

#include "calc/files/in_place_journal.h"
#include "calc/files/session_slot.h"
#include "calc/files/whole_file.h"
#include "calc/readings_file/readings_file.h"
#include "calc/report/report_header.h"
#include "rasthet_EDS_s_r/readings_file/kept_sessions_dialog.h"
#include "rasthet_EDS_s_r/readings_file/reading_aside.h"
#include "rasthet_EDS_s_r/widgets/program_settings.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"
#include "rasthet_EDS_s_r/widgets/question_box.h"
#include "rasthet_EDS_s_r/widgets/remembered_folder.h"
#include "rasthet_EDS_s_r/widgets/state_folder.h"

namespace gui {

namespace {

// Saving and opening share this key, so each dialog starts in the folder the other last used with
// success.
const QString folderKey = QStringLiteral("readings/folder");
using calc::text::Id;
using calc::text::message;

QString title()
{
    return qs(Id::readingsTitle);
}

std::string pathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

}  // namespace

ReadingsFileActions::ReadingsFileActions(ReadingsSource& readings, QObject* parent)
    : QObject(parent),
      readings_(readings)
{
    // A write in place that a kill cut short, in this window or one before:
    // its file whole again before anything opens it.
    calc::files::recoverInPlaceWrites(inPlaceJournalFolder());
    lastSession_ = new LastSession(readings_.lab(), this);
    connect(lastSession_, &LastSession::failureChanged, this, &ReadingsFileActions::sayLastSessionFailure);
    connect(&readings_, &ReadingsSource::changed, this, [this] {
        if (!opening_)
            lastSession_->keepSoon();
    });
    lab().listen([this] {
        if (!opening_)
            lastSession_->keepSoon();
    });
}

SaveResult ReadingsFileActions::save(const QString& path, QWidget* parent)
{
    // The bytes are made before the file is touched, so readings that cannot be saved leave an
    // existing file at `path` unchanged.
    const auto bytes = lab().bytesToSave();
    if (const auto* error = std::get_if<calc::files::FileError>(&bytes))
        return {SaveResult::Outcome::Failed, qs(error->message)};
    return saveAsking(parent, title(), path, std::get<std::string>(bytes));
}

std::optional<QString> ReadingsFileActions::open(const QString& path)
{
    return openTakingOver(path, std::nullopt);
}

std::optional<QString> ReadingsFileActions::openTakingOver(const QString& path, std::optional<int> session)
{
    calc::files::recoverInPlaceWrite(inPlaceJournalFolder(), pathBytes(path));
    const std::optional<ReadOutcome> read = readAside(pathBytes(path), lab().window().format().decimalSeparator);
    if (!read)
        return QString();  // the program is ending: nothing to say
    if (const auto* error = std::get_if<calc::files::FileError>(&*read))
        return qs(error->message);
    if (const auto* failure = std::get_if<calc::readings_file::ReadFailure>(&*read))
        return qs(calc::readings_file::inWords(*failure));
    if (session && *session != 0)
        lastSession_->resume(*session);
    // As a user would: "очистить", then the count and each reading typed,
    // and a last session's cycle as far as it had gone; kept as the last
    // session once, when it is all in.
    opening_ = true;
    const auto& file = std::get<calc::readings_file::ReadingsFile>(*read);
    if (session)
        lab().resume(file);
    else
        lab().open(file);
    opening_ = false;
    lastSession_->keepSoon();
    return std::nullopt;
}

bool ReadingsFileActions::confirmReplacing(QWidget* parent)
{
    if (!lab().holdsText())
        return true;
    return confirmed(parent, title(), qs(Id::askReplaceTyped), qs(Id::buttonReplace));
}

bool ReadingsFileActions::openAsked(QWidget* parent, const QString& path, bool ask, std::optional<int> session)
{
    if (ask && !confirmReplacing(parent))
        return false;
    if (const std::optional<QString> failure = openTakingOver(path, session)) {
        if (!failure->isEmpty())
            QMessageBox::warning(parent, title(),
                                 qs(message(Id::cannotOpenPath, {path.toStdString(), failure->toStdString()})));
        return false;
    }
    sayWarnings(parent, path);
    return true;
}

// What reading the file found, such as zeros a spreadsheet dropped: the
// readings are in, but the student should know.
void ReadingsFileActions::sayWarnings(QWidget* parent, const QString& path)
{
    const std::vector<calc::text::Message>& warnings = lab().lastOpened().warnings;
    if (warnings.empty())
        return;
    QStringList lines{qs(message(Id::openedWithWarnings, {path.toStdString()}))};
    for (const calc::text::Message& warning : warnings)
        lines << QStringLiteral("• ") + qs(calc::text::say(warning));
    QMessageBox::information(parent, title(), lines.join(QLatin1Char('\n')));
}

void ReadingsFileActions::askToSave(QWidget* parent)
{
    const QString path = QFileDialog::getSaveFileName(
        parent, qs(Id::dialogSaveReadings),
        rememberedFolder(folderKey) + QLatin1Char('/') +
            qs(calc::report::fileNameFor(lab().header(), ".csv", calc::text::say(Id::defaultReadingsName))),
        qs(Id::readingsFilter));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    const SaveResult result = save(path, parent);
    // The folder is remembered only once the file is written. An outcome that is neither saved nor
    // Failed passes without a box.
    if (result.saved())
        rememberFolderOf(folderKey, path);
    else if (result.outcome == SaveResult::Outcome::Failed)
        QMessageBox::warning(parent, title(),
                             qs(message(Id::cannotSavePath, {path.toStdString(), result.failure.toStdString()})));
}

void ReadingsFileActions::askToOpen(QWidget* parent)
{
    const QString path = QFileDialog::getOpenFileName(parent, qs(Id::dialogOpenReadings), rememberedFolder(folderKey),
                                                      qs(Id::readingsFilter));
    // The order matters: the folder is remembered only if the file was really opened, not after a
    // refusal or an unreadable file.
    if (!path.isEmpty() && openAsked(parent, path, true))
        rememberFolderOf(folderKey, path);
}

void ReadingsFileActions::openLast(QWidget* parent)
{
    const std::vector<calc::files::KeptSession> kept = calc::files::keptSessions(pathBytes(lastSessionFolder()));
    const calc::files::KeptSession* session =
        calc::files::sessionToResume(kept, lastSession_->ownSlot(), lab().sessionToKeep().has_value());
    if (session == nullptr) {
        const std::optional<QString>& failure = lastSession_->failure();
        QMessageBox::information(
            parent, title(),
            failure ? qs(message(Id::lastNotSaved, {failure->toStdString()})) : qs(Id::lastNeverSaved));
        return;
    }
    resume(parent, *session);
}

void ReadingsFileActions::chooseLast(QWidget* parent)
{
    if (const auto session = chooseKeptSession(parent, lastSessionFolder(), lastSession_->ownSlot()))
        resume(parent, *session);
}

// A kept session opened, its slot taken over so that the window goes on
// keeping it there and no other window offers it as left behind; one that
// another open window holds is opened as a copy, the slot left to it.
void ReadingsFileActions::resume(QWidget* parent, const calc::files::KeptSession& session)
{
    const QString path = QFile::decodeName(QByteArray::fromStdString(session.path));
    const bool own = session.slot == lastSession_->ownSlot();
    openAsked(parent, path, true, own || session.held ? 0 : session.slot);
}

bool ReadingsFileActions::openDropped(QWidget* parent, const QMimeData* data)
{
    // Only the first local file counts. A drop of a web link, a.csv and b.csv opens a.csv and
    // ignores b.csv.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            openAsked(parent, url.toLocalFile(), true);
            // True means the drop was taken, not that the file was opened: a refusal or a failure
            // has already been dealt with by openAsked.
            return true;
        }
    }
    return false;
}

void ReadingsFileActions::openAtStart(QWidget* parent, const QString& path)
{
    // No question is asked, but a failure or warnings still show their boxes.
    openAsked(parent, path, false);
}

// Once, until the session is kept again: a box that does not wait for an
// answer, so that nothing stops the program ending meanwhile.
void ReadingsFileActions::sayLastSessionFailure(const QString& reason)
{
    // An empty reason means the session is kept again, which arms the box for the next failure.
    // Until then a changed reason brings no second box.
    if (reason.isEmpty()) {
        failureSaid_ = false;
        return;
    }
    if (failureSaid_)
        return;
    failureSaid_ = true;
    // The cast gives null when this object's parent is not a widget, and the box then has no
    // parent window.
    auto* box = new QMessageBox(QMessageBox::Warning, title(), qs(message(Id::lastNotKeptBox, {reason.toStdString()})),
                                QMessageBox::Ok, qobject_cast<QWidget*>(parent()));
    box->setObjectName(QStringLiteral("lastSessionFailure"));
    // open() returns at once, so the box lives on the heap and deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace gui
