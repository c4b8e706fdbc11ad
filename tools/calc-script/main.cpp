// SPDX-License-Identifier: GPL-3.0-or-later
// calc-script [FILE]: replays a script of user actions over the headless
// window and prints the resulting states.

#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "calc/number_format.h"
#include "tools/calc-script/script_runner.h"

namespace {

// The decimal separator of the regional settings.
char regionalDecimalSeparator()
{
    std::setlocale(LC_ALL, "");
    const char* point = std::localeconv()->decimal_point;
    const char separator = calc::decimalSeparatorFromSetting(point != nullptr ? point : "");
    std::setlocale(LC_ALL, "C");
    return separator;
}

}  // namespace

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    if (argc > 2) {
        std::cerr << "usage: calc-script [FILE]\n";
        return 2;
    }
    const char separator = regionalDecimalSeparator();
    int status = 0;
    if (argc == 2) {
        std::error_code error;
        if (std::filesystem::is_directory(argv[1], error)) {
            std::cerr << "calc-script: cannot read " << argv[1] << ": it is a directory\n";
            return 2;
        }
        std::ifstream file(argv[1], std::ios::binary);
        if (!file) {
            std::cerr << "calc-script: cannot read " << argv[1] << ": " << std::strerror(errno) << '\n';
            return 2;
        }
        status = calcscript::runScript(file, std::cout, std::cerr, separator);
    } else {
        status = calcscript::runScript(std::cin, std::cout, std::cerr, separator);
    }
    // A transcript that did not reach its reader is no success.
    if (!std::cout.flush()) {
        std::cerr << "calc-script: cannot write the transcript\n";
        return 1;
    }
    return status;
}
