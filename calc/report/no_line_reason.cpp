// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/no_line_reason.h"
#include "calc/text/text.h"

namespace calc::report {

// Explains a NoFit status by testing the point counts first, telling too few readings overall from
// too few left in the fit, and blames equal currents otherwise.
std::optional<std::string> noLineReason(const analysis::Analysis& analysis)
{
    if (analysis.status != analysis::Status::NoFit)
        return std::nullopt;
    if (analysis.fitted.n() < 2)
        return text::say(analysis.measurements.n() < 2 ? text::Id::fewerThanTwoPoints : text::Id::fewerThanTwoInFit);
    return text::say(text::Id::allCurrentsEqual);
}

}  // namespace calc::report
