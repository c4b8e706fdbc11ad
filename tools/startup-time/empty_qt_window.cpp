// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's floor: QApplication and one empty window of the main
// window's size, for startup-time to measure beside the program.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(792, 616);
    window.show();
    return QApplication::exec();
}
