// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/startup/guarded_application.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

#include <exception>

#include "calc/errors.h"
#include "rasthet_EDS_s_r/form/error_box.h"

namespace gui {

// QApplication keeps the reference to argc, so it and argv must outlive this object.
GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        // Exceptions are caught here because Qt does not support them passing through its event
        // loop.
        return QApplication::notify(receiver, event);
    } catch (const calc::Exception& error) {
        reportEscapedException(QString::fromStdString(calc::errorBoxText(error.message())));
    } catch (const std::exception& error) {
        reportEscapedException(QString::fromStdString(calc::errorBoxText(error.what())));
    } catch (...) {
        reportEscapedException(qs(calc::text::Id::unknownError));
    }
    // After an exception the event is reported as not handled.
    return false;
}

void reportEscapedException(const QString& message)
{
    static bool showing = false;
    // An exception that escapes while the box is up goes to the log, so boxes do not pile up.
    if (showing) {
        qWarning("%s", qUtf8Printable(message));
        return;
    }
    showing = true;
    showErrorBox(QApplication::activeWindow(), message);
    showing = false;
}

}  // namespace gui
