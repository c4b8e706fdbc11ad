// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rasthet_EDS_s_r/form/form_controls.h"
#include "rasthet_EDS_s_r/widgets/readings_source.h"

namespace gui {

// The main window's lab work as the readings of the analysis window and the
// report.  The window emits `changed`.
class FormReadings final : public ReadingsSource {
    Q_OBJECT
public:
    FormReadings(calc::LabWork& lab, const FormWidgets& widgets) : lab_(lab), widgets_(widgets) {}

    [[nodiscard]] calc::LabWork& lab() override { return lab_; }
    [[nodiscard]] const calc::LabWork& lab() const override { return lab_; }
    [[nodiscard]] bool choosing() const override;

private:
    calc::LabWork& lab_;
    const FormWidgets& widgets_;
};

}  // namespace gui
