// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/analysis_window/language_choice.h"

#include "calc/text/text.h"
#include "rasthet_EDS_s_r/widgets/language.h"
#include "rasthet_EDS_s_r/widgets/program_settings.h"

namespace gui {

// Fills a two-item combo box in which each item carries the language's `nameOf` text as its data.
// A pick by the user is saved first and then parsed back and applied through Language::choose. The
// `changed` signal of the shared Language object brings the shown item back in line with
// calc::text::language().
LanguageChoice::LanguageChoice(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("language"));
    setAccessibleName(QStringLiteral("язык / language"));
    // Each in its own language, so that either reader finds it.
    addItem(QStringLiteral("русский"), QString::fromLatin1(calc::text::nameOf(calc::text::Language::Russian)));
    addItem(QStringLiteral("English"), QString::fromLatin1(calc::text::nameOf(calc::text::Language::English)));
    setCurrentIndex(calc::text::language() == calc::text::Language::English ? 1 : 0);
    // `activated` fires on a user's pick, not on setCurrentIndex, so the handler below can move
    // the index without saving or choosing again.
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QString name = itemData(index).toString();
        ProgramSettings().setValue(QStringLiteral("language"), name);
        if (const std::optional<calc::text::Language> language = calc::text::languageNamed(name.toStdString()))
            Language::choose(*language);
    });
    connect(&Language::instance(), &Language::changed, this,
            [this] { setCurrentIndex(calc::text::language() == calc::text::Language::English ? 1 : 0); });
}

}  // namespace gui
