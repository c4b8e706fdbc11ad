// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue: every text in both languages with the same places to
// fill, English without Russian words but the designed window's names, the
// places filled, and the plural forms of each language.

#include "calc/text/text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "calc/utf8.h"

namespace {

using namespace calc::text;

std::set<std::string> placesOf(const std::string& text)
{
    std::set<std::string> places;
    for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1))
        if (at + 2 < text.size() && text[at + 1] >= '1' && text[at + 1] <= '9' && text[at + 2] == '}')
            places.insert(text.substr(at, 3));
    return places;
}

// Cyrillic in UTF-8: lead bytes 0xD0 and 0xD1.
bool holdsCyrillic(const std::string& text)
{
    return text.find('\xD0') != std::string::npos || text.find('\xD1') != std::string::npos;
}

// The English texts may name the designed window's own captions, which stay
// Russian, and the language field names itself in both.
std::string withoutDesignedNames(std::string text)
{
    for (const char* name : {"Пуск", "Далее", "очистить", "близкие", "язык"}) {
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name))
            text.erase(at, std::string(name).size());
    }
    return text;
}

class Catalogue : public testing::Test {
protected:
    void TearDown() override { setLanguage(Language::Russian); }
};

TEST_F(Catalogue, EveryTextIsThereInBothLanguagesWithTheSamePlaces)
{
    ASSERT_GT(catalogueSize(), 100u);
    for (std::size_t j = 0; j < catalogueSize(); ++j) {
        const auto id = static_cast<Id>(j);
        const std::string russian = say(id, Language::Russian);
        const std::string english = say(id, Language::English);
        EXPECT_FALSE(russian.empty()) << j;
        EXPECT_FALSE(english.empty()) << j;
        EXPECT_TRUE(calc::isValidUtf8(russian) && calc::isValidUtf8(english)) << j;
        EXPECT_EQ(placesOf(russian), placesOf(english)) << russian << " / " << english;
        EXPECT_FALSE(holdsCyrillic(withoutDesignedNames(english))) << english;
    }
}

TEST_F(Catalogue, FillsThePlacesInTheChosenLanguage)
{
    const Message line = message(Id::atLine, {"8", "больше 7 показаний"});
    EXPECT_EQ(say(line), "строка 8: больше 7 показаний");
    EXPECT_EQ(say(line, Language::English), "line 8: больше 7 показаний");
    setLanguage(Language::English);
    EXPECT_EQ(say(Id::fileReadOnly), "the file is read-only");
    EXPECT_EQ(say(message(Id::rangeBelowReading, {"2", "V", "5"})), "the range 2 V is below the reading 5 V");
    // A place without its value stays as it is, so that nothing is lost.
    EXPECT_EQ(say(message(Id::atLine, {"8"})), "line 8: {2}");
    EXPECT_EQ(languageNamed("en"), Language::English);
    EXPECT_EQ(languageNamed("de"), std::nullopt);
}

TEST_F(Catalogue, CountsTakeTheirPluralForm)
{
    const struct {
        std::size_t n;
        const char* russian;
        const char* english;
    } cases[] = {{1, "знак", "character"},     {2, "знака", "characters"},   {4, "знака", "characters"},
                 {5, "знаков", "characters"},  {11, "знаков", "characters"}, {12, "знаков", "characters"},
                 {21, "знак", "characters"},   {22, "знака", "characters"},  {111, "знаков", "characters"},
                 {1001, "знак", "characters"}, {0, "знаков", "characters"}};
    for (const auto& c : cases) {
        setLanguage(Language::Russian);
        EXPECT_EQ(say(plural(c.n, Id::characterOne)), c.russian) << c.n;
        setLanguage(Language::English);
        EXPECT_EQ(say(plural(c.n, Id::characterOne)), c.english) << c.n;
    }
}

}  // namespace
