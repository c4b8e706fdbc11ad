// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <array>

#include "calc/analysis/meter_check.h"
#include "calc/number_format.h"

class QLabel;
class QLineEdit;

namespace gui {

// The meters' classes and ranges as the user types them, remembered between
// runs, and what the analysis made of them: a bad meter's fields outlined,
// and every reason in words under the fields and in their tooltips.
class MeterFields final : public QWidget {
    Q_OBJECT
public:
    MeterFields(const calc::NumberFormat& format, QWidget* parent);

    [[nodiscard]] calc::analysis::MeterEntries entries() const;
    // What the fields would hold: the entries remembered from the last run.
    [[nodiscard]] static calc::analysis::MeterEntries remembered();
    void setEntries(const calc::analysis::MeterEntries& entries);
    void showChecks(const calc::analysis::MeterCheck& voltmeter, const calc::analysis::MeterCheck& ammeter,
                    const calc::NumberFormat& format);
    [[nodiscard]] std::array<QLineEdit*, 4> fields() const
    {
        return {voltmeterClass_, voltmeterRange_, ammeterClass_, ammeterRange_};
    }
    // The reasons as the line under the fields shows them; empty when none.
    [[nodiscard]] QString reasons() const;

signals:
    void changed();

private:
    QLineEdit* voltmeterClass_ = nullptr;
    QLineEdit* voltmeterRange_ = nullptr;
    QLineEdit* ammeterClass_ = nullptr;
    QLineEdit* ammeterRange_ = nullptr;
    QLabel* reasons_ = nullptr;
};

}  // namespace gui
