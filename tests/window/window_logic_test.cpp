// SPDX-License-Identifier: GPL-3.0-or-later
// The window layer's logic that needs no window: the box's title and its
// shortened messages, the OEM code page and the regional separator; the
// printed report's HTML against Qt's own escaping and regular expressions.

#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include "calc/report/report_html.h"

#include "calc/window_layout/oem_code_page.h"
#include "rasthet_EDS_s_r/analysis_window/window_placement.h"
#include "rasthet_EDS_s_r/form/error_box.h"
#include "rasthet_EDS_s_r/form/regional_settings.h"
#include "rasthet_EDS_s_r/form/screen_fit.h"

using namespace gui;

class WindowLogicTest : public QObject {
    Q_OBJECT

private slots:
    // The analysis window beside the main one: right, left, below or above,
    // on the screen and off the main window; made smaller for the free side
    // with the most room where it fits nowhere whole.
    void analysisWindowGoesBesideTheMainOne_data()
    {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("placed");
        const QRect fullHd(0, 0, 1920, 1050);
        const QSize analysis(830, 700);
        QTest::newRow("right") << QRect(100, 80, 800, 600) << analysis << fullHd << QRect(908, 80, 830, 700);
        QTest::newRow("right, moved up to fit")
            << QRect(100, 500, 800, 600) << analysis << fullHd << QRect(908, 350, 830, 700);
        QTest::newRow("left") << QRect(1000, 80, 800, 600) << analysis << fullHd << QRect(162, 80, 830, 700);
        QTest::newRow("below") << QRect(500, 0, 800, 300) << analysis << fullHd << QRect(500, 308, 830, 700);
        QTest::newRow("below, moved left to fit")
            << QRect(1200, 0, 700, 300) << QSize(1300, 700) << fullHd << QRect(620, 308, 1300, 700);
        QTest::newRow("above") << QRect(500, 740, 800, 300) << analysis << fullHd << QRect(500, 32, 830, 700);
        QTest::newRow("a second screen") << QRect(2000, 100, 800, 600) << analysis << QRect(1920, 0, 1920, 1050)
                                         << QRect(2808, 100, 830, 700);
        // 1024 × 768 with the main window at the left: the right side's 216
        // pixels are too narrow, the room below too low; the window shrinks
        // onto the side with the most room that holds its least.
        QTest::newRow("smaller, on the free side")
            << QRect(0, 0, 800, 400) << analysis << QRect(0, 0, 1024, 768) << QRect(0, 408, 830, 360);
        QTest::newRow("no room anywhere: over the main window, at the screen's edge")
            << QRect(0, 0, 1000, 740) << analysis << QRect(0, 0, 1024, 768) << QRect(194, 68, 830, 700);
    }

    void analysisWindowGoesBesideTheMainOne()
    {
        QFETCH(QRect, main);
        QFETCH(QSize, size);
        QFETCH(QRect, screen);
        QFETCH(QRect, placed);
        QCOMPARE(placeBeside(main, size, QSize(500, 320), screen), placed);
    }

    // Over screens from a phone-sized netbook to 4K, at the scales a desktop
    // offers: the window is always on the screen, and off the main window
    // whenever some side has room for its least.
    void analysisWindowNeverCoversTheMainWindowWhileThereIsRoom_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<double>("scale");
        for (const QSize pixels : {QSize(1024, 600), QSize(1280, 720), QSize(1366, 768), QSize(1920, 1080),
                                   QSize(2560, 1440), QSize(3840, 2160)})
            for (const double scale : {1.0, 1.25, 1.5, 2.0})
                QTest::addRow("%dx%d at %.2f", pixels.width(), pixels.height(), scale) << pixels << scale;
    }

    void analysisWindowNeverCoversTheMainWindowWhileThereIsRoom()
    {
        QFETCH(QSize, pixels);
        QFETCH(double, scale);
        // The free area in the program's own pixels, a panel of 32 taken.
        const QRect screen(0, 0, static_cast<int>(pixels.width() / scale),
                           static_cast<int>(pixels.height() / scale) - 32);
        const QSize analysis(830, 700);
        const QSize least(500, 320);
        // The designed main window with its frame, at a few places.
        const QSize mainSize(768, 628);
        for (const QPoint corner : {QPoint(0, 0), QPoint(200, 100), QPoint(screen.width() / 3, screen.height() / 4)}) {
            const QRect main(corner, mainSize.boundedTo(screen.size()));
            const QRect placed = placeBeside(main, analysis, least, screen);
            QVERIFY2(screen.contains(placed),
                     qPrintable(QStringLiteral("off the screen at %1,%2").arg(corner.x()).arg(corner.y())));
            QVERIFY(placed.width() <= analysis.width() && placed.height() <= analysis.height());
            bool room = false;
            for (const QRect& side : {QRect(QPoint(main.right() + 9, 0), screen.bottomRight()),
                                      QRect(QPoint(0, 0), QPoint(main.left() - 9, screen.bottom())),
                                      QRect(QPoint(0, main.bottom() + 9), screen.bottomRight()),
                                      QRect(QPoint(0, 0), QPoint(screen.right(), main.top() - 9))})
                room = room || (side.width() >= least.width() && side.height() >= least.height());
            if (room) {
                QVERIFY2(!placed.intersects(main),
                         qPrintable(QStringLiteral("over the main window at %1,%2").arg(corner.x()).arg(corner.y())));
                QVERIFY(placed.width() >= least.width() && placed.height() >= least.height());
            }
        }
    }

    // The main window at its designed size where the screen holds it with
    // its frame, otherwise as much as the screen holds (then it scrolls);
    // on screens from a netbook to 4K at the desktop's scales.
    void mainWindowTakesWhatTheScreenHolds_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSize>("client");
        const QSize designed(792, 616);
        // 32 pixels of panel; a frame of 4, 30, 4, 4; a scroll bar of 16
        // beside a height that is cut.
        QTest::newRow("1920×1080 at 1") << QSize(1920, 1080) << 1.0 << designed;
        QTest::newRow("1920×1080 at 1,5") << QSize(1920, 1080) << 1.5 << designed;
        QTest::newRow("1366×768 at 1") << QSize(1366, 768) << 1.0 << designed;
        QTest::newRow("1366×768 at 1,25") << QSize(1366, 768) << 1.25 << QSize(808, 548);
        QTest::newRow("1280×720 at 1,5") << QSize(1280, 720) << 1.5 << QSize(808, 414);
        QTest::newRow("1280×800 at 1,5") << QSize(1280, 800) << 1.5 << QSize(808, 467);
        QTest::newRow("1024×600 at 1") << QSize(1024, 600) << 1.0 << QSize(808, 534);
        QTest::newRow("3840×2160 at 2") << QSize(3840, 2160) << 2.0 << designed;
        QTest::newRow("1366×768 at 2") << QSize(1366, 768) << 2.0 << QSize(675, 318);
    }

    void mainWindowTakesWhatTheScreenHolds()
    {
        QFETCH(QSize, pixels);
        QFETCH(double, scale);
        QFETCH(QSize, client);
        const QRect available(0, 0, static_cast<int>(pixels.width() / scale),
                              static_cast<int>(pixels.height() / scale) - 32);
        const QMargins frame(4, 30, 4, 4);
        const QSize fitted = fittedClientSize(QSize(792, 616), frame, available, 16);
        QCOMPARE(fitted, client);
        // Moved onto the screen from wherever it was.
        const QRect placed(keptOnScreen(QRect(QPoint(37, 99), fitted.grownBy(frame)), available),
                           fitted.grownBy(frame));
        QVERIFY(available.contains(placed));
    }

    void titleOfTheApplication_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("installed") << "/usr/bin/rasthet_EDS_s_r"
                                   << "rasthet_eds_s_r";
        QTest::newRow("with extension") << "C:/lab/Rasthet_EDS.Final.exe"
                                        << "Rasthet_eds";
        QTest::newRow("no folder") << "RASTHET"
                                   << "Rasthet";
        QTest::newRow("Cyrillic") << "/opt/ЭДС.bin"
                                  << "Эдс";
    }

    void titleOfTheApplication()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(applicationTitle(path), title);
    }

    void oemCodePageHasCyrillicAndBoxDrawingButNotWindowsPunctuation()
    {
        for (const char32_t c : {U'A', U'~', U'А', U'я', U'Ё', U'ё', U'№', U'░', U'╬', U'√', U'\u00a0'})
            QCOMPARE(calc::oem::roundTrip(c), c);
        for (const char32_t c : {U'«', U'€', U'—', U'é', U'Ä', U'\U0001F600'})
            QCOMPARE(calc::oem::roundTrip(c), U'?');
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

    void shownMessages_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        const QString suffix = QStringLiteral("' is not a valid floating point value.");
        const QString thousand = QString(999, QLatin1Char('7')) + QLatin1Char('8');
        QTest::newRow("short") << "'abc" + suffix << "'abc" + suffix;
        QTest::newRow("no quoted text") << "Floating point overflow."
                                        << "Floating point overflow.";
        QTest::newRow("1000 characters") << "'" + thousand + suffix << "'" + withBreaks(thousand) + suffix;
        const QString longer = QStringLiteral("a") + QString(1000, QLatin1Char('5')) + QStringLiteral("z");
        QTest::newRow("1002 characters")
            << "'" + longer + suffix
            << "'" + withBreaks(longer.left(500) + QStringLiteral(" … ") + longer.right(500)) + suffix;
    }

    void shownMessages()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(shownMessage(message), shown);
    }

    // The report's HTML is made without Qt, for every front end.  Its
    // subscripts and joined units are checked against the regular
    // expressions they stand for, run by PCRE2 without Unicode properties,
    // and its escaping against Qt's: on chosen texts, and on random ones
    // made of the pieces that decide.
    void reportHtmlIsWhatTheRegularExpressionsMake()
    {
        const QRegularExpression index(QStringLiteral("(\\b[A-Za-zν]+)_([A-Za-z]+)\\b"));
        const QRegularExpression spaceBeforeUnit(
            QStringLiteral("(\\d|\\)|∞|%) (?=%|В|А|Ом|Вт|знак|V\\b|A\\b|Ω|W\\b|character)"));
        const auto check = [&](const QString& text) {
            QString sub = text;
            sub.replace(index, QStringLiteral("\\1<sub>\\2</sub>"));
            QString joined = text;
            joined.replace(spaceBeforeUnit, QStringLiteral("\\1\u00a0"));
            const std::string bytes = text.toStdString();
            QCOMPARE(QString::fromStdString(calc::report::subscripted(bytes)), sub);
            QCOMPARE(QString::fromStdString(calc::report::unitsJoined(bytes)), joined);
            QCOMPARE(QString::fromStdString(calc::report::htmlEscaped(bytes)), text.toHtmlEscaped());
        };
        for (const char* text :
             {"u_A",  "u_A² + u_B²", "ν_eff", "2ν_eff",      "xν_eff",  "X_N/100", "x_y_z", "u_A1",    "_A",   "u_",
              "a_b_", "5 В",         "5 Вт",  "1,5 %",       "3 знака", "(2) А",   "∞ Ом",  "5 V",     "5 Vx", "5 V.",
              "5 VВ", "5 W",         "5 A_b", "7 character", "% %",     "5  В",    "a В",   "<b>&\"'", ""})
            check(QString::fromUtf8(text));
        const QStringList pieces{
            QStringLiteral("u"), QStringLiteral("A"),  QStringLiteral("_"),  QStringLiteral("ν"),
            QStringLiteral(" "), QStringLiteral("5"),  QStringLiteral(")"),  QStringLiteral("∞"),
            QStringLiteral("%"), QStringLiteral("В"),  QStringLiteral("Ом"), QStringLiteral("V"),
            QStringLiteral("W"), QStringLiteral("Ω"),  QStringLiteral("x"),  QStringLiteral("<"),
            QStringLiteral("&"), QStringLiteral("\""), QStringLiteral("т"),  QStringLiteral("character")};
        QRandomGenerator random(20261225);
        for (int j = 0; j < 20000; ++j) {
            QString text;
            for (int length = random.bounded(1, 9); length > 0; --length)
                text += pieces[random.bounded(static_cast<int>(pieces.size()))];
            check(text);
        }
    }

    // A printed table: framed, headings with subscripts and line breaks,
    // numbers on the right with unbreakable spaces, units joined in texts.
    void reportTableIsFramedWithNumbersOnTheRight()
    {
        const calc::report::Table table{{"величина", "u_A\nв В"}, {{"E, В", "1,5 ± 0,1"}, {"n", "5 В"}}};
        QCOMPARE(QString::fromStdString(calc::report::tableHtml(table)),
                 QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr><th>величина</th>"
                                "<th>u<sub>A</sub><br>в В</th></tr><tr><td>E, В</td><td align=\"right\">"
                                "1,5\u00a0±\u00a00,1</td></tr><tr><td>n</td><td align=\"right\">5\u00a0В</td>"
                                "</tr></table>"));
        const calc::report::Table list{{"", ""}, {{"a", "3 В"}}};
        QCOMPARE(QString::fromStdString(calc::report::tableHtml(list, calc::report::TableWidth::NamesAndValues)),
                 QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\"><tr><td>a</td>"
                                "<td align=\"right\">3\u00a0В</td></tr></table>"));
        QCOMPARE(QString::fromStdString(calc::report::tableHtml({{"a"}, {}})), QString());
    }

private:
    // A text with a zero-width space between every two characters.
    static QString withBreaks(const QString& text)
    {
        QString result;
        for (const QChar c : text) {
            if (!result.isEmpty())
                result += QChar(0x200B);
            result += c;
        }
        return result;
    }
};

QTEST_GUILESS_MAIN(WindowLogicTest)

#include "window_logic_test.moc"
