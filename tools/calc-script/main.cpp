// SPDX-License-Identifier: GPL-3.0-or-later
// calc-script [--lang ru|en] [FILE]: replays a script of user actions over
// the headless window and prints the resulting states, its words in the
// language given (Russian unless told).

#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>

#include "calc/number_format.h"
#include "calc/text/text.h"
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
    int first = 1;
    if (argc > 2 && std::string_view(argv[1]) == "--lang") {
        const std::optional<calc::text::Language> language = calc::text::languageNamed(argv[2]);
        if (!language) {
            std::cerr << "calc-script: --lang takes ru or en\n";
            return 2;
        }
        calc::text::setLanguage(*language);
        first = 3;
    }
    if (argc - first > 1) {
        std::cerr << "usage: calc-script [--lang ru|en] [FILE]\n";
        return 2;
    }
    const char separator = regionalDecimalSeparator();
    int status = 0;
    if (argc - first == 1) {
        const char* path = argv[first];
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            std::cerr << "calc-script: cannot read " << path << ": it is a directory\n";
            return 2;
        }
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            std::cerr << "calc-script: cannot read " << path << ": " << std::strerror(errno) << '\n';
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
