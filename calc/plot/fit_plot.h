// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/analysis/analysis.h"
#include "calc/plot/nice_axis.h"

namespace calc::plot {

// What a U–I plot of the readings and their line shows, in data units:
// the Qt widgets only map it to pixels and paint it.
struct FitPlot {
    struct Point {
        double I;
        double U;
        bool included = true;  // in the fit; one left out is drawn hollow
        bool suspect = false;  // drawn red
        // Error bars, ±the meters' limits at the reading; 0 where unset.
        double deltaU = 0;
        double deltaI = 0;
        bool operator==(const Point&) const = default;
    };
    struct BandSample {
        double I;
        double lower;
        double upper;
        bool operator==(const BandSample&) const = default;
    };

    bool hasFit = false;  // a line through the points
    // Why there is no line through the points that are drawn.
    std::optional<std::string> noLine;
    // Why the plot cannot place the data, said instead of drawing them; the
    // rest of the plot is then empty.
    std::optional<std::string> notPlaced;
    // The axes, with a margin of about 5 % round the data drawn: the
    // frame spans each axis widened by `margin` of its span at both ends.
    Axis currentAxis;  // I, amperes, horizontal
    Axis voltageAxis;  // U, volts, vertical
    static constexpr double margin = 0.05;
    std::vector<Point> points;
    double lineToI = 0;         // the line is drawn from I = 0 to here
    double E = 0;               // where the line meets the U axis
    double r = 0;               // U = E - r·I
    std::optional<double> Isc;  // marked where it meets the I axis, if near
    double deltaU = 0;          // the largest error bars of the points
    double deltaI = 0;
    std::vector<BandSample> band;  // the line's 95 % confidence band
    // The same picture: every number alike to the last bit.
    bool operator==(const FitPlot&) const = default;
};

enum class PlotDetail {
    Small,  // the main window's: points, line and E
    Large,  // the analysis window's: error bars, band and Isc as well
};

FitPlot fitPlot(const analysis::Analysis& analysis, PlotDetail detail);

}  // namespace calc::plot
