// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/analysis_window/meter_fields.h"
#include "rasthet_EDS_s_r/widgets/language.h"

#include <QCompleter>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <optional>
#include <string>

#include "calc/report/meter_reason.h"
#include "rasthet_EDS_s_r/analysis_window/remembered_field.h"
#include "rasthet_EDS_s_r/widgets/field_length_limit.h"
#include "rasthet_EDS_s_r/widgets/program_settings.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

namespace gui {

namespace {

QString settingsKey(const char* name)
{
    return QStringLiteral("meters/%1").arg(QString::fromLatin1(name));
}

// The classes of accuracy electrical meters are made in.
QStringList standardClasses(const calc::NumberFormat& format)
{
    QStringList classes;
    for (const char* gamma : {"0.05", "0.1", "0.2", "0.5", "1", "1.5", "2.5", "4"})
        classes << QString::fromLatin1(gamma).replace(QLatin1Char('.'), QLatin1Char(format.decimalSeparator));
    return classes;
}

}  // namespace

MeterFields::MeterFields(const calc::NumberFormat& format, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    column->addLayout(form);
    auto* completer = new QCompleter(standardClasses(format), this);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    const auto field = [&](const char* name, calc::text::Id label, bool isClass) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        auto* caption = new QLabel(this);
        translated(caption, [caption, edit, label] {
            caption->setText(qs(label));
            edit->setAccessibleName(qs(label));
        });
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000,000")));
        if (isClass)
            edit->setCompleter(completer);
        limitFieldLength(edit, sideFieldLengthLimit);
        rememberText(edit, settingsKey(name));
        form->addRow(caption, edit);
        connect(edit, &QLineEdit::textChanged, this, &MeterFields::changed);
        return edit;
    };
    using calc::text::Id;
    voltmeterClass_ = field("voltmeterClass", Id::labelVoltmeterClass, true);
    voltmeterRange_ = field("voltmeterRange", Id::labelVoltmeterRange, false);
    ammeterClass_ = field("ammeterClass", Id::labelAmmeterClass, true);
    ammeterRange_ = field("ammeterRange", Id::labelAmmeterRange, false);

    reasons_ = new QLabel(this);
    reasons_->setObjectName(QStringLiteral("meterReasons"));
    reasons_->setWordWrap(true);
    reasons_->setVisible(false);
    column->addWidget(reasons_);
}

calc::analysis::MeterEntries MeterFields::entries() const
{
    const auto entry = [](QLineEdit* classField, QLineEdit* rangeField) {
        return calc::analysis::MeterEntry{classField->text().toStdString(), rangeField->text().toStdString()};
    };
    return {entry(voltmeterClass_, voltmeterRange_), entry(ammeterClass_, ammeterRange_)};
}

calc::analysis::MeterEntries MeterFields::remembered()
{
    const ProgramSettings settings;
    const auto text = [&settings](const char* name) {
        return settings.value(settingsKey(name)).toString().toStdString();
    };
    return {{text("voltmeterClass"), text("voltmeterRange")}, {text("ammeterClass"), text("ammeterRange")}};
}

void MeterFields::setEntries(const calc::analysis::MeterEntries& entries)
{
    voltmeterClass_->setText(qs(entries.voltmeter.accuracyClass));
    voltmeterRange_->setText(qs(entries.voltmeter.range));
    ammeterClass_->setText(qs(entries.ammeter.accuracyClass));
    ammeterRange_->setText(qs(entries.ammeter.range));
}

void MeterFields::showChecks(const calc::analysis::MeterCheck& voltmeter, const calc::analysis::MeterCheck& ammeter,
                             const calc::NumberFormat& format)
{
    QStringList lines;
    using calc::text::Id;
    const auto show = [&](const calc::analysis::MeterCheck& check, Id meter, Id unit, QLineEdit* classField,
                          QLineEdit* rangeField) {
        const bool bad = check.state == calc::analysis::MeterState::Bad;
        const std::optional<std::string> reason =
            calc::report::meterReason(check, calc::text::say(unit).c_str(), format);
        QString line;
        if (reason)
            line = qs(calc::text::message(
                Id::meterReasonLine,
                {calc::text::say(meter), *reason, bad ? calc::text::say(Id::meterNotCountedSuffix) : std::string()}));
        if (!line.isEmpty())
            lines << line;
        const QString style = bad ? QStringLiteral("QLineEdit { border: 1px solid red; }") : QString();
        for (QLineEdit* edit : {classField, rangeField}) {
            if (edit->styleSheet() != style)
                edit->setStyleSheet(style);
            edit->setToolTip(line);
            edit->setAccessibleDescription(line);
        }
    };
    show(voltmeter, Id::voltmeter, Id::volt, voltmeterClass_, voltmeterRange_);
    show(ammeter, Id::ammeter, Id::ampere, ammeterClass_, ammeterRange_);
    reasons_->setText(lines.join(QLatin1Char('\n')));
    reasons_->setVisible(!lines.isEmpty());
}

QString MeterFields::reasons() const
{
    return reasons_->text();
}

}  // namespace gui
