// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/widgets/question_box.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

#include <QMessageBox>
#include <QPushButton>

namespace gui {

// Runs a modal box with two buttons, blocking until it is answered, and turns the button chosen
// into a yes or no.
bool confirmed(QWidget* parent, const QString& title, const QString& question, const QString& yes)
{
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, parent);
    QPushButton* accept = box.addButton(yes, QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(qs(calc::text::Id::buttonCancel), QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    // Compared by button, since exec()'s return value is opaque for custom buttons; `keep` gives
    // false.
    return box.clickedButton() == accept;
}

}  // namespace gui
