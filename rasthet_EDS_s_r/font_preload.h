#pragma once

#include <thread>

// fontconfig's start, on a thread of its own while Qt connects to the
// display: it parses its configuration (some sixty files on Debian) and
// reads its caches, and it learns Tahoma from Wine's fonts, which it does
// not list by itself.  Qt then finds both ready when the window first lays
// out a text.
class FontPreload {
public:
    FontPreload();
    ~FontPreload() { wait(); }
    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;

    // Before Qt's first use of a font.
    void wait();

private:
    std::thread thread_;
};
