// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string_view>

class QWidget;

namespace gui {

struct SaveResult {
    enum class Outcome { Saved, Declined, Failed };
    Outcome outcome = Outcome::Saved;
    QString failure;  // why, where it failed

    [[nodiscard]] bool saved() const { return outcome == Outcome::Saved; }
};

// Writes `bytes` to `path` whole or not at all (calc/files/atomic_write.h).
// A file without permission to write it, or with other hard links, is
// written only once the user says so: replaced, or written in place through
// all its names, journaled in the state folder so that a kill halfway
// leaves the old bytes or the new.
SaveResult saveAsking(QWidget* parent, const QString& title, const QString& path, std::string_view bytes);

}  // namespace gui
