// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/form/oem_line_edit.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QValidator>

#include <algorithm>
#include <array>
#include <climits>

#include "calc/window_layout/oem_code_page.h"
#include "rasthet_EDS_s_r/widgets/bounded_undo.h"

namespace gui {

namespace {

// Sees every edit the user makes; the line edit does not consult it for
// setText except to accept the text as it is.  A validator sees the text
// after the edit, so it compares it with the text before.
class OemTypingValidator final : public QValidator {
public:
    explicit OemTypingValidator(OemLineEdit* edit) : QValidator(edit), edit_(edit) {}

    // An edit puts text just before the cursor, in place of what was
    // selected.  Of that text only the first characters that fit the limit
    // stay, so a 17th typed character is refused and a paste is cut down to
    // the room left; an edit that shortens the text is never cut, so a longer
    // text the program wrote can still be shortened.  What stays is passed
    // through the OEM code page; the rest of the text is left as it was.
    State validate(QString& input, int& pos) const override
    {
        if (edit_->programWriting())
            return Acceptable;
        const QString& before = edit_->acceptedText();
        const qsizetype after = input.size() - pos;
        qsizetype start = 0;
        while (start < pos && start + after < before.size() && input[start] == before[start])
            ++start;
        QString inserted = input.mid(start, pos - start);
        if (input.size() > edit_->typedLimit() && input.size() >= before.size()) {
            const qsizetype kept = input.size() - inserted.size();
            inserted.truncate(std::max<qsizetype>(0, edit_->typedLimit() - kept));
        }
        QString converted;
        converted.reserve(inserted.size());
        for (const char32_t c : inserted.toUcs4())
            converted += QString::fromUcs4(std::array<char32_t, 1>{calc::oem::roundTrip(c)}.data(), 1);
        input = input.left(start) + converted + input.mid(pos);
        pos = static_cast<int>(start + converted.size());
        return Acceptable;
    }

private:
    OemLineEdit* edit_;
};

}  // namespace

OemLineEdit::OemLineEdit(int typedLimit, QWidget* parent) : QLineEdit(parent), typedLimit_(typedLimit)
{
    setMaxLength(INT_MAX);  // the limit is the validator's, for typing only
    setValidator(new OemTypingValidator(this));
    // While an edit is validated, text() already holds the edited text.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { acceptedText_ = text; });
}

// The standard menu, its undo and redo the field's bounded ones.
void OemLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    takeOverUndo(menu, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void OemLineEdit::setProgramText(const QString& text)
{
    programWriting_ = true;
    setText(text);
    programWriting_ = false;
}

}  // namespace gui
