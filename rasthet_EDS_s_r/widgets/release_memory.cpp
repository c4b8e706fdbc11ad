// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/widgets/release_memory.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace gui {

void useOneHeapForEveryThread()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

void releaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void releaseFreedMemorySoon()
{
    // Well after the repaint that follows, which waits for the display's
    // next frame.
    constexpr std::chrono::milliseconds later{100};
    static bool pending = false;
    if (pending)
        return;
    pending = true;
    QTimer::singleShot(later, QCoreApplication::instance(), [] {
        pending = false;
        releaseFreedMemory();
    });
}

}  // namespace gui
