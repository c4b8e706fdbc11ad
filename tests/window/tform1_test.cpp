// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a user drives it: real widgets, keyboard and mouse.

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QtMath>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "calc/window_layout/oem_code_page.h"
#include "rasthet_EDS_s_r/form/error_box.h"
#include "rasthet_EDS_s_r/form/form_layout.h"
#include "rasthet_EDS_s_r/form/regional_settings.h"
#include "rasthet_EDS_s_r/form/static_captions.h"
#include "rasthet_EDS_s_r/form/tform1.h"
#include "rasthet_EDS_s_r/startup/fontconfig_start.h"
#include "rasthet_EDS_s_r/startup/form_start.h"
#include "rasthet_EDS_s_r/startup/qt_translation.h"
#include "rasthet_EDS_s_r/startup/window_icon.h"
#include "rasthet_EDS_s_r/widgets/field_length_limit.h"
#include "rasthet_EDS_s_r/windows_metrics/window_font.h"
#include "rasthet_EDS_s_r/windows_metrics/windows_line_metrics.h"
#include "tests/window/window_test_support.h"

using namespace gui;

namespace {

// What the error box showed, read while it was open.
struct SeenBox {
    // Stays false when no box opened, so a test that checks it first doesn't take the defaults
    // below for something read from a box.
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttonCount = 0;
};

}  // namespace

class TForm1Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        gui::startFontconfig();
        // A failure in initTestCase() keeps the tests from running, so no window is built unless
        // there is a temporary folder for its files.
        QVERIFY(userFiles_.isValid());
        testing_support::keepUserFilesIn(userFiles_.path());
    }

    void init()
    {
        // Set again for each test, because a test may switch locale_ to another country while its
        // window is open.
        locale_ = QLocale(QLocale::Russian, QLocale::Russia);
        // The lambda reads locale_ when it is called and doesn't copy it, so a test can change the
        // locale under a living window.
        form_ = std::make_unique<TForm1>([this] { return locale_; });
        form_->show();
        QApplication::setActiveWindow(form_.get());
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus checks need this wait.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    void cleanup()
    {
        // A test that failed before its box opened may have left a handler waiting, and that
        // handler refers to the test's local variables. It is stopped before the window goes.
        nextBox_.stop();
        form_.reset();
    }

    // The instructions box and the plot keep their whole frames at the
    // scale the test runs at: ctest runs this at 1, 1,25, 1,5 and 2.  Along
    // each edge of a box in the window's picture, a line darker than the
    // window runs the whole way.
    void framesAreWholeAtThisScale()
    {
        // The picture is in device pixels, while the geometry below is in logical ones;
        // brokenEdges() converts between them by the picture's pixel ratio.
        const QImage picture = form_->grab().toImage();
        for (const char* name : {"Memo1", "plot"}) {
            const QRect box = form_->findChild<QWidget*>(QString::fromLatin1(name))->geometry();
            for (const QString& edge : brokenEdges(picture, box))
                QFAIL(qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(name), edge)));
        }
    }

    void firstState()
    {
        // A failed check inside the helper marks the test as failed but returns only from the
        // helper, so the lines below still run.
        verifyEntryStage();
        QVERIFY(memo()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), edInput(1));
    }

    void wholeCycleWithKeyboardAndMouse()
    {
        // A count of 2 opens two rows: fields 2 and 3 in one column, 9 and 10 in the other. Field
        // 4 belongs to a third row and stays disabled.
        type(edInput(1), "2");
        QVERIFY(edInput(2)->isEnabled());
        QVERIFY(edInput(10)->isEnabled());
        QVERIFY(!edInput(4)->isEnabled());
        type(edInput(2), "1,4");
        type(edInput(3), "1,2");
        type(edInput(9), "0,2");
        type(edInput(10), "0,4");
        // Typing the last reading must not move the focus on by itself.
        QCOMPARE(QApplication::focusWidget(), edInput(10));

        QTest::mouseClick(button("bbRun"), Qt::LeftButton);
        // The readings fit U = E - I*r: (1,4 - 1,2) / (0,4 - 0,2) = 1 is the resistance in field
        // 44, and 1,4 + 0,2 * 1 = 1,6 is the EMF in field 1.
        QCOMPARE(edOutput(1)->text(), QStringLiteral("1,6"));
        QCOMPARE(edOutput(44)->text(), QStringLiteral("1"));
        QVERIFY(messageShown("lbOutPut2"));
        // The first calculation hands over to the second stage: its own button goes off, the
        // second goes on, and the cells for the chosen values open.
        QVERIFY(!button("bbRun")->isEnabled());
        QVERIFY(button("bbRun2")->isEnabled());
        QVERIFY(edOutput(42)->isEnabled());

        // The pair just calculated is typed in as the chosen one. With a single value in each
        // group, the averages in fields 43 and 86 must equal it.
        type(edOutput(22), "1,6");
        type(edOutput(65), "1");
        QTest::mouseClick(button("bbRun2"), Qt::LeftButton);
        QCOMPARE(edOutput(43)->text(), QStringLiteral("1,6"));
        QCOMPARE(edOutput(86)->text(), QStringLiteral("1"));
        // Derived from the averages: 1,6 / 1 = 1,6. The next two fields are percentages of the
        // EMF: 1,4 / 1,6 = 87,5, shown as 88, and 1,2 / 1,6 = 75.
        QCOMPARE(edOutput(87)->text(), QStringLiteral("1,6"));
        QCOMPARE(edOutput(88)->text(), QStringLiteral("88"));
        QCOMPARE(edOutput(89)->text(), QStringLiteral("75"));
        QVERIFY(!messageShown("lbOutPut2"));
        QVERIFY(!button("bbRun2")->isEnabled());

        // Clearing has to undo both stages, so the same checks apply as for a window just opened.
        QTest::mouseClick(button("Button1"), Qt::LeftButton);
        verifyEntryStage();
    }

    void missingDataShowsTheMessage()
    {
        QTest::mouseClick(button("bbRun"), Qt::LeftButton);
        // Checked before label() is used: a message that was never shown has no label, and label()
        // would end the whole run.
        QVERIFY(messageShown("lbOutPut"));
        QCOMPARE(label("lbOutPut")->text(), QStringLiteral("проверьте вводимые данные"));
    }

    void errorBoxNamesTheErrorAndTheWindowGoesOn()
    {
        // The field accepts letters; the text is converted to a number when the button is pressed,
        // and the error arises there.
        type(edInput(1), "abc");
        SeenBox seen;
        // Must come before the click, which doesn't return until the modal box has been closed.
        closeNextBox(seen);
        QTest::mouseClick(button("bbRun"), Qt::LeftButton);
        QVERIFY(seen.seen);
        QCOMPARE(seen.text, QStringLiteral("'abc' is not a valid integer value."));
        QCOMPARE(seen.title, QStringLiteral("window_tests"));  // this executable's name
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttonCount, 1);

        // The window is still there and takes input.
        QVERIFY(form_->isVisible());
        QVERIFY(button("bbRun")->isEnabled());
        // Ctrl+A selects the old text so that the digit replaces it. The type() helper would add
        // to it and leave "abc" in the field. A count of 3 then opens the third row, which shows
        // that the change handlers still run after the error.
        QTest::mouseClick(edInput(1), Qt::LeftButton);
        QTest::keyClick(edInput(1), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edInput(1), '3');
        QCOMPARE(edInput(1)->text(), QStringLiteral("3"));
        QVERIFY(edInput(4)->isEnabled());
        QVERIFY(!messageShown("lbOutPut"));
    }

    void tabSkipsDisabledFieldsAndTakesPair3BeforePair2()
    {
        edInput(1)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), edOutput(1));  // rows are disabled
        // From field 1 the order goes to 3 before 2, then on to 4 and 5, so it can't be derived
        // from the field numbers.
        for (int expected : {3, 2, 4, 5}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), edOutput(expected));
        }
        // Fields 22 to 42 are disabled at this stage. Field 43 is enabled, yet the order reaches
        // 44 first.
        edOutput(21)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), edOutput(44));  // chosen cells are disabled
        edOutput(94)->setFocus();
        // bbRun2 doesn't appear among the stops because it is disabled until the first
        // calculation. The casts give the list a single element type.
        for (QWidget* expected : {static_cast<QWidget*>(button("bbRun")), static_cast<QWidget*>(button("Button1")),
                                  static_cast<QWidget*>(memo())}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
    }

    void efficiencyField7TakesSixteenTypedCharactersThroughTheOemCodePage()
    {
        QLineEdit* field = edOutput(94);
        // Twenty characters are typed and the first sixteen stay; the last four are refused and
        // don't push out earlier ones.
        type(field, "12345678901234567890");
        QCOMPARE(field->text(), QStringLiteral("1234567890123456"));

        field->clear();
        // Each character without a place in the code page becomes one question mark, so the length
        // stays at five.
        type(field, "а«б»€");  // no guillemets nor euro sign in the OEM page
        QCOMPARE(field->text(), QStringLiteral("а?б??"));

        // A text the program writes is neither cut nor converted; typing
        // cannot lengthen it, erasing can shorten it.
        const std::string written = "12345678901234567890«";
        // The text has 21 characters, over the limit of sixteen for typing, and ends in a
        // character that typing would turn into a question mark. Both must survive when the text
        // is written through controls().
        form_->controls().setText(calc::edOutput(94), written);
        QCOMPARE(field->text(), QString::fromStdString(written));
        field->end(false);
        QTest::keyClick(field, '9');
        QCOMPARE(field->text(), QString::fromStdString(written));
        // Erasing works even though the 20 characters left are still over the typing limit.
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("12345678901234567890"));

        // Other fields have no limit, in typing or in writing.
        const QString longText(40000, QLatin1Char('7'));
        // 40000 characters is more than QLineEdit's default maximum of 32767, so this fails if a
        // field is left with that default.
        form_->controls().setText(calc::edOutput(93), longText.toStdString());
        QCOMPARE(edOutput(93)->text(), longText);
        // Only the length is compared, so it doesn't matter where in the long text the click puts
        // the cursor: 40000 + 2 = 40002.
        type(edOutput(93), "12");
        QCOMPARE(edOutput(93)->text().size(), 40002);
    }

    void decimalSeparatorFollowsLocaleChanges()
    {
        QCOMPARE(form_->decimalSeparator(), ',');
        // Changing the variable isn't enough. The window takes up the new separator when it
        // receives the LocaleChange event, which sendEvent delivers before it returns.
        locale_ = QLocale(QLocale::English, QLocale::UnitedStates);
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(form_.get(), &change);
        QCOMPARE(form_->decimalSeparator(), '.');

        type(edInput(1), "2");
        // The same readings as in the whole cycle, now with points. The result 1.6 shows that both
        // reading and writing numbers follow the new separator.
        type(edInput(2), "1.4");
        type(edInput(3), "1.2");
        type(edInput(9), "0.2");
        type(edInput(10), "0.4");
        QTest::mouseClick(button("bbRun"), Qt::LeftButton);
        QCOMPARE(edOutput(1)->text(), QStringLiteral("1.6"));
    }

    void clearOnAnEmptyWindowRunsNoChangeHandler()
    {
        // Emptying an empty count would give it the focus.
        edOutput(5)->setFocus();
        QTest::mouseClick(button("Button1"), Qt::LeftButton);
        QVERIFY(!edInput(1)->hasFocus());
        // Either place is accepted, since the test is about the count not taking the focus and not
        // about whether a click moves it to the button.
        QVERIFY(edOutput(5)->hasFocus() || button("Button1")->hasFocus());
    }

    void layoutFollowsTheDesign()
    {
        QCOMPARE(form_->windowTitle(), QStringLiteral("Расчеты ЭДС и внутреннего сопротивления"));
        QCOMPARE(form_->size(), QSize(792, 616));
        QCOMPARE(form_->palette().color(QPalette::Window), QColor(192, 220, 192));
        QCOMPARE(edOutput(21)->geometry(), QRect(159, 455, 40, 21));
        QCOMPARE(edInput(15)->geometry(), QRect(69, 223, 40, 21));
        QCOMPARE(edOutput(94)->geometry(), QRect(493, 216, 41, 21));
        QCOMPARE(edOutput(87)->geometry(), QRect(485, 349, 49, 21));
        // Checked for null here because caption(), used below, follows the same lookup without a
        // check.
        const StaticCaptions* captions = form_->findChild<StaticCaptions*>();
        QVERIFY(captions != nullptr);
        QCOMPARE(caption(10).text, QStringLiteral("результаты  расчетов"));
        // Kept as a proportion so that it also holds for another base size. At 11 pixels it gives
        // 11 * 13 / 11 = 13; multiplying first matters, as 13 / 11 alone is 1 in whole numbers.
        QCOMPARE(caption(10).font.pixelSize(), form_->font().pixelSize() * 13 / 11);
        QCOMPARE(caption(51).text, QStringLiteral("21"));
        QCOMPARE(caption(51).box.topLeft(), QPoint(143, 461));
        QCOMPARE(captions->captions().size(), std::size_t{69});  // Label1..Label72 but 8, 9 and 19
        // No caption is clipped.
        for (const StaticCaptions::Caption& c : captions->captions())
            QVERIFY2(QFontMetrics(c.font).horizontalAdvance(c.text) <= c.textArea.width(),
                     qPrintable(QString::number(c.number)));
    }

    void captionsLookAsTheirLabelsDid()
    {
        // The captions were ninety top-aligned labels, each lowered to the
        // Windows ascent; painted by one widget they must show the same
        // pixels.
        const WindowFont font(layout::captionBoxes(), layout::defaultFontPixels);
        QPalette windowPalette;
        windowPalette.setColor(QPalette::Window, QColor(192, 220, 192));
        // Both pictures start from the same background, font and size, so any difference between
        // them comes from how the captions are drawn.
        auto canvas = [&] {
            auto widget = std::make_unique<QWidget>();
            widget->setPalette(windowPalette);
            widget->setAutoFillBackground(true);
            widget->setFont(font.at(layout::defaultFontPixels));
            widget->resize(layout::clientWidth, layout::clientHeight);
            return widget;
        };
        const std::unique_ptr<QWidget> withLabels = canvas();
        for (const layout::StaticLabel& design : layout::allStaticLabels()) {
            auto* label = new QLabel(QString::fromUtf8(design.caption), withLabels.get());
            label->setFont(font.at(design.fontPixels));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // How far Qt's baseline would lie above the Windows one. The top margin pushes the
            // text down by that much; a negative difference is cut to zero and moves nothing.
            const int lower = windowsLineMetrics(label->font()).ascent - label->fontMetrics().ascent();
            label->setContentsMargins(0, std::max(0, lower), 0, 0);
            // The label is wider than its designed box so that it doesn't clip its text: a width
            // of 40 becomes 40 + 10 + 4 = 54. The text is left-aligned, so the extra room doesn't
            // move it.
            label->setGeometry(design.box.left, design.box.top, design.box.width + design.box.width / 4 + 4,
                               design.box.height);
        }
        const std::unique_ptr<QWidget> withCaptions = canvas();
        // The canvas is its parent and deletes it, so the pointer isn't kept.
        new StaticCaptions(font, withCaptions.get());
        const QImage expected = withLabels->grab().toImage();
        const QImage actual = withCaptions->grab().toImage();
        QCOMPARE(actual.size(), expected.size());
        QCOMPARE(testing_support::differingPixels(expected, actual), 0);
        // And the captions are really there: a good share of dark pixels.
        const int ink = testing_support::darkPixels(actual, 100);
        // Two blank pictures would also have no differing pixels, so the comparison above proves
        // something only together with this count.
        QVERIFY2(ink > 1000, qPrintable(QString::number(ink)));
    }

    // On a screen smaller than the designed window, the window takes what
    // fits and its controls scroll inside it, each in its designed place,
    // in the same tab order, and the whole cycle still works.
    void aWindowLargerThanTheScreenScrolls()
    {
        // The focus chain is a ring, so the walk ends when it is back at the window. Widgets that
        // Tab can't reach are left out, to compare what a keyboard user meets.
        std::vector<QWidget*> before;
        for (QWidget* w = form_->nextInFocusChain(); w != form_.get(); w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                before.push_back(w);
        // The pointers are taken now because fitScreen() moves the controls into the scroll area.
        // After that edInput(), which searches direct children, would not find them and would end
        // the run.
        std::map<int, QLineEdit*> fields;
        for (const int k : {1, 2, 3, 9, 10})
            fields[k] = edInput(k);
        const QRect designedPlace = fields[9]->geometry();
        form_->fitScreen(QRect(0, 0, 640, 480), QMargins(4, 30, 4, 4));
        // The margins come off the screen: 640 - 4 - 4 = 632 and 480 - 30 - 4 = 446.
        QCOMPARE(form_->size(), QSize(632, 446));  // both cut: no room for more
        auto* area = form_->findChild<QScrollArea*>(QStringLiteral("formScroll"));
        QVERIFY(area != nullptr);
        QCOMPARE(area->geometry(), form_->rect());
        // The content keeps its designed size while the window shrinks, which is what gives the
        // area something to scroll.
        QCOMPARE(area->widget()->size(), QSize(792, 616));
        QCOMPARE(fields[9]->parentWidget(), area->widget());
        // Positions are relative to the parent, so an equal geometry under the new parent means
        // the field kept its designed place.
        QCOMPARE(fields[9]->geometry(), designedPlace);
        std::vector<QWidget*> after;
        for (QWidget* w = form_->nextInFocusChain(); w != form_.get(); w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                after.push_back(w);
        const auto names = [](const std::vector<QWidget*>& chain) {
            QStringList list;
            for (const QWidget* w : chain)
                list << w->objectName();
            return list.join(QLatin1Char(' '));
        };
        // Names are joined into one text so that a failure shows both orders. An additional Tab
        // stop, such as the scroll area itself, would fail here too.
        QCOMPARE(names(after), names(before));
        // Readings typed and "Пуск" pressed through the scrolled window.
        fields[1]->setFocus();
        // The keys go straight to each field, so the fields need not be scrolled into view.
        QTest::keyClicks(fields[1], QStringLiteral("2"));
        QTest::keyClick(fields[1], Qt::Key_Return);
        for (const auto& [k, text] : {std::pair{2, "1,47"}, {3, "1,43"}, {9, "0,10"}, {10, "0,25"}})
            QTest::keyClicks(fields[k], QString::fromUtf8(text));
        auto* run = form_->findChild<QPushButton*>(QStringLiteral("bbRun"));
        // The mouse press lands at the button's centre, so that point has to be in view first.
        area->ensureWidgetVisible(run);
        QTest::mouseClick(run, Qt::LeftButton);
        QVERIFY(!form_->findChild<QLineEdit*>(QStringLiteral("edOutput1"))->text().isEmpty());
        // A screen that holds it again: the designed size, still scrolling
        // nothing.
        form_->fitScreen(QRect(0, 0, 1920, 1050), QMargins(4, 30, 4, 4));
        // The scroll area isn't taken away again; it stays and fills the window at its full size.
        QCOMPARE(form_->size(), QSize(792, 616));
        QCOMPARE(area->geometry(), form_->rect());
    }

    void builtAfterShowingTheWindowIsTheSame()
    {
        // The program builds its controls right after the window is shown,
        // so that it maps sooner: then it must be the same window.
        const std::unique_ptr<TForm1> shown = showFormBeforeBuilding();
        TForm1& later = *shown;
        QVERIFY(later.isVisible());
        // The event loop hasn't run since the window was shown, so no control may exist yet.
        QVERIFY(later.findChild<QLineEdit*>(QStringLiteral("edInput1")) == nullptr);
        // In the same place, both windows are on the same screen, so the pictures compared below
        // have the same scale.
        later.move(form_->pos());
        // The retries let the event loop run, and the controls are built there.
        QTRY_VERIFY(later.findChild<QLineEdit*>(QStringLiteral("edInput1")) != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(&later));
        auto* count = later.findChild<QLineEdit*>(QStringLiteral("edInput1"));
        QVERIFY(count->isVisible());
        // Asks the window and not the application for the focus, so the check doesn't depend on
        // which of the two windows is active.
        QCOMPARE(later.focusWidget(), static_cast<QWidget*>(count));
        QVERIFY(!messageShown(later, "lbOutPut"));
        QVERIFY(!messageShown(later, "lbOutPut2"));
        QVERIFY(later.findChild<QWidget*>(QStringLiteral("plot"))->isVisible());
        QVERIFY(!later.findChild<QLineEdit*>(QStringLiteral("edInput2"))->isEnabled());

        // Pixel for pixel, with the text cursor out of the picture.
        edInput(1)->clearFocus();
        count->clearFocus();
        const QImage now = form_->grab().toImage();
        const QImage built = later.grab().toImage();
        QCOMPARE(built.size(), now.size());
        QVERIFY(built == now);
    }

    void desktopFontLeavesTheWindowAsItIs()
    {
        // The window is built with its own font standing in for the
        // desktop's: whatever that font is, the window looks the same, and
        // the desktop's font is back for every other window once it is built.
        const QFont desktopFont = QApplication::font();
        // The family, the size and the slant are all unusual, so a widget that takes any of them
        // from the desktop changes the picture.
        QFont oddFont(QStringLiteral("DejaVu Serif"));
        oddFont.setPixelSize(23);
        oddFont.setItalic(true);
        QApplication::setFont(oddFont);
        // Runs even when a failed check returns early; otherwise the tests that follow would run
        // under the odd font.
        const auto restore = qScopeGuard([&desktopFont] { QApplication::setFont(desktopFont); });
        TForm1 underOddFont([this] { return locale_; });
        // The constructor has finished here, so the font it put in place for building must already
        // have been taken back.
        QCOMPARE(QApplication::font(), oddFont);
        underOddFont.move(form_->pos());
        underOddFont.show();
        QVERIFY(QTest::qWaitForWindowExposed(&underOddFont));

        // A blinking text cursor could be in one picture and not in the other, so both windows
        // lose it.
        edInput(1)->clearFocus();
        underOddFont.findChild<QLineEdit*>(QStringLiteral("edInput1"))->clearFocus();
        const QImage usual = form_->grab().toImage();
        const QImage odd = underOddFont.grab().toImage();
        QCOMPARE(odd.size(), usual.size());
        QVERIFY(odd == usual);
    }

    void windowIconIsItsPicture()
    {
        // As a pixmap holds them: premultiplied.
        const QImage picture =
            QImage(QStringLiteral(WINDOW_ICON_PICTURE)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // A picture that failed to load has size zero, and the loops below would then compare
        // nothing and pass.
        QVERIFY(!picture.isNull());
        const QImage icon =
            windowIcon().pixmap(picture.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(icon.size(), picture.size());
        // Pixel by pixel: the picture also carries its colour space.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                QCOMPARE(icon.pixel(x, y), picture.pixel(x, y));
        QVERIFY(picture.pixelColor(0, 0).alpha() < 255);  // its corners stay see-through
    }

    void memoHoldsTheInstructionsExactly()
    {
        // Each paragraph of the memo becomes one entry. Leading and trailing spaces are part of
        // the expected text, such as the space at the end of the first line.
        const QStringList lines = memo()->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 18);
        QCOMPARE(lines[0], QStringLiteral("1. введите число (количество) "));
        QCOMPARE(lines[4], QStringLiteral("    а) вольтметра U (В)"));
        QCOMPARE(lines[7], QStringLiteral("3. нажмите кнопку \"Пуск\""));
        QCOMPARE(lines[16], QStringLiteral("Чтобы освободить все \"поля\", "));
        QCOMPARE(lines[17], QStringLiteral("нажмите кнопку \"очистить\""));
        QVERIFY(!memo()->isReadOnly());
    }

    void focusGoesWhereTheUserGoesOnAfterEachButton()
    {
        typeTwoReadings();
        // Space is used because a keyboard user has no mouse to click into the next field, so the
        // focus has to move there by itself.
        pressWithSpace(button("bbRun"));
        QCOMPARE(QApplication::focusWidget(), edOutput(22));
        // The keys go to whatever has the focus, without a click first. The next check proves that
        // they arrived in field 22.
        QTest::keyClicks(QApplication::focusWidget(), "1,6");
        QCOMPARE(edOutput(22)->text(), QStringLiteral("1,6"));
        type(edOutput(65), "1");
        pressWithSpace(button("bbRun2"));
        QCOMPARE(QApplication::focusWidget(), edOutput(43));
        QTest::mouseClick(button("Button1"), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), edInput(1));
        QTest::keyClicks(QApplication::focusWidget(), "3");
        QCOMPARE(edInput(1)->text(), QStringLiteral("3"));

        // After an error in Next, once the box is closed: neither button is
        // enabled, and the average EMF comes next.
        QTest::mouseClick(button("Button1"), Qt::LeftButton);
        typeTwoReadings();
        pressWithSpace(button("bbRun"));
        // A letter as the chosen EMF makes the second calculation fail, which opens the error box.
        type(edOutput(22), "x");
        SeenBox seen;
        closeNextBox(seen);
        pressWithSpace(button("bbRun2"));
        QVERIFY(seen.seen);
        QCOMPARE(form_->focusWidget(), edOutput(43));  // once the window is active again
    }

    void enterPressesTheFocusedButtonAndNothingInAField()
    {
        typeTwoReadings();
        edInput(1)->setFocus();
        QTest::keyClick(edInput(1), Qt::Key_Return);
        QVERIFY(button("bbRun")->isEnabled());  // no default button
        // Walks backwards with Shift+Tab until it meets the button. The check inside stops the
        // loop after a full round, should the button not be reachable.
        while (QApplication::focusWidget() != button("bbRun")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QVERIFY(QApplication::focusWidget() != edInput(1));
        }
        QTest::keyClick(button("bbRun"), Qt::Key_Return);
        QCOMPARE(edOutput(1)->text(), QStringLiteral("1,6"));
        QCOMPARE(QApplication::focusWidget(), edOutput(22));
        type(edOutput(22), "1,6");
        type(edOutput(65), "1");
        button("bbRun2")->setFocus();
        // The Enter key of the number pad has its own key code, different from Return, and needs
        // its own check.
        QTest::keyClick(button("bbRun2"), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(edOutput(43)->text(), QStringLiteral("1,6"));
    }

    void pasteIntoEfficiencyField7KeepsWhatFits()
    {
        QLineEdit* field = edOutput(94);
        // Thirty digits are offered and the first sixteen fit: the paste is cut, not refused.
        QGuiApplication::clipboard()->setText(QStringLiteral("123456789012345678901234567890"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("1234567890123456"));

        // Into the middle of a shorter text: the start of the paste fills the
        // room left, and the cursor stands after it.
        field->clear();
        type(field, "abcd");
        // Four of the sixteen places are taken, so twelve digits fit between "ab" and "cd". The
        // cursor ends at 2 + 12 = 14.
        field->setCursorPosition(2);
        field->paste();
        QCOMPARE(field->text(), QStringLiteral("ab123456789012cd"));
        QCOMPARE(field->cursorPosition(), 14);

        // Pasted text goes through the OEM code page like typed text.
        field->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("«1»"));
        field->paste();
        QCOMPARE(field->text(), QStringLiteral("?1?"));
    }

    // Ctrl+Z keeps the last edits of each field (at least 100), one key at
    // a time, the field's handler running as for the user's edit; Ctrl+Y
    // and Ctrl+Shift+Z redo; the field's menu offers the same; and a text
    // the program writes (here "очистить") ends the history, as the line
    // edit's own does.  The line edit's own steps are dropped on the way:
    // the field's undo goes on past them.
    void undoKeepsTheLastEditsOfEachField()
    {
        QTest::keyClick(edInput(1), Qt::Key_3);
        QString typed;
        for (int k = 0; k < 300; ++k) {
            const QChar c = QChar(u'0' + k % 10);
            typed += c;
            QTest::keyClick(edInput(2), c.toLatin1());
        }
        QCOMPARE(edInput(2)->text(), typed);
        QCOMPARE(edInput(2)->cursorPosition(), 300);
        QCoreApplication::processEvents();  // where the line edit's own steps go
        for (int k = 0; k < 100; ++k)
            QTest::keyClick(edInput(2), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edInput(2)->text(), typed.left(200));
        QCOMPARE(edInput(2)->cursorPosition(), 200);
        QTest::keyClick(edInput(2), Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(edInput(2), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(edInput(2)->text(), typed.left(202));
        // The count's handler runs on an undo as on a key: back to one digit.
        QTest::keyClick(edInput(1), Qt::Key_4);
        QCOMPARE(edInput(1)->text(), QStringLiteral("34"));
        QTest::keyClick(edInput(1), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edInput(1)->text(), QStringLiteral("3"));
        QVERIFY(edInput(4)->isEnabled() && !edInput(5)->isEnabled());
        // The menu's undo is the same.
        QString offered;
        QTimer::singleShot(0, [&offered] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            for (QAction* action : menu->actions())
                if (action->text().startsWith(QLineEdit::tr("&Undo"))) {
                    offered = action->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
                    action->trigger();
                }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edInput(2)->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(edInput(2), &event);
        QTRY_COMPARE(offered, QStringLiteral("enabled"));
        QCOMPARE(edInput(2)->text(), typed.left(201));
        // "очистить" writes the fields: nothing before it comes back.
        QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
        QTest::keyClick(edInput(1), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edInput(1)->text(), QString());
        QCOMPARE(edInput(2)->text(), QString());
    }

    void fieldsRefuseAnEditBeyondTheirLengthLimit_data()
    {
        QTest::addColumn<QString>("name");
        // How the text arrives: 0 is the keyboard shortcut, 1 the context menu, 2 a drop. Each of
        // the three fields is tried in each way.
        QTest::addColumn<int>("way");
        for (const char* name : {"edInput2", "edInput9", "edOutput1"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 Ctrl+V").arg(QLatin1String(name))))
                << QString::fromLatin1(name) << 0;
            QTest::newRow(qPrintable(QStringLiteral("%1 menu").arg(QLatin1String(name))))
                << QString::fromLatin1(name) << 1;
            QTest::newRow(qPrintable(QStringLiteral("%1 drop").arg(QLatin1String(name))))
                << QString::fromLatin1(name) << 2;
        }
    }

    void fieldsRefuseAnEditBeyondTheirLengthLimit()
    {
        QFETCH(QString, name);
        QFETCH(int, way);
        type(edInput(1), "2");
        QLineEdit* field = child<QLineEdit>(name);
        field->setEnabled(true);
        field->setText(QStringLiteral("1,4"));
        field->setFocus();
        field->end(false);
        const auto paste = [&](const QString& text) {
            QGuiApplication::clipboard()->setText(text);
            if (way == 0) {
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            } else if (way == 1) {
                QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                            field->mapToGlobal(QPoint(2, 2)));
                QCoreApplication::sendEvent(field, &menuEvent);
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(menu != nullptr);
                // As a click does: the menu closes, then its action runs.
                menu->close();
                const QString pasteText = QLineEdit::tr("&Paste");
                for (QAction* action : menu->actions())
                    if (action->text().startsWith(pasteText))
                        action->trigger();
            } else {
                auto* data = new QMimeData;
                data->setText(text);
                const QPointF end(field->width() - 2, field->height() / 2.0);
                QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(field, &enter);
                QDropEvent drop(end, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(field, &drop);
                delete data;
            }
        };

        QToolTip::hideText();
        paste(QString(fieldLengthLimit - 2, QLatin1Char('7')));
        QCOMPARE(field->text(), QStringLiteral("1,4"));
        QVERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().contains(QStringLiteral("1\u00A0048\u00A0576")), qPrintable(QToolTip::text()));

        // A short paste goes in as the line edit puts it, with undo.
        paste(QStringLiteral("7"));
        QCOMPARE(field->text(), QStringLiteral("1,47"));
        QVERIFY(field->isUndoAvailable());
        // Up to the limit a long paste goes in whole, as one step that
        // leaves no undo behind.
        field->setText(QStringLiteral("1,4"));
        field->end(false);
        paste(QString(fieldLengthLimit - 3, QLatin1Char('7')));
        QCOMPARE(field->text().size(), fieldLengthLimit);
        QVERIFY(field->text().startsWith(QStringLiteral("1,47")));
        QVERIFY(!field->isUndoAvailable());
        field->clear();
    }

    void qtTextsSpeakTheProgramsLanguage()
    {
        // English is the language of Qt's source texts, so the text must come back unchanged.
        installQtTranslation(calc::text::Language::English);
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Copy"));
        installQtTranslation(calc::text::Language::Russian);
        // Read only when Qt first asks for one of its texts.
        const auto mapped = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("qtbase_ru.qm");
        };
        // Has to come before the first translate() call below, since that call is what brings the
        // file in.
        QVERIFY(!mapped());
        const QString copy = QCoreApplication::translate("QLineEdit", "&Copy");
        QVERIFY(mapped());
        // Tells a machine without the translation file apart from a fault in the program: without
        // it, Qt returns the English text.
        QVERIFY2(copy != QStringLiteral("&Copy"), "Qt's Russian translation is not installed");
        // The line edit hands the menu over to its caller, who has to delete it. A real menu is
        // used to show that the translation reaches the widgets.
        std::unique_ptr<QMenu> menu(edOutput(1)->createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);  // without the shortcut
        QVERIFY2(texts.contains(copy), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(!texts.contains(QStringLiteral("&Copy")));
    }

    void windowsLineHeightsOfTahoma_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("ascent");
        QTest::addColumn<int>("height");
        // The ascent equals the font size in each row, and the height leaves 2, 3 and 3 pixels
        // below it.
        QTest::newRow("11 px") << 11 << 11 << 13;
        QTest::newRow("13 px") << 13 << 13 << 16;
        QTest::newRow("16 px") << 16 << 16 << 19;
    }

    void windowsLineHeightsOfTahoma()
    {
        QFETCH(int, pixels);
        QFETCH(int, ascent);
        QFETCH(int, height);
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPixelSize(pixels);
        // QFontInfo names the font really used, so a substitute for Tahoma skips the test and
        // isn't measured against Tahoma's numbers.
        if (QFontInfo(tahoma).family() != QStringLiteral("Tahoma"))
            QSKIP("Tahoma (fonts-wine) is not installed");
        const WindowsLineMetrics metrics = windowsLineMetrics(tahoma);
        QCOMPARE(metrics.ascent, ascent);
        QCOMPARE(metrics.height(), height);
    }

    void memoAndLabelsAreLaidOutWithTheWindowsLineHeight()
    {
        const WindowsLineMetrics metrics = windowsLineMetrics(form_->font());
        // Every line of the memo, as laid out, one Windows line below the
        // one before.
        QTextDocument* document = memo()->document();
        QAbstractTextDocumentLayout* layout = document->documentLayout();
        QCOMPARE(document->blockCount(), 18);
        const qreal first = layout->blockBoundingRect(document->firstBlock()).top();
        const qreal last = layout->blockBoundingRect(document->lastBlock()).top();
        // Eighteen lines have seventeen steps between the first top and the last; at a height of
        // 13 that makes 221.
        QCOMPARE(last - first, 17.0 * metrics.height());
        // A line the user adds keeps the spacing.
        QTextCursor end(document);
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("\nеще"));
        // The line break starts a new block, so lastBlock() is now the added line, while `last`
        // still holds the top of the line before it.
        QCOMPARE(layout->blockBoundingRect(document->lastBlock()).top() - last, qreal(metrics.height()));

        // A caption's baseline lies at the Windows ascent below the top of
        // its box, and its ink ends there, but for a descender.
        const StaticCaptions::Caption& label1 = caption(1);
        // The text area may start below the box's top; adding the font's own ascent to it must
        // give the same baseline as the Windows ascent counted from the box.
        QCOMPARE(label1.textArea.top() + QFontMetrics(label1.font).ascent(), label1.box.top() + metrics.ascent);
        const QImage ink = form_->findChild<StaticCaptions*>()->grab(label1.box).toImage();
        // Rows are scanned from the top, so the last assignment is the lowest dark row. If nothing
        // is dark, -1 remains and fails the check. The window's green has a grey value of 206,
        // well above the 128 that counts as ink.
        int lowestInk = -1;
        for (int y = 0; y < ink.height(); ++y)
            for (int x = 0; x < ink.width(); ++x)
                if (qGray(ink.pixel(x, y)) < 128)
                    lowestInk = y;
        // "число измерений" has no descender below the baseline but "р".
        QVERIFY2(lowestInk > metrics.ascent - 1, qPrintable(QString::number(lowestInk)));
    }

    void messagesFillTheirDesignedBoxes()
    {
        QVERIFY(!messageShown("lbOutPut") && !messageShown("lbOutPut2"));
        // Shown through controls() because the labels are built on first showing, and label()
        // below needs them to exist.
        form_->controls().setVisible(calc::lbOutPut, true);
        form_->controls().setVisible(calc::lbOutPut2, true);
        QVERIFY(messageShown("lbOutPut") && messageShown("lbOutPut2"));
        QCOMPARE(label("lbOutPut")->geometry(), QRect(48, 552, 212, 19));
        QCOMPARE(label("lbOutPut2")->geometry(), QRect(344, 506, 167, 16));
        for (const char* name : {"lbOutPut", "lbOutPut2"}) {
            QLabel* message = label(name);
            QVERIFY2(message->fontMetrics().horizontalAdvance(message->text()) <= message->width(), name);
        }
    }

    void errorBoxOfAHugeTextShowsItsEndsAndCopiesItWhole()
    {
        // 350 000 times three characters makes 1 050 000. The fields are filled through
        // controls(), as typing this key by key would take over a million key events.
        const QString reading = QStringLiteral("12 ").repeated(350'000);  // about 1 MB
        form_->controls().setText(calc::edInput(1), "2");
        form_->controls().setText(calc::edInput(2), reading.toStdString());
        form_->controls().setText(calc::edInput(3), "1");
        form_->controls().setText(calc::edInput(9), "1");
        form_->controls().setText(calc::edInput(10), "2");
        // The error quotes the reading without its trailing space, which is why it is trimmed
        // here.
        const QString message =
            QStringLiteral("'") + reading.trimmed() + QStringLiteral("' is not a valid floating point value.");

        QString shown;
        QSize size;
        QString copied;
        // Everything is read while the box is open, since the click on OK ends it. Copying has to
        // come before that click as well.
        nextBox_.whenOpen([&](QMessageBox& box) {
            shown = box.text();
            size = box.size();
            QVERIFY(box.button(QMessageBox::Ok)->icon().isNull());
            QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
            box.button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(button("bbRun"), Qt::LeftButton);

        // The box shows a small part of a message of over a million characters: its start, an
        // ellipsis and its end.
        QVERIFY(shown.size() < 2500);
        QVERIFY(shown.startsWith(QStringLiteral("'1")));
        // The cut leaves "2" before the ellipsis and "1" after it. U+200B is a space without
        // width, at which a line may break.
        QVERIFY(shown.contains(QStringLiteral("2\u200B \u200B…\u200B \u200B1")));
        QVERIFY(shown.endsWith(QStringLiteral("2' is not a valid floating point value.")));
        const QSize screen = form_->screen()->availableSize();
        // Neither side may take more than two thirds of the free screen.
        QVERIFY2(size.width() <= screen.width() * 2 / 3 && size.height() <= screen.height() * 2 / 3,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        // The copied text holds the uncut message on a line of its own, unlike the shortened one
        // on the screen.
        QVERIFY(copied.contains(QLatin1Char('\n') + message + QLatin1Char('\n')));
    }

private:
    // Closes the next modal box with its OK button once it is open, and
    // notes what it showed.
    void closeNextBox(SeenBox& seen)
    {
        // The handler keeps a reference to `seen`, so the caller's variable must live until the
        // box has opened. The callers open it by a click in the same test.
        nextBox_.whenOpen([&seen](QMessageBox& box) {
            // The values follow the order of SeenBox's members, so a change there must be repeated
            // here. They are read before the click closes the box.
            seen = {true, box.windowTitle(), box.text(), box.icon(), box.buttons().size()};
            box.button(QMessageBox::Ok)->click();
        });
    }

    void typeTwoReadings()
    {
        // The count goes first because it enables the two rows; keys sent to a disabled field
        // would be lost. These readings give 1,6 and 1.
        type(edInput(1), "2");
        type(edInput(2), "1,4");
        type(edInput(3), "1,2");
        type(edInput(9), "0,2");
        type(edInput(10), "0,4");
    }

    // Space on the focused button, as a keyboard user presses it.
    static void pressWithSpace(QPushButton* pressed)
    {
        pressed->setFocus(Qt::TabFocusReason);
        // A button reacts when Space is released, and keyClick sends both the press and the
        // release.
        QTest::keyClick(pressed, Qt::Key_Space);
    }

    const StaticCaptions::Caption& caption(int number) const
    {
        for (const StaticCaptions::Caption& c : form_->findChild<StaticCaptions*>()->captions())
            if (c.number == number)
                return c;
        // Ends the whole run, so the function needs no value to return for an unknown number.
        qFatal("no caption %d", number);
    }

    // The edges of a box in the window's picture along which no device row
    // or column next to the edge is darker than the window nearly all the
    // way.
    static QStringList brokenEdges(const QImage& picture, const QRect& box)
    {
        const double scale = picture.devicePixelRatio();
        // At a scale of 1,25 a left edge at 10 becomes 12,5 and is rounded down to 12, while a
        // width of 101 becomes 126,25 and is rounded up to 127. The result may miss the painted
        // line by a pixel, which the searches below allow for.
        const QRect device(qFloor(box.left() * scale), qFloor(box.top() * scale), qCeil(box.width() * scale),
                           qCeil(box.height() * scale));
        // Three device pixels to the left of the box, at half its height, so plain window has to
        // lie there for the colour to be right.
        const QRgb window = picture.pixel(device.left() - 3, device.center().y());
        // Darker by more than 12 grey levels: for a window of grey 206, a pixel counts as dark
        // below 194.
        const auto dark = [&](int x, int y) { return qGray(picture.pixel(x, y)) + 12 < qGray(window); };
        // Tries the row itself and its two neighbours. Three pixels at each end are left out, so W
        // - 7 pixels of a box W wide are looked at, and at least W - 8 must be dark: one may be
        // missing.
        const auto wholeRow = [&](int y0) {
            for (int y = y0 - 1; y <= y0 + 1; ++y) {
                int count = 0;
                for (int x = device.left() + 3; x < device.right() - 3; ++x)
                    count += dark(x, y) ? 1 : 0;
                if (count >= device.width() - 8)
                    return true;
            }
            return false;
        };
        // The same search turned by a quarter: three columns, with the corners left out and one
        // pixel of tolerance.
        const auto wholeColumn = [&](int x0) {
            for (int x = x0 - 1; x <= x0 + 1; ++x) {
                int count = 0;
                for (int y = device.top() + 3; y < device.bottom() - 3; ++y)
                    count += dark(x, y) ? 1 : 0;
                if (count >= device.height() - 8)
                    return true;
            }
            return false;
        };
        QStringList broken;
        if (!wholeRow(device.top()))
            broken << QStringLiteral("top");
        // QRect's bottom() and right() are the last row and column inside the box, not the first
        // ones after it.
        if (!wholeRow(device.bottom()))
            broken << QStringLiteral("bottom");
        if (!wholeColumn(device.left()))
            broken << QStringLiteral("left");
        if (!wholeColumn(device.right()))
            broken << QStringLiteral("right");
        return broken;
    }

    QLineEdit* edInput(int n) const { return child<QLineEdit>(QStringLiteral("edInput%1").arg(n)); }
    QLineEdit* edOutput(int n) const { return child<QLineEdit>(QStringLiteral("edOutput%1").arg(n)); }
    QPushButton* button(const char* name) const { return child<QPushButton>(QString::fromLatin1(name)); }
    // Ends the run when the label doesn't exist, so messageShown() has to be asked first for a
    // message that may never have appeared.
    QLabel* label(const char* name) const { return child<QLabel>(QString::fromLatin1(name)); }
    // A message is built when first shown, so one never shown has no label.
    static bool messageShown(const QWidget& form, const char* name)
    {
        const auto* message = form.findChild<QLabel*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        // isHidden() tells whether the label itself was hidden, whatever the state of its window.
        return message != nullptr && !message->isHidden();
    }
    bool messageShown(const char* name) const { return messageShown(*form_, name); }
    QTextEdit* memo() const { return child<QTextEdit>(QStringLiteral("Memo1")); }

    template <typename Widget>
    Widget* child(const QString& name) const
    {
        // Searches direct children, so it finds the controls as long as they stand in the window
        // itself and not in the scroll area that fitScreen() sets up.
        auto* widget = form_->findChild<Widget*>(name, Qt::FindDirectChildrenOnly);
        if (widget == nullptr)
            qFatal("no control %s", qPrintable(name));
        // Never null, so callers use the result without a check; a wrong name stops the run with
        // that name in the message.
        return widget;
    }

    // Every field empty; only the count, the result cells and the buttons
    // "Пуск" and "очистить" enabled; both messages hidden.
    void verifyEntryStage() const
    {
        for (int n = 1; n <= calc::inputFieldCount; ++n) {
            QVERIFY(edInput(n)->text().isEmpty());
            QCOMPARE(edInput(n)->isEnabled(), n == 1);
        }
        for (int n = 1; n <= calc::outputFieldCount; ++n) {
            QVERIFY(edOutput(n)->text().isEmpty());
            // The two disabled ranges, 22 to 42 and 65 to 85, are the cells for chosen values, 21
            // in each.
            QCOMPARE(edOutput(n)->isEnabled(), (n < 22 || n > 42) && (n < 65 || n > 85));
        }
        QVERIFY(!messageShown("lbOutPut"));
        QVERIFY(!messageShown("lbOutPut2"));
        QVERIFY(button("bbRun")->isEnabled());
        QVERIFY(!button("bbRun2")->isEnabled());
        QVERIFY(button("Button1")->isEnabled());
    }

    // The user clicks into the field and types the text, key by key.
    static void type(QLineEdit* field, const QString& text)
    {
        // Gives the field the focus and sets the cursor without selecting anything, so the text is
        // added to what the field already holds.
        QTest::mouseClick(field, Qt::LeftButton);
        for (const QChar c : text) {
            // Digits, commas and Latin letters go as ordinary keys; Cyrillic letters, guillemets
            // and the euro sign take the other branch.
            if (c.unicode() < 0x80)
                QTest::keyClick(field, static_cast<char>(c.unicode()));
            else  // a key of a national layout: no Qt key code, only its text
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    QTemporaryDir userFiles_;
    // Declared before form_, whose lambda reads it: members are destroyed in reverse order, so the
    // locale outlives the window.
    QLocale locale_;
    std::unique_ptr<TForm1> form_;
    testing_support::NextModalBox nextBox_{this};
};

QTEST_MAIN(TForm1Test)
#include "tform1_test.moc"
