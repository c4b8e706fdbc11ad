// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/readings_file/csv_records.h"

#include <algorithm>

namespace calc::readings_file {

namespace {

// Unlike std::isdigit, this depends on no locale and takes a negative char, such as a byte of
// Cyrillic UTF-8.
bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// Only spaces and tabs go, and a text of nothing else becomes empty, so a line of blanks outside
// quotes still counts as blank() when split.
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

// The whole text is scanned before choosing, because a stronger candidate may come late: in "U,
// В;I, А" the commas count for nothing once the ";" is seen. A doubled quote flips inQuotes twice
// and so leaves it as it was.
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
        // The point needs a digit on both sides: "1.47,0.10" makes the comma a delimiter, while
        // the points in "И. И." do not. The index checks keep both neighbours inside the text.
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

namespace {

// The split, a character at a time.  One record and one field are kept and
// cleared: a file of a million blank lines asks the heap for nothing per
// line.
class Splitter {
public:
    // `take` is kept by reference, so the function must outlive the splitter.
    Splitter(std::optional<char> delimiter, std::size_t maxFieldBytes, const std::function<bool(const Record&)>& take)
        : delimiter_(delimiter),
          maxFieldBytes_(maxFieldBytes),
          take_(take)
    {
        record_.line = 1;
    }

    // Whether to go on; `at` moves past what was taken with the character.
    bool step(std::string_view text, std::size_t& at) { return inQuotes_ ? quoted(text, at) : unquoted(text, at); }

    // Hands over a last record that no line break ended. After a final line break all three
    // conditions are false, so no extra blank record appears; fieldQuoted_ is there for a text
    // ending in "", whose field is empty but still a cell.
    SplitEnd finish()
    {
        if (inQuotes_)
            end_.unclosedQuoteLine = quoteLine_;
        else if (!field_.empty() || !record_.fields.empty() || fieldQuoted_)
            endRecord();
        return end_;
    }

    [[nodiscard]] const SplitEnd& end() const { return end_; }

private:
    bool quoted(std::string_view text, std::size_t& at)
    {
        const char c = text[at];
        if (c != '"') {
            if (c == '\n')
                ++line_;
            return append(c);
        }
        // A doubled quote stands for one: "a""b" gives a"b. `at` moves to the second quote, and
        // the caller's loop steps past it.
        if (at + 1 < text.size() && text[at + 1] == '"') {
            ++at;
            return append('"');
        }
        inQuotes_ = false;
        return true;
    }

    bool unquoted(std::string_view text, std::size_t& at)
    {
        const char c = text[at];
        // A quote opens a field only after blanks, which are dropped here because endField does
        // not trim a quoted field. Elsewhere it is plain text, as in 5".
        if (c == '"' && fieldBlank_) {
            field_.clear();
            inQuotes_ = true;
            fieldQuoted_ = true;
            quoteLine_ = line_;
            return true;
        }
        if (delimiter_ && c == *delimiter_) {
            endField();
            return true;
        }
        if (c != '\n' && c != '\r')
            return append(c);
        // CRLF is taken as one break; otherwise its LF would end a second, blank record.
        if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            ++at;
        // Counted before endRecord, which gives line_ to the next record as its beginning.
        ++line_;
        return endRecord();
    }

    bool append(char c)
    {
        field_ += c;
        fieldBlank_ = fieldBlank_ && (c == ' ' || c == '\t');
        if (field_.size() <= maxFieldBytes_)
            return true;
        // The line reported is where the record begins, which may be above the character that went
        // over the limit.
        end_.tooLongLine = record_.line;
        return false;
    }

    void endField()
    {
        record_.fields.push_back(fieldQuoted_ ? field_ : trimmed(field_));
        record_.quoted.push_back(fieldQuoted_);
        field_.clear();
        fieldQuoted_ = false;
        fieldBlank_ = true;
    }

    // endField comes first, so even a blank line reaches take_ with one field, and RecordReader
    // can read fields[0] unchecked. The record is cleared after the call: take_ must copy what it
    // keeps.
    bool endRecord()
    {
        endField();
        const bool goOn = take_(record_);
        record_.fields.clear();
        record_.quoted.clear();
        record_.line = line_;
        return goOn;
    }

    std::optional<char> delimiter_;
    std::size_t maxFieldBytes_;
    const std::function<bool(const Record&)>& take_;
    SplitEnd end_;
    Record record_;
    std::string field_;
    // Stays set after the closing quote, until endField, whereas inQuotes_ ends with the quote.
    bool fieldQuoted_ = false;
    bool fieldBlank_ = true;  // only spaces and tabs so far, where a quote may open it
    bool inQuotes_ = false;
    int line_ = 1;
    int quoteLine_ = 0;
};

}  // namespace

SplitEnd forEachRecord(std::string_view text, std::optional<char> delimiter, std::size_t maxFieldBytes,
                       const std::function<bool(const Record&)>& take)
{
    Splitter splitter(delimiter, maxFieldBytes, take);
    // A step may itself move `at` over the second character of a pair. A stop returns without
    // finish(), so the unfinished record is not handed over.
    for (std::size_t at = 0; at < text.size(); ++at)
        if (!splitter.step(text, at))
            return splitter.end();
    return splitter.finish();
}

}  // namespace calc::readings_file
