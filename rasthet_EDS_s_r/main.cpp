// The calculator of the EMF and the internal resistance of a current source.

#include <QApplication>
#include <QIcon>

#include "no_display.h"
#include "qt_translation.h"
#include "tform1.h"
#include "window_font.h"

namespace {

// The icon theme's, as installed; the program's own copy otherwise.
QIcon applicationIcon()
{
    QIcon themed = QIcon::fromTheme(QStringLiteral("rasthet_EDS_s_r"));
    if (!themed.isNull() && !themed.pixmap(48).isNull())
        return themed;
    return QIcon(QStringLiteral(":/icons/rasthet_EDS_s_r-256.png"));
}

}  // namespace

int main(int argc, char** argv)
{
    if (!haveDisplay()) {
        reportNoDisplay(argc > 0 ? argv[0] : "rasthet_EDS_s_r");
        return 1;
    }
    // Designed pixels are 96-dpi pixels; fractional scale factors keep the
    // layout on screens of any density.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication application(argc, argv);
    // Docks and task bars match the window to its desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.physlab.rasthet_EDS_s_r"));
    QApplication::setWindowIcon(applicationIcon());
    installQtTranslation();
    registerTahoma();

    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
