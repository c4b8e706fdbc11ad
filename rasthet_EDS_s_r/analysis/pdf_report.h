#pragma once

#include <QString>

#include "analysis.h"
#include "meters.h"

class TForm1;

// An A4 report of the measurement: title and date, the readings, the pairs,
// the chosen values and averages of the main window where it holds them,
// the fit results with a paragraph on the method, and the plot.  False when
// the file cannot be written.
bool writePdfReport(const QString& path, TForm1& form, const calc::analysis::Analysis& analysis,
                    const calc::analysis::Meters& meters);
