// SPDX-License-Identifier: GPL-3.0-or-later
// The page's core natively: what it answers the page, as JSON.
#include "web/page_lab.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

TEST(PageLab, LayoutHasEveryControlInItsDesignedPlaceAndOrder)
{
    // The layout needs no PageLab object: it does not depend on anything typed.
    const json layout = json::parse(web::PageLab::layout());
    EXPECT_EQ(layout["width"], 792);
    EXPECT_EQ(layout["height"], 616);
    // 15 input fields, the count and seven rows of U and I, and 94 output fields.
    ASSERT_EQ(layout["fields"].size(), 109u);
    EXPECT_EQ(layout["fields"][0]["name"], "edInput1");
    EXPECT_EQ(layout["fields"][0]["box"], json::parse("[51,34,33,21]"));
    const json& order = layout["tabOrder"];
    ASSERT_EQ(order.size(), 113u);
    // Indexes count from 0, so the 15 inputs come first. edOutput3 stands before edOutput2: the
    // order is the designed one and must not be sorted by number.
    EXPECT_EQ(order[15], "edOutput1");
    EXPECT_EQ(order[16], "edOutput3");
    EXPECT_EQ(order[17], "edOutput2");
    EXPECT_EQ(order[112], "Memo1");
    EXPECT_EQ(layout["memo"]["lines"].size(), 18u);
}

TEST(PageLab, AnswersWithTheStateTheErrorAndTheSpokenNames)
{
    web::PageLab lab(",");
    json state = json::parse(lab.state());
    EXPECT_EQ(state["controls"]["edInput2"]["enabled"], false);
    EXPECT_EQ(state["controls"]["lbOutPut"]["visible"], false);
    EXPECT_EQ(state["controls"]["bbRun2"]["enabled"], false);

    // Text that is no number is accepted while typing; only the press below reads it. A JSON null
    // compares equal to nullptr.
    EXPECT_EQ(json::parse(lab.type("edInput1", "abc"))["error"], nullptr);
    const json pressed = json::parse(lab.press("bbRun"));
    // `done` says that the control took the action, not that its handler succeeded: a failed
    // calculation has `done` true and an `error` beside it.
    EXPECT_EQ(pressed["done"], true);
    EXPECT_EQ(pressed["error"]["class"], "EConvertError");
    EXPECT_EQ(pressed["error"]["message"], "'abc' is not a valid integer value");
    // The box text is the message with a full stop added.
    EXPECT_EQ(pressed["error"]["box"], "'abc' is not a valid integer value.");

    lab.type("edInput1", "3");
    state = json::parse(lab.state());
    EXPECT_EQ(state["controls"]["edInput4"]["enabled"], true);
    // Pairs go 1–2, 1–3, 2–3 for three readings, so the second cell belongs to 1–3.
    EXPECT_EQ(state["names"]["edOutput2"], "ЭДС пары 1–3");
    // An unknown name, and typing into a button, are answered with `done` false.
    EXPECT_EQ(json::parse(lab.press("nothing"))["done"], false);
    EXPECT_EQ(json::parse(lab.type("bbRun", "x"))["done"], false);
}

// After the first answer, only what a change changed: a count enables its
// rows and renames the pair cells; a keystroke into a reading changes that
// reading alone.
TEST(PageLab, ChangesAreWhatChangedSinceTheLastAnswer)
{
    web::PageLab lab(",");
    // The first answer has nothing to be compared with, so it holds every control. It also becomes
    // the base for the next one, which is therefore empty.
    EXPECT_EQ(json::parse(lab.changes())["controls"].size(), json::parse(lab.state())["controls"].size());
    EXPECT_TRUE(json::parse(lab.changes())["controls"].empty());

    lab.type("edInput1", "2");
    json changed = json::parse(lab.changes());
    EXPECT_EQ(changed["controls"]["edInput2"]["enabled"], true);
    EXPECT_EQ(changed["controls"]["edInput10"]["enabled"], true);
    // Row 3 was disabled before and still is, so it is not mentioned.
    EXPECT_FALSE(changed["controls"].contains("edInput4"));
    EXPECT_EQ(changed["names"]["edOutput1"], "ЭДС пары 1–2");

    lab.type("edInput2", "1,4");
    changed = json::parse(lab.changes());
    EXPECT_EQ(changed["controls"].size(), 1u);
    EXPECT_EQ(changed["controls"]["edInput2"]["text"], "1,4");
    // With no name changed the key is left out altogether, not sent empty.
    EXPECT_FALSE(changed.contains("names"));
    EXPECT_EQ(changed["focus"], "edInput2");
}

// What the OEM field keeps of a typed text: the code page's characters, "?"
// for the others, as the desktop's field has it.
TEST(PageLab, TheOemFieldKeepsWhatItsCodePageHolds)
{
    web::PageLab lab(",");
    lab.type("edOutput94", "Ёж€x");
    EXPECT_EQ(json::parse(lab.state())["controls"]["edOutput94"]["text"], "Ёж?x");
    // A lone 0xB0 is not valid UTF-8 and becomes a single question mark. The literal is split
    // because the b would otherwise be read as another hex digit of the escape.
    lab.type("edOutput94", std::string("a\xB0") + "b");
    EXPECT_EQ(json::parse(lab.state())["controls"]["edOutput94"]["text"], "a?b");
    // The neighbouring field is not limited to the code page and keeps the same character.
    lab.type("edOutput93", "€");
    EXPECT_EQ(json::parse(lab.state())["controls"]["edOutput93"]["text"], "€");
}

// The count has to be typed first, since it enables the rows that the other texts go into.
void typeThreeReadings(web::PageLab& lab)
{
    // The first pair is spelled out to give the braces after it their type.
    for (const auto& [name, text] : {std::pair{"edInput1", "3"},
                                     {"edInput2", "1,45"},
                                     {"edInput3", "1,35"},
                                     {"edInput4", "1,26"},
                                     {"edInput9", "0,10"},
                                     {"edInput10", "0,20"},
                                     {"edInput11", "0,30"}})
        lab.type(name, text);
}

TEST(PageLab, RunsTheMonteCarloABlockAtATime)
{
    web::PageLab lab(",");
    typeThreeReadings(lab);
    lab.startMonteCarlo();
    // Starts at 1 because there is one block more than there are true answers: four of them make 5
    // blocks, or 50000 trials.
    int blocks = 1;
    while (lab.stepMonteCarlo())
        ++blocks;
    const json analysis = json::parse(lab.monteCarloAnalysis());
    EXPECT_EQ(analysis["E"]["mc"]["trials"], blocks * 10000);
    EXPECT_GE(blocks, 5);
    const json& E = analysis["E"];
    EXPECT_LT(E["mc"]["low"].get<double>(), E["value"].get<double>());
    EXPECT_GT(E["mc"]["high"].get<double>(), E["value"].get<double>());
    // The plain analysis stays without the Monte Carlo even after a finished run.
    EXPECT_FALSE(json::parse(lab.analysis())["E"].contains("mc"));
}

// The printed report has the desktop's sections, in its order, with the
// Monte Carlo only while a finished run stands for the readings as they are.
TEST(PageLab, PrintsTheReportsSectionsWithTheMonteCarloOfTheReadingsAsTheyAre)
{
    web::PageLab lab(",");
    typeThreeReadings(lab);
    // The angle brackets test the escaping: `whose` is plain text and keeps them, while the
    // section bodies are HTML and must not.
    lab.setHeader("Иванов <И>", "ФИ-21", "", "2026-12-01");
    const auto headings = [](const json& printed) {
        std::vector<std::string> all;
        for (const json& section : printed["sections"])
            all.push_back(section["heading"]);
        return all;
    };
    json printed = json::parse(lab.printed());
    EXPECT_EQ(headings(printed), (std::vector<std::string>{"", "Показания приборов", "Приборы", "Результаты", "График",
                                                           "Пары измерений и выбранные близкие значения", "Метод"}));
    EXPECT_EQ(printed["whose"], "Иванов <И>, ФИ-21");
    // The pieces around the page number and the page count, as in "стр. 1 из 2".
    EXPECT_EQ(printed["pageOf"], json::parse(R"(["стр. ", " из ", ""])"));
    EXPECT_NE(printed["sections"][0]["body"].get<std::string>().find("Иванов &lt;И&gt;"), std::string::npos);
    EXPECT_EQ(printed["sections"][4]["plot"], true);
    // The Monte Carlo's interval is still to come.
    const auto results = [](const json& printed) { return printed["sections"][3]["body"].get<std::string>(); };
    EXPECT_NE(results(printed).find("<td>…</td>"), std::string::npos);
    EXPECT_FALSE(lab.monteCarloCurrent());

    lab.startMonteCarlo();
    while (lab.stepMonteCarlo()) {
    }
    EXPECT_TRUE(lab.monteCarloCurrent());
    // A finished run replaces the placeholder with an interval; its lower end starts with 1, as E
    // is about 1,54 V for these readings.
    const std::string withMonteCarlo = results(json::parse(lab.printed()));
    EXPECT_EQ(withMonteCarlo.find("<td>…</td>"), std::string::npos);
    EXPECT_NE(withMonteCarlo.find("<td align=\"right\">[1,"), std::string::npos);
    // One changed reading is enough to make the finished run out of date, and the placeholder
    // comes back until another run is made.
    lab.type("edInput2", "1,46");
    EXPECT_FALSE(lab.monteCarloCurrent());
    EXPECT_NE(results(json::parse(lab.printed())).find("<td>…</td>"), std::string::npos);
}

}  // namespace
