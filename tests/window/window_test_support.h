// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window tests do again and again.

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

namespace testing_support {

// What the program keeps between runs (its settings, the last session's
// readings) goes below `folder`, not into the user's home.
inline void keepUserFilesIn(const QString& folder)
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder + QStringLiteral("/config")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(folder + QStringLiteral("/state")));
}

// Acts on the next modal box once it is open.  The timer belongs to the
// test object and its cleanup() stops it, so that a box that never opens
// leaves nothing running into the next test.
class NextModalBox {
public:
    explicit NextModalBox(QObject* test) : timer_(test)
    {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            timer_.stop();
            act_(*box);
        });
    }

    void whenOpen(std::function<void(QMessageBox&)> act)
    {
        act_ = std::move(act);
        timer_.start(10);
    }

    // Presses the button with this text.
    void answer(const QString& text, bool& asked)
    {
        whenOpen([text, &asked](QMessageBox& box) {
            asked = true;
            for (QAbstractButton* button : box.buttons())
                if (button->text() == text)
                    button->click();
        });
    }

    void stop() { timer_.stop(); }

private:
    QTimer timer_;
    std::function<void(QMessageBox&)> act_;
};

// The pixels that differ between two pictures of one size.
inline int differingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return differing;
}

// The pixels darker than `grey` (0..255): how much ink a picture holds.
inline int darkPixels(const QImage& image, int grey)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < grey ? 1 : 0;
    return dark;
}

// Types `text` into a field as a user would, over what it holds.
inline void typeInto(QLineEdit* edit, const QString& text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// The seven readings of the lab's example, U and I of rows 1..7.
inline constexpr const char* sevenVoltages[] = {"5,84", "5,83", "5,80", "5,76", "5,69", "5,47", "5,15"};
inline constexpr const char* sevenCurrents[] = {"0,01", "0,01", "0,03", "0,06", "0,11", "0,25", "0,47"};

}  // namespace testing_support
