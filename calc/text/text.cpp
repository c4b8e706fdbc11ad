// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/text/text.h"

#include <array>
#include <atomic>
#include <iterator>

namespace calc::text {

namespace {

// Keeps the program's texts in two languages and picks, fills and returns them by code. The
// catalogue is included here as a table and in the header as the enumeration Id, so a code's
// number is its index in the table. Each text is said in the language given or, without one, in
// that of language(): the thread's scope if there is one, else the program's setting. A message's
// text is chosen first and its places are filled after.
struct Entry {
    const char* russian;
    const char* english;
};

constexpr Entry entries[] = {
#define TEXT(id, russian, english) {russian, english},
#include "calc/text/catalogue.def"
#undef TEXT
};

// Shared by all threads. Relaxed order is enough, as the value stands alone and no other data is
// handed over through it.
std::atomic<Language> chosen{Language::Russian};
thread_local std::optional<Language> scoped;

// The template with {1} … {9} replaced by the arguments; a place without
// an argument stays as it is.
std::string filled(std::string_view pattern, const std::vector<std::string>& args)
{
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t j = 0; j < pattern.size(); ++j) {
        const char c = pattern[j];
        // With the arguments "a" and "b", "{1} of {3}" becomes "a of {3}". The bound on j keeps a
        // "{" near the end from being read past it.
        if (c == '{' && j + 2 < pattern.size() && pattern[j + 1] >= '1' && pattern[j + 1] <= '9' &&
            pattern[j + 2] == '}') {
            const auto index = static_cast<std::size_t>(pattern[j + 1] - '1');
            if (index < args.size()) {
                out += args[index];
                // The loop's own step makes the third character. What was inserted is not scanned
                // again, so a "{2}" inside an argument stays as text.
                j += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace

std::size_t catalogueSize()
{
    return std::size(entries);
}

Language language()
{
    return scoped ? *scoped : chosen.load(std::memory_order_relaxed);
}

// Remembers the scope around it, which the destructor puts back, so scopes may nest; they must end
// on the thread they began on, the innermost first.
LanguageScope::LanguageScope(Language language) : outer_(scoped)
{
    scoped = language;
}

LanguageScope::~LanguageScope()
{
    scoped = outer_;
}

void setLanguage(Language language)
{
    chosen.store(language, std::memory_order_relaxed);
}

// Only these exact lower-case names are known; "RU" gives nothing, and the caller decides what
// follows.
std::optional<Language> languageNamed(std::string_view name)
{
    if (name == "ru")
        return Language::Russian;
    if (name == "en")
        return Language::English;
    return std::nullopt;
}

const char* nameOf(Language language)
{
    return language == Language::English ? "en" : "ru";
}

Id plural(std::size_t n, Id one)
{
    const auto form = [one](int offset) { return static_cast<Id>(static_cast<int>(one) + offset); };
    // English has two forms, so it takes the first and the third and passes over the second.
    if (language() == Language::English)
        return n == 1 ? one : form(2);
    // The last two digits single out the teens: 1 and 21 take the first form, 2 and 24 the second,
    // but 11, 12 and 14 the third, as do 0, 5 and 20.
    const std::size_t lastTwo = n % 100;
    const std::size_t last = n % 10;
    if (last == 1 && lastTwo != 11)
        return one;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return form(1);
    return form(2);
}

std::string say(Id id, Language language)
{
    // The index is not checked: the id must be one of the catalogue's codes, below
    // catalogueSize(). This matters for plural, which reaches its forms by adding to a code.
    const Entry& entry = entries[static_cast<std::size_t>(id)];
    return language == Language::English ? entry.english : entry.russian;
}

std::string say(Id id)
{
    return say(id, language());
}

std::string say(const Message& message, Language language)
{
    return filled(say(message.id, language), message.args);
}

std::string say(const Message& message)
{
    return say(message, language());
}

}  // namespace calc::text
