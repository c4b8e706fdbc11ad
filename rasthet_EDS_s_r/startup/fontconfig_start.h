// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace gui {

// fontconfig's start, to be called before Qt first uses a font: it parses
// its configuration (some sixty files on Debian) and reads its caches, and it
// learns Tahoma from Wine's fonts, which it does not list by itself.  Qt then
// finds both ready when the window first lays out a text.
void startFontconfig();

}  // namespace gui
