// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

namespace gui {

// "язык / language": the language of everything beyond the designed window,
// chosen here and remembered for the next run.  The designed window keeps
// its captions.
class LanguageChoice final : public QComboBox {
public:
    explicit LanguageChoice(QWidget* parent);
};

}  // namespace gui
