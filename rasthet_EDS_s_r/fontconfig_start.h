#pragma once

// fontconfig's start: it parses its configuration (some sixty files on
// Debian) and reads its caches, and it learns Tahoma from Wine's fonts,
// which it does not list by itself.  Qt then finds both ready when the
// window first lays out a text.  Before Qt's first use of a font.
void startFontconfig();
