// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's overview: a row for each file with its rounded results, the
// suspect readings and those left out, or why it gives none; and the row
// texts in each format.

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "calc/teacher_report/expected_values.h"
#include "calc/teacher_report/file_summary.h"
#include "calc/teacher_report/header_date.h"
#include "calc/teacher_report/look_alike_letters.h"
#include "calc/teacher_report/merged_warnings.h"
#include "calc/teacher_report/reading_memory.h"
#include "calc/teacher_report/row_order.h"
#include "calc/teacher_report/summary_table.h"
#include "calc/teacher_report/verdict.h"
#include "tests/support/temporary_folder.h"

namespace {

using namespace calc::teacher_report;

using Folder = testing_support::TemporaryFolder;

// Small Monte Carlo runs: the texts are the analysis window's either way.
const MonteCarloLimits quick{20000, 10000};

TEST(TeacherReport, SummarizesEachFileOrSaysWhyNot)
{
    Folder folder;
    const std::string good = folder.write("good.csv", "U;I\n1,5;0,1\n1,4;0,3\n\nстудент;Иванов\nгруппа;ФИ-21\n");
    const std::string leftOut = folder.write(
        "left.csv", "U;I;в расчёте\n1,470;0,10;да\n1,440;0,20;да\n1,410;0,30;да\n1,300;0,40;нет\n1,350;0,50;да\n");
    const std::string stray = folder.write("stray.csv", "1,470;0,10\n1,440;0,20\n1,410;0,30\n1,300;0,40\n1,350;0,50\n");
    const std::string one = folder.write("one.csv", "1,4;0,1\n");
    const std::string equal = folder.write("equal.csv", "1,4;0,1\n1,3;0,1\n");

    const FileSummary a = summarizeFile(good, quick);
    EXPECT_FALSE(a.failure);
    EXPECT_EQ(a.n, 2);
    EXPECT_EQ(a.header.student, "Иванов");
    EXPECT_EQ(a.header.group, "ФИ-21");
    EXPECT_EQ(a.R2, "1,00000");
    EXPECT_EQ(a.meters, "вольтметр: не задан; амперметр: не задан");
    // Two readings: said in the notes, as under the analysis window's table.
    ASSERT_FALSE(a.notes.empty());
    EXPECT_NE(a.notes[0].find("по двум показаниям"), std::string::npos) << a.notes[0];
    // The numbers of each result, the interval about the value.
    const QuantityResult& E = a.results[0];
    ASSERT_TRUE(E.value && E.U95 && E.low && E.high) << E.text;
    EXPECT_DOUBLE_EQ(*E.value, 1.55);  // E = 1,5 + 0,05·... through (0,1; 1,5) and (0,3; 1,4)
    EXPECT_GT(*E.U95, 0);
    EXPECT_LT(*E.low, *E.value);
    EXPECT_GT(*E.high, *E.value);

    const FileSummary b = summarizeFile(leftOut, quick);
    EXPECT_EQ(b.n, 4);
    EXPECT_EQ(b.excluded, std::vector<int>{4});
    EXPECT_TRUE(b.suspect.empty());

    const FileSummary c = summarizeFile(stray, quick);
    EXPECT_EQ(c.suspect, std::vector<int>{4});
    EXPECT_TRUE(c.excluded.empty());

    EXPECT_EQ(summarizeFile(one, quick).failure, "в файле меньше двух показаний");
    EXPECT_EQ(summarizeFile(equal, quick).failure, "все токи одинаковы — прямую провести нельзя");
    EXPECT_EQ(summarizeFile(folder.write("dir-less", ""), quick).failure, "в файле меньше двух показаний");
    // A reading that does not read makes the file's results wrong: it is
    // the file's error, with its line, not a smaller n.
    EXPECT_EQ(summarizeFile(folder.write("abc.csv", "U;I\n1,5;0,1\n1,4;0,3\n4,0l;0,5\n"), quick).failure,
              "строка 4: показание 3: U «4,0l» не число");
    EXPECT_EQ(summarizeFile(folder.write("empty.csv", "U;I\n1,5;0,1\n1,4;0,3\n1,3;\n"), quick).failure,
              "строка 4: показание 3: нет значения I");
}

// The meters' block carries each meter's kind: "0,5;2" is ±(0,5 % + 2
// digits) for a multimeter, and counts; for a class meter it is a range of
// 2 V below the readings, which does not, and the meters' cell says why.
TEST(TeacherReport, TakesEachMetersKindFromTheFileAndSaysWhichCounted)
{
    Folder folder;
    const std::string readings = "U;I\n5,84;0,01\n5,83;0,01\n5,80;0,03\n5,76;0,06\n5,69;0,11\n5,47;0,25\n5,15;0,47\n";
    const auto summary = [&](const char* name, const std::string& meters) {
        return summarizeFile(folder.write(name, readings + meters), quick);
    };
    const FileSummary none = summary("none.csv", "");
    const FileSummary digital = summary("digital.csv",
                                        "\nприбор;вид;класс или a, %;предел или b, ед.\n"
                                        "вольтметр;цифровой;0,5;2\nамперметр;;;\n");
    const FileSummary asClass = summary("class.csv",
                                        "\nприбор;вид;класс или a, %;предел или b, ед.\n"
                                        "вольтметр;класс;0,5;2\nамперметр;;;\n");
    ASSERT_FALSE(none.failure || digital.failure || asClass.failure);
    EXPECT_NE(digital.results[0].text, none.results[0].text) << digital.results[0].text;
    EXPECT_EQ(asClass.results[0].text, none.results[0].text) << asClass.results[0].text;
    EXPECT_EQ(digital.meters, "вольтметр: учтён; амперметр: не задан");
    EXPECT_EQ(asClass.meters.rfind("вольтметр: не учтён: предел 2 В меньше показания 5,84 В", 0), 0U) << asClass.meters;
}

// Readings that look mistyped are flagged by code and said in the notes:
// currents in mA, a negative reading, E below the largest voltage.
TEST(TeacherReport, FlagsReadingsThatLookMistyped)
{
    Folder folder;
    const struct {
        const char* readings;
        std::vector<std::string> flags;
    } cases[] = {
        {"U;I\n1,45;100\n1,40;200\n1,35;300\n", {"current-high", "r-tiny"}},
        // A current of the wrong sign puts its voltage above E as well.
        {"U;I\n1,45;-0,1\n1,40;0,2\n1,35;0,3\n", {"negative", "E-below-max"}},
        {"U;I\n1,40;0,1\n1,45;0,2\n1,50;0,3\n", {"E-below-max", "r-at-most-0"}},
        {"U;I\n1,45;0,1\n1,40;0,2\n1,35;0,3\n", {}},
    };
    for (const auto& c : cases) {
        const FileSummary s = summarizeFile(folder.write("flags.csv", c.readings), quick);
        EXPECT_EQ(s.flags, c.flags) << c.readings;
        for (const std::string& flag : c.flags) {
            const bool said = std::any_of(s.notes.begin(), s.notes.end(), [&](const std::string& note) {
                const char* words = flag == "negative"      ? "отрицательное"
                                    : flag == "E-below-max" ? "E меньше наибольшего напряжения"
                                    : flag == "r-at-most-0" ? "напряжение не падает с ростом тока"
                                                            : "токи введены в мА?";
                return note.find(words) != std::string::npos;
            });
            EXPECT_TRUE(said) << flag;
        }
    }
}

// Russian alphabetical order: case aside, Ё after Е, Latin before Cyrillic,
// rows without a name last; equal keys keep the order of the files.
TEST(TeacherReport, SortsByNameGroupOrFile)
{
    const auto row = [](const char* file, const char* student, const char* group) {
        FileSummary s;
        s.file = file;
        s.header.student = student;
        s.header.group = group;
        return s;
    };
    const std::vector<FileSummary> given = {row("6.csv", "Жуков", "Б"), row("1.csv", "Ёлкин", "А"),
                                            row("5.csv", "", "А"),      row("2.csv", "егоров", "Б"),
                                            row("4.csv", "Smith", "В"), row("3.csv", "Абрамов", "А"),
                                            row("7.csv", "Ёлкин", "А")};
    const auto files = [](const std::vector<FileSummary>& rows) {
        std::vector<std::string> names;
        for (const FileSummary& s : rows)
            names.push_back(s.file);
        return names;
    };
    const struct {
        RowOrder order;
        std::vector<std::string> files;
    } cases[] = {
        {RowOrder::Files, {"6.csv", "1.csv", "5.csv", "2.csv", "4.csv", "3.csv", "7.csv"}},
        {RowOrder::Name, {"4.csv", "3.csv", "2.csv", "1.csv", "7.csv", "6.csv", "5.csv"}},
        {RowOrder::Group, {"3.csv", "1.csv", "7.csv", "5.csv", "2.csv", "6.csv", "4.csv"}},
        {RowOrder::File, {"1.csv", "2.csv", "3.csv", "4.csv", "5.csv", "6.csv", "7.csv"}},
    };
    for (const auto& c : cases) {
        std::vector<FileSummary> rows = given;
        sortRows(rows, c.order);
        EXPECT_EQ(files(rows), c.files) << static_cast<int>(c.order);
    }
}

FileSummary goodRow()
{
    FileSummary ok;
    ok.file = "a;b.csv";
    ok.header = {"Иванов", "ФИ-21", "ЛР 3", "2026-12-25"};
    ok.n = 7;
    ok.results[0] = {"5,85 ± 0,09", 5.8504, 0.0912, 5.7592, 5.9416};
    ok.results[1] = {"1,49 ± 0,08", 1.4938, 0.08, 1.4138, 1.5738};
    ok.results[2] = {"3,92 +0,19 −0,18", 3.916, 0.2, 3.74, std::nullopt};
    ok.results[3] = {"5,73 ± 0,13", 5.73, 0.13, 5.6, 5.86};
    ok.R2 = "0,99965";
    ok.meters = "вольтметр: учтён; амперметр: не задан";
    ok.flags = {"negative"};
    ok.notes = {"отрицательное показание тока или напряжения"};
    ok.suspect = {3};
    ok.excluded = {5, 6};
    return ok;
}

TEST(TeacherReport, TablesInEachFormat)
{
    const FileSummary ok = goodRow();
    FileSummary bad;
    bad.file = "=x.csv";
    bad.failure = "строка 9: больше 7 показаний";
    const std::string csv = summaryTable({ok, bad}, Format::Csv);
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(csv.find("файл;студент;группа;работа;дата;n;E, В;U(E), В;r, Ом;U(r), Ом;Iкз, А;Pmax, Вт;R²;"
                       "несимметричные интервалы;приборы;"
                       "примечания;возможные промахи;не в расчёте;ошибка;оценка;причины;от медианы группы\r\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(
        csv.find("\"a;b.csv\";Иванов;ФИ-21;ЛР 3;2026-12-25;7;5,85;0,09;1,49;0,08;3,92 +0,19 −0,18;5,73 ± 0,13;"
                 "0,99965;;\"вольтметр: учтён; амперметр: не задан\";отрицательное показание тока или напряжения;3;"
                 "5 6;;;;\r\n"),
        std::string::npos)
        << csv;
    EXPECT_NE(csv.find("'=x.csv;;;;;;;;;;;;;;;;;;строка 9: больше 7 показаний;;;\r\n"), std::string::npos) << csv;

    // An interval that is not symmetric: the larger half as U(E), which
    // holds it, and the interval itself in a column of its own.
    FileSummary lopsided = ok;
    lopsided.results[0].text = "1,49 +0,016 −0,017";
    EXPECT_NE(summaryTable({lopsided}, Format::Csv).find(";7;1,49;0,017;1,49;0,08;"), std::string::npos);
    EXPECT_NE(summaryTable({lopsided}, Format::Csv).find(";0,99965;E, В: 1,49 +0,016 −0,017;\"вольтметр"),
              std::string::npos);

    const std::string tsv = summaryTable({ok, bad}, Format::Tsv);
    EXPECT_NE(tsv.find("a;b.csv\tИванов\tФИ-21\tЛР 3\t2026-12-25\t7\t5,85\t0,09\t"), std::string::npos) << tsv;
    EXPECT_NE(tsv.find("\n'=x.csv\t"), std::string::npos) << tsv;  // a name no spreadsheet runs

    const std::string json = summaryTable({ok, bad}, Format::Json);
    EXPECT_EQ(
        json,
        "[\n{\"file\":\"a;b.csv\",\"header\":{\"student\":\"Иванов\",\"group\":\"ФИ-21\",\"work\":\"ЛР 3\",\"date\":"
        "\"2026-12-25\"},\"n\":7,\"E\":{\"text\":\"5,85 ± 0,09\",\"value\":5.8504,\"U95\":0.0912,\"low\":5.7592,"
        "\"high\":5.9416},\"r\":{\"text\":\"1,49 ± "
        "0,08\",\"value\":1.4938,\"U95\":0.08,\"low\":1.4138,\"high\":1.5738},"
        "\"Isc\":{\"text\":\"3,92 +0,19 −0,18\",\"value\":3.916,\"U95\":0.2,\"low\":3.74,\"high\":null},\"Pmax\":{"
        "\"text\":\"5,73 ± 0,13\",\"value\":5.73,\"U95\":0.13,\"low\":5.6,\"high\":5.86},\"R2\":\"0,99965\",\"meters\":"
        "\"вольтметр: учтён; амперметр: не задан\",\"flags\":[\"negative\"],\"notes\":[\"отрицательное показание тока "
        "или напряжения\"],\"suspect\":[3],\"excluded\":[5,6],\"error\":null},\n"
        "{\"file\":\"=x.csv\",\"header\":{\"student\":\"\",\"group\":\"\",\"work\":\"\",\"date\":\"\"},\"n\":null,"
        "\"E\":{\"text\":\"—\",\"value\":null,\"U95\":null,\"low\":null,\"high\":null},\"r\":{\"text\":\"—\",\"value\":"
        "null,\"U95\":null,\"low\":null,\"high\":null},\"Isc\":{\"text\":\"—\",\"value\":null,\"U95\":null,\"low\":"
        "null,"
        "\"high\":null},\"Pmax\":{\"text\":\"—\",\"value\":null,\"U95\":null,\"low\":null,\"high\":null},\"R2\":null,"
        "\"meters\":\"\",\"flags\":[],\"notes\":[],\"suspect\":[],\"excluded\":[],\"error\":\"строка 9: больше 7 "
        "показаний\"}\n]\n");

    // The workbook's sheet: the same cells, the numeric ones as numbers.
    const calc::workbook::Sheet sheet = summarySheet({ok, bad});
    ASSERT_EQ(sheet.rows.size(), 3U);
    const auto& cells = sheet.rows[1];
    using Kind = calc::workbook::Cell::Kind;
    EXPECT_EQ(cells[5].kind, Kind::Number);
    EXPECT_EQ(cells[6].kind, Kind::Number);
    EXPECT_EQ(cells[6].number, 5.85);
    EXPECT_EQ(cells[6].format, "0.00");
    EXPECT_EQ(cells[10].kind, Kind::Text);  // Iкз, not symmetric
    EXPECT_EQ(cells[12].format, "0.00000");
    EXPECT_EQ(sheet.rows[2][18].text, "строка 9: больше 7 показаний");
}

// A file name the system gives as bytes that are not UTF-8 reads with
// U+FFFD for each bad byte in every format; JSON keeps its bytes too.
TEST(TeacherReport, ANameThatIsNotUtf8StaysReadableAndFindable)
{
    FileSummary bad;
    bad.file = "ф\xff\xfe.csv";
    bad.failure = "в файле меньше двух показаний";
    const std::string readable = "ф\uFFFD\uFFFD.csv";
    EXPECT_NE(summaryTable({bad}, Format::Csv).find("\r\n" + readable + ";"), std::string::npos);
    EXPECT_NE(summaryTable({bad}, Format::Tsv).find("\n" + readable + "\t"), std::string::npos);
    const std::string json = summaryTable({bad}, Format::Json);
    EXPECT_EQ(json.rfind("[\n{\"file\":\"" + readable + "\",\"name_bytes\":\"d184fffe2e637376\",\"header\":", 0), 0U)
        << json;
}

}  // namespace

namespace {

// The files read at once hold no more than the budget: one that does not
// fit beside the others waits for them, and is said to; one larger than
// the whole budget is never read; without a budget, nothing waits.
TEST(ReadingMemory, HoldsTheFilesReadAtOnceWithinItsBudget)
{
    using calc::teacher_report::ReadingMemory;
    ReadingMemory memory(std::size_t{100});
    EXPECT_EQ(memory.take(60), ReadingMemory::Taken::Now);
    EXPECT_EQ(memory.take(101), ReadingMemory::Taken::Never);
    EXPECT_EQ(memory.take(40), ReadingMemory::Taken::Now);
    std::atomic<bool> waited{false};
    std::atomic<bool> took{false};
    std::thread second([&] {
        const auto taken = memory.take(30, [&] { waited = true; });
        took = taken == ReadingMemory::Taken::Waited;
    });
    while (!waited)
        std::this_thread::yield();
    EXPECT_FALSE(took);
    memory.give(40);
    second.join();
    EXPECT_TRUE(took);

    ReadingMemory unbounded(std::nullopt);
    EXPECT_EQ(unbounded.take(std::size_t{1} << 40), ReadingMemory::Taken::Now);
    EXPECT_EQ(calc::teacher_report::tooLargeForMemory(std::size_t{256} << 20, std::size_t{185} << 20),
              "для чтения файла нужно 256 МБ памяти, а доступно 185 МБ");
}

}  // namespace

namespace {

// A work of four readings on the line U = E − r·I with both meters set,
// a hundredth of a volt off it in turn, in group `group`.
std::string work(double E, double r, const char* group, const char* student)
{
    std::string text = "U;I\n";
    const double I[] = {0.10, 0.20, 0.30, 0.40};
    for (int k = 0; k < 4; ++k) {
        const double U = E - r * I[k] + (k % 2 == 0 ? 0.01 : -0.01);
        std::string u = std::to_string(std::round(U * 100) / 100).substr(0, 4);
        std::replace(u.begin(), u.end(), '.', ',');
        std::string i = std::to_string(I[k]).substr(0, 4);
        std::replace(i.begin(), i.end(), '.', ',');
        text += u + ";" + i + "\n";
    }
    return text + "\nстудент;" + student + "\nгруппа;" + group +
           "\n\nприбор;вид;класс или a, %;предел или b, ед.\nвольтметр;класс;0,5;3\nамперметр;класс;0,5;1\n";
}

}  // namespace

// A group as a class hands it in: each rule of the verdict by a file of
// its own, the group's centre from the works that read, the group code
// written three ways.
TEST(TeacherReport, MarksEveryWorkByItsRules)
{
    Folder folder;
    const char* meters =
        "\nприбор;вид;класс или a, %;предел или b, ед.\nвольтметр;класс;0,5;3\nамперметр;класс;0,5;1\n";
    const struct {
        const char* name;
        std::string text;
        Verdict verdict;
        std::vector<std::string> reasons;
    } cases[] = {
        {"a.csv", work(1.50, 0.50, "ФИ-21", "Абрамова"), Verdict::Accepted, {}},
        {"b.csv", work(1.51, 0.49, "ФИ 21", "Быков"), Verdict::Accepted, {}},
        {"c.csv", work(1.49, 0.51, "фи21", "Васильев"), Verdict::Accepted, {}},
        {"d.csv", work(1.50, 0.52, "ФИ-21", "Григорьева"), Verdict::Accepted, {}},
        {"e.csv", work(1.52, 0.50, "ФИ-21", "Дмитриев"), Verdict::Accepted, {}},
        // Another battery's E, far beyond the group's spread and its own U95.
        {"far.csv", work(1.80, 0.50, "ФИ-21", "Егоров"), Verdict::Check, {"far-from-group"}},
        {"unreadable.csv", "U;I\n1,5;0,1\n", Verdict::Redo, {"unreadable"}},
        {"ma.csv",
         std::string("U;I\n1,45;100\n1,40;200\n1,35;300\n\nгруппа;ФИ-21\n") + meters,
         Verdict::Redo,
         {"mistyped"}},
        {"swapped.csv",
         std::string("U;I\n0,25;1,40\n0,50;1,30\n0,75;1,20\n\nгруппа;ФИ-21\n") + meters,
         Verdict::Redo,
         {"mistyped"}},
        {"two.csv",
         std::string("U;I\n1,45;0,10\n1,40;0,20\n\nгруппа;ФИ-22\n") + meters,
         Verdict::Check,
         {"two-readings"}},
        {"unset.csv", "U;I\n1,45;0,10\n1,40;0,20\n1,35;0,30\n\nгруппа;ФИ-22\n", Verdict::Check, {"meters-unset"}},
        {"outlier.csv",
         std::string("U;I\n1,470;0,10\n1,440;0,20\n1,410;0,30\n1,300;0,40\n1,350;0,50\n") + meters,
         Verdict::Check,
         {"outliers"}},
        {"zeros.csv",
         std::string(
             "U, В;I, А;разр. U, В;разр. I, А\n1,5;0,10;0,01;0,01\n1,45;0,20;0,01;0,01\n1,41;0,30;0,01;0,01\n") +
             meters,
         Verdict::Check,
         {"zeros-restored"}},
    };
    std::vector<FileSummary> rows;
    for (const auto& c : cases)
        rows.push_back(summarizeFile(folder.write(c.name, c.text), quick));
    markRows(rows, {});
    for (std::size_t k = 0; k < rows.size(); ++k) {
        ASSERT_TRUE(rows[k].marking) << cases[k].name;
        std::vector<std::string> reasons;
        for (const Reason reason : rows[k].marking->reasons)
            reasons.emplace_back(codeOf(reason));
        EXPECT_EQ(reasons, cases[k].reasons) << cases[k].name << ": " << rows[k].notes.size();
        EXPECT_EQ(rows[k].marking->verdict, cases[k].verdict) << cases[k].name;
    }
    // The six works of ФИ-21 that read make its centre; ФИ-22 has two.
    const Marking& far = *rows[5].marking;
    ASSERT_TRUE(far.standing[0]);
    EXPECT_NEAR(far.standing[0]->median, 1.505, 0.02);
    EXPECT_GT(far.standing[0]->inSpread, 3);
    EXPECT_FALSE(rows[9].marking->standing[0]) << "a group of two has no centre";
    // The group written three ways is shown as most of its files write it.
    EXPECT_EQ(rows[1].marking->group, "ФИ-21") << "ФИ 21";
    EXPECT_EQ(rows[2].marking->group, "ФИ-21") << "фи21";
    EXPECT_EQ(rows[1].header.group, "ФИ 21") << "the file's header as it is";
    // The verdict in words in the sheet, in codes in JSON.
    const std::string csv = summaryTable({rows[5], rows[6]}, Format::Csv);
    EXPECT_NE(csv.find(";проверить;далеко от группы;\"E: +"), std::string::npos) << csv;
    EXPECT_NE(csv.find(";переделать;файл не дает результатов;\r\n"), std::string::npos) << csv;
    const std::string json = summaryTable({rows[5]}, Format::Json);
    EXPECT_NE(json.find(R"("verdict":"check","reasons":["far-from-group"],"group":{"E":{"median":)"), std::string::npos)
        << json;
    // The expected battery: E 1,5 ± 0,05 puts the far work outside it too.
    MarkingRules rules;
    ASSERT_TRUE(takeExpected("E=1,5:0,05", rules.expected));
    markRows(rows, rules);
    EXPECT_EQ(rows[5].marking->reasons, (std::vector<Reason>{Reason::FarFromGroup, Reason::FarFromExpected}));
    EXPECT_EQ(rows[0].marking->verdict, Verdict::Accepted);
    // A looser rule of the spread accepts it.
    rules = {};
    rules.spreads = 1000;
    markRows(rows, rules);
    EXPECT_EQ(rows[5].marking->verdict, Verdict::Accepted);
    for (const char* bad : {"E=1,5", "E:0,1", "U=1:1", "E=x:1", "E=1:-1", ""})
        EXPECT_FALSE(takeExpected(bad, rules.expected)) << bad;
}

// Copies and attempts: one file under two names, another student's
// readings, and a student's second attempt at a work, the latest by the
// header's date.
TEST(TeacherReport, SaysCopiesAndAttempts)
{
    Folder folder;
    const std::string readings = "U;I\n1,45;0,10\n1,40;0,20\n1,35;0,30\n";
    const std::string other = "U;I\n1,47;0,10\n1,41;0,20\n1,36;0,30\n";
    const std::vector<std::string> files{
        folder.write("ivanov.csv", readings + "\nстудент;Иванов\nработа;ЛР 3\nдата;2026-12-15\n"),
        folder.write("ivanov (1).csv", readings + "\nстудент;Иванов\nработа;ЛР 3\nдата;2026-12-15\n"),
        folder.write("petrov.csv", readings + "\nстудент;Петров\nработа;ЛР 3\nдата;2026-12-15\n"),
        folder.write("sidorov-1.csv", other + "\nстудент;Сидоров\nработа;ЛР 3\nдата;2026-12-15\n"),
        folder.write("sidorov-2.csv",
                     "U;I\n1,46;0,10\n1,40;0,20\n1,35;0,30\n\nстудент;сидоров\nработа;ЛР-3\nдата;2026-12-17\n"),
        folder.write("sidorov-lr4.csv", "U;I\n1,46;0,10\n1,41;0,20\n1,34;0,30\n\nстудент;Сидоров\nработа;ЛР 4\n"),
    };
    std::vector<FileSummary> rows;
    for (const std::string& file : files)
        rows.push_back(summarizeFile(file, quick));
    markRows(rows, {});
    const auto has = [&](std::size_t k, Reason reason) {
        const std::vector<Reason>& reasons = rows[k].marking->reasons;
        return std::find(reasons.begin(), reasons.end(), reason) != reasons.end();
    };
    EXPECT_EQ(rows[0].marking->copyOf, (std::vector<std::string>{files[1], files[2]}));
    EXPECT_EQ(rows[1].marking->copyOf, (std::vector<std::string>{files[0], files[2]}));
    EXPECT_EQ(rows[2].marking->copyOf, (std::vector<std::string>{files[0], files[1]})) << "another's readings";
    EXPECT_TRUE(has(0, Reason::Copy) && has(2, Reason::Copy));
    EXPECT_TRUE(has(3, Reason::EarlierAttempt)) << "the earlier date";
    EXPECT_FALSE(has(4, Reason::EarlierAttempt));
    EXPECT_EQ(rows[4].marking->earlierAttempts, std::vector<std::string>{files[3]});
    EXPECT_FALSE(has(5, Reason::EarlierAttempt) || has(5, Reason::Copy)) << "another work";
    const std::string csv = summaryTable(rows, Format::Csv);
    EXPECT_NE(csv.find("те же показания, что в ivanov (1).csv, petrov.csv"), std::string::npos) << csv;
    EXPECT_NE(csv.find("более ранние попытки: sidorov-1.csv"), std::string::npos) << csv;
}

// "Cидоров" typed with a Latin C sorts among the С, not before "Абрамова",
// and the row says so; a Latin name stays Latin.
TEST(TeacherReport, LatinLookAlikesInACyrillicNameReadAsCyrillic)
{
    const struct {
        const char* typed;
        const char* read;
        const char* latin;
    } cases[] = {
        {"Cидоров", "Сидоров", "C"},
        {"Сидоpов Пётр", "Сидоров Пётр", "p"},
        {"Smith", "Smith", ""},
        {"Smith Иван", "Smith Иван", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(asCyrillic(c.typed), c.read) << c.typed;
        EXPECT_EQ(latinLookAlikes(c.typed), c.latin) << c.typed;
    }
    std::vector<FileSummary> rows(3);
    rows[0].file = "c.csv";
    rows[0].header.student = "Cидоров";
    rows[1].file = "a.csv";
    rows[1].header.student = "Абрамова";
    rows[2].file = "t.csv";
    rows[2].header.student = "Тихонов";
    sortRows(rows, RowOrder::Name);
    EXPECT_EQ(rows[0].file, "a.csv");
    EXPECT_EQ(rows[1].file, "c.csv");
    Folder folder;
    const FileSummary s = summarizeFile(folder.write("c.csv", "U;I\n1,45;0,10\n1,40;0,20\n\nстудент;Cидоров\n"), quick);
    EXPECT_TRUE(std::any_of(s.notes.begin(), s.notes.end(), [](const std::string& note) {
        return note.find("латинские буквы C") != std::string::npos;
    }));
}

// The dates students write, read as dates where only one reading fits.
TEST(TeacherReport, ReadsTheDatesStudentsWrite)
{
    const HeaderDate dec17{2026, 12, 17};
    const struct {
        const char* typed;
        std::optional<HeaderDate> date;
        bool ambiguous;
    } cases[] = {
        {"2026-12-17", dec17, false},
        {"17.12.2026", dec17, false},
        {"17.12.26", dec17, false},
        {" 17.12.2026 ", dec17, false},
        {"12/17/2026", dec17, false},
        {"05/06/2026", std::nullopt, true},
        {"06/06/2026", HeaderDate{2026, 6, 6}, false},
        {"31.02.2026", std::nullopt, false},
        {"29.02.2028", HeaderDate{2028, 2, 29}, false},
        {"29.02.2027", std::nullopt, false},
        {"", std::nullopt, false},
        {"вчера", std::nullopt, false},
        {"2026-12", std::nullopt, false},
        {"1.2.3.4", std::nullopt, false},
    };
    for (const auto& c : cases) {
        const DateReading read = readHeaderDate(c.typed);
        EXPECT_EQ(read.date, c.date) << c.typed;
        EXPECT_EQ(read.ambiguous, c.ambiguous) << c.typed;
    }
    // A spreadsheet's day numbers: 1900-01-01 is 2 (its day 1 is taken by
    // the false 1900-02-29 of Lotus), 2026-12-17 is 46373.
    EXPECT_EQ(spreadsheetDay({1900, 3, 1}), 61);
    EXPECT_EQ(spreadsheetDay(dec17), 46373);
    // Two attempts are ordered by the dates they mean, not by their texts.
    Folder folder;
    std::vector<FileSummary> rows{
        summarizeFile(folder.write("1.csv", "U;I\n1,45;0,10\n1,40;0,20\n\nстудент;Юрьев\nдата;17.12.2026\n"), quick),
        summarizeFile(folder.write("2.csv", "U;I\n1,46;0,10\n1,40;0,20\n\nстудент;Юрьев\nдата;2026-12-15\n"), quick)};
    markRows(rows, {});
    EXPECT_EQ(rows[0].marking->earlierAttempts, std::vector<std::string>{rows[1].file});
    const FileSummary twoWays =
        summarizeFile(folder.write("3.csv", "U;I\n1,45;0,10\n1,40;0,20\n\nдата;05/06/2026\n"), quick);
    EXPECT_TRUE(std::any_of(twoWays.notes.begin(), twoWays.notes.end(),
                            [](const std::string& note) { return note.find("читается двояко") != std::string::npos; }));
}

// The group's spread is its median absolute deviation scaled to a normal
// standard deviation, 1/Φ⁻¹(3/4) (by Boost.Math here), and no finer than
// the works' resolution; a work's distances are in its U95 and in it.
TEST(TeacherReport, TheGroupsSpreadIsTheScaledMad)
{
    const double values[] = {1.0, 2.0, 3.0, 4.0, 100.0};  // median 3, MAD 1
    std::vector<FileSummary> rows;
    for (const double E : values) {
        FileSummary s;
        s.file = std::to_string(E);
        s.header.group = "ФИ-21";
        s.n = 4;
        s.results[0] = {"", E, 0.5, E - 0.5, E + 0.5};
        s.results[1] = {"", 1.0, 0.1, 0.9, 1.1};
        s.resolutionE = 0.01;
        s.resolutionR = 0.001;
        rows.push_back(s);
    }
    markRows(rows, {});
    const double scale = 1 / boost::math::quantile(boost::math::normal(), 0.75);
    const Standing& far = *rows[4].marking->standing[0];
    EXPECT_DOUBLE_EQ(far.median, 3);
    EXPECT_NEAR(far.spread, scale, 1e-12);
    EXPECT_NEAR(far.inSpread, 97 / scale, 1e-9);
    EXPECT_NEAR(*far.inU95, 97 / 0.5, 1e-9);
    // r agrees to the last digit: the resolution is its spread.
    EXPECT_DOUBLE_EQ(rows[4].marking->standing[1]->spread, 0.001);
    EXPECT_EQ(rows[4].marking->reasons, std::vector<Reason>{Reason::FarFromGroup});
    EXPECT_TRUE(rows[0].marking->reasons.empty()) << "1,3 spreads from the median, within 3";
}

// Each bench its own battery: the table names a student's E and r; what it
// leaves out, or a student it does not name, takes the class's --expect.
TEST(TeacherReport, ComparesAWorkWithItsBenchsBattery)
{
    const BenchTable table = readBenchTable(
        "\xEF\xBB\xBFстудент;E;r\r\nИванов;1,50:0,02;0,50:0,05\r\n"
        "Cидоров;1,20:0,02;\r\n\r\nпетров;;0,9:0,1\r\n");
    ASSERT_FALSE(table.badLine);
    ASSERT_EQ(table.byStudent.size(), 3U);
    EXPECT_DOUBLE_EQ(table.byStudent.at(studentKey("Сидоров")).E->value, 1.2) << "a Latin C read as Cyrillic";
    EXPECT_FALSE(table.byStudent.at(studentKey("Сидоров")).r);
    EXPECT_DOUBLE_EQ(table.byStudent.at(studentKey("Петров")).r->tolerance, 0.1) << "case aside";
    // A heading line of any cells is passed over; a later line that is no
    // student's values is refused, by its number.
    EXPECT_FALSE(readBenchTable("a;b;c;d\nИванов;1,5:0,1\n").badLine);
    for (const auto& [text, line] : {std::pair{"студент;E\nИванов;1,5\n", 2}, std::pair{"Иванов;1,5:0,1\nx;;\n", 2},
                                     std::pair{"Иванов;1,5:0,1\nПетров;abc\n", 2}, std::pair{"Иванов;1,5:-1\n", 1}}) {
        const BenchTable bad = readBenchTable(text);
        EXPECT_EQ(bad.badLine, std::optional<int>(line)) << text;
    }
    const auto row = [](const char* student, double E, double r) {
        FileSummary s;
        s.file = student;
        s.header.student = student;
        s.n = 4;
        s.results[0] = {"", E, 0.01, E - 0.01, E + 0.01};
        s.results[1] = {"", r, 0.02, r - 0.02, r + 0.02};
        return s;
    };
    std::vector<FileSummary> rows{row("Иванов", 1.50, 0.50), row("Сидоров", 1.50, 0.50), row("Жуков", 1.50, 0.50),
                                  row("Петров", 1.50, 0.50)};
    MarkingRules rules;
    rules.benches = table.byStudent;
    ASSERT_TRUE(takeExpected("r=0,5:0,05", rules.expected));
    markRows(rows, rules);
    const auto far = [&](std::size_t k) {
        return rows[k].marking->reasons == std::vector<Reason>{Reason::FarFromExpected};
    };
    EXPECT_FALSE(far(0)) << "Иванов's bench gives 1,50 and 0,50";
    EXPECT_TRUE(far(1)) << "Сидоров's bench gives E 1,20";
    EXPECT_FALSE(far(2)) << "Жуков is on no bench: the class's r only";
    EXPECT_TRUE(far(3)) << "Петров's bench gives r 0,9";
}

// Zeros put back on many lines are one note naming the lines.
TEST(TeacherReport, MergesTheZerosPutBackIntoOneNote)
{
    EXPECT_EQ(lineRanges({8, 2, 3, 4, 5}), "2–5, 8");
    EXPECT_EQ(lineRanges({7}), "7");
    EXPECT_EQ(lineRanges({3, 3, 5, 6}), "3, 5–6");
    EXPECT_EQ(lineRanges({}), "");
    Folder folder;
    const FileSummary s =
        summarizeFile(folder.write("zeros.csv",
                                   "U, В;I, А;разр. U, В;разр. I, А\n1,5;0,10;0,01;0,01\n1,4;0,20;0,01;0,01\n"
                                   "1,3;0,30;0,01;0,01\n1,21;0,40;0,01;0,01\n1,1;0,50;0,01;0,01\n"),
                      quick);
    const auto said = std::count_if(s.notes.begin(), s.notes.end(),
                                    [](const std::string& n) { return n.find("восстановлены") != std::string::npos; });
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(std::any_of(s.notes.begin(), s.notes.end(), [](const std::string& n) {
        return n.find("строки 2–4, 6") != std::string::npos;
    })) << (s.notes.empty() ? "" : s.notes.front());
    EXPECT_TRUE(s.zerosRestored);
}

TEST(TeacherReport, GroupCodesCompareWithoutCaseSpacesAndDashes)
{
    EXPECT_EQ(groupKey("ФИ 22"), groupKey("фи-22"));
    EXPECT_EQ(groupKey("ФИ—22"), groupKey("фи22"));
    EXPECT_NE(groupKey("ФИ-21"), groupKey("ФИ-22"));
    // Sorted by the group, one written two ways stays together.
    std::vector<FileSummary> rows(3);
    for (const auto& [k, group] : {std::pair{0, "ФИ-21"}, std::pair{1, "ФИ-22"}, std::pair{2, "ФИ 21"}}) {
        rows[static_cast<std::size_t>(k)].file = std::to_string(k);
        rows[static_cast<std::size_t>(k)].header.group = group;
    }
    sortRows(rows, RowOrder::Group);
    EXPECT_EQ(rows[0].file + rows[1].file + rows[2].file, "021");
}
