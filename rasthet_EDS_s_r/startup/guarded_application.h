// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

namespace gui {

// The application object, with a last resort for an exception that escapes
// an event handler or a slot: Qt cannot carry one through its event loop,
// so it ends here.  The error box shows it, and the program goes on with
// what the user typed; it never terminates for it.
class GuardedApplication final : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The box for an exception caught at the last resort; a second one while a
// box is open only goes to standard error, so that a fault in painting
// cannot stack boxes without end.
void reportEscapedException(const QString& message);

}  // namespace gui
