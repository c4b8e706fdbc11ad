// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

#include "calc/field_limits.h"

class QLineEdit;

namespace gui {

// The longest text a reading field takes from the user (calc/field_limits.h).
constexpr int fieldLengthLimit = static_cast<int>(calc::readingFieldLimit);
// The longest a field of the meters or of the report header takes.
constexpr int sideFieldLengthLimit = static_cast<int>(calc::sideFieldLimit);

// Makes `edit` refuse an edit that would make its text longer than `limit`:
// the text stays as it was, and a tooltip at the field says why.
// Texts the program writes are not limited.
//
// Pastes and drops go through the field's own paste as well: the line edit
// keeps an undo step for every character it inserts, and never gives their
// memory back while it lives, so a long text is put in whole, as one step
// that cannot be undone.  A paste that would pass the limit is refused
// before anything is inserted.
//
// Its undo history is bounded (bounded_undo.h).
//
// `blockPaste` sees every paste and drop of text first; where it returns
// true it has done what the text asks for, and the field takes nothing.
// A dragged file goes on to the window.
using BlockPaste = std::function<bool(const QString& text)>;
void limitFieldLength(QLineEdit* edit, int limit, BlockPaste blockPaste = {});

}  // namespace gui
