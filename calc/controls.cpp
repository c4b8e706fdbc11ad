// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/controls.h"

#include <stdexcept>

namespace calc {

namespace {

// A run of fields of one kind, numbered first to last inclusive, each named by the prefix and its
// number.
struct NamedRange {
    ControlKind kind;
    const char* prefix;
    int first;
    int last;
};

// Named in the order of allControls().
constexpr NamedRange ranges[] = {
    {ControlKind::Input, "edInput", 1, inputFieldCount},
    {ControlKind::Output, "edOutput", 1, outputFieldCount},
};

// The order here fixes the indexes after the two ranges: lbOutPut gets 15 + 94 = 109, Button1 gets
// 113.
constexpr struct {
    ControlId id;
    const char* name;
} singles[] = {
    {lbOutPut, "lbOutPut"}, {lbOutPut2, "lbOutPut2"}, {bbRun, "bbRun"}, {bbRun2, "bbRun2"}, {Button1, "Button1"},
};

}  // namespace

int controlIndex(ControlId id)
{
    // Counts the controls in the entries already passed, so edOutput(1) gets 15 + 1 - 1 = 15.
    int base = 0;
    for (const auto& range : ranges) {
        if (id.kind == range.kind) {
            // No single has a range's kind, so a number out of bounds matches nothing below and
            // reaches the throw.
            if (id.number < range.first || id.number > range.last)
                break;
            return base + id.number - range.first;
        }
        base += range.last - range.first + 1;
    }
    for (const auto& single : singles) {
        if (single.id == id)
            return base;
        ++base;
    }
    throw std::logic_error("no control of kind " + std::to_string(static_cast<int>(id.kind)) + " numbered " +
                           std::to_string(id.number));
}

const std::vector<ControlId>& allControls()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<ControlId> all = [] {
        std::vector<ControlId> ids;
        // Walks both tables as controlIndex does, so that all[controlIndex(id)] is id; change the
        // two together.
        for (const auto& range : ranges)
            for (int n = range.first; n <= range.last; ++n)
                ids.push_back({range.kind, n});
        for (const auto& single : singles)
            ids.push_back(single.id);
        return ids;
    }();
    return all;
}

std::string controlName(ControlId id)
{
    // The range loop below compares the kind alone and would otherwise name an edInput99.
    controlIndex(id);  // rejects ids that name no control
    for (const auto& range : ranges)
        if (id.kind == range.kind)
            return range.prefix + std::to_string(id.number);
    for (const auto& single : singles)
        if (single.id == id)
            return single.name;
    throw std::logic_error("unnamed control");
}

void setRowsEnabled(Controls& form, int rows, bool enabled)
{
    // Rows above the given count keep their state.
    for (int k = 1; k <= rows; ++k) {
        form.setEnabled(voltageField(k), enabled);
        form.setEnabled(currentField(k), enabled);
    }
}

void setChosenCellsEnabled(Controls& form, bool enabled)
{
    // These are edOutput22..42, then edOutput65..85; the average in edOutput43 is left alone.
    for (int p = 1; p <= maxPairs; ++p)
        form.setEnabled(chosenEmfCell(p), enabled);
    for (int p = 1; p <= maxPairs; ++p)
        form.setEnabled(chosenResistanceCell(p), enabled);
}

void setFirstStateFlags(Controls& form)
{
    setRowsEnabled(form, maxRows, false);
    setChosenCellsEnabled(form, false);
    form.setEnabled(bbRun2, false);
    form.setVisible(lbOutPut, false);
    form.setVisible(lbOutPut2, false);
}

std::optional<ControlId> controlByName(std::string_view name)
{
    // The match is exact, case included, and "edInput01" finds nothing.
    for (const ControlId id : allControls())
        if (controlName(id) == name)
            return id;
    return std::nullopt;
}

}  // namespace calc
