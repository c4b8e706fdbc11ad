// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/widgets/bounded_undo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <deque>

namespace gui {

namespace {

// A line edit's undo and redo kept as two stacks of whole texts, in a child object of the field. A
// user's edit pushes the text before it and empties the redo stack; a step moves one text across
// and writes it back through the line edit, whose textChanged then brings the record up to date.
// The free functions look the child up on each call, and use the line edit's own history where
// there is none.
constexpr std::size_t keptEdits = 128;
// After this many edits the line edit's own history is dropped.
constexpr int editsBeforeDropping = 64;

// Where an undo or a redo leaves the cursor: after what it put back.
int cursorAfter(const QString& restored, const QString& replaced)
{
    qsizetype prefix = 0;
    while (prefix < restored.size() && prefix < replaced.size() && restored[prefix] == replaced[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // The suffix stops at the prefix, so no character counts twice: from "1" back to "11" the
    // prefix is 1, the suffix 0 and the cursor 2. From "14" back to "1234" both are 1, and the
    // cursor lands at 3, after "23".
    while (suffix < restored.size() - prefix && suffix < replaced.size() - prefix &&
           restored[restored.size() - 1 - suffix] == replaced[replaced.size() - 1 - suffix])
        ++suffix;
    return static_cast<int>(restored.size() - suffix);
}

class BoundedUndo final : public QObject {
public:
    explicit BoundedUndo(QLineEdit* edit) : QObject(edit), edit_(edit), current_(edit->text())
    {
        setObjectName(QStringLiteral("boundedUndo"));
        // The line edit says textEdited just before textChanged.
        connect(edit, &QLineEdit::textEdited, this, [this] { userEdit_ = true; });
        connect(edit, &QLineEdit::textChanged, this, &BoundedUndo::changed);
        edit->installEventFilter(this);
    }

    [[nodiscard]] bool canUndo() const { return !undone_.empty(); }
    [[nodiscard]] bool canRedo() const { return !redone_.empty(); }
    void undo() { step(undone_, redone_); }
    void redo() { step(redone_, undone_); }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool isUndo = key->matches(QKeySequence::Undo);
        const bool isRedo = key->matches(QKeySequence::Redo);
        if (!isUndo && !isRedo)
            return false;
        // Accepting the ShortcutOverride makes Qt send the key on as a KeyPress, instead of firing
        // a window shortcut on the same keys.
        event->accept();
        if (event->type() == QEvent::KeyPress && !edit_->isReadOnly())
            isUndo ? undo() : redo();
        return true;
    }

private:
    // A user's edit: the text before it can be put back.  One the program
    // wrote ends the history.
    void changed(const QString& text)
    {
        // step() has already moved the texts between the stacks; only current_ has to follow.
        if (restoring_) {
            current_ = text;
            return;
        }
        if (!userEdit_) {
            undone_.clear();
            redone_.clear();
            current_ = text;
            return;
        }
        userEdit_ = false;
        undone_.push_back(current_);
        if (undone_.size() > keptEdits)
            undone_.pop_front();
        redone_.clear();
        current_ = text;
        // Put off to the event loop, so that setText does not run inside the line edit's own
        // change signal.
        if (++editsSinceDropping_ >= editsBeforeDropping) {
            editsSinceDropping_ = 0;
            QTimer::singleShot(0, this, &BoundedUndo::dropLineEditHistory);
        }
    }

    void step(std::deque<QString>& from, std::deque<QString>& to)
    {
        if (from.empty())
            return;
        const QString replaced = current_;
        to.push_back(current_);
        const QString restored = from.back();
        from.pop_back();
        // Last, because setText runs the field's change handlers, which then find both stacks
        // settled.
        restore(restored, cursorAfter(restored, replaced));
    }

    // The same text set again: the line edit forgets its own undo steps.
    void dropLineEditHistory()
    {
        // setText would lose a selection, so the drop is skipped then and tried again 64 edits
        // later.
        if (edit_->text() == current_ && !edit_->hasSelectedText())
            restore(current_, edit_->cursorPosition());
    }

    void restore(const QString& text, int cursor)
    {
        restoring_ = true;
        edit_->setText(text);
        edit_->setCursorPosition(cursor);
        restoring_ = false;
    }

    QLineEdit* edit_;
    // The text last seen, which the next user's edit pushes as the one to go back to.
    QString current_;
    // In both stacks the newest text is at the back.
    std::deque<QString> undone_;
    std::deque<QString> redone_;
    int editsSinceDropping_ = 0;
    bool userEdit_ = false;
    bool restoring_ = false;
};

BoundedUndo* of(const QLineEdit* edit)
{
    return edit->findChild<BoundedUndo*>(QStringLiteral("boundedUndo"), Qt::FindDirectChildrenOnly);
}

}  // namespace

void boundUndo(QLineEdit* edit)
{
    // A second call changes nothing, so no edit is recorded twice.
    if (of(edit) == nullptr)
        new BoundedUndo(edit);
}

bool canUndo(const QLineEdit* edit)
{
    const BoundedUndo* bounded = of(edit);
    return bounded != nullptr ? bounded->canUndo() : edit->isUndoAvailable();
}

bool canRedo(const QLineEdit* edit)
{
    const BoundedUndo* bounded = of(edit);
    return bounded != nullptr ? bounded->canRedo() : edit->isRedoAvailable();
}

// The menu's undo and redo, named with the line edit's own texts, made
// those of the field's bounded history.
void takeOverUndo(QMenu* menu, QLineEdit* edit)
{
    const QString undoText = QLineEdit::tr("&Undo");
    const QString redoText = QLineEdit::tr("&Redo");
    for (QAction* action : menu->actions()) {
        // "&Undo\tCtrl+Z" is compared as "&Undo".
        const QString text = action->text().section(QLatin1Char('\t'), 0, 0);
        if (text != undoText && text != redoText)
            continue;
        const bool isUndo = text == undoText;
        // Otherwise the line edit's own undo would run as well as the bounded one.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        action->setEnabled(!edit->isReadOnly() && (isUndo ? canUndo(edit) : canRedo(edit)));
        QObject::connect(action, &QAction::triggered, edit, [edit, isUndo] { isUndo ? undo(edit) : redo(edit); });
    }
}

void undo(QLineEdit* edit)
{
    if (BoundedUndo* bounded = of(edit))
        bounded->undo();
    else
        edit->undo();
}

void redo(QLineEdit* edit)
{
    if (BoundedUndo* bounded = of(edit))
        bounded->redo();
    else
        edit->redo();
}

}  // namespace gui
