// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/analysis/close_value_fill.h"

namespace calc::analysis {

// Works out the texts that filling in close values would write, and compares or inspects the
// form's cells beforehand. The results are spread by pair number over maxPairs slots, so a pair
// without a value keeps an empty text; each p must therefore lie between 1 and maxPairs. The form
// itself is only read, and the writes are returned to the caller.
std::vector<std::pair<ControlId, std::string>> closeValueFill(const std::vector<PairResult>& pairs,
                                                              const NumberFormat& format)
{
    std::vector<std::pair<ControlId, std::string>> writes;
    if (pairs.empty())
        return writes;
    std::vector<std::string> emf(maxPairs);
    std::vector<std::string> resistance(maxPairs);
    for (const PairResult& pair : pairs) {
        const auto j = static_cast<std::size_t>(pair.p - 1);
        if (pair.closeEmf)
            emf[j] = pairCellText(pair.emf, format);
        // Judged apart from the EMF: one pair may fill its EMF cell and clear its resistance cell.
        if (pair.closeResistance)
            resistance[j] = pairCellText(pair.resistance, format);
    }
    for (int p = 1; p <= maxPairs; ++p)
        writes.emplace_back(chosenEmfCell(p), emf[static_cast<std::size_t>(p - 1)]);
    for (int p = 1; p <= maxPairs; ++p)
        writes.emplace_back(chosenResistanceCell(p), resistance[static_cast<std::size_t>(p - 1)]);
    return writes;
}

bool pairCellsShow(const Controls& form, const std::vector<PairResult>& pairs, const NumberFormat& format)
{
    std::vector<std::string> emf(maxPairs);
    std::vector<std::string> resistance(maxPairs);
    for (const PairResult& pair : pairs) {
        const auto j = static_cast<std::size_t>(pair.p - 1);
        emf[j] = pairCellText(pair.emf, format);
        resistance[j] = pairCellText(pair.resistance, format);
    }
    for (int p = 1; p <= maxPairs; ++p) {
        const auto j = static_cast<std::size_t>(p - 1);
        // Texts are compared, not numbers, so the same value written with other digits counts as a
        // change.
        if (form.text(pairEmfCell(p)) != emf[j] || form.text(pairResistanceCell(p)) != resistance[j])
            return false;
    }
    return true;
}

bool chosenCellsHoldText(const Controls& form)
{
    for (int p = 1; p <= maxPairs; ++p)
        if (!form.text(chosenEmfCell(p)).empty() || !form.text(chosenResistanceCell(p)).empty())
            return true;
    return false;
}

}  // namespace calc::analysis
