// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>

// A broken property ends the fuzzer as a crash, so that libFuzzer keeps the
// input that broke it.
inline void require(bool condition)
{
    if (!condition)
        std::abort();
}
