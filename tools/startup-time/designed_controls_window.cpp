// SPDX-License-Identifier: GPL-3.0-or-later
// The third floor: the designed window's controls and nothing of the
// program, for startup-time to measure beside it.  Every field, button,
// message and the memo where the layout puts them, the captions painted by
// one widget, all in Tahoma: what the design itself costs in Qt, so that
// the program's own share above it can be told apart.

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

#include <vector>

#include "calc/controls.h"
#include "calc/window_layout/window_layout.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"
#include "rasthet_EDS_s_r/windows_metrics/window_font.h"

namespace {

namespace layout = calc::layout;
using gui::qs;

QRect boxRect(const layout::Box& box)
{
    return {box.left, box.top, box.width, box.height};
}

// The static captions as one painted widget, as the program draws them.
class Captions : public QWidget {
public:
    explicit Captions(QWidget* parent) : QWidget(parent), labels_(layout::allStaticLabels())
    {
        setGeometry(parent->rect());
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (const layout::StaticLabel& label : labels_) {
            QFont face = font();
            face.setPixelSize(label.fontPixels);
            painter.setFont(face);
            painter.drawText(boxRect(label.box), Qt::AlignLeft | Qt::AlignTop, qs(label.caption));
        }
    }

private:
    std::vector<layout::StaticLabel> labels_;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(qs(layout::windowCaption));
    window.resize(layout::clientWidth, layout::clientHeight);
    const int tahoma = QFontDatabase::addApplicationFont(QString::fromUtf8(gui::tahomaFile));
    QFont face = window.font();
    if (tahoma >= 0)
        face.setFamily(QFontDatabase::applicationFontFamilies(tahoma).value(0));
    face.setPixelSize(layout::defaultFontPixels);
    window.setFont(face);

    new Captions(&window);
    for (const layout::FieldColumn& column : layout::fieldColumns) {
        for (int j = 0; j < column.count; ++j) {
            auto* field = new QLineEdit(&window);
            field->setObjectName(qs(calc::controlName({column.kind, column.firstNumber + j})));
            field->setGeometry(column.left, column.firstTop + layout::rowPitch * j, column.width, layout::fieldHeight);
        }
    }
    for (const layout::Message& message : layout::messages) {
        auto* label = new QLabel(qs(message.caption), &window);
        label->setGeometry(boxRect(message.box));
        label->hide();  // as in the first stage
    }
    for (const layout::Button& design : layout::buttons) {
        auto* button = new QPushButton(qs(design.caption), &window);
        button->setGeometry(boxRect(design.box));
    }
    auto* memo = new QTextEdit(&window);
    memo->setPlainText(gui::qsList(layout::memoLines).join(QLatin1Char('\n')));
    memo->setGeometry(boxRect(layout::memoBox));
    window.show();
    return QApplication::exec();
}
