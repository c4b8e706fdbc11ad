// SPDX-License-Identifier: GPL-3.0-or-later
// The last session through the real window: each window keeps its own,
// nothing typed just before the window goes is lost, a failure to keep it is
// said once, and any window's last session can be chosen from a list.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <memory>

#include "rasthet_EDS_s_r/analysis_window/analysis_window.h"
#include "rasthet_EDS_s_r/form/tform1.h"
#include "rasthet_EDS_s_r/readings_file/last_session.h"
#include "rasthet_EDS_s_r/readings_file/readings_file_actions.h"
#include "rasthet_EDS_s_r/startup/fontconfig_start.h"
#include "rasthet_EDS_s_r/startup/lab_windows.h"
#include "rasthet_EDS_s_r/widgets/program_settings.h"
#include "tests/window/window_test_support.h"

using namespace gui;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<LabWindows> openForm()
{
    auto windows = std::make_unique<LabWindows>(
        std::make_unique<TForm1>([] { return QLocale(QLocale::Russian, QLocale::Russia); }));
    windows->form().show();
    return windows;
}

QLineEdit* field(TForm1& form, const QString& name)
{
    return form.findChild<QLineEdit*>(name, Qt::FindDirectChildrenOnly);
}

void typeReadings(TForm1& form, const char* u1)
{
    testing_support::typeInto(field(form, QStringLiteral("edInput1")), QStringLiteral("2"));
    testing_support::typeInto(field(form, QStringLiteral("edInput2")), QString::fromUtf8(u1));
    testing_support::typeInto(field(form, QStringLiteral("edInput3")), QStringLiteral("1,20"));
    testing_support::typeInto(field(form, QStringLiteral("edInput9")), QStringLiteral("0,10"));
    testing_support::typeInto(field(form, QStringLiteral("edInput10")), QStringLiteral("0,30"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

}  // namespace

class LastSessionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        gui::startFontconfig();
        QVERIFY(userFiles_.isValid());
        testing_support::keepUserFilesIn(userFiles_.path());
    }

    void init()
    {
        ProgramSettings().clear();
        qputenv("XDG_STATE_HOME", QFile::encodeName(userFiles_.path() + QStringLiteral("/state")));
        QDir(lastSessionFolder()).removeRecursively();
    }

    void cleanup() { nextBox_.stop(); }

    // A window closed, or gone, a moment after the last keystroke: the
    // keystroke is in its file, long before the half second it waits for
    // more.
    void theLastEditIsKeptWhenTheWindowGoes()
    {
        for (const bool closed : {true, false}) {
            std::unique_ptr<LabWindows> form = openForm();
            const QString file = *form->readingsFile().lastSession().file();
            typeReadings(form->form(), "1,47");
            testing_support::typeInto(field(form->form(), QStringLiteral("edInput3")), QStringLiteral("1,25"));
            if (closed)
                form->form().close();
            form.reset();
            QVERIFY2(contents(file).contains("1,47;0,10;0,01;0,01\r\n1,25;0,30;0,01;0,01"), contents(file).constData());
            QFile::remove(file);
        }
    }

    // Two windows at once: each keeps its own session, and neither loses
    // what the other wrote.
    void everyWindowKeepsItsOwnSession()
    {
        std::unique_ptr<LabWindows> first = openForm();
        std::unique_ptr<LabWindows> second = openForm();
        const QString firstFile = *first->readingsFile().lastSession().file();
        const QString secondFile = *second->readingsFile().lastSession().file();
        QCOMPARE(QFileInfo(firstFile).fileName(), QStringLiteral("last.csv"));
        QCOMPARE(QFileInfo(secondFile).fileName(), QStringLiteral("last-2.csv"));
        typeReadings(first->form(), "1,47");
        typeReadings(second->form(), "2,47");
        QVERIFY(first->readingsFile().lastSession().keepNow());
        QVERIFY(second->readingsFile().lastSession().keepNow());
        first.reset();
        QVERIFY(contents(firstFile).contains("1,47;0,10"));
        QVERIFY(contents(secondFile).contains("2,47;0,10"));
        // The first window's slot is free again for the next one.
        std::unique_ptr<LabWindows> third = openForm();
        QCOMPARE(*third->readingsFile().lastSession().file(), firstFile);
    }

    // "открыть последние…": every window's, the newest first, with whose
    // work it is; the one chosen is typed in.
    void anyWindowsLastSessionCanBeChosen()
    {
        {
            std::unique_ptr<LabWindows> other = openForm();
            other->openAnalysisWindow();
            auto* student =
                other->form().findChild<AnalysisWindow*>()->findChild<QLineEdit*>(QStringLiteral("student"));
            student->setText(QStringLiteral("Петров П. П."));
            typeReadings(other->form(), "1,47");
            QVERIFY(other->readingsFile().lastSession().keepNow());
            std::unique_ptr<LabWindows> form = openForm();
            QString listed;
            QTimer::singleShot(50, [&listed] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (dialog == nullptr)
                    return;
                auto* sessions = dialog->findChild<QListWidget*>(QStringLiteral("sessions"));
                for (int row = 0; row < sessions->count(); ++row)
                    listed += sessions->item(row)->text() + QLatin1Char('\n');
                sessions->setCurrentRow(0);
                dialog->accept();
            });
            form->readingsFile().chooseLast(&form->form());
            QVERIFY2(listed.contains(QStringLiteral("Петров П. П.")), qPrintable(listed));
            QVERIFY2(listed.contains(QStringLiteral("показаний: 2")), qPrintable(listed));
            QCOMPARE(field(form->form(), QStringLiteral("edInput2"))->text(), QStringLiteral("1,47"));
        }
    }

    // A state folder that cannot hold the session: said once, in the
    // analysis window's line and a box that does not wait; "открыть
    // последние" says why nothing was kept.
    void aFailureToKeepTheSessionIsSaidOnce()
    {
        // Under a plain file no folder can be made, whoever runs the test.
        const QString blocked = userFiles_.path() + QStringLiteral("/blocked");
        QFile plain(blocked);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        qputenv("XDG_STATE_HOME", QFile::encodeName(blocked));
        saysOnce(QStringLiteral("Not a directory"));
    }

    // The same with a folder made read-only, as an ordinary user only: a
    // ctest entry runs this one again as nobody when the tests run as root.
    void aReadOnlyStateFolderIsSaidOnce()
    {
        if (::geteuid() == 0)
            QSKIP("a read-only folder does not stop root; run again as an ordinary user");
        const QString state = userFiles_.path() + QStringLiteral("/read-only");
        QVERIFY(QDir().mkpath(state));
        QVERIFY(QFile::setPermissions(state, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        qputenv("XDG_STATE_HOME", QFile::encodeName(state));
        saysOnce(QStringLiteral("Permission denied"));
        QFile::setPermissions(state, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

private:
    void saysOnce(const QString& reason)
    {
        std::unique_ptr<LabWindows> form = openForm();
        QVERIFY(!form->readingsFile().lastSession().file());
        form->openAnalysisWindow();
        auto* state = form->form().findChild<AnalysisWindow*>()->findChild<QLabel*>(QStringLiteral("lastSessionState"));
        QVERIFY(state->isHidden());
        typeReadings(form->form(), "1,47");
        QVERIFY(!form->readingsFile().lastSession().keepNow());
        QTRY_VERIFY(form->form().findChild<QMessageBox*>(QStringLiteral("lastSessionFailure")) != nullptr);
        const auto boxes = [&form] {
            return form->form().findChildren<QMessageBox*>(QStringLiteral("lastSessionFailure"));
        };
        QCOMPARE(boxes().size(), 1);
        QVERIFY2(boxes().front()->text().contains(reason), qPrintable(boxes().front()->text()));
        QVERIFY(state->isVisibleTo(state->window()));
        QVERIFY2(state->text().contains(reason), qPrintable(state->text()));
        // More edits, more failures: still the one box.
        testing_support::typeInto(field(form->form(), QStringLiteral("edInput3")), QStringLiteral("1,25"));
        QVERIFY(!form->readingsFile().lastSession().keepNow());
        QCoreApplication::processEvents();
        QCOMPARE(boxes().size(), 1);
        boxes().front()->accept();

        QString said;
        nextBox_.whenOpen([&said](QMessageBox& box) {
            said = box.text();
            box.accept();
        });
        form->readingsFile().openLast(&form->form());
        QVERIFY2(said.contains(QStringLiteral("не сохранены")) && said.contains(reason), qPrintable(said));
    }

    QTemporaryDir userFiles_;
    testing_support::NextModalBox nextBox_{this};
};

QTEST_MAIN(LastSessionTest)
#include "last_session_test.moc"
