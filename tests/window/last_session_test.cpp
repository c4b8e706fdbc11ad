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
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <memory>

#include "calc/files/in_place_journal.h"
#include "rasthet_EDS_s_r/analysis_window/analysis_window.h"
#include "rasthet_EDS_s_r/form/tform1.h"
#include "rasthet_EDS_s_r/readings_file/last_session.h"
#include "rasthet_EDS_s_r/readings_file/readings_file_actions.h"
#include "rasthet_EDS_s_r/startup/fontconfig_start.h"
#include "rasthet_EDS_s_r/startup/lab_windows.h"
#include "rasthet_EDS_s_r/widgets/program_settings.h"
#include "rasthet_EDS_s_r/widgets/state_folder.h"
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

void typeThreeReadings(TForm1& form)
{
    const char* typed[][2] = {{"edInput1", "3"},    {"edInput2", "1,47"},  {"edInput3", "1,43"}, {"edInput4", "1,38"},
                              {"edInput9", "0,10"}, {"edInput10", "0,25"}, {"edInput11", "0,40"}};
    for (const auto& [name, text] : typed)
        testing_support::typeInto(field(form, QString::fromLatin1(name)), QString::fromUtf8(text));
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
        // The first window's slot holds what it left: the next window takes
        // another, and "открыть последние" brings the first's back into it,
        // taking its slot over.
        std::unique_ptr<LabWindows> third = openForm();
        const QString thirdFile = *third->readingsFile().lastSession().file();
        QCOMPARE(QFileInfo(thirdFile).fileName(), QStringLiteral("last-3.csv"));
        third->readingsFile().openLast(&third->form());
        QCOMPARE(field(third->form(), QStringLiteral("edInput2"))->text(), QStringLiteral("1,47"));
        QCOMPARE(*third->readingsFile().lastSession().file(), firstFile);
        QVERIFY(!QFile::exists(thirdFile));
        std::unique_ptr<LabWindows> fourth = openForm();
        QCOMPARE(*fourth->readingsFile().lastSession().file(), thirdFile);
    }

    // The window before ended each way a window ends, after its session was
    // kept: the next window, typing a count into its empty rows, leaves that
    // session as it was, and "открыть последние" brings it back.  Ended by a
    // signal or killed, it is the real program, in a process of its own.
    void theNextWindowLeavesTheSessionBeforeAlone_data()
    {
        QTest::addColumn<int>("ending");  // 0: closed here; else the signal sent to the program
        QTest::newRow("closed") << 0;
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("killed") << int(SIGKILL);
    }
    void theNextWindowLeavesTheSessionBeforeAlone()
    {
        QFETCH(int, ending);
        const QString kept = lastSessionFolder() + QStringLiteral("/last.csv");
        if (ending == 0) {
            std::unique_ptr<LabWindows> first = openForm();
            typeThreeReadings(first->form());
            first->form().close();
        } else {
            QTemporaryDir files;
            const QString readings = files.filePath(QStringLiteral("readings.csv"));
            QFile file(readings);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("U;I\n1,47;0,10\n1,43;0,25\n1,38;0,40\n");
            file.close();
            QProcess program;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            program.setProcessEnvironment(environment);
            program.start(QStringLiteral(PROGRAM), {readings});
            QVERIFY(program.waitForStarted());
            // Killed, it can only leave what it kept a moment after the file.
            QTRY_VERIFY_WITH_TIMEOUT(contents(kept).contains("1,38;0,40"), 20000);
            ::kill(static_cast<pid_t>(program.processId()), ending);
            QVERIFY(program.waitForFinished(20000));
        }
        const QByteArray before = contents(kept);
        QVERIFY2(before.contains("1,38;0,40"), before.constData());

        std::unique_ptr<LabWindows> next = openForm();
        testing_support::typeInto(field(next->form(), QStringLiteral("edInput1")), QStringLiteral("7"));
        QTest::qWait(700);  // past the half second a session waits for more
        QCOMPARE(contents(kept), before);
        QVERIFY(!QFile::exists(*next->readingsFile().lastSession().file()));
        QString asked;
        nextBox_.whenOpen([&asked](QMessageBox& box) {
            asked = box.text();
            for (QAbstractButton* button : box.buttons())
                if (button->text() == QStringLiteral("Заменить"))
                    button->click();
        });
        next->readingsFile().openLast(&next->form());
        QVERIFY2(asked.contains(QStringLiteral("Заменить то, что введено")), qPrintable(asked));
        QCOMPARE(field(next->form(), QStringLiteral("edInput1"))->text(), QStringLiteral("3"));
        QCOMPARE(field(next->form(), QStringLiteral("edInput4"))->text(), QStringLiteral("1,38"));
        QCOMPARE(*next->readingsFile().lastSession().file(), kept);
    }

    // "открыть последние" brings the window back as it was left: the pairs
    // of "Пуск", the values chosen, what "Далее" computed, the first stage
    // left behind.
    void theLastSessionComesBackWithItsCycle()
    {
        std::unique_ptr<LabWindows> first = openForm();
        typeThreeReadings(first->form());
        TForm1& form = first->form();
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("bbRun")), Qt::LeftButton);
        testing_support::typeInto(field(form, QStringLiteral("edOutput22")),
                                  field(form, QStringLiteral("edOutput1"))->text());
        testing_support::typeInto(field(form, QStringLiteral("edOutput65")),
                                  field(form, QStringLiteral("edOutput44"))->text());
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("bbRun2")), Qt::LeftButton);
        const QStringList cycle{"edOutput1", "edOutput22", "edOutput65", "edOutput43", "edOutput86", "edOutput87"};
        QStringList before;
        for (const QString& name : cycle)
            before << field(form, name)->text();
        QVERIFY(!before[3].isEmpty());
        first->form().close();
        first.reset();

        std::unique_ptr<LabWindows> next = openForm();
        next->readingsFile().openLast(&next->form());
        QStringList after;
        for (const QString& name : cycle)
            after << field(next->form(), name)->text();
        QCOMPARE(after, before);
        QVERIFY(!next->form().findChild<QPushButton*>(QStringLiteral("bbRun"))->isEnabled());
    }

    // "Записать" through hard links killed halfway (here: its process ends
    // after the journal's entry and part of the new bytes): the next
    // window's start puts the old bytes back through both names.
    void theNextWindowMendsAWriteInPlaceCutShort()
    {
        QTemporaryDir files;
        const std::string name = QFile::encodeName(files.filePath(QStringLiteral("r.csv"))).toStdString();
        const std::string other = QFile::encodeName(files.filePath(QStringLiteral("copy.csv"))).toStdString();
        const QByteArray old = "U;I\r\n1,47;0,10\r\n1,43;0,25\r\nИванов И. И.\r\n";
        QFile file(QString::fromStdString(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
        file.close();
        QCOMPARE(::link(name.c_str(), other.c_str()), 0);
        const pid_t writer = ::fork();
        QVERIFY(writer >= 0);
        if (writer == 0) {
            const int fd = ::open(name.c_str(), O_RDWR);
            struct stat status {};
            ::fstat(fd, &status);
            const std::string fresh = "U;I\r\n9,99";
            auto began = calc::files::InPlaceWrite::begin(inPlaceJournalFolder(), name, fd, status, fresh);
            if (!std::holds_alternative<calc::files::InPlaceWrite>(began))
                ::_exit(1);
            const bool put = ::pwrite(fd, fresh.data(), fresh.size(), 0) == static_cast<ssize_t>(fresh.size());
            ::_exit(put ? 0 : 1);  // as a kill would: no end, no destructor
        }
        int status = 0;
        ::waitpid(writer, &status, 0);
        QCOMPARE(status, 0);
        QVERIFY(contents(QString::fromStdString(other)).startsWith("U;I\r\n9,99"));
        std::unique_ptr<LabWindows> next = openForm();
        QCOMPARE(contents(QString::fromStdString(name)), old);
        QCOMPARE(contents(QString::fromStdString(other)), old);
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
            QVERIFY2(listed.contains(QStringLiteral("показаний: 2 — 1,47 В, 0,10 А; 1,20 В, 0,30 А (")),
                     qPrintable(listed));
            // The other window is still open: its session is opened as a copy,
            // its slot left to it.
            QVERIFY2(listed.contains(QStringLiteral("(открыты в другом окне)")), qPrintable(listed));
            QCOMPARE(QFileInfo(*form->readingsFile().lastSession().file()).fileName(), QStringLiteral("last-2.csv"));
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
