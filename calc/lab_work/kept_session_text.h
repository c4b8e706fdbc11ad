// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <string>

#include "calc/readings_file/readings_file.h"
#include "calc/text/text.h"

namespace calc {

// A kept session as a list of them shows it, so that a student tells their
// own from the others': "25.12.2026 14:05 — Иванов И. И., 11Б, ЛР 3 —
// показаний: 3 — 1,47 В, 0,10 А; 1,43 В, 0,25 А; …" (when it was kept,
// whose work, how many readings and the first two of them).
std::string keptSessionText(const std::string& when, const readings_file::ReadingsFile& kept);
// When a session was kept, in local time, as such a list says it:
// "25.12.2026 14:05".
std::string keptTimeText(std::time_t when);

}  // namespace calc
