// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/readings_file/csv_records.h"

#include <algorithm>

namespace calc::readings_file {

namespace {

// Finds the delimiter of a text and splits the text into records of fields, in one pass over the
// characters for each task. delimiterOf looks only outside quotes, and its answer is what
// splitRecords takes as delimiter. splitRecords gathers one field at a time and counts lines as it
// goes, those inside quoted fields included.
bool digit(char c)
{
    return c >= '0' && c <= '9';
}

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool Record::blank() const
{
    // A quoted empty field is a cell, not a blank line.
    return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); }) &&
           std::none_of(quoted.begin(), quoted.end(), [](bool q) { return q; });
}

std::optional<char> delimiterOf(std::string_view text)
{
    bool inQuotes = false;
    bool semicolon = false;
    bool tab = false;
    bool decimalPoint = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // A doubled quote inside a quoted field flips this twice, so the state after it is
            // right again.
            inQuotes = !inQuotes;
            continue;
        }
        if (inQuotes)
            continue;
        semicolon = semicolon || c == ';';
        tab = tab || c == '\t';
        // The point in 1.5 counts because a digit stands on both sides; one that ends a word does
        // not.
        decimalPoint =
            decimalPoint || (c == '.' && i > 0 && i + 1 < text.size() && digit(text[i - 1]) && digit(text[i + 1]));
    }
    if (semicolon)
        return ';';
    if (tab)
        return '\t';
    // A comma alone proves nothing, since it may be the decimal mark: 1,47 would fall into two
    // fields.
    if (decimalPoint)
        return ',';
    return std::nullopt;
}

Records splitRecords(std::string_view text, std::optional<char> delimiter)
{
    Records result;
    Record record;
    std::string field;
    bool fieldQuoted = false;
    bool inQuotes = false;
    int line = 1;
    record.line = 1;
    // fields and quoted grow together, so one index serves both. Only unquoted text is trimmed.
    const auto endField = [&] {
        record.fields.push_back(fieldQuoted ? field : trimmed(field));
        record.quoted.push_back(fieldQuoted);
        field.clear();
        fieldQuoted = false;
    };
    const auto endRecord = [&] {
        endField();
        result.records.push_back(std::move(record));
        record = Record{};
        record.line = line;
    };
    int quoteLine = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == '\n')
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only when nothing but blanks stands before it; later in a
        // field it is plain text.
        if (c == '"' && trimmed(field).empty()) {
            field.clear();
            inQuotes = true;
            fieldQuoted = true;
            quoteLine = line;
        } else if (delimiter && c == *delimiter) {
            endField();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            // Count the break before closing the record: endRecord gives the next record this line
            // number.
            ++line;
            endRecord();
        } else {
            field += c;
        }
    }
    if (inQuotes) {
        result.unclosedQuoteLine = quoteLine;
        return result;
    }
    // The last line may lack a line break. After a final break all of this is empty, and no extra
    // record appears.
    if (!field.empty() || !record.fields.empty() || fieldQuoted)
        endRecord();
    return result;
}

}  // namespace calc::readings_file
