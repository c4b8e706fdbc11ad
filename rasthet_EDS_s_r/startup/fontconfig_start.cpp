// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/startup/fontconfig_start.h"

#include <fontconfig/fontconfig.h>

#include "rasthet_EDS_s_r/windows_metrics/window_font.h"

namespace gui {

void startFontconfig()
{
    if (FcInit() == FcFalse)
        return;
    // Known to fontconfig, Tahoma is one of the system's fonts to Qt.
    FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(tahomaFile));
}

}  // namespace gui
