// SPDX-License-Identifier: GPL-3.0-or-later
// The application's last resort: an exception that escapes an event handler
// is shown in the error box, and the program goes on.

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <stdexcept>

#include "calc/errors.h"
#include "rasthet_EDS_s_r/startup/guarded_application.h"

using namespace gui;

namespace {

// Throws from its event handler, as a handler with a fault would.
class Faulty final : public QObject {
public:
    // Taking the fault as a function lets one class throw whatever type a data row asks for.
    explicit Faulty(std::function<void()> fault) : fault_(std::move(fault)) {}

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            fault_();
        return QObject::event(event);
    }

private:
    std::function<void()> fault_;
};

}  // namespace

// The rows name a fault and the text the box must show. The test sends the fault through the
// application object, closes the box from a timer, then checks that events still arrive.
class GuardedApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { boxCloser_.stop(); }

    void escapedExceptionIsShownAndTheProgramGoesOn_data()
    {
        QTest::addColumn<std::function<void()>>("fault");
        QTest::addColumn<QString>("message");
        // The expected text ends in a full stop that the exception's own text lacks, so the box
        // has to add it.
        QTest::newRow("a calculation's error")
            << std::function<void()>([] { throw calc::EConvertError("'x' is not a valid integer value"); })
            << QStringLiteral("'x' is not a valid integer value.");
        QTest::newRow("a standard exception")
            << std::function<void()>([] { throw std::out_of_range("basic_string::substr"); })
            << QStringLiteral("basic_string::substr.");
        // An int carries no message, so a fixed text is expected.
        QTest::newRow("anything else") << std::function<void()>([] { throw 42; })
                                       << QStringLiteral("Неизвестная ошибка.");
    }

    void escapedExceptionIsShownAndTheProgramGoesOn()
    {
        QFETCH(std::function<void()>, fault);
        QFETCH(QString, message);
        QString shown;
        // The box blocks inside sendEvent below, so it can be closed only from a timer that fires
        // in the box's own event loop.
        connect(&boxCloser_, &QTimer::timeout, this, [this, &shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
            boxCloser_.stop();
        });
        boxCloser_.start(10);
        Faulty faulty(fault);
        QEvent event(QEvent::User);
        QCOMPARE(QCoreApplication::sendEvent(&faulty, &event), false);
        // Without this, the next data row would run this lambda too, with a reference to a `shown`
        // that no longer exists.
        boxCloser_.disconnect(this);
        QCOMPARE(shown, message);
        // The event loop goes on delivering.
        int delivered = 0;
        QTimer::singleShot(0, this, [&delivered] { ++delivered; });
        QTRY_COMPARE(delivered, 1);
    }

private:
    QTimer boxCloser_{this};
};

int main(int argc, char** argv)
{
    // QTEST_MAIN would create a plain QApplication; the test needs this class as the application
    // object through which sendEvent delivers.
    GuardedApplication application(argc, argv);
    GuardedApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "guarded_application_test.moc"
