// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

#include "calc/text/text.h"

namespace gui {

// The language the windows speak beyond the designed captions, which stay
// as designed: the catalogue's (calc/text/text.h), chosen at start and in
// the analysis window.
class Language final : public QObject {
    Q_OBJECT
public:
    static Language& instance();
    static void choose(calc::text::Language language);

signals:
    // Every text shown from the catalogue is to be shown again.
    void changed();

private:
    Language() = default;
};

// Runs `apply` now and again after each change of language, while `owner`
// lives: it sets the texts `owner` shows.
void translated(QObject* owner, const std::function<void()>& apply);

}  // namespace gui
