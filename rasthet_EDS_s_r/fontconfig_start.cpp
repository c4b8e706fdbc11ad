// SPDX-License-Identifier: GPL-3.0-or-later
#include "fontconfig_start.h"

#include <fontconfig/fontconfig.h>

#include "window_font.h"

void startFontconfig()
{
    if (FcInit() == FcFalse)
        return;
    // Known to fontconfig, Tahoma is one of the system's fonts to Qt.
    FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(tahomaFile));
}
