// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/analysis/line_monte_carlo.h"
#include "calc/lab_work/headless_window.h"
#include "calc/lab_work/lab_work.h"

namespace web {

// The lab work as the page holds it: the headless window and its lab work,
// driven by the page's events, answering in JSON for the page to show.
// The page owns no state of its own: after each event it shows what
// `state` says.
class PageLab {
public:
    // The decimal separator of the page's language or its URL.
    explicit PageLab(const std::string& separator);

    // The designed window: caption, colours, every control's place, the
    // instructions and the keyboard order.
    static std::string layout();
    // The kinds of meters a meter's list offers, in the language set:
    // [{"code":"class","name":"класс точности"}, …].
    static std::string meterKinds();

    // Every control's text and flags, which has the focus, and each field's
    // name for a screen reader, which depends on the count.
    [[nodiscard]] std::string state() const;
    // The same, but only what changed since the last call: the controls
    // whose text or flag did, the focus, and the names where the count did.
    std::string changes();

    // The user's actions; each answers {"done": bool, "error": null or
    // {"class", "message", "box"}}, "box" being the error box's text.
    std::string type(const std::string& name, const std::string& text);
    std::string press(const std::string& name);
    // The user clicks into a control, or tabs to it.
    void focus(const std::string& name);
    // A paste into a field: {"kind": "ordinary"|"typed"|"refused", "refusal"}.
    std::string paste(const std::string& name, const std::string& text);

    // The analysis as calc-script prints it, without the Monte Carlo.
    [[nodiscard]] std::string analysis() const;
    // Its notes in words: [{"code", "text"}], and the plot of the readings
    // and their line in data units, as the desktop's analysis window draws
    // it, with the titles of its axes and of the Isc mark.
    [[nodiscard]] std::string notes() const;
    [[nodiscard]] std::string plot() const;

    // The meters as typed: "class" (γ %, X_N) or "digital" (a %, b digits),
    // or "" for none; and a reading (1..7) left out of the fit or taken back.
    void setMeters(const std::string& voltmeterKind, const std::string& voltmeterA, const std::string& voltmeterB,
                   const std::string& ammeterKind, const std::string& ammeterA, const std::string& ammeterB);
    void setIncluded(int row, bool included);
    // The meters as typed: {"V": {"kind", "a", "b"}, "A": ...}.
    [[nodiscard]] std::string meters() const;
    // Whose work it is, for the saved file, the clipboard and the print:
    // {"student", "group", "work", "date"}; and setting it.
    [[nodiscard]] std::string header() const;
    void setHeader(const std::string& student, const std::string& group, const std::string& work,
                   const std::string& date);

    // The Monte Carlo of the analysis as it stands, a block at a time, for
    // a worker that reads its messages between blocks: start, then step
    // while it says it goes on, then the analysis with its results.
    void startMonteCarlo();
    bool stepMonteCarlo();
    [[nodiscard]] std::string monteCarloAnalysis() const;
    // Whether a finished run stands for the analysis as it stands now.
    [[nodiscard]] bool monteCarloCurrent() const;
    // Whether the readings give a line.
    [[nodiscard]] bool fitted() const;

    // The report as the desktop prints it, for the print stylesheet:
    // {"sections": [{"heading", "body" (HTML), "plot"}], "whose": the foot's
    // name, "pageOf": the foot's "стр. {1} из {2}" split at its numbers};
    // with the Monte Carlo where `monteCarloCurrent`.
    [[nodiscard]] std::string printed() const;

    // What "копировать" takes of a fitted analysis, as a spreadsheet and as
    // a text editor take it, with the Monte Carlo where `monteCarloCurrent`;
    // empty without a fit.
    [[nodiscard]] std::string resultsTsv() const;
    [[nodiscard]] std::string resultsHtml() const;
    // The Monte Carlo run here to its end, where no finished run stands for
    // the analysis as it is: what a copy and a print wait for.
    void finishMonteCarlo();

    // "пересчитать": the readings computed anew, as the desktop does; what
    // it had to clear of the chosen values in words, or "".
    std::string recompute();

    // What the page shows beyond the window (calc/lab_view), as JSON, in
    // the language named ("ru", "en"): with the Monte Carlo where a
    // finished run here stands for the analysis, running otherwise.
    [[nodiscard]] std::string view(const std::string& language) const;
    // The work as the analysis takes it, for the worker's instance, and
    // taken up there (calc/lab_work/work_state.h).
    [[nodiscard]] std::string workState() const;
    bool takeWorkState(const std::string& state);

    // Whether any field holds text, which a file opened would replace.
    [[nodiscard]] bool holdsText() const;
    // The name a save proposes, from the header as the desktop makes it:
    // "Иванов_ФИ-21_ЛР_3.csv", "показания.csv" without one.
    [[nodiscard]] std::string saveName() const;

    // The readings file's bytes, or {"error": ...}; a file opened.
    [[nodiscard]] std::string save() const;
    std::string open(const std::string& bytes);
    // A last session kept brought back as it was left (LabWork::resume);
    // answers as open does.
    std::string resume(const std::string& bytes);
    // What the tab's last session keeps (calc::LabWork::sessionToKeep), as a
    // readings file's bytes; "" while there is nothing to keep.
    [[nodiscard]] std::string sessionToKeep() const;
    // A kept session's line in the list of them, kept at `keptAtMs` (ms
    // since 1970, shown in local time), its numbers with the page's
    // separator; "" for bytes that do not read.
    [[nodiscard]] std::string keptSessionText(const std::string& bytes, double keptAtMs) const;

private:
    std::string answer(bool done);
    std::string opened(const std::string& bytes, bool resuming);
    [[nodiscard]] std::string controlJson(calc::ControlId id) const;
    [[nodiscard]] const std::string& namesJson() const;
    [[nodiscard]] std::string focusJson() const;
    // The analysis of the lab work as it stands, made once after each change.
    [[nodiscard]] const calc::analysis::Analysis& current() const;
    [[nodiscard]] std::optional<calc::analysis::LineMonteCarlo> currentMonteCarlo() const;
    void changed() { analysis_.reset(); }

    std::optional<std::string> error_;  // the last error a handler raised, as JSON
    std::unique_ptr<calc::HeadlessWindow> window_;
    std::unique_ptr<calc::LabWork> lab_;
    mutable std::optional<calc::analysis::Analysis> analysis_;
    // The spoken names of the fields depend on the count alone.
    mutable std::string namesCount_ = "?";
    mutable std::string names_;
    // What `changes` last answered of each control, and of the names.
    std::vector<std::string> shown_;
    std::string namesShown_;
    std::unique_ptr<calc::analysis::LineMonteCarloRun> monteCarlo_;
    calc::analysis::Analysis monteCarloOf_;
    bool monteCarloFinished_ = false;
};

}  // namespace web
