// The calculator of the EMF and the internal resistance of a current source.

#include <QApplication>

#include "qt_translation.h"
#include "tform1.h"
#include "window_font.h"

int main(int argc, char** argv)
{
    // Designed pixels are 96-dpi pixels; fractional scale factors keep the
    // layout on screens of any density.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication application(argc, argv);
    installQtTranslation();
    registerTahoma();

    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
