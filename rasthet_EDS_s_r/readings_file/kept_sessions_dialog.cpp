// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/readings_file/kept_sessions_dialog.h"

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
#include "calc/lab_work/kept_session_text.h"
#include "calc/readings_file/readings_file.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

namespace gui {

namespace {

namespace file = calc::readings_file;
using calc::text::Id;
using calc::text::message;

// "25.12.2026 14:05 — Иванов И. И., 11Б, ЛР 3 — показаний: 7 — 1,47 В, …",
// or why the file does not read.
QString describe(const calc::files::KeptSession& kept, bool own)
{
    // The file's modification time comes first, so an entry that can't be read still shows when it
    // was kept.
    const std::string when = calc::keptTimeText(kept.modified.tv_sec);
    std::string text;
    const auto bytes = calc::files::readWholeFile(kept.path, file::maxFileBytes);
    if (const auto* error = std::get_if<calc::files::FileError>(&bytes)) {
        text = calc::text::say(message(Id::keptUnreadable, {when, calc::text::say(error->message)}));
    } else {
        // A file that opens but doesn't parse ends in the same message as one that doesn't open,
        // with its own reason; either way the entry stays in the list.
        const auto read = file::readReadingsFile(std::get<std::string>(bytes), ',');
        if (const auto* failure = std::get_if<file::ReadFailure>(&read))
            text = calc::text::say(message(Id::keptUnreadable, {when, file::inWords(*failure)}));
        else
            text = calc::keptSessionText(when, std::get<file::ReadingsFile>(read));
    }
    // The own session is tested first, so it never gets the other window's mark, even if it is
    // held as well.
    if (own)
        text = calc::text::say(message(Id::keptThisWindow, {text}));
    else if (kept.held)
        text = calc::text::say(message(Id::keptOtherWindow, {text}));
    return qs(text);
}

}  // namespace

// Runs a modal dialog and returns a copy of the chosen entry. It opens nothing itself; cancelling,
// or having no current entry, gives nullopt.
std::optional<calc::files::KeptSession> chooseKeptSession(QWidget* parent, const QString& folder, int ownSlot)
{
    // Read once, before the dialog runs: the rows refer to this vector by index, so it must stay
    // unchanged until the choice is looked up.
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
    for (std::size_t k = 0; k < kept.size(); ++k) {
        auto* item = new QListWidgetItem(describe(kept[k], kept[k].slot == ownSlot), list);
        // The item carries its index into `kept`: the third row holds 2 and leads back to kept[2].
        item->setData(Qt::UserRole, static_cast<int>(k));
    }
    // The first entry is current from the start, so the open button has something to act on; with
    // an empty list there is still no current item.
    list->setCurrentRow(0);
    column->addWidget(list);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* open = buttons->addButton(qs(Id::buttonOpen), QDialogButtonBox::AcceptRole);
    open->setEnabled(!kept.empty());
    buttons->addButton(qs(Id::buttonCancel), QDialogButtonBox::RejectRole);
    column->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Activating a row, by double click or Enter for instance, accepts the dialog just as the open
    // button does.
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted || list->currentItem() == nullptr)
        return std::nullopt;
    return kept[static_cast<std::size_t>(list->currentItem()->data(Qt::UserRole).toInt())];
}

}  // namespace gui
