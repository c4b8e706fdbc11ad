// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator of the EMF and the internal resistance of a current source.
// rasthet_EDS_s_r [--lang ru|en] [FILE]: FILE, a readings file, is opened
// at start; --lang chooses the language beyond the designed window.

#include <cstdio>
#include <thread>

#include "rasthet_EDS_s_r/readings_file/readings_file_actions.h"
#include "rasthet_EDS_s_r/startup/fontconfig_start.h"
#include "rasthet_EDS_s_r/startup/form_start.h"
#include "rasthet_EDS_s_r/startup/guarded_application.h"
#include "rasthet_EDS_s_r/startup/lab_windows.h"
#include "rasthet_EDS_s_r/startup/no_display.h"
#include "rasthet_EDS_s_r/startup/qt_translation.h"
#include "rasthet_EDS_s_r/startup/start_arguments.h"
#include "rasthet_EDS_s_r/startup/termination_signals.h"
#include "rasthet_EDS_s_r/widgets/language.h"
#include "rasthet_EDS_s_r/widgets/release_memory.h"

int main(int argc, char** argv)
{
    if (!gui::haveDisplay()) {
        gui::reportNoDisplay(argc > 0 ? argv[0] : "rasthet_EDS_s_r");
        return 1;
    }
    // A widgets-only window draws with the raster engine: the GL integration
    // would only load and query the GL libraries.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    // Designed pixels are 96-dpi pixels; fractional scale factors keep the
    // layout on screens of any density.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    gui::useOneHeapForEveryThread();
    // fontconfig reads its configuration while Qt connects to the display
    // and loads its plugins: nothing of Qt's start lays out a text.
    std::jthread fontconfigStart(gui::startFontconfig);
    gui::GuardedApplication application(argc, argv);
    // Docks and task bars match the window to its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.physlab.rasthet_EDS_s_r"));
    QString why;
    const std::optional<gui::StartArguments> start = gui::startArguments(QCoreApplication::arguments(), why);
    if (!start) {
        std::fprintf(stderr, "rasthet_EDS_s_r: %s\nusage: rasthet_EDS_s_r [--lang ru|en] [FILE]\n", qPrintable(why));
        return 2;
    }
    gui::Language::choose(gui::startLanguage(*start));
    gui::installQtTranslation(calc::text::language());
    QObject::connect(&gui::Language::instance(), &gui::Language::changed, &application,
                     [] { gui::installQtTranslation(calc::text::language()); });
    gui::endOnTerminationSignals();

    fontconfigStart.join();  // ready before the window's first text
    gui::LabWindows windows(gui::showFormBeforeBuilding());
    // A readings file named on the command line (a desktop opens one so),
    // once the window is built.
    if (start->file) {
        const QString path = *start->file;
        QMetaObject::invokeMethod(
            &windows, [&windows, path] { windows.readingsFile().openAtStart(&windows.form(), path); },
            Qt::QueuedConnection);
    }
    return QApplication::exec();
}
