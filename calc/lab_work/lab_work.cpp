// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/lab_work/lab_work.h"

#include <utility>

#include "calc/number_text.h"
#include "calc/spreadsheet_paste/block_paste.h"

namespace calc {

namespace file = readings_file;

// Carries out a user's actions by driving the window, and keeps beside it what the window does not
// hold: the meters, the header and the rows left out of the fit. The readings stay in the window's
// fields and are read from there when needed. type and press go through the window and then to
// fieldChanged and pressed, where a new count or Button1 empties the left-out rows. That is why
// open and recompute clear and type first and fill that set afterwards. The window is held by
// reference and must outlive this object.
LabWork::LabWork(UserWindow& window) : window_(window) {}

void LabWork::setMeters(const analysis::MeterEntries& meters)
{
    meters_ = meters;
    changed();
}

void LabWork::setHeader(const report::ReportHeader& header)
{
    header_ = report::keptHeader(header);
    changed();
}

void LabWork::setLeftOut(int row, bool out)
{
    // Rows count from 1, as the fields do. A row outside the range is ignored, and the listeners
    // are not called.
    if (row < 1 || row > maxRows)
        return;
    if (out)
        leftOut_.insert(row);
    else
        leftOut_.erase(row);
    changed();
}

void LabWork::fieldChanged(ControlId field)
{
    // Of the fields only the count matters here: correcting a voltage or a current keeps the rows
    // left out.
    if (field == countField())
        takeEveryReadingBack();
}

void LabWork::pressed(ControlId button)
{
    if (button == Button1)
        takeEveryReadingBack();
}

bool LabWork::type(ControlId field, const std::string& text)
{
    // A copy taken before typing, to tell a change from a repeat: typing "5" over "5" is no new
    // count and leaves the left-out rows alone.
    const std::string before = window_.controls().text(field);
    const bool typed = window_.type(field, text);
    if (typed && text != before)
        fieldChanged(field);
    return typed;
}

bool LabWork::press(ControlId button)
{
    // What the handler changed of the count counts as a change of it.
    const std::string count = window_.controls().text(countField());
    const bool pressed = window_.press(button);
    if (pressed) {
        // The local variable hides the method of the same name, hence this->.
        this->pressed(button);
        if (window_.controls().text(countField()) != count)
            fieldChanged(countField());
    }
    return pressed;
}

analysis::Analysis LabWork::analysis() const
{
    // Worked out anew on each call, so a caller that needs the result several times should hold on
    // to it.
    return analysis::analyze(window_.controls(), window_.format(), meters_, leftOut_);
}

std::optional<file::ReadingsFile> LabWork::file() const
{
    const Controls& form = window_.controls();
    const std::optional<std::int32_t> count = TryParseCount(form.text(countField()));
    if (!count || *count < 2 || *count > maxRows)
        return std::nullopt;
    file::ReadingsFile saved;
    // Rows beyond the count are not saved even where they hold text, while a blank row within it
    // is saved with empty texts. The last value is "included", the reverse of being in leftOut_.
    for (int k = 1; k <= *count; ++k)
        saved.readings.push_back({form.text(voltageField(k)), form.text(currentField(k)), leftOut_.count(k) == 0});
    saved.meters = meters_;
    // The date goes into the saved copy; header_ stays as it was set.
    saved.header = report::dated(header_);
    return saved;
}

bool LabWork::holdsText() const
{
    const Controls& form = window_.controls();
    for (int n = 1; n <= inputFieldCount; ++n)
        if (!form.text(edInput(n)).empty())
            return true;
    // The output fields count too, so results left in the window are enough for a yes.
    for (int n = 1; n <= outputFieldCount; ++n)
        if (!form.text(edOutput(n)).empty())
            return true;
    return false;
}

std::optional<file::ReadingsFile> LabWork::sessionToKeep() const
{
    std::optional<file::ReadingsFile> kept = file();
    if (!kept)
        return std::nullopt;
    // One text in one row is enough. The stage is added here and not in file(), so an ordinary
    // save carries none.
    for (const file::Reading& reading : kept->readings)
        if (!reading.U.empty() || !reading.I.empty()) {
            kept->stage = stage();
            return kept;
        }
    return std::nullopt;
}

// "Пуск" pressed where a pair cell holds a value, "Далее" where an average
// does; the chosen cells that hold text.
file::CycleStage LabWork::stage() const
{
    const Controls& form = window_.controls();
    file::CycleStage stage;
    for (int p = 1; p <= maxPairs; ++p) {
        stage.run = stage.run || !form.text(pairEmfCell(p)).empty() || !form.text(pairResistanceCell(p)).empty();
        // The cell's number is kept with its text so that gaps survive: a value in the third cell
        // alone is stored as 3 and its text, and resume puts it back in the third cell.
        if (!form.text(chosenEmfCell(p)).empty())
            stage.chosenEmf.emplace_back(p, form.text(chosenEmfCell(p)));
        if (!form.text(chosenResistanceCell(p)).empty())
            stage.chosenResistance.emplace_back(p, form.text(chosenResistanceCell(p)));
    }
    stage.next = !form.text(averageEmfField()).empty() || !form.text(averageResistanceField()).empty();
    return stage;
}

void LabWork::resume(const file::ReadingsFile& session)
{
    open(session);
    if (!session.stage || !session.stage->run)
        return;
    // This has to come before the chosen values are typed, because typeChosenBack looks for them
    // among the pair cells that the press fills.
    press(bbRun);
    // Spreads the numbered texts over a full column, the form typeChosenBack takes: number 3 goes
    // to index 2, and cells not mentioned stay empty. The numbers must lie between 1 and maxPairs.
    const auto column = [](const std::vector<std::pair<int, std::string>>& chosen) {
        std::vector<std::string> texts(maxPairs);
        for (const auto& [p, text] : chosen)
            texts[static_cast<std::size_t>(p - 1)] = text;
        return texts;
    };
    // typeChosenBack needs somewhere to list the values it did not find; here that list is
    // dropped.
    Recomputed unused;
    typeChosenBack(chosenEmfCell, pairEmfCell, column(session.stage->chosenEmf), unused);
    typeChosenBack(chosenResistanceCell, pairResistanceCell, column(session.stage->chosenResistance), unused);
    if (session.stage->next)
        press(bbRun2);
    changed();
}

std::variant<std::string, files::FileError> LabWork::bytesToSave() const
{
    const std::optional<file::ReadingsFile> saved = file();
    if (!saved)
        return files::FileError{files::FileProblem::System, text::message(text::Id::nothingToSave)};
    return file::bytesForSaving(*saved);
}

std::optional<file::ReadFailure> LabWork::open(std::string_view bytes)
{
    // The bytes are read completely before the window is touched, so a failure returns with the
    // fields, the meters and the header as they were.
    const auto read = file::readReadingsFile(bytes, window_.format().decimalSeparator);
    if (const auto* failure = std::get_if<file::ReadFailure>(&read))
        return *failure;
    open(std::get<file::ReadingsFile>(read));
    return std::nullopt;
}

void LabWork::open(const file::ReadingsFile& opened)
{
    // The order matters: clear, then the count, then the readings. Both the press and a changed
    // count empty leftOut_, so the file's own left-out rows can be added only after them.
    press(Button1);
    type(countField(), std::to_string(opened.readings.size()));
    for (std::size_t j = 0; j < opened.readings.size(); ++j) {
        const int k = static_cast<int>(j) + 1;
        type(voltageField(k), opened.readings[j].U);
        type(currentField(k), opened.readings[j].I);
        // Inserted directly and not through setLeftOut, so that the listeners are not called for
        // each row; changed() at the end tells them when the meters and the header are in place
        // too.
        if (!opened.readings[j].included)
            leftOut_.insert(k);
    }
    // The file's meters, or those typed where it has none; its header, or
    // none: another student's file must not carry this one's name.
    opened_ = {!opened.hasHeader, !opened.hasMeters, opened_.serial + 1, opened.warnings};
    if (opened.hasMeters)
        meters_ = opened.meters;
    header_ = opened.hasHeader ? report::keptHeader(opened.header) : report::ReportHeader{};
    changed();
}

LabWork::Recomputed LabWork::recompute()
{
    Recomputed recomputed;
    const Controls& form = window_.controls();
    // From here to the press of Button1 everything needed later is copied out. form refers to the
    // window's live fields, so a text read after the press would already be the cleared one.
    const std::string count = form.text(countField());
    const std::optional<std::int32_t> m = TryParseCount(count);
    if (!m || *m < 2 || *m > maxRows)
        return recomputed;
    std::vector<std::pair<std::string, std::string>> readings;
    for (int k = 1; k <= *m; ++k)
        readings.emplace_back(form.text(voltageField(k)), form.text(currentField(k)));
    // Empty cells are kept as empty texts, so that the cell p is found at index p - 1.
    const auto column = [&form](ControlId (*cell)(int)) {
        std::vector<std::string> texts;
        for (int p = 1; p <= maxPairs; ++p)
            texts.push_back(form.text(cell(p)));
        return texts;
    };
    const std::vector<std::string> chosenEmf = column(chosenEmfCell);
    const std::vector<std::string> chosenResistance = column(chosenResistanceCell);
    const bool nextWasPressed = !form.text(averageEmfField()).empty();
    // The press of Button1 and the typing of the count below empty leftOut_, so the set is copied
    // first.
    const std::set<int> leftOut = leftOut_;

    press(Button1);
    type(countField(), count);
    for (std::size_t j = 0; j < readings.size(); ++j) {
        const int k = static_cast<int>(j) + 1;
        type(voltageField(k), readings[j].first);
        type(currentField(k), readings[j].second);
    }
    press(bbRun);
    // Put back once the count is typed; any earlier and that typing would empty it again. The
    // assignment calls no listener, which changed() below makes up for.
    leftOut_ = leftOut;
    typeChosenBack(chosenEmfCell, pairEmfCell, chosenEmf, recomputed);
    typeChosenBack(chosenResistanceCell, pairResistanceCell, chosenResistance, recomputed);
    // A press of a disabled "Далее" does nothing, as the user's would.
    if (nextWasPressed)
        press(bbRun2);
    recomputed.done = true;
    changed();
    return recomputed;
}

void LabWork::typeChosenBack(ControlId (*chosen)(int), ControlId (*pair)(int), const std::vector<std::string>& texts,
                             Recomputed& recomputed)
{
    const Controls& form = window_.controls();
    for (int p = 1; p <= maxPairs; ++p) {
        const std::string& text = texts[static_cast<std::size_t>(p - 1)];
        // An empty text means that nothing was chosen in this cell, so it is neither typed nor
        // reported as cleared.
        if (text.empty())
            continue;
        bool found = false;
        // The match is by exact text, so "1,5" does not match "1,50". All pair cells are searched,
        // since a value may now stand at another pair, but it is typed back into the chosen cell p
        // it came from.
        for (int q = 1; q <= maxPairs && !found; ++q)
            found = form.text(pair(q)) == text;
        if (found)
            type(chosen(p), text);
        else
            recomputed.cleared.emplace_back(chosen(p), text);
    }
}

LabWork::Pasted LabWork::paste(ControlId field, const std::string& text)
{
    const auto block = spreadsheet_paste::blockPaste(window_.controls(), field, text, window_.format());
    // No block means an ordinary paste: nothing has been typed, and the default Kind tells the
    // front end to paste the text itself.
    if (!block)
        return {};
    // The whole block is judged before the first cell is typed, so a refused one leaves the fields
    // unchanged.
    if (const auto* refusal = std::get_if<spreadsheet_paste::Refusal>(&*block))
        return {Pasted::Kind::Refused, text::say(refusal->message)};
    // Goes through type, so a pasted cell has the same effects as one typed by hand, including
    // those of a new count.
    for (const auto& [id, cell] : std::get<spreadsheet_paste::Typing>(*block))
        type(id, cell);
    return {Pasted::Kind::Typed, {}};
}

void LabWork::changed()
{
    // Listeners run in the order they were added, within the call that made the change. They must
    // not call listen() from here, as a growing vector would invalidate this loop.
    for (const Listener& listener : listeners_)
        listener();
}

void LabWork::takeEveryReadingBack()
{
    // With no row left out there is nothing to change, so the listeners are not called for it.
    if (leftOut_.empty())
        return;
    leftOut_.clear();
    changed();
}

}  // namespace calc
