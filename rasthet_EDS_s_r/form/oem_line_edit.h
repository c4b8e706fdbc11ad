// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace gui {

// A field that takes at most `typedLimit` typed characters and passes what is
// typed through the OEM code page and back.  Both apply to typing only: a
// text the program writes with setProgramText is never cut or converted.
class OemLineEdit final : public QLineEdit {
    Q_OBJECT
public:
    OemLineEdit(int typedLimit, QWidget* parent);

    void setProgramText(const QString& text);
    [[nodiscard]] bool programWriting() const { return programWriting_; }
    [[nodiscard]] int typedLimit() const { return typedLimit_; }
    // The text before the edit being validated.
    [[nodiscard]] const QString& acceptedText() const { return acceptedText_; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int typedLimit_;
    QString acceptedText_;
    bool programWriting_ = false;
};

}  // namespace gui
