// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <string>

#include "calc/controls.h"
#include "calc/number_format.h"

namespace gui {

// Where the analysis window and the report take the readings from: the
// fields as the handlers see them, the number format they are written in,
// and the stage of the cycle.  `changed` says that any of them changed; it
// comes at most once a turn of the event loop.
class ReadingsSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] virtual const calc::Controls& controls() const = 0;
    [[nodiscard]] virtual calc::NumberFormat format() const = 0;
    // "Далее" can be pressed: the user is choosing the close values.
    [[nodiscard]] virtual bool choosing() const = 0;
    // Writes a chosen cell, as the user would type it.
    virtual void writeChosenCell(calc::ControlId cell, const std::string& text) = 0;

signals:
    void changed();
};

}  // namespace gui
