// SPDX-License-Identifier: GPL-3.0-or-later
// Included before everything in the program's own files: <iostream> as its
// declarations only.  Boost's headers (cpp_int, the root finders, the
// uniform draws) include <iostream>, and with libstdc++ before GCC 13 every
// file that does constructs the standard streams at start-up, which brings
// the library's locale code into the window's memory (0,4 MB) though
// nothing here writes to a stream.  A file that used std::cout would not
// compile: the streams' objects are left undeclared.
#pragma once

#ifdef __cplusplus
#include <istream>
#include <ostream>
#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
// libstdc++'s own guard of <iostream>, set on purpose.
#define _GLIBCXX_IOSTREAM 1  // NOLINT(bugprone-reserved-identifier)
#endif
#endif
