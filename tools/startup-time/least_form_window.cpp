// SPDX-License-Identifier: GPL-3.0-or-later
// The second floor: a form's least, one caption, one edit field and one
// button in a window of the main window's size, for startup-time to measure
// beside the program.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(792, 616);
    auto* caption = new QLabel(QStringLiteral("число измерений"), &window);
    caption->move(60, 20);
    auto* field = new QLineEdit(&window);
    field->setGeometry(88, 40, 33, 21);
    auto* button = new QPushButton(QStringLiteral("Пуск"), &window);
    button->setGeometry(362, 580, 57, 25);
    window.show();
    return QApplication::exec();
}
