// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/widgets/language.h"

namespace gui {

// Keeps one shared notifier: choose() stores a differing language first, then emits changed(), so
// that the functions registered through translated() already read the new one.
Language& Language::instance()
{
    static Language language;
    return language;
}

void Language::choose(calc::text::Language language)
{
    if (language == calc::text::language())
        return;
    calc::text::setLanguage(language);
    emit instance().changed();
}

void translated(QObject* owner, const std::function<void()>& apply)
{
    apply();
    QObject::connect(&Language::instance(), &Language::changed, owner, apply);
}

}  // namespace gui
