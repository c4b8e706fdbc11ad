// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <array>

#include "calc/analysis/meter_check.h"
#include "calc/lab_view/lab_view.h"
#include "calc/number_format.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace gui {

// Each meter's kind ("класс точности" or "цифровой") and the two fields of
// that kind as the user types them, remembered between runs, and what the
// analysis made of them: a bad meter's fields outlined, and every reason
// in words under the fields and in their tooltips.  The fields of the other
// kind are hidden, not cleared: a change of kind loses nothing typed.
class MeterFields final : public QWidget {
    Q_OBJECT
public:
    MeterFields(const calc::NumberFormat& format, QWidget* parent);

    [[nodiscard]] calc::analysis::MeterEntries entries() const;
    // What the fields would hold: the entries remembered from the last run.
    [[nodiscard]] static calc::analysis::MeterEntries remembered();
    void setEntries(const calc::analysis::MeterEntries& entries);
    // Each meter's line under the fields (calc/lab_view), and its fields
    // marked where it does not count.
    void showChecks(const calc::view::MeterLine& voltmeter, const calc::view::MeterLine& ammeter);
    // Every field, in their tab order.
    [[nodiscard]] std::array<QLineEdit*, std::size_t{2} * 2 * calc::analysis::meterKindCount> fields() const;
    // The reasons as the line under the fields shows them; empty when none.
    [[nodiscard]] QString reasons() const;
    // A line of its own under the reasons; empty hides it.
    void setNote(const QString& note);
    [[nodiscard]] QString note() const;

signals:
    void changed();

private:
    // One meter's selector and fields.
    // The two fields of each kind, in the kinds' order.
    struct MeterRows {
        QComboBox* kind = nullptr;
        std::array<std::array<QLineEdit*, 2>, calc::analysis::meterKindCount> fields{};
    };
    void showKind(const MeterRows& rows);
    [[nodiscard]] static calc::analysis::MeterEntry entryOf(const MeterRows& rows);
    static void setEntry(const MeterRows& rows, const calc::analysis::MeterEntry& entry);
    void showCheck(const MeterRows& rows, const QString& line, bool bad);

    QFormLayout* form_ = nullptr;
    MeterRows voltmeter_;
    MeterRows ammeter_;
    QLabel* reasons_ = nullptr;
    QLabel* note_ = nullptr;
};

}  // namespace gui
