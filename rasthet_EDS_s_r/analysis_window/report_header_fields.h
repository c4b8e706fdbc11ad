// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "calc/report/report_header.h"

class QLineEdit;

namespace gui {

// "студент", "группа" and "работа" for the top of the report, remembered
// between runs.
class ReportHeaderFields final : public QWidget {
    Q_OBJECT
public:
    explicit ReportHeaderFields(QWidget* parent);
    [[nodiscard]] calc::report::ReportHeader header() const;
    void setHeader(const calc::report::ReportHeader& header);
    // What the fields would hold: the header remembered from the last run.
    [[nodiscard]] static calc::report::ReportHeader remembered();

signals:
    void changed();

private:
    QLineEdit* student_ = nullptr;
    QLineEdit* group_ = nullptr;
    QLineEdit* work_ = nullptr;
};

}  // namespace gui
