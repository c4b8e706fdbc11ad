// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;
class QMenu;

namespace gui {

// Undo and redo of a field's last edits, bounded.  A line edit keeps an undo
// step for every keystroke for as long as it lives (some 24 bytes each: a
// million keystrokes in a lab session are 23 MB that never come back).
// Here the field keeps the texts before its last 128 edits instead, takes
// over Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and the undo and redo of its menu, and
// now and then drops the line edit's own history.  An undo puts the text
// back as the user's edit would (the field's change handler runs); a text
// the program writes ends the history, as the line edit's own does.
void boundUndo(QLineEdit* edit);

// What the field's menu and keys undo and redo, for the menu to offer.
bool canUndo(const QLineEdit* edit);
bool canRedo(const QLineEdit* edit);
void undo(QLineEdit* edit);
void redo(QLineEdit* edit);
// The undo and redo of the field's standard menu made these.
void takeOverUndo(QMenu* menu, QLineEdit* edit);

}  // namespace gui
