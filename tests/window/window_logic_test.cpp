// SPDX-License-Identifier: GPL-3.0-or-later
// The window layer's logic that needs no window: the box's title and its
// shortened messages, the OEM code page and the regional separator.

#include <QLocale>
#include <QtTest>

#include "rasthet_EDS_s_r/analysis_window/window_placement.h"
#include "rasthet_EDS_s_r/form/error_box.h"
#include "rasthet_EDS_s_r/form/oem_code_page.h"
#include "rasthet_EDS_s_r/form/regional_settings.h"

using namespace gui;

class WindowLogicTest : public QObject {
    Q_OBJECT

private slots:
    // The analysis window beside the main one: right, else below, else
    // cascaded, always on the screen.
    void analysisWindowGoesBesideTheMainOne_data()
    {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("corner");
        const QRect fullHd(0, 0, 1920, 1050);
        QTest::newRow("right") << QRect(100, 80, 800, 600) << QSize(830, 700) << fullHd << QPoint(908, 80);
        QTest::newRow("right, moved up to fit")
            << QRect(100, 500, 800, 600) << QSize(830, 700) << fullHd << QPoint(908, 350);
        QTest::newRow("below") << QRect(1000, 0, 800, 300) << QSize(830, 700) << fullHd << QPoint(1000, 308);
        QTest::newRow("below, moved left to fit")
            << QRect(1200, 0, 700, 300) << QSize(830, 700) << fullHd << QPoint(1090, 308);
        QTest::newRow("cascaded") << QRect(0, 0, 800, 600) << QSize(830, 700) << QRect(0, 0, 1024, 768)
                                  << QPoint(32, 32);
        QTest::newRow("cascaded, kept on a small screen")
            << QRect(300, 200, 800, 600) << QSize(830, 700) << QRect(0, 0, 1024, 768) << QPoint(194, 68);
        QTest::newRow("larger than the screen")
            << QRect(0, 0, 800, 600) << QSize(1200, 900) << QRect(0, 0, 1024, 768) << QPoint(0, 0);
        QTest::newRow("a second screen") << QRect(2000, 100, 800, 600) << QSize(830, 700) << QRect(1920, 0, 1920, 1050)
                                         << QPoint(2808, 100);
    }

    void analysisWindowGoesBesideTheMainOne()
    {
        QFETCH(QRect, main);
        QFETCH(QSize, size);
        QFETCH(QRect, screen);
        QFETCH(QPoint, corner);
        QCOMPARE(placeBeside(main, size, screen), corner);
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
            QCOMPARE(oem::roundTrip(c), c);
        for (const char32_t c : {U'«', U'€', U'—', U'é', U'Ä', U'\U0001F600'})
            QCOMPARE(oem::roundTrip(c), U'?');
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
