// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/form/error_box.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace gui {

namespace {

// Shows an error in a modal box that stays readable when the message quotes a very long text.
// ErrorBox displays what shownMessage makes of the message, shortened and able to wrap, but keeps
// the original in message_. Ctrl+C builds its text from that original, so neither the cut nor the
// added zero-width spaces reach the clipboard.
constexpr qsizetype longestShownText = 1000;
constexpr qsizetype wrapFreelyFrom = 60;
constexpr QChar zeroWidthSpace(0x200B);

// A line may break after every character: a zero-width space between any two
// characters that are not halves of one surrogate pair.
QString breakableAnywhere(const QString& text)
{
    QString result;
    // At most one space follows each character, so twice the length is enough: "abc" becomes 5
    // characters.
    result.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        result += text[i];
        if (i + 1 < text.size() && !text[i].isHighSurrogate())
            result += zeroWidthSpace;
    }
    return result;
}

class ErrorBox final : public QMessageBox {
public:
    ErrorBox(QWidget* parent, const QString& message)
        : QMessageBox(QMessageBox::Critical, applicationTitle(QCoreApplication::applicationFilePath()),
                      shownMessage(message), QMessageBox::Ok, parent),
          message_(message)
    {
        // An empty icon takes away the one some styles put on standard buttons.
        button(QMessageBox::Ok)->setIcon(QIcon());
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            // The caption may carry an "&" marking its shortcut key, which is not part of the text
            // the user sees.
            QGuiApplication::clipboard()->setText(
                copiedBoxText(windowTitle(), message_, button(QMessageBox::Ok)->text().remove(QLatin1Char('&'))));
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

private:
    QString message_;
};

}  // namespace

QString applicationTitle(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

QString shownMessage(const QString& message)
{
    // The quoted text runs from the first apostrophe to the last.
    const qsizetype open = message.indexOf(QLatin1Char('\''));
    // With a single apostrophe both searches find the same place, and the message is returned
    // unchanged.
    const qsizetype close = message.lastIndexOf(QLatin1Char('\''));
    if (open < 0 || close <= open)
        return message;
    QString quoted = message.mid(open + 1, close - open - 1);
    if (quoted.size() <= wrapFreelyFrom)
        return message;
    // The cut comes before the zero-width spaces are added, so the limit counts the message's own
    // characters. Of 1,200 quoted characters the middle 200 go; if character 499, counted from 0,
    // is the first half of a pair, the head keeps 499 instead of 500.
    if (quoted.size() > longestShownText) {
        const qsizetype half = longestShownText / 2;
        // Never half of a surrogate pair at either cut.
        const qsizetype head = quoted[half - 1].isHighSurrogate() ? half - 1 : half;
        const qsizetype tail = quoted[quoted.size() - half].isLowSurrogate() ? half - 1 : half;
        quoted = quoted.left(head) + QStringLiteral(" … ") + quoted.right(tail);
    }
    return message.left(open + 1) + breakableAnywhere(quoted) + message.mid(close);
}

QString copiedBoxText(const QString& title, const QString& message, const QString& button)
{
    const QString rule = QStringLiteral("---------------------------\n");
    return rule + title + QLatin1Char('\n') + rule + message + QLatin1Char('\n') + rule + button +
           QStringLiteral("   \n") + rule;
}

void showErrorBox(QWidget* parent, const QString& message)
{
    ErrorBox box(parent, message);
    box.exec();
}

}  // namespace gui
