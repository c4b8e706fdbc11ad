// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/widgets/field_length_limit.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

#include "calc/report/grouped_digits.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QToolTip>
#include <QValidator>

#include <climits>
#include <utility>

#include "rasthet_EDS_s_r/widgets/bounded_undo.h"
#include "rasthet_EDS_s_r/widgets/release_memory.h"

namespace gui {

namespace {

// Pastes up to this many characters go in as the line edit puts them, with
// undo; longer ones would cost its undo history 16 bytes a character.
constexpr qsizetype longPaste = 4096;

// A validator sees the text as the edit would leave it; Invalid makes the
// line edit undo the edit and emit inputRejected.
class LengthValidator final : public QValidator {
public:
    LengthValidator(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}

    State validate(QString& input, int& /*pos*/) const override { return input.size() > limit_ ? Invalid : Acceptable; }
    [[nodiscard]] int limit() const { return limit_; }

private:
    int limit_;
};

int limitOf(const QLineEdit* edit)
{
    return static_cast<const LengthValidator*>(edit->validator())->limit();
}

// The tooltip at `edit` that says an edit was refused.
void sayEditRefused(QLineEdit* edit)
{
    const std::string limit = calc::report::groupedDigits(static_cast<std::size_t>(limitOf(edit)));
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())),
                       qs(calc::text::message(calc::text::Id::fieldHoldsAtMost, {limit})), edit);
}

enum class Paste {
    ByTheLineEdit,  // short enough for its own paste
    Done,
    Refused,
};

// Puts `text` in place of the selection, or at `position` when there is
// none, as the line edit would, where the line edit should not.
Paste pasteInto(QLineEdit* edit, const QString& text, int position)
{
    if (edit->isReadOnly())
        return Paste::Refused;
    const bool selected = edit->hasSelectedText();
    const int start = selected ? edit->selectionStart() : position;
    const int replaced = selected ? static_cast<int>(edit->selectedText().size()) : 0;
    if (text.size() > longPaste)
        releaseFreedMemorySoon();  // the clipboard's copy of it, once dropped
    if (edit->text().size() - replaced + text.size() > limitOf(edit)) {
        sayEditRefused(edit);
        return Paste::Refused;
    }
    if (text.size() <= longPaste)
        return Paste::ByTheLineEdit;
    QString after = edit->text();
    after.replace(start, replaced, text);
    edit->setText(after);
    edit->setCursorPosition(static_cast<int>(start + text.size()));
    return Paste::Done;
}

QString clipboardText(QClipboard::Mode mode)
{
    return QGuiApplication::clipboard()->text(mode);
}

// The line edit's menu names its paste with the line edit's own text,
// maybe followed by its shortcut after a tab.
QAction* pasteActionOf(const QMenu* menu)
{
    const QString paste = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions())
        if (action->text() == paste || action->text().startsWith(paste + QLatin1Char('\t')))
            return action;
    return nullptr;
}

// Every way text is pasted or dropped into a line edit, seen before the
// line edit takes it.
class PasteFilter final : public QObject {
public:
    PasteFilter(QLineEdit* edit, BlockPaste blockPaste) : QObject(edit), blockPaste_(std::move(blockPaste)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* edit = static_cast<QLineEdit*>(watched);
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
                return paste(edit, clipboardText(QClipboard::Clipboard), edit->cursorPosition()) !=
                       Paste::ByTheLineEdit;
            break;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
                edit->rect().contains(mouse->position().toPoint()))
                return paste(edit, clipboardText(QClipboard::Selection), edit->cursorPosition()) !=
                       Paste::ByTheLineEdit;
            break;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
            // A file is the window's to open, not text for the field.
            if (static_cast<QDragMoveEvent*>(event)->mimeData()->hasUrls()) {
                event->ignore();
                return true;
            }
            break;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->mimeData()->hasText() && drop->source() != edit) {
                edit->deselect();
                const int at = edit->cursorPositionAt(drop->position().toPoint());
                switch (paste(edit, drop->mimeData()->text(), at)) {
                case Paste::ByTheLineEdit: break;
                case Paste::Done:
                    drop->setDropAction(Qt::CopyAction);
                    drop->accept();
                    return true;
                case Paste::Refused: drop->ignore(); return true;
                }
            }
            break;
        }
        case QEvent::ContextMenu: {
            // The standard menu, with its paste through the field's own and
            // its undo and redo those of bounded_undo.h.
            QMenu* menu = edit->createStandardContextMenu();
            takeOverUndo(menu, edit);
            if (QAction* paste = pasteActionOf(menu)) {
                QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
                QObject::connect(paste, &QAction::triggered, edit, [this, edit] {
                    if (this->paste(edit, clipboardText(QClipboard::Clipboard), edit->cursorPosition()) ==
                        Paste::ByTheLineEdit)
                        edit->paste();
                });
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Paste paste(QLineEdit* edit, const QString& text, int position) const
    {
        if (blockPaste_ && blockPaste_(text))
            return Paste::Done;
        return pasteInto(edit, text, position);
    }

    BlockPaste blockPaste_;
};

}  // namespace

void limitFieldLength(QLineEdit* edit, int limit, BlockPaste blockPaste)
{
    // maxLength would cut a paste down instead of refusing it.
    edit->setMaxLength(INT_MAX);
    edit->setValidator(new LengthValidator(limit, edit));
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] { sayEditRefused(edit); });
    edit->installEventFilter(new PasteFilter(edit, std::move(blockPaste)));
    boundUndo(edit);
}

}  // namespace gui
