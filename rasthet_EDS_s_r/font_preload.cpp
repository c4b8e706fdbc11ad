#include "font_preload.h"

#include <fontconfig/fontconfig.h>

#include "window_font.h"

FontPreload::FontPreload()
    : thread_([] {
          if (FcInit() == FcFalse)
              return;
          // Known to fontconfig, Tahoma is one of the system's fonts to Qt.
          FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(tahomaFile));
      })
{
}

void FontPreload::wait()
{
    if (thread_.joinable())
        thread_.join();
}
