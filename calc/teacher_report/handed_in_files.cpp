// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/teacher_report/handed_in_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace calc::teacher_report {

namespace {

namespace fs = std::filesystem;

// Expands the names given to the report into a list of files. A folder is searched through all its
// levels and only names accepted by readingsName are kept, while any other name is passed on
// unfiltered, whatever its extension. The order of the given names is kept.
bool readingsName(const fs::path& path)
{
    std::string extension = path.extension().string();
    // Only ASCII letters are lowered, whatever the locale, so ".CSV" matches too.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); });
    return extension == ".csv" || extension == ".txt";
}

}  // namespace

std::vector<std::string> handedInFiles(const std::vector<std::string>& given)
{
    std::vector<std::string> files;
    for (const std::string& name : given) {
        std::error_code error;
        // An error also reads as "not a folder", so a missing name stays in the list.
        if (!fs::is_directory(name, error)) {
            files.push_back(name);  // a file, or a name whose error its row says
            continue;
        }
        std::vector<std::string> found;
        // The error_code forms report a failure without throwing; the files found before it are
        // kept.
        for (fs::recursive_directory_iterator it(name, fs::directory_options::skip_permission_denied, error), end;
             !error && it != end; it.increment(error))
            if (it->is_regular_file(error) && readingsName(it->path()))
                found.push_back(it->path().string());
        // Folders are walked in an unspecified order; sorting makes the list repeatable, within
        // each given folder.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

}  // namespace calc::teacher_report
