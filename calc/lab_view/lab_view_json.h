// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "calc/lab_view/lab_view.h"

namespace calc::view {

// The view as strict JSON, for calc-script's `view` and the page:
// {"language", "fitted", "results": {"columns": [...], "rows": [{"code",
// "cells": [...], "value", "U95", "low", "high"}]}, "notes": [{"code",
// "text"}], "readings": {"columns": [...], "rows": [{"row", "included",
// "suspect", "readable", "cells", "note"}]}, "meters": {"V": {"counted",
// "line"}, "A": ...}, "stalePairs", "monteCarlo", "commands": {"copy",
// "print", "save", "saveWorkbook", "recompute", "fillClose"}, "inUse":
// {"readings", "pairs"}}; numbers as
// the shortest texts that read back the same, null where there are none.
std::string labViewJson(const LabView& view);

}  // namespace calc::view
