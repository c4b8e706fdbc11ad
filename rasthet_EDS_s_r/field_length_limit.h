#pragma once

class QLineEdit;

// The longest text a field takes from the user.  Far beyond any reading, it
// keeps a stray paste of megabytes from making every repaint, every handler
// and the report slow.
constexpr int fieldLengthLimit = 1048576;

// Makes `edit` refuse an edit that would make its text longer than the
// limit: the text stays as it was, and a tooltip at the field says why.
// Texts the program writes are not limited.
void limitFieldLength(QLineEdit* edit);
