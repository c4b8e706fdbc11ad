// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "calc/report/report_header.h"

class QLabel;
class QLineEdit;

namespace gui {

// "студент", "группа", "работа" and "дата" for the top of the report,
// remembered between runs, and a line under them for what the last file
// opened said of them.
class ReportHeaderFields final : public QWidget {
    Q_OBJECT
public:
    explicit ReportHeaderFields(QWidget* parent);
    [[nodiscard]] calc::report::ReportHeader header() const;
    void setHeader(const calc::report::ReportHeader& header);
    // What the fields would hold: the header remembered from the last run.
    [[nodiscard]] static calc::report::ReportHeader remembered();
    // The line under the fields; empty hides it.
    void setNote(const QString& note);
    [[nodiscard]] QString note() const;
signals:
    void changed();

private:
    QLineEdit* student_ = nullptr;
    QLineEdit* group_ = nullptr;
    QLineEdit* work_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLabel* note_ = nullptr;
};

}  // namespace gui
