// The window as a user drives it: real widgets, keyboard and mouse.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include "error_box.h"
#include "form_layout.h"
#include "oem_code_page.h"
#include "regional_settings.h"
#include "tform1.h"
#include "window_font.h"

namespace {

// What the error box showed, read while it was open.
struct SeenBox {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttonCount = 0;
};

// Closes the next modal box with its OK button once it is open.
void closeNextBox(SeenBox& seen)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        seen = {true, box->windowTitle(), box->text(), box->icon(), box->buttons().size()};
        box->button(QMessageBox::Ok)->click();
        timer->deleteLater();
    });
    timer->start(10);
}

}  // namespace

class TForm1Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerTahoma(); }

    void init()
    {
        locale_ = QLocale(QLocale::Russian, QLocale::Russia);
        form_ = std::make_unique<TForm1>([this] { return locale_; });
        form_->show();
        QApplication::setActiveWindow(form_.get());
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    void cleanup() { form_.reset(); }

    void firstState()
    {
        verifyEntryStage();
        QVERIFY(form_->Memo1->isEnabled());
        QCOMPARE(QApplication::focusWidget(), form_->edInput(1));
    }

    void wholeCycleWithKeyboardAndMouse()
    {
        type(form_->edInput(1), "2");
        QVERIFY(form_->edInput(2)->isEnabled());
        QVERIFY(form_->edInput(10)->isEnabled());
        QVERIFY(!form_->edInput(4)->isEnabled());
        type(form_->edInput(2), "1,4");
        type(form_->edInput(3), "1,2");
        type(form_->edInput(9), "0,2");
        type(form_->edInput(10), "0,4");
        QCOMPARE(QApplication::focusWidget(), form_->edInput(10));

        QTest::mouseClick(form_->bbRun, Qt::LeftButton);
        QCOMPARE(form_->edOutput(1)->text(), QStringLiteral("1,6"));
        QCOMPARE(form_->edOutput(44)->text(), QStringLiteral("1"));
        QVERIFY(!form_->lbOutPut2->isHidden());
        QVERIFY(!form_->bbRun->isEnabled());
        QVERIFY(form_->bbRun2->isEnabled());
        QVERIFY(form_->edOutput(42)->isEnabled());

        type(form_->edOutput(22), "1,6");
        type(form_->edOutput(65), "1");
        QTest::mouseClick(form_->bbRun2, Qt::LeftButton);
        QCOMPARE(form_->edOutput(43)->text(), QStringLiteral("1,6"));
        QCOMPARE(form_->edOutput(86)->text(), QStringLiteral("1"));
        QCOMPARE(form_->edOutput(87)->text(), QStringLiteral("1,6"));
        QCOMPARE(form_->edOutput(88)->text(), QStringLiteral("88"));
        QCOMPARE(form_->edOutput(89)->text(), QStringLiteral("75"));
        QVERIFY(form_->lbOutPut2->isHidden());
        QVERIFY(!form_->bbRun2->isEnabled());

        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        verifyEntryStage();
    }

    void missingDataShowsTheMessage()
    {
        QTest::mouseClick(form_->bbRun, Qt::LeftButton);
        QVERIFY(!form_->lbOutPut->isHidden());
        QCOMPARE(form_->lbOutPut->text(), QStringLiteral("проверьте вводимые данные"));
    }

    void errorBoxNamesTheErrorAndTheWindowGoesOn()
    {
        type(form_->edInput(1), "abc");
        SeenBox seen;
        closeNextBox(seen);
        QTest::mouseClick(form_->bbRun, Qt::LeftButton);
        QVERIFY(seen.seen);
        QCOMPARE(seen.text, QStringLiteral("'abc' is not a valid integer value."));
        QCOMPARE(seen.title, QStringLiteral("window_tests"));  // this executable's name
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttonCount, 1);

        // The window is still there and takes input.
        QVERIFY(form_->isVisible());
        QVERIFY(form_->bbRun->isEnabled());
        QTest::mouseClick(form_->edInput(1), Qt::LeftButton);
        QTest::keyClick(form_->edInput(1), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form_->edInput(1), '3');
        QCOMPARE(form_->edInput(1)->text(), QStringLiteral("3"));
        QVERIFY(form_->edInput(4)->isEnabled());
        QVERIFY(form_->lbOutPut->isHidden());
    }

    void titleOfTheApplication_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("installed") << "/usr/bin/rasthet_EDS_s_r" << "rasthet_eds_s_r";
        QTest::newRow("with extension") << "C:/lab/Rasthet_EDS.Final.exe" << "Rasthet_eds";
        QTest::newRow("no folder") << "RASTHET" << "Rasthet";
        QTest::newRow("Cyrillic") << "/opt/ЭДС.bin" << "Эдс";
    }

    void titleOfTheApplication()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(applicationTitle(path), title);
    }

    void tabSkipsDisabledFieldsAndTakesPair3BeforePair2()
    {
        form_->edInput(1)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form_->edOutput(1));  // rows are disabled
        for (int expected : {3, 2, 4, 5}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), form_->edOutput(expected));
        }
        form_->edOutput(21)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form_->edOutput(44));  // chosen cells are disabled
        form_->edOutput(94)->setFocus();
        for (QWidget* expected : {static_cast<QWidget*>(form_->bbRun), static_cast<QWidget*>(form_->Button1),
                                  static_cast<QWidget*>(form_->Memo1)}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
    }

    void efficiencyField7TakesSixteenTypedCharactersThroughTheOemCodePage()
    {
        QLineEdit* field = form_->edOutput(94);
        type(field, "12345678901234567890");
        QCOMPARE(field->text(), QStringLiteral("1234567890123456"));

        field->clear();
        type(field, "а«б»€");  // no guillemets nor euro sign in the OEM page
        QCOMPARE(field->text(), QStringLiteral("а?б??"));

        // A text the program writes is neither cut nor converted; typing
        // cannot lengthen it, erasing can shorten it.
        const std::string written = "12345678901234567890«";
        form_->setText(calc::edOutput(94), written);
        QCOMPARE(field->text(), QString::fromStdString(written));
        field->end(false);
        QTest::keyClick(field, '9');
        QCOMPARE(field->text(), QString::fromStdString(written));
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("12345678901234567890"));

        // Other fields have no limit, in typing or in writing.
        const QString longText(40000, QLatin1Char('7'));
        form_->setText(calc::edOutput(93), longText.toStdString());
        QCOMPARE(form_->edOutput(93)->text(), longText);
        type(form_->edOutput(93), "12");
        QCOMPARE(form_->edOutput(93)->text().size(), 40002);
    }

    void oemCodePageHasCyrillicAndBoxDrawingButNotWindowsPunctuation()
    {
        for (const char32_t c : {U'A', U'~', U'А', U'я', U'Ё', U'ё', U'№', U'░', U'╬', U'√', U'\u00a0'})
            QCOMPARE(oem::roundTrip(c), c);
        for (const char32_t c : {U'«', U'€', U'—', U'é', U'Ä', U'\U0001F600'})
            QCOMPARE(oem::roundTrip(c), U'?');
    }

    void decimalSeparatorFollowsLocaleChanges()
    {
        QCOMPARE(form_->decimalSeparator(), ',');
        locale_ = QLocale(QLocale::English, QLocale::UnitedStates);
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(form_.get(), &change);
        QCOMPARE(form_->decimalSeparator(), '.');

        type(form_->edInput(1), "2");
        type(form_->edInput(2), "1.4");
        type(form_->edInput(3), "1.2");
        type(form_->edInput(9), "0.2");
        type(form_->edInput(10), "0.4");
        QTest::mouseClick(form_->bbRun, Qt::LeftButton);
        QCOMPARE(form_->edOutput(1)->text(), QStringLiteral("1.6"));
    }

    void separatorOfTheRegionalSettings()
    {
        QCOMPARE(decimalSeparatorOf(QLocale(QLocale::German)), ',');
        QCOMPARE(decimalSeparatorOf(QLocale(QLocale::English)), '.');
        QCOMPARE(decimalSeparatorOf(QLocale::c()), '.');
        // Arabic digits come with the one-character separator U+066B, which a
        // field text cannot carry as a byte.
        QCOMPARE(decimalSeparatorOf(QLocale(QLocale::Arabic, QLocale::Egypt)), '.');
    }

    void clearOnAnEmptyWindowRunsNoChangeHandler()
    {
        // Emptying an empty count would give it the focus.
        form_->edOutput(5)->setFocus();
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QVERIFY(!form_->edInput(1)->hasFocus());
        QVERIFY(form_->edOutput(5)->hasFocus() || form_->Button1->hasFocus());
    }

    void layoutFollowsTheDesign()
    {
        QCOMPARE(form_->windowTitle(), QStringLiteral("Расчеты ЭДС и внутреннего сопротивления"));
        QCOMPARE(form_->size(), QSize(792, 616));
        QCOMPARE(form_->palette().color(QPalette::Window), QColor(192, 220, 192));
        QCOMPARE(form_->edOutput(21)->geometry(), QRect(159, 455, 40, 21));
        QCOMPARE(form_->edInput(15)->geometry(), QRect(69, 223, 40, 21));
        QCOMPARE(form_->edOutput(94)->geometry(), QRect(493, 216, 41, 21));
        QCOMPARE(form_->edOutput(87)->geometry(), QRect(485, 349, 49, 21));
        auto* label10 = form_->findChild<QLabel*>(QStringLiteral("Label10"));
        QVERIFY(label10 != nullptr);
        QCOMPARE(label10->text(), QStringLiteral("результаты  расчетов"));
        QCOMPARE(label10->font().pixelSize(), form_->font().pixelSize() * 13 / 11);
        auto* label51 = form_->findChild<QLabel*>(QStringLiteral("Label51"));
        QVERIFY(label51 != nullptr);
        QCOMPARE(label51->text(), QStringLiteral("21"));
        QCOMPARE(label51->pos(), QPoint(143, 461));
        for (int n = 1; n <= 72; ++n) {
            if (n == 8 || n == 9 || n == 19)
                continue;  // there are no such labels
            QVERIFY2(form_->findChild<QLabel*>(QStringLiteral("Label%1").arg(n)) != nullptr,
                     qPrintable(QString::number(n)));
        }
        // No caption is clipped.
        for (QLabel* label : form_->findChildren<QLabel*>())
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
    }

    void memoHoldsTheInstructionsExactly()
    {
        const QStringList lines = form_->Memo1->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 18);
        QCOMPARE(lines[0], QStringLiteral("1. введите число (количество) "));
        QCOMPARE(lines[4], QStringLiteral("    а) вольтметра U (В)"));
        QCOMPARE(lines[7], QStringLiteral("3. нажмите кнопку \"Пуск\""));
        QCOMPARE(lines[16], QStringLiteral("Чтобы освободить все \"поля\", "));
        QCOMPARE(lines[17], QStringLiteral("нажмите кнопку \"очистить\""));
        QVERIFY(!form_->Memo1->isReadOnly());
    }

private:
    // Every field empty; only the count, the result cells and the buttons
    // "Пуск" and "очистить" enabled; both messages hidden.
    void verifyEntryStage() const
    {
        for (int n = 1; n <= calc::inputFieldCount; ++n) {
            QVERIFY(form_->edInput(n)->text().isEmpty());
            QCOMPARE(form_->edInput(n)->isEnabled(), n == 1);
        }
        for (int n = 1; n <= calc::outputFieldCount; ++n) {
            QVERIFY(form_->edOutput(n)->text().isEmpty());
            QCOMPARE(form_->edOutput(n)->isEnabled(), (n < 22 || n > 42) && (n < 65 || n > 85));
        }
        QVERIFY(form_->lbOutPut->isHidden());
        QVERIFY(form_->lbOutPut2->isHidden());
        QVERIFY(form_->bbRun->isEnabled());
        QVERIFY(!form_->bbRun2->isEnabled());
        QVERIFY(form_->Button1->isEnabled());
    }

    // The user clicks into the field and types the text, key by key.
    static void type(QLineEdit* field, const QString& text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(field, static_cast<char>(c.unicode()));
            else  // a key of a national layout: no Qt key code, only its text
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    QLocale locale_;
    std::unique_ptr<TForm1> form_;
};

QTEST_MAIN(TForm1Test)
#include "tform1_test.moc"
