// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/readings_file/csv_records.h"

#include <algorithm>

namespace calc::readings_file {

namespace {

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
            inQuotes = !inQuotes;
            continue;
        }
        if (inQuotes)
            continue;
        semicolon = semicolon || c == ';';
        tab = tab || c == '\t';
        decimalPoint =
            decimalPoint || (c == '.' && i > 0 && i + 1 < text.size() && digit(text[i - 1]) && digit(text[i + 1]));
    }
    if (semicolon)
        return ';';
    if (tab)
        return '\t';
    if (decimalPoint)
        return ',';
    return std::nullopt;
}

SplitEnd forEachRecord(std::string_view text, std::optional<char> delimiter, std::size_t maxFieldBytes,
                       const std::function<bool(const Record&)>& take)
{
    SplitEnd end;
    // One record and one field, kept and cleared: a file of a million blank
    // lines asks the heap for nothing per line.
    Record record;
    std::string field;
    bool fieldQuoted = false;
    bool fieldBlank = true;  // only spaces and tabs so far, where a quote may open it
    bool inQuotes = false;
    int line = 1;
    record.line = 1;
    const auto endField = [&] {
        record.fields.push_back(fieldQuoted ? field : trimmed(field));
        record.quoted.push_back(fieldQuoted);
        field.clear();
        fieldQuoted = false;
        fieldBlank = true;
    };
    const auto endRecord = [&] {
        endField();
        const bool goOn = take(record);
        record.fields.clear();
        record.quoted.clear();
        record.line = line;
        return goOn;
    };
    const auto append = [&](char c) {
        field += c;
        fieldBlank = fieldBlank && (c == ' ' || c == '\t');
        if (field.size() <= maxFieldBytes)
            return true;
        end.tooLongLine = record.line;
        return false;
    };
    int quoteLine = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    if (!append('"'))
                        return end;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == '\n')
                    ++line;
                if (!append(c))
                    return end;
            }
            continue;
        }
        if (c == '"' && fieldBlank) {
            field.clear();
            inQuotes = true;
            fieldQuoted = true;
            quoteLine = line;
        } else if (delimiter && c == *delimiter) {
            endField();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            ++line;
            if (!endRecord())
                return end;
        } else if (!append(c)) {
            return end;
        }
    }
    if (inQuotes) {
        end.unclosedQuoteLine = quoteLine;
        return end;
    }
    if (!field.empty() || !record.fields.empty() || fieldQuoted)
        endRecord();
    return end;
}

}  // namespace calc::readings_file
