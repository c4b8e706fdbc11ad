// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/analysis/line_monte_carlo.h"
#include "calc/lab_work/lab_work.h"
#include "calc/report/reading_rows.h"
#include "calc/text/text.h"

// What every front end shows of one lab work beyond the designed window: the
// analysis's results, notes, readings and meters as finished texts, which
// commands can be used now, and the Monte Carlo's state, in the language the
// view is asked for.  The window, the page and calc-script's `view` render
// it and work out none of it themselves.
namespace calc::view {

// Where the Monte Carlo of the analysis as it stands is: running (its
// interval not known yet), or done, with its results or none.
struct MonteCarloShown {
    enum class State { Running, Done };
    State state = State::Running;
    std::optional<analysis::LineMonteCarlo> result;
};

struct ResultRow {
    std::string code;                // "E", "r", "Isc", "Pmax"; "R2", "n" for the two rows after them
    std::vector<std::string> cells;  // under the columns, the quantity's name first
    // The numbers behind the texts, for a plot or a sort: the estimate,
    // the GUM's U95, and the ends of the interval the text stands for.
    std::optional<double> value;
    std::optional<double> U95;
    std::optional<double> low;
    std::optional<double> high;
};

struct Note {
    std::string code;  // a note's or a flag's code; "" for the lines that explain the table
    std::string text;
};

// A reading as the analysis window lists it (its cells, whether it is in
// the fit, suspect or unreadable, and its note).
using ReadingRow = report::ReadingRow;

struct MeterLine {
    bool counted = false;  // its errors enter the budget
    std::string line;  // "вольтметр: предел 3 В меньше показания 4,21 В — не учитывается"; "" where all is well
};

// Which of the lab work's commands can be used now.
struct Commands {
    bool copy = false;  // a fit to copy, print and report
    bool print = false;
    bool save = false;  // a count of 2 to 7 to save
    bool saveWorkbook = false;
    bool recompute = false;  // the readings changed after "Пуск"
    bool fillClose = false;  // the pairs of the readings as they are, to choose from
};

struct LabView {
    text::Language language = text::Language::Russian;
    bool fitted = false;
    std::vector<std::string> resultColumns;
    std::vector<ResultRow> results;  // none without a fit
    std::vector<Note> notes;
    std::vector<std::string> readingColumns;
    std::vector<ReadingRow> readings;
    MeterLine voltmeter;
    MeterLine ammeter;
    std::string stalePairs;  // the line that says the pairs are of the readings before; "" where they are not
    std::string monteCarlo;  // "Монте-Карло: считается…", its trials, or ""
    Commands commands;
    // The rows the count uses: readings (and efficiencies) and pairs; all
    // without a count of 2 to 7.  A narrow screen shows only these.
    int readingsInUse = maxRows;
    int pairsInUse = maxPairs;
};

// The view of `lab` with the Monte Carlo where it stands, in `language`.
LabView labView(const LabWork& lab, const MonteCarloShown& monteCarlo, text::Language language);

// Its parts a front end that shows the analysis as it goes (the analysis
// window, on every keystroke) takes one at a time, in the program's
// language, of an analysis it holds:
// the line under a meter's fields;
MeterLine voltmeterLine(const analysis::Analysis& analysis, const NumberFormat& format);
MeterLine ammeterLine(const analysis::Analysis& analysis, const NumberFormat& format);
// whether the pair cells are of the readings before a correction;
bool stalePairs(const Controls& form, const analysis::Analysis& analysis, const NumberFormat& format);
// which commands can be used.
Commands commands(const LabWork& lab, const analysis::Analysis& analysis);

}  // namespace calc::view
