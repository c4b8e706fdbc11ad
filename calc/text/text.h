// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every text the program says beyond the designed window, in Russian and in
// English, by its code.  The calculation gives codes with what fills their
// places; the front ends and the reports turn them into words here.  The
// designed window's captions are not here: they stay as designed.
namespace calc::text {

enum class Language { Russian, English };

// The language the program speaks: Russian unless a front end chose
// another (a setting, --lang).  Chosen at start; the window may change it.
// Within a LanguageScope, this thread speaks the scope's language instead.
Language language();
void setLanguage(Language language);

// The texts said on this thread, while the scope lives, in `language`:
// what a view of a lab work computes in the language it is asked for,
// whatever another view or the program's setting speaks.
class LanguageScope {
public:
    explicit LanguageScope(Language language);
    ~LanguageScope();
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    std::optional<Language> outer_;
};
// "ru" or "en".
std::optional<Language> languageNamed(std::string_view name);
const char* nameOf(Language language);

enum class Id : std::uint16_t {
#define TEXT(id, russian, english) id,
#include "calc/text/catalogue.def"
#undef TEXT
};

// How many texts the catalogue holds: their codes run from 0 up to it.
std::size_t catalogueSize();
// A text with what fills its places {1} … {9}, in order.
struct Message {
    Id id;
    std::vector<std::string> args;
};

inline Message message(Id id, std::vector<std::string> args = {})
{
    return {id, std::move(args)};
}

// The form of `one`, `few` or `many` (consecutive codes) that goes with the
// count n: Russian's rule, or English's.
Id plural(std::size_t n, Id one);

// The words, in the program's language or in the one given.
std::string say(Id id);
std::string say(Id id, Language language);
std::string say(const Message& message);
std::string say(const Message& message, Language language);

}  // namespace calc::text
