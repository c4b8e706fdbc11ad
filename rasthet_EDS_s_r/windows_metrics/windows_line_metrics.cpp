// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/windows_metrics/windows_line_metrics.h"

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace gui {

namespace {

// Byte offsets in the OpenType tables.
constexpr int os2WinAscent = 74;
constexpr int os2WinDescent = 76;
constexpr int headUnitsPerEm = 18;

// OpenType numbers are big-endian; the caller checks first that two bytes exist at `offset`.
int unsigned16At(const QByteArray& table, int offset)
{
    return qFromBigEndian<quint16>(table.constData() + offset);
}

}  // namespace

WindowsLineMetrics windowsLineMetrics(const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray head = raw.fontTable("head");
    // A missing table comes back empty, so the sizes are tested before any read. The descent lies
    // after the ascent, so one test covers both, and zero units per em would divide by zero below.
    if (os2.size() < os2WinDescent + 2 || head.size() < headUnitsPerEm + 2 || unsigned16At(head, headUnitsPerEm) == 0) {
        const QFontMetrics metrics(font);
        return {metrics.ascent(), metrics.descent()};
    }
    // At 11 px and 2048 units per em, an ascent of 2049 units gives 11.005, rounded to 11.
    const double pixelsPerUnit = raw.pixelSize() / unsigned16At(head, headUnitsPerEm);
    return {static_cast<int>(std::lround(unsigned16At(os2, os2WinAscent) * pixelsPerUnit)),
            static_cast<int>(std::lround(unsigned16At(os2, os2WinDescent) * pixelsPerUnit))};
}

int lowerToWindowsBaseline(const QFont& font)
{
    // Ascents of 11 px and 9 px give 2; a Windows ascent below Qt's gives 0.
    return std::max(0, windowsLineMetrics(font).ascent - QFontMetrics(font).ascent());
}

}  // namespace gui
