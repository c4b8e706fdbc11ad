// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "calc/text/text.h"

namespace gui {

// rasthet_EDS_s_r [--lang ru|en] [FILE]: the language of the texts beyond
// the designed window, for this run, and a readings file to open at start.
struct StartArguments {
    std::optional<calc::text::Language> language;
    std::optional<QString> file;
};

// The arguments after the program's name, or why they cannot be taken.
std::optional<StartArguments> startArguments(const QStringList& arguments, QString& why);

// The language to speak: the one asked for now, else the one chosen last
// time in the analysis window, else Russian.
calc::text::Language startLanguage(const StartArguments& arguments);

}  // namespace gui
