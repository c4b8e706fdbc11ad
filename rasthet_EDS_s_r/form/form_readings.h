// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rasthet_EDS_s_r/analysis_window/readings_source.h"
#include "rasthet_EDS_s_r/form/form_controls.h"

namespace gui {

// The main window's fields as the readings of the analysis window and the
// report.  The window emits `changed`.
class FormReadings final : public ReadingsSource {
    Q_OBJECT
public:
    FormReadings(FormControls& controls, const calc::NumberFormat& format, const FormWidgets& widgets)
        : controls_(controls),
          format_(format),
          widgets_(widgets)
    {
    }

    [[nodiscard]] const calc::Controls& controls() const override { return controls_; }
    [[nodiscard]] calc::NumberFormat format() const override { return format_; }
    [[nodiscard]] bool choosing() const override;
    void writeChosenCell(calc::ControlId cell, const std::string& text) override;

private:
    FormControls& controls_;
    const calc::NumberFormat& format_;
    const FormWidgets& widgets_;
};

}  // namespace gui
