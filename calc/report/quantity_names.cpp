// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/quantity_names.h"
#include "calc/text/text.h"

namespace calc::report {

// Chooses the table headings of a quantity: one for its value, and one for its uncertainty where
// that is given as a separate number. Both functions switch on the quantity without a default, so
// a new one needs a case in each or gets an empty result.
std::string quantityHeading(analysis::Quantity q)
{
    switch (q) {
    case analysis::Quantity::E: return text::say(text::Id::headingE);
    case analysis::Quantity::r: return text::say(text::Id::headingR);
    case analysis::Quantity::Isc: return text::say(text::Id::headingIsc);
    case analysis::Quantity::Pmax: return text::say(text::Id::headingPmax);
#ifdef CALC_TEST_QUANTITY
    case analysis::Quantity::UatPmax: return text::say(text::Id::headingUatPmax);
#endif
    }
    return {};
}

std::optional<std::string> uncertaintyHeading(analysis::Quantity q)
{
    switch (q) {
    case analysis::Quantity::E: return text::say(text::Id::headingUE);
    case analysis::Quantity::r: return text::say(text::Id::headingUR);
#ifdef CALC_TEST_QUANTITY
    case analysis::Quantity::UatPmax:
#endif
    // These have no separate uncertainty heading; callers must handle the empty optional.
    case analysis::Quantity::Isc:
    case analysis::Quantity::Pmax: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace calc::report
