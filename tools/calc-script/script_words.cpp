// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/calc-script/script_words.h"

#include <optional>

#include "calc/quoting.h"

namespace calcscript {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

// Each round skips blanks and takes one word, so pos only moves forward and a blank line gives an
// empty vector. The line type "a b" gives two words: type, unquoted, and a b, quoted.
std::vector<Word> splitWords(std::string_view line)
{
    std::vector<Word> words;
    std::size_t pos = 0;
    while (true) {
        while (pos < line.size() && isSpace(line[pos]))
            ++pos;
        if (pos == line.size())
            return words;
        if (line[pos] == '"') {
            std::optional<std::string> text = calc::unquote(line, pos);
            if (!text)
                throw ScriptError{"malformed quoted text"};
            // Without this check "a"b would pass as two words with no blank between them.
            if (pos < line.size() && !isSpace(line[pos]))
                throw ScriptError{"text after a closing quote"};
            words.push_back({std::move(*text), true});
        } else {
            const std::size_t start = pos;
            // A quote inside the run is an ordinary character: ab"c is one word.
            while (pos < line.size() && !isSpace(line[pos]))
                ++pos;
            words.push_back({std::string(line.substr(start, pos - start)), false});
        }
    }
}

calc::ControlId controlNamed(const Word& word)
{
    // A quoted text names no control, whatever it spells.
    const std::optional<calc::ControlId> id = word.quoted ? std::nullopt : calc::controlByName(word.text);
    if (!id)
        throw ScriptError{"unknown name '" + word.text + "'"};
    return *id;
}

}  // namespace calcscript
