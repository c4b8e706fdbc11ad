// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/startup/start_arguments.h"

#include "rasthet_EDS_s_r/widgets/program_settings.h"

namespace gui {

// Turns the command line into an optional language and file, then settles which language to speak.
// Parsing stops at the first argument it cannot take and leaves the reason in `why`, which stays
// untouched on success.
std::optional<StartArguments> startArguments(const QStringList& arguments, QString& why)
{
    StartArguments start;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QStringLiteral("--lang") || argument.startsWith(QStringLiteral("--lang="))) {
            // "--lang en" takes the next argument and ++i steps over it; "--lang=en" loses its
            // first 7 characters, leaving "en".
            const QString value = argument == QStringLiteral("--lang")
                                      ? (i + 1 < arguments.size() ? arguments.at(++i) : QString())
                                      : argument.mid(7);
            start.language = calc::text::languageNamed(value.toStdString());
            if (!start.language) {
                why = QStringLiteral("--lang takes ru or en");
                return std::nullopt;
            }
        } else if (!start.file) {
            start.file = argument;
        } else {
            why = QStringLiteral("one readings file at most");
            return std::nullopt;
        }
    }
    return start;
}

calc::text::Language startLanguage(const StartArguments& arguments)
{
    if (arguments.language)
        return *arguments.language;
    // The settings are read only when the command line names no language; an unknown remembered
    // name gives Russian.
    const QString remembered = ProgramSettings().value(QStringLiteral("language")).toString();
    return calc::text::languageNamed(remembered.toStdString()).value_or(calc::text::Language::Russian);
}

}  // namespace gui
