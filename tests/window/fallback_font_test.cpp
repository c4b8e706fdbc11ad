// SPDX-License-Identifier: GPL-3.0-or-later
// The window where Tahoma is missing (fonts-wine is only recommended): this
// executable never makes Wine's Tahoma known, so the window takes the
// desktop's sans face, scaled until every caption fits, and stays usable.

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "rasthet_EDS_s_r/form/form_layout.h"
#include "rasthet_EDS_s_r/form/tform1.h"
#include "tests/window/window_test_support.h"

using namespace gui;

class FallbackFontTest : public QObject {
    Q_OBJECT

private slots:
    void withoutTahomaTheWindowTakesASansFaceThatFitsAndWorks()
    {
        QVERIFY(!QFontDatabase::families().contains(QStringLiteral("Tahoma")));
        TForm1 form([] { return QLocale(QLocale::Russian, QLocale::Russia); });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        auto* count = form.findChild<QLineEdit*>(QStringLiteral("edInput1"));
        const QFontInfo used(count->font());
        QVERIFY2(used.family() != QStringLiteral("Tahoma"), qPrintable(used.family()));
        QCOMPARE(count->font().styleHint(), QFont::SansSerif);
        // Every button caption still fits its designed box.
        for (const layout::Button& design : layout::buttons) {
            auto* button = form.findChild<QPushButton*>(QString::fromUtf8(design.name));
            QVERIFY(button != nullptr);
            QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) <= design.box.width, design.name);
        }

        // And the window works: two readings and "Пуск" give the pair.
        testing_support::typeInto(count, QStringLiteral("2"));
        const char* texts[][2] = {{"edInput2", "1,4"}, {"edInput3", "1,2"}, {"edInput9", "0,2"}, {"edInput10", "0,4"}};
        for (const auto& [name, text] : texts)
            testing_support::typeInto(form.findChild<QLineEdit*>(QString::fromLatin1(name)), QString::fromUtf8(text));
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("bbRun")), Qt::LeftButton);
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("edOutput1"))->text(), QStringLiteral("1,6"));
        QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("edOutput44"))->text(), QStringLiteral("1"));
    }
};

QTEST_MAIN(FallbackFontTest)

#include "fallback_font_test.moc"
