// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/analysis/analysis.h"
#include "calc/analysis/meter_check.h"
#include "calc/files/file_error.h"
#include "calc/files/session_slot.h"
#include "calc/lab_work/user_window.h"
#include "calc/readings_file/readings_file.h"
#include "calc/report/report_header.h"

namespace calc {

// One lab work as every front end holds it: the window's fields (through
// the user's window), the meters as typed, the readings left out of the
// fit, whose report it is, and the slot its last session is kept in.  Its
// rules are here and nowhere else:
// - a new count, and "очистить", take every reading back into the fit;
// - opening a file presses "очистить" and types the count and the readings
//   through the handlers, as the user would, then takes its meters (a file
//   without them leaves those typed), the readings it leaves out and its
//   header (a file without one empties it);
// - a save keeps the readings of a count of 2 to 7, the meters, the
//   readings left out and the header, dated today where it has no date, at
//   most what a reader takes;
// - a block pasted from a spreadsheet is typed cell by cell.
// The front end tells it of each change of a field and each press it did
// not make through it.
class LabWork {
public:
    explicit LabWork(UserWindow& window);
    LabWork(const LabWork&) = delete;
    LabWork& operator=(const LabWork&) = delete;

    [[nodiscard]] UserWindow& window() { return window_; }
    [[nodiscard]] const UserWindow& window() const { return window_; }

    [[nodiscard]] const analysis::MeterEntries& meters() const { return meters_; }
    void setMeters(const analysis::MeterEntries& meters);
    [[nodiscard]] const report::ReportHeader& header() const { return header_; }
    // Kept as report::keptHeader makes it: a line break a space; the front
    // end shows what header() then says.
    void setHeader(const report::ReportHeader& header);
    [[nodiscard]] const std::set<int>& leftOut() const { return leftOut_; }
    // A reading (row 1..7) left out of the fit, or taken back into it.
    void setLeftOut(int row, bool out);

    // What the front end saw happen in its window.
    void fieldChanged(ControlId field);
    void pressed(ControlId button);

    // The user's actions, through the window, with the rules above.
    bool type(ControlId field, const std::string& text);
    bool press(ControlId button);

    // The analysis of the readings as they stand, with the meters and the
    // readings left out.
    [[nodiscard]] analysis::Analysis analysis() const;

    // Whether any field of the window holds text: opening a file over it
    // asks first.
    [[nodiscard]] bool holdsText() const;

    // What a save keeps; nothing without a count of 2 to 7.
    [[nodiscard]] std::optional<readings_file::ReadingsFile> file() const;
    // What the last session keeps: what a save keeps, once a reading holds
    // text, and how far the cycle had gone (readings_file::CycleStage).
    // Nothing before: a new window's count and empty rows must not stand in
    // for the session kept before, nor a window just cleared for the
    // measurement it held.
    [[nodiscard]] std::optional<readings_file::ReadingsFile> sessionToKeep() const;
    // A last session brought back as it was left: opened as a file is, then
    // "Пуск" pressed where it had been, each chosen value typed back where
    // its text is among the pair values of its column, and "Далее" pressed
    // where it had been, as "пересчитать" does.
    void resume(const readings_file::ReadingsFile& session);
    // Its bytes, or why there are none.
    [[nodiscard]] std::variant<std::string, files::FileError> bytesToSave() const;
    // A file's bytes opened into the window; what cannot be read changes
    // nothing.
    std::optional<readings_file::ReadFailure> open(std::string_view bytes);
    // A file already read, opened the same way.
    void open(const readings_file::ReadingsFile& opened);
    // What the last file opened lacked, for the front end to say.
    struct Opened {
        bool headerEmptied = false;           // it had no header: the header is empty now
        bool metersKept = false;              // it had no meters: those typed stay
        unsigned serial = 0;                  // one more with each file opened
        std::vector<text::Message> warnings;  // what reading it found, in words
    };
    [[nodiscard]] Opened lastOpened() const { return opened_; }

    // The readings computed anew after one was corrected: the readings, the
    // readings left out and the chosen values are kept; "очистить", the
    // count and the readings typed back through the handlers and "Пуск"
    // pressed, as opening a file does; then the same readings left out,
    // each chosen value typed back where its text is among the new pair
    // values of its column, and "Далее" pressed where it had been.  The
    // window's stages stay as designed.  Nothing without a count of 2 to 7.
    struct Recomputed {
        bool done = false;
        // The chosen values that are no longer among the pairs, cleared.
        std::vector<std::pair<ControlId, std::string>> cleared;
    };
    Recomputed recompute();
    // A paste of `text` into `field`.
    struct Pasted {
        enum class Kind {
            Ordinary,  // one line: the front end pastes it as its fields paste
            Typed,     // a block, typed cell by cell
            Refused,   // a block that does not fit or holds no number
        };
        Kind kind = Kind::Ordinary;
        std::string refusal;  // why, where refused
    };
    Pasted paste(ControlId field, const std::string& text);

    // The slot of its last session, where the front end keeps one.
    void keepIn(files::SessionSlot slot) { slot_.emplace(std::move(slot)); }
    [[nodiscard]] const std::optional<files::SessionSlot>& slot() const { return slot_; }

    // Called after each change of the meters, the header or the readings
    // left out (not of the fields: the front end sees those itself).
    using Listener = std::function<void()>;
    void listen(Listener listener) { listeners_.push_back(std::move(listener)); }

private:
    void changed();
    void takeEveryReadingBack();
    // The chosen values of one column typed back where a pair still has them.
    void typeChosenBack(ControlId (*chosen)(int), ControlId (*pair)(int), const std::vector<std::string>& texts,
                        Recomputed& recomputed);
    [[nodiscard]] readings_file::CycleStage stage() const;

    UserWindow& window_;
    analysis::MeterEntries meters_;
    report::ReportHeader header_;
    Opened opened_;
    std::set<int> leftOut_;
    std::optional<files::SessionSlot> slot_;
    std::vector<Listener> listeners_;
};

}  // namespace calc
