// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/readings_file/kept_sessions_dialog.h"

#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <variant>

#include "calc/files/session_slot.h"
#include "calc/files/whole_file.h"
#include "calc/readings_file/readings_file.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

namespace gui {

namespace {

namespace file = calc::readings_file;
using calc::text::Id;
using calc::text::message;

// "25.12.2026 14:05 — Иванов И. И., 11Б, ЛР 3 — 7 показаний", or why the
// file does not read.
QString describe(const calc::files::KeptSession& kept, bool own)
{
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(kept.modified.tv_sec);
    QString text = QLocale(QLocale::Russian, QLocale::Russia).toString(modified, QStringLiteral("dd.MM.yyyy HH:mm"));
    // Every row reads its whole file again, up to file::maxFileBytes, so the time the dialog takes
    // to appear grows with the number and size of the kept sessions.
    const auto bytes = calc::files::readWholeFile(kept.path, file::maxFileBytes);
    if (const auto* error = std::get_if<calc::files::FileError>(&bytes)) {
        text = qs(message(Id::keptUnreadable, {text.toStdString(), calc::text::say(error->message)}));
    } else {
        const auto read = file::readReadingsFile(std::get<std::string>(bytes), ',');
        if (const auto* failure = std::get_if<file::ReadFailure>(&read)) {
            text = qs(message(Id::keptUnreadable, {text.toStdString(), file::inWords(*failure)}));
        } else {
            const auto& readings = std::get<file::ReadingsFile>(read);
            QStringList whose;
            // Empty header parts are skipped, so a group of 11Б with no student and no work gives
            // "11Б" without stray commas; with all three empty the "whose" wording is left out
            // altogether.
            for (const std::string* part : {&readings.header.student, &readings.header.group, &readings.header.work})
                if (!part->empty())
                    whose << qs(*part);
            if (!whose.isEmpty())
                text = qs(message(Id::keptWhose, {text.toStdString(), whose.join(QStringLiteral(", ")).toStdString()}));
            // Each step wraps the text made so far: the time first, then whose it is, then the
            // count, so the order of these calls is the order of the wording.
            text = qs(message(Id::keptReadings, {text.toStdString(), std::to_string(readings.readings.size())}));
        }
    }
    // Wrapped last and outside the branches, so this window's file is marked even when it does not
    // read.
    if (own)
        text = qs(message(Id::keptThisWindow, {text.toStdString()}));
    return text;
}

}  // namespace

std::optional<QString> chooseKeptSession(QWidget* parent, const QString& folder, const std::optional<QString>& own)
{
    const std::vector<calc::files::KeptSession> kept =
        calc::files::keptSessions(QFile::encodeName(folder).toStdString());
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("keptSessions"));
    dialog.setWindowTitle(qs(Id::keptTitle));
    auto* column = new QVBoxLayout(&dialog);
    auto* caption = new QLabel(kept.empty() ? qs(Id::lastNeverSaved) : qs(Id::keptCaption), &dialog);
    column->addWidget(caption);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("sessions"));
    list->setAccessibleName(qs(Id::keptList));
    for (const calc::files::KeptSession& session : kept) {
        // Decoded the same way as LastSession::file() decodes its path, so the comparison with
        // `own` below is between like strings. Without `own` no row is marked.
        const QString path = QFile::decodeName(QByteArray::fromStdString(session.path));
        auto* item = new QListWidgetItem(describe(session, own && *own == path), list);
        // The row's text is only a description; the path travels in the item's data and is what
        // the function returns.
        item->setData(Qt::UserRole, path);
    }
    // With an empty list there is no row 0 and the current item stays null, which the check after
    // exec() relies on.
    list->setCurrentRow(0);
    column->addWidget(list);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* open = buttons->addButton(qs(Id::buttonOpen), QDialogButtonBox::AcceptRole);
    open->setEnabled(!kept.empty());
    buttons->addButton(qs(Id::buttonCancel), QDialogButtonBox::RejectRole);
    column->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Activating a row, by a double click or Enter on most desktops, chooses it just as the open
    // button does.
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted || list->currentItem() == nullptr)
        return std::nullopt;
    return list->currentItem()->data(Qt::UserRole).toString();
}

}  // namespace gui
