// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "calc/text/text.h"

namespace gui {

// The calculation's texts are UTF-8.
inline QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}
inline QString qs(const char* text)
{
    return QString::fromUtf8(text);
}
// A text of the catalogue, in the program's language.
inline QString qs(calc::text::Id id)
{
    return QString::fromStdString(calc::text::say(id));
}
inline QString qs(const calc::text::Message& message)
{
    return QString::fromStdString(calc::text::say(message));
}

inline QStringList qsList(const std::vector<std::string>& texts)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        list << qs(text);
    return list;
}

}  // namespace gui
