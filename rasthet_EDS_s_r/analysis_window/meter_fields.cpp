// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/analysis_window/meter_fields.h"
#include "rasthet_EDS_s_r/widgets/language.h"

#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

#include <optional>
#include <string>

#include "rasthet_EDS_s_r/analysis_window/remembered_field.h"
#include "rasthet_EDS_s_r/widgets/field_length_limit.h"
#include "rasthet_EDS_s_r/widgets/program_settings.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

namespace gui {

namespace {

using calc::analysis::MeterKind;
using calc::text::Id;

QString settingsKey(const char* name)
{
    return QStringLiteral("meters/%1").arg(QString::fromLatin1(name));
}

// A kind as the settings keep it.
QString kindWord(MeterKind kind)
{
    return kind == MeterKind::Digital ? QStringLiteral("digital") : QStringLiteral("class");
}

MeterKind kindOfWord(const QString& word)
{
    return word == QLatin1String("digital") ? MeterKind::Digital : MeterKind::Class;
}

// The classes of accuracy electrical meters are made in.
QStringList standardClasses(const calc::NumberFormat& format)
{
    QStringList classes;
    for (const char* gamma : {"0.05", "0.1", "0.2", "0.5", "1", "1.5", "2.5", "4"})
        classes << QString::fromLatin1(gamma).replace(QLatin1Char('.'), QLatin1Char(format.decimalSeparator));
    return classes;
}

// The names a meter's controls and settings go by, and their captions.
struct MeterNames {
    const char* kind;
    const char* accuracyClass;
    const char* range;
    const char* percent;
    const char* digits;
    Id kindLabel, classLabel, rangeLabel, percentLabel, digitsLabel;
};

constexpr MeterNames voltmeterNames{"voltmeterKind",         "voltmeterClass",        "voltmeterRange",
                                    "voltmeterPercent",      "voltmeterDigits",       Id::labelVoltmeterKind,
                                    Id::labelVoltmeterClass, Id::labelVoltmeterRange, Id::labelVoltmeterPercent,
                                    Id::labelVoltmeterDigits};
constexpr MeterNames ammeterNames{"ammeterKind",         "ammeterClass",        "ammeterRange",
                                  "ammeterPercent",      "ammeterDigits",       Id::labelAmmeterKind,
                                  Id::labelAmmeterClass, Id::labelAmmeterRange, Id::labelAmmeterPercent,
                                  Id::labelAmmeterDigits};

calc::analysis::MeterEntry rememberedEntry(const MeterNames& names)
{
    const ProgramSettings settings;
    const auto text = [&settings](const char* name) {
        return settings.value(settingsKey(name)).toString().toStdString();
    };
    calc::analysis::MeterEntry entry{text(names.accuracyClass), text(names.range)};
    entry.kind = kindOfWord(settings.value(settingsKey(names.kind)).toString());
    entry.percent = text(names.percent);
    entry.digits = text(names.digits);
    return entry;
}

}  // namespace

MeterFields::MeterFields(const calc::NumberFormat& format, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    form_ = new QFormLayout;
    column->addLayout(form_);
    auto* completer = new QCompleter(standardClasses(format), this);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    const auto caption = [this](QWidget* control, Id label) {
        auto* text = new QLabel(this);
        text->setBuddy(control);
        translated(text, [text, control, label] {
            text->setText(qs(label));
            control->setAccessibleName(qs(label));
        });
        form_->addRow(text, control);
    };
    const auto field = [&](const char* name, Id label) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000,000")));
        limitFieldLength(edit, sideFieldLengthLimit);
        rememberText(edit, settingsKey(name));
        caption(edit, label);
        connect(edit, &QLineEdit::textChanged, this, &MeterFields::changed);
        return edit;
    };
    const auto meter = [&](const MeterNames& names) {
        MeterRows rows;
        rows.kind = new QComboBox(this);
        rows.kind->setObjectName(QString::fromLatin1(names.kind));
        rows.kind->addItem(QString(), QVariant::fromValue(static_cast<int>(MeterKind::Class)));
        rows.kind->addItem(QString(), QVariant::fromValue(static_cast<int>(MeterKind::Digital)));
        translated(rows.kind, [box = rows.kind] {
            box->setItemText(0, qs(Id::kindClass));
            box->setItemText(1, qs(Id::kindDigital));
        });
        const MeterKind kind = kindOfWord(ProgramSettings().value(settingsKey(names.kind)).toString());
        rows.kind->setCurrentIndex(kind == MeterKind::Digital ? 1 : 0);
        caption(rows.kind, names.kindLabel);
        rows.accuracyClass = field(names.accuracyClass, names.classLabel);
        rows.accuracyClass->setCompleter(completer);
        rows.range = field(names.range, names.rangeLabel);
        rows.percent = field(names.percent, names.percentLabel);
        rows.digits = field(names.digits, names.digitsLabel);
        connect(rows.kind, &QComboBox::currentIndexChanged, this, [this, rows, key = settingsKey(names.kind)] {
            ProgramSettings().setValue(key, kindWord(entryOf(rows).kind));
            showKind(rows);
            emit changed();
        });
        showKind(rows);
        return rows;
    };
    voltmeter_ = meter(voltmeterNames);
    ammeter_ = meter(ammeterNames);

    reasons_ = new QLabel(this);
    reasons_->setObjectName(QStringLiteral("meterReasons"));
    reasons_->setWordWrap(true);
    // Their lines whole, never squeezed by the fields around them.
    reasons_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    reasons_->setVisible(false);
    column->addWidget(reasons_);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("meterNote"));
    note_->setWordWrap(true);
    note_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    note_->setVisible(false);
    column->addWidget(note_);
}

void MeterFields::setNote(const QString& note)
{
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
}

QString MeterFields::note() const
{
    return note_->text();
}

void MeterFields::showKind(const MeterRows& rows)
{
    const bool digital = entryOf(rows).kind == MeterKind::Digital;
    form_->setRowVisible(rows.accuracyClass, !digital);
    form_->setRowVisible(rows.range, !digital);
    form_->setRowVisible(rows.percent, digital);
    form_->setRowVisible(rows.digits, digital);
}

calc::analysis::MeterEntry MeterFields::entryOf(const MeterRows& rows)
{
    calc::analysis::MeterEntry entry{rows.accuracyClass->text().toStdString(), rows.range->text().toStdString()};
    entry.kind = static_cast<MeterKind>(rows.kind->currentData().toInt());
    entry.percent = rows.percent->text().toStdString();
    entry.digits = rows.digits->text().toStdString();
    return entry;
}

void MeterFields::setEntry(const MeterRows& rows, const calc::analysis::MeterEntry& entry)
{
    rows.accuracyClass->setText(qs(entry.accuracyClass));
    rows.range->setText(qs(entry.range));
    rows.percent->setText(qs(entry.percent));
    rows.digits->setText(qs(entry.digits));
    rows.kind->setCurrentIndex(entry.kind == MeterKind::Digital ? 1 : 0);
}

calc::analysis::MeterEntries MeterFields::entries() const
{
    return {entryOf(voltmeter_), entryOf(ammeter_)};
}

calc::analysis::MeterEntries MeterFields::remembered()
{
    return {rememberedEntry(voltmeterNames), rememberedEntry(ammeterNames)};
}

void MeterFields::setEntries(const calc::analysis::MeterEntries& entries)
{
    setEntry(voltmeter_, entries.voltmeter);
    setEntry(ammeter_, entries.ammeter);
}

std::array<QLineEdit*, 8> MeterFields::fields() const
{
    return {voltmeter_.accuracyClass, voltmeter_.range, voltmeter_.percent, voltmeter_.digits,
            ammeter_.accuracyClass,   ammeter_.range,   ammeter_.percent,   ammeter_.digits};
}

void MeterFields::showCheck(const MeterRows& rows, const QString& line, bool bad)
{
    const QString style = bad ? QStringLiteral("QLineEdit { border: 1px solid red; }") : QString();
    for (QLineEdit* edit : {rows.accuracyClass, rows.range, rows.percent, rows.digits}) {
        if (edit->styleSheet() != style)
            edit->setStyleSheet(style);
        edit->setToolTip(line);
        edit->setAccessibleDescription(line);
    }
}

void MeterFields::showChecks(const calc::view::MeterLine& voltmeter, const calc::view::MeterLine& ammeter)
{
    QStringList lines;
    for (const auto& [line, rows] : {std::pair{&voltmeter, &voltmeter_}, std::pair{&ammeter, &ammeter_}}) {
        const QString text = qs(line->line);
        if (!text.isEmpty())
            lines << text;
        // A meter that says why it does not count is marked.
        showCheck(*rows, text, !line->counted && !text.isEmpty());
    }
    reasons_->setText(lines.join(QLatin1Char('\n')));
    reasons_->setVisible(!lines.isEmpty());
}

QString MeterFields::reasons() const
{
    return reasons_->text();
}

}  // namespace gui
