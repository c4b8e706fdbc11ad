// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The named controls of the window that the calculation works on, and the few
// operations it performs on them.
namespace calc {

enum class ControlKind {
    Input,    // edInput1..edInput15: the count and the readings
    Output,   // edOutput1..edOutput94: results and chosen values
    Message,  // lbOutPut, lbOutPut2
    Button,   // bbRun, bbRun2, Button1
};

struct ControlId {
    ControlKind kind;
    int number;
    friend bool operator==(const ControlId&, const ControlId&) = default;
};

constexpr int inputFieldCount = 15;
constexpr int outputFieldCount = 94;
constexpr int controlCount = inputFieldCount + outputFieldCount + 2 + 3;

constexpr ControlId edInput(int n)
{
    return {ControlKind::Input, n};
}
constexpr ControlId edOutput(int n)
{
    return {ControlKind::Output, n};
}
inline constexpr ControlId lbOutPut{ControlKind::Message, 1};
inline constexpr ControlId lbOutPut2{ControlKind::Message, 2};
inline constexpr ControlId bbRun{ControlKind::Button, 1};
inline constexpr ControlId bbRun2{ControlKind::Button, 2};
inline constexpr ControlId Button1{ControlKind::Button, 3};

// Roles of the fields, for measurement row k (1..7) and pair row p (1..21).
constexpr int maxRows = 7;
constexpr int maxPairs = 21;
constexpr ControlId countField()
{
    return edInput(1);
}
constexpr ControlId voltageField(int k)
{
    return edInput(k + 1);
}
constexpr ControlId currentField(int k)
{
    return edInput(k + 8);
}
constexpr ControlId pairEmfCell(int p)
{
    return edOutput(p);
}
constexpr ControlId chosenEmfCell(int p)
{
    return edOutput(p + 21);
}
constexpr ControlId pairResistanceCell(int p)
{
    return edOutput(p + 43);
}
constexpr ControlId chosenResistanceCell(int p)
{
    return edOutput(p + 64);
}
constexpr ControlId averageEmfField()
{
    return edOutput(43);
}
constexpr ControlId averageResistanceField()
{
    return edOutput(86);
}
constexpr ControlId shortCircuitField()
{
    return edOutput(87);
}
constexpr ControlId efficiencyField(int k)
{
    return edOutput(k + 87);
}

constexpr bool isField(ControlId id)
{
    return id.kind == ControlKind::Input || id.kind == ControlKind::Output;
}

// A dense index 0..controlCount-1, in the order of allControls();
// std::logic_error for an id that names no control.
int controlIndex(ControlId id);

// edInput1..edInput15, edOutput1..edOutput94, lbOutPut, lbOutPut2, bbRun,
// bbRun2, Button1.
const std::vector<ControlId>& allControls();

std::string controlName(ControlId id);
std::optional<ControlId> controlByName(std::string_view name);

// What the handlers may do to the controls, and nothing more.  Texts are
// UTF-8.
class Controls {
public:
    virtual ~Controls() = default;

    // Fields only.
    [[nodiscard]] virtual std::string text(ControlId field) const = 0;
    // Fields only.  Writing a different text fires the field's change event
    // before this returns; writing the same text fires nothing.
    virtual void setText(ControlId field, const std::string& text) = 0;
    // Fields and buttons.
    virtual void setEnabled(ControlId control, bool enabled) = 0;
    // Messages only.
    virtual void setVisible(ControlId message, bool visible) = 0;
    // Input fields only, and only while enabled.
    virtual void setFocus(ControlId inputField) = 0;
};

// Enables or disables the U and I fields of rows 1..rows, row by row.
void setRowsEnabled(Controls& form, int rows, bool enabled);

// Enables or disables the 42 chosen cells, the EMF column first.
void setChosenCellsEnabled(Controls& form, bool enabled);

// The flags of the window's first state: the reading rows, the chosen cells
// and "Далее" disabled, both messages hidden; everything else as created
// (enabled, empty).
void setFirstStateFlags(Controls& form);

}  // namespace calc
