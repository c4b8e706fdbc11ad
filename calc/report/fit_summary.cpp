// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/fit_summary.h"
#include "calc/text/text.h"

#include "calc/report/no_line_reason.h"

#include "calc/report/result_text.h"

namespace calc::report {

// Sums up a fit in one text, trying three cases in order: a known reason for having no line, then
// any other status but Ok, then the fitted values. The order matters, as the general answer would
// otherwise hide the reason.
std::string fitSummary(const analysis::Analysis& analysis, const NumberFormat& format)
{
    if (const std::optional<std::string> reason = noLineReason(analysis))
        return text::say(text::message(text::Id::noLine, {*reason}));
    if (analysis.status != analysis::Status::Ok)
        return text::say(text::Id::noData);
    // Reached with status Ok only, so the fitted values are not read for a failed analysis.
    return text::say(text::message(text::Id::lineSummary, {std::to_string(analysis.fitted.n()),
                                                           shownValue(analysis, analysis::Quantity::E, format),
                                                           shownValue(analysis, analysis::Quantity::r, format)}));
}

}  // namespace calc::report
