// SPDX-License-Identifier: GPL-3.0-or-later
// keystroke_memory [KEYS]: what a long lab session of keystrokes costs the
// window's memory.  A million keys (a digit, then Backspace, over and over)
// typed into a reading of the window with its analysis window open, and the
// same into a bare line edit beside it, whose undo steps are the toolkit's
// own: the resident memory each adds after the first ten thousand keys.
// The window's fields keep a bounded undo: its growth stays under 1 MiB.

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "rasthet_EDS_s_r/form/tform1.h"
#include "rasthet_EDS_s_r/startup/fontconfig_start.h"
#include "rasthet_EDS_s_r/startup/lab_windows.h"

namespace {

constexpr long warmUp = 10000;

long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The memory `keys` keystrokes add to `edit`'s process after the warm-up.
long growthOver(QLineEdit* edit, long keys)
{
    long before = 0;
    for (long k = 0; k < keys + warmUp; ++k) {
        if (k == warmUp) {
            QApplication::processEvents();
            before = residentKiB();
        }
        QTest::keyClick(edit, k % 2 == 0 ? Qt::Key_5 : Qt::Key_Backspace);
        if (k % 1000 == 0)
            QApplication::processEvents();
    }
    QApplication::processEvents();
    return residentKiB() - before;
}

}  // namespace

int main(int argc, char** argv)
{
    const long keys = argc > 1 ? std::atol(argv[1]) : 1000000;
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.path() + QStringLiteral("/state")));
    gui::startFontconfig();
    QApplication application(argc, argv);
    gui::LabWindows windows(std::make_unique<gui::TForm1>([] { return QLocale(QLocale::Russian, QLocale::Russia); }));
    windows.form().show();
    const auto field = [&](const char* name) {
        return windows.form().findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    QTest::keyClicks(field("edInput1"), QStringLiteral("3"));
    windows.openAnalysisWindow();
    QApplication::processEvents();
    const long window = growthOver(field("edInput2"), keys);
    QLineEdit bare;
    bare.show();
    const long floor = growthOver(&bare, keys);
    std::printf("%ld keystrokes: the window +%ld KiB (goal: under 1024), a bare line edit +%ld KiB\n", keys, window,
                floor);
    return 0;
}
