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

#include "calc/report/meter_kinds.h"
#include "rasthet_EDS_s_r/analysis_window/remembered_field.h"
#include "rasthet_EDS_s_r/widgets/field_length_limit.h"
#include "rasthet_EDS_s_r/widgets/program_settings.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

namespace gui {

namespace {

using calc::analysis::MeterKind;
using calc::text::Id;

// The same short name also serves as the control's object name, so renaming one, say
// "voltmeterClass" stored as "meters/voltmeterClass", orphans the value users have already saved.
QString settingsKey(const char* name)
{
    return QStringLiteral("meters/%1").arg(QString::fromLatin1(name));
}

// A kind as the settings keep it: its code; an unknown one is a class.
QString kindWord(MeterKind kind)
{
    return QString::fromLatin1(calc::report::wordsOf(kind).code);
}

// The way back from kindWord. A setting that is absent or that kindOfCode does not recognise must
// still give a kind, since the result is used to pick fields and a selector index.
MeterKind kindOfWord(const QString& word)
{
    return calc::report::kindOfCode(word.toStdString()).value_or(MeterKind::Class);
}

// The classes of accuracy electrical meters are made in.
QStringList standardClasses(const calc::NumberFormat& format)
{
    // The split depends on the text joining its classes with exactly "; "; with another separator
    // the completer would offer the whole list as one entry.
    return qs(calc::report::standardClassesText(format.decimalSeparator)).split(QStringLiteral("; "));
}

// The names of one kind's two fields and settings, and their captions.
struct KindFields {
    // Both arrays run in the order MeterEntry::of takes its two texts, and names[k] belongs with
    // labels[k].
    std::array<const char*, 2> names;
    std::array<Id, 2> labels;
    // Whether the first field completes the standard classes.
    bool completesClasses;
};

// The names a meter's controls and settings go by, and their captions.
struct MeterNames {
    const char* kind;
    Id kindLabel;
    KindFields ofClass;
    KindFields digital;
};

// Returns a reference into `names`, so the names must outlive it; the two constants below do.
const KindFields& fieldsOf(const MeterNames& names, MeterKind kind)
{
    switch (kind) {
    case MeterKind::Class: return names.ofClass;
    case MeterKind::Digital: return names.digital;
    }
    // Reached when the value is neither enumerator, as a cast from an integer could make it.
    return names.ofClass;
}

constexpr MeterNames voltmeterNames{
    "voltmeterKind", Id::labelVoltmeterKind,
    KindFields{{"voltmeterClass", "voltmeterRange"}, {Id::labelVoltmeterClass, Id::labelVoltmeterRange}, true},
    KindFields{{"voltmeterPercent", "voltmeterDigits"}, {Id::labelVoltmeterPercent, Id::labelVoltmeterDigits}, false}};
constexpr MeterNames ammeterNames{
    "ammeterKind", Id::labelAmmeterKind,
    KindFields{{"ammeterClass", "ammeterRange"}, {Id::labelAmmeterClass, Id::labelAmmeterRange}, true},
    KindFields{{"ammeterPercent", "ammeterDigits"}, {Id::labelAmmeterPercent, Id::labelAmmeterDigits}, false}};

// Builds the entry from the settings alone, with no widget, under the same keys the constructor
// gives the controls. The kind is read first because it decides which two of the four stored texts
// are used.
calc::analysis::MeterEntry rememberedEntry(const MeterNames& names)
{
    const ProgramSettings settings;
    const auto text = [&settings](const char* name) {
        return settings.value(settingsKey(name)).toString().toStdString();
    };
    const MeterKind kind = kindOfWord(settings.value(settingsKey(names.kind)).toString());
    const KindFields& fields = fieldsOf(names, kind);
    return calc::analysis::MeterEntry::of(kind, text(fields.names[0]), text(fields.names[1]));
}

}  // namespace

MeterFields::MeterFields(const calc::NumberFormat& format, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    form_ = new QFormLayout;
    column->addLayout(form_);
    // One completer serves both meters' class fields and is owned by this widget, not by either
    // field. The decimal separator is taken from `format` once, here.
    auto* completer = new QCompleter(standardClasses(format), this);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    const auto caption = [this](QWidget* control, Id label) {
        auto* text = new QLabel(this);
        text->setBuddy(control);
        // The label is created empty: its words, and the control's accessible name, come from this
        // callback, so both change together with the language.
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
        // textChanged fires for setText as well as for typing, so filling the fields from code
        // also emits changed().
        connect(edit, &QLineEdit::textChanged, this, &MeterFields::changed);
        return edit;
    };
    // Builds one meter's rows: the selector, then two fields for every kind. All kinds' fields
    // exist from the start; showKind later decides which are seen.
    const auto meter = [&](const MeterNames& names) {
        MeterRows rows;
        rows.kind = new QComboBox(this);
        rows.kind->setObjectName(QString::fromLatin1(names.kind));
        for (const calc::report::MeterKindWords& words : calc::report::meterKinds)
            rows.kind->addItem(QString(), QVariant::fromValue(static_cast<int>(words.kind)));
        // Items are addressed by the kind's number here and in setCurrentIndex, so meterKinds must
        // list the kinds in enumerator order from 0. Otherwise names would land on the wrong
        // items.
        translated(rows.kind, [box = rows.kind] {
            for (const calc::report::MeterKindWords& words : calc::report::meterKinds)
                box->setItemText(static_cast<int>(words.kind), qs(words.name));
        });
        // Restored before the signal is connected below, so building the window neither rewrites
        // the setting nor emits changed().
        const MeterKind kind = kindOfWord(ProgramSettings().value(settingsKey(names.kind)).toString());
        rows.kind->setCurrentIndex(static_cast<int>(kind));
        caption(rows.kind, names.kindLabel);
        for (const calc::report::MeterKindWords& words : calc::report::meterKinds) {
            const KindFields& named = fieldsOf(names, words.kind);
            auto& fields = rows.fields[static_cast<std::size_t>(words.kind)];
            for (std::size_t k = 0; k < fields.size(); ++k)
                fields[k] = field(named.names[k], named.labels[k]);
            if (named.completesClasses)
                fields[0]->setCompleter(completer);
        }
        // `rows` is captured by value because the local is gone once this lambda returns; it must
        // therefore be complete, fields included, by now. The kind is saved and its rows shown
        // before changed(), so a listener finds both the settings and the form up to date.
        connect(rows.kind, &QComboBox::currentIndexChanged, this, [this, rows, key = settingsKey(names.kind)] {
            ProgramSettings().setValue(key, kindWord(entryOf(rows).kind()));
            showKind(rows);
            emit changed();
        });
        // Needed once by hand, as the restored index came before the connection and triggered
        // nothing.
        showKind(rows);
        return rows;
    };
    // The voltmeter goes first because form rows are appended as they are made, and fields() lists
    // them in that same order.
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

// Hides whole rows, caption included, and leaves the texts alone. It works on the rows passed in,
// so it can run before voltmeter_ or ammeter_ is assigned.
void MeterFields::showKind(const MeterRows& rows)
{
    const auto shown = static_cast<std::size_t>(entryOf(rows).kind());
    for (std::size_t kind = 0; kind < rows.fields.size(); ++kind)
        for (QLineEdit* edit : rows.fields[kind])
            form_->setRowVisible(edit, kind == shown);
}

calc::analysis::MeterEntry MeterFields::entryOf(const MeterRows& rows)
{
    // The kind comes from the item's data, not its text, so a change of language does not affect
    // it.
    const auto kind = static_cast<MeterKind>(rows.kind->currentData().toInt());
    const auto& fields = rows.fields[static_cast<std::size_t>(kind)];
    return calc::analysis::MeterEntry::of(kind, fields[0]->text().toStdString(), fields[1]->text().toStdString());
}

// The entry's kind and its fields; the other kinds' fields stay as typed.
void MeterFields::setEntry(const MeterRows& rows, const calc::analysis::MeterEntry& entry)
{
    // The texts go in before the kind, so that the handler of the selector's change already reads
    // the new ones. Until then each setText may emit changed() while the entry is half old and
    // half new. Choosing the kind already selected emits nothing.
    const auto [first, second] = entry.fields();
    const auto& fields = rows.fields[static_cast<std::size_t>(entry.kind())];
    fields[0]->setText(qs(first));
    fields[1]->setText(qs(second));
    rows.kind->setCurrentIndex(static_cast<int>(entry.kind()));
}

calc::analysis::MeterEntries MeterFields::entries() const
{
    return {entryOf(voltmeter_), entryOf(ammeter_)};
}

calc::analysis::MeterEntries MeterFields::remembered()
{
    return {rememberedEntry(voltmeterNames), rememberedEntry(ammeterNames)};
}

// Listeners may hear changed() up to six times for one call: two texts and a kind for each of two
// meters. The entries are final only after the last.
void MeterFields::setEntries(const calc::analysis::MeterEntries& entries)
{
    setEntry(voltmeter_, entries.voltmeter);
    setEntry(ammeter_, entries.ammeter);
}

// Hidden fields are included. The array's size is meters × fields × kinds, 2 × 2 × 2 = 8 for two
// kinds, which is exactly how often the loops advance `at`.
std::array<QLineEdit*, std::size_t{2} * 2 * calc::analysis::meterKindCount> MeterFields::fields() const
{
    std::array<QLineEdit*, std::size_t{2} * 2 * calc::analysis::meterKindCount> all{};
    std::size_t at = 0;
    for (const MeterRows* rows : {&voltmeter_, &ammeter_})
        for (const auto& kind : rows->fields)
            for (QLineEdit* edit : kind)
                all[at++] = edit;
    return all;
}

// Marks the fields of every kind, hidden ones too. An empty line clears the tooltip and
// description left by an earlier check.
void MeterFields::showCheck(const MeterRows& rows, const QString& line, bool bad)
{
    const QString style = bad ? QStringLiteral("QLineEdit { border: 1px solid red; }") : QString();
    for (const auto& kind : rows.fields) {
        for (QLineEdit* edit : kind) {
            // Setting a style sheet makes Qt restyle the widget even when it is the same, so an
            // unchanged one is skipped.
            if (edit->styleSheet() != style)
                edit->setStyleSheet(style);
            edit->setToolTip(line);
            edit->setAccessibleDescription(line);
        }
    }
}

// Both meters are handled on each call, so marks and lines from the previous check are replaced. A
// meter that counts but has a line gets its text shown without the red border; one that does not
// count and has no line is left unmarked.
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

// Read back from the label, which is the one place the joined lines are kept.
QString MeterFields::reasons() const
{
    return reasons_->text();
}

}  // namespace gui
