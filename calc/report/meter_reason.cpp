// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/report/meter_reason.h"

#include "calc/number_text.h"

namespace calc::report {

std::optional<std::string> meterReason(const analysis::MeterCheck& check, const char* unit, const NumberFormat& format)
{
    using analysis::MeterFault;
    const auto number = [&](const std::optional<double>& x) { return x ? FormatNumber(*x, format) : std::string(); };
    const std::string gamma = number(check.meter.accuracyClass);
    const std::string range = number(check.meter.range);
    const std::string u = unit;
    switch (check.fault) {
    case MeterFault::None:
        if (check.state == analysis::MeterState::Ok && check.classOutsideSeries)
            return "класс точности " + gamma + " % не из ряда 0,05; 0,1; 0,2; 0,5; 1; 1,5; 2,5; 4";
        return std::nullopt;
    case MeterFault::NoClass: return std::string("не задан класс точности");
    case MeterFault::NoRange: return std::string("не задан предел");
    case MeterFault::ClassNotANumber: return std::string("класс точности не число");
    case MeterFault::RangeNotANumber: return std::string("предел не число");
    case MeterFault::ClassNotPositive: return "класс точности " + gamma + " % не больше 0";
    case MeterFault::ClassAboveSix: return "класс точности " + gamma + " % больше 6 %";
    case MeterFault::RangeNotPositive: return "предел " + range + " " + u + " не больше 0";
    case MeterFault::RangeAboveMillion: return "предел " + range + " " + u + " больше 10⁶ " + u;
    case MeterFault::RangeBelowReading:
        return "предел " + range + " " + u + " меньше показания " + FormatNumber(check.largestReading, format) + " " +
               u;
    }
    return std::nullopt;
}

}  // namespace calc::report
