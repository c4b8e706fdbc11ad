// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator of the EMF and the internal resistance of a current source.

#include <QTimer>

#include "rasthet_EDS_s_r/form/tform1.h"
#include "rasthet_EDS_s_r/startup/fontconfig_start.h"
#include "rasthet_EDS_s_r/startup/guarded_application.h"
#include "rasthet_EDS_s_r/startup/no_display.h"
#include "rasthet_EDS_s_r/startup/qt_translation.h"
#include "rasthet_EDS_s_r/startup/window_icon.h"

int main(int argc, char** argv)
{
    if (!haveDisplay()) {
        reportNoDisplay(argc > 0 ? argv[0] : "rasthet_EDS_s_r");
        return 1;
    }
    // A widgets-only window draws with the raster engine: the GL integration
    // would only load and query the GL libraries.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    // Designed pixels are 96-dpi pixels; fractional scale factors keep the
    // layout on screens of any density.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    GuardedApplication application(argc, argv);
    // Docks and task bars match the window to its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.physlab.rasthet_EDS_s_r"));
    installQtTranslation();

    TForm1 Form1(&QLocale::system, nullptr, TForm1::Build::AfterShowing);
    Form1.show();
    // With the map request out (on X11 show() waits until the display has
    // it), fontconfig starts while the window appears, before the queued
    // build lays out the first text.  On a thread of its own during Qt's
    // start it slowed that start more than it saved.
    startFontconfig();
    // The icon once the window is on its way to the screen.
    QTimer::singleShot(0, &Form1, [&Form1] { Form1.setWindowIcon(windowIcon()); });
    return QApplication::exec();
}
