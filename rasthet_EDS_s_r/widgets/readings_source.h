// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <string>

#include "calc/controls.h"
#include "calc/lab_work/lab_work.h"
#include "calc/number_format.h"

namespace gui {

// Where the analysis window and the report take the readings from: the lab
// work (the fields as the handlers see them, the number format they are
// written in, the meters, the readings left out, the header) and the stage
// of the cycle.  `changed` says that any of them changed; it comes at most
// once a turn of the event loop.
class ReadingsSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] virtual calc::LabWork& lab() = 0;
    [[nodiscard]] virtual const calc::LabWork& lab() const = 0;
    [[nodiscard]] const calc::Controls& controls() const { return lab().window().controls(); }
    [[nodiscard]] calc::NumberFormat format() const { return lab().window().format(); }
    // "Далее" can be pressed: the user is choosing the close values.
    [[nodiscard]] virtual bool choosing() const = 0;
    // Writes a chosen cell, as the user would type it.
    void writeChosenCell(calc::ControlId cell, const std::string& text) { lab().type(cell, text); }

signals:
    void changed();
};

}  // namespace gui
