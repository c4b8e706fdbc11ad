// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace gui {

// "открыть последние…": the last sessions every window kept in `folder`,
// the newest first, each with its time, its report header and its count of
// readings; the one this window keeps (`own`) is marked.  The file chosen,
// or nothing.
std::optional<QString> chooseKeptSession(QWidget* parent, const QString& folder, const std::optional<QString>& own);

}  // namespace gui
