// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/analysis_window/report_header_fields.h"
#include "rasthet_EDS_s_r/widgets/language.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "rasthet_EDS_s_r/analysis_window/remembered_field.h"
#include "rasthet_EDS_s_r/widgets/field_length_limit.h"
#include "rasthet_EDS_s_r/widgets/program_settings.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

namespace gui {

namespace {

// Builds four line edits whose texts persist in the settings under "report/" plus the field's
// name, and converts them to and from a ReportHeader. remembered() forms the same keys, so it
// reads the stored header without needing a widget. A text put in by setHeader passes through
// textChanged like typing, so it is stored and announced too.
QString settingsKey(const char* name)
{
    return QStringLiteral("report/%1").arg(QString::fromLatin1(name));
}

}  // namespace

ReportHeaderFields::ReportHeaderFields(QWidget* parent) : QWidget(parent)
{
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    // The name is both the object name and the end of the settings key: "student" is kept under
    // "report/student", and renaming it would lose the text already stored.
    const auto field = [&](const char* name, calc::text::Id label) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        auto* caption = new QLabel(this);
        translated(caption, [caption, edit, label] {
            caption->setText(qs(label));
            edit->setAccessibleName(qs(label));
        });
        limitFieldLength(edit, sideFieldLengthLimit);
        // The stored text is put in before changed() is connected, so restoring it announces
        // nothing. Later, slots run in the order of connection, so the settings already hold the
        // new text when changed() goes out.
        rememberText(edit, settingsKey(name));
        form->addRow(caption, edit);
        connect(edit, &QLineEdit::textChanged, this, &ReportHeaderFields::changed);
        return edit;
    };
    student_ = field("student", calc::text::Id::headerStudent);
    group_ = field("group", calc::text::Id::headerGroup);
    work_ = field("work", calc::text::Id::headerWork);
    date_ = field("date", calc::text::Id::headerDate);
    translated(date_, [this] { date_->setPlaceholderText(qs(calc::text::Id::headerDateHint)); });
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("headerNote"));
    note_->setWordWrap(true);
    // Its lines whole, never squeezed by the fields around it.
    note_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    note_->hide();
    form->addRow(note_);
}

void ReportHeaderFields::setNote(const QString& note)
{
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
}

QString ReportHeaderFields::note() const
{
    return note_->text();
}

calc::report::ReportHeader ReportHeaderFields::remembered()
{
    const ProgramSettings settings;
    const auto text = [&settings](const char* name) {
        return settings.value(settingsKey(name)).toString().toStdString();
    };
    // Filled by position, so the order has to follow that of ReportHeader's members.
    return {text("student"), text("group"), text("work"), text("date")};
}

void ReportHeaderFields::setHeader(const calc::report::ReportHeader& header)
{
    // Each text that differs emits changed() at once, so a listener can be called up to four times
    // and see a mix of new and old fields in between.
    student_->setText(qs(header.student));
    group_->setText(qs(header.group));
    work_->setText(qs(header.work));
    date_->setText(qs(header.date));
}

calc::report::ReportHeader ReportHeaderFields::header() const
{
    return {student_->text().toStdString(), group_->text().toStdString(), work_->text().toStdString(),
            date_->text().toStdString()};
}

}  // namespace gui
