// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's overview: a row for each file with its rounded results, the
// suspect readings and those left out, or why it gives none; and the row
// texts in each format.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/teacher_report/file_summary.h"
#include "calc/teacher_report/summary_table.h"
#include "tests/support/temporary_folder.h"

namespace {

using namespace calc::teacher_report;

using Folder = testing_support::TemporaryFolder;

// Small Monte Carlo runs: the texts are the analysis window's either way.
const MonteCarloLimits quick{20000, 10000};

TEST(TeacherReport, SummarizesEachFileOrSaysWhyNot)
{
    Folder folder;
    const std::string good = folder.write("good.csv", "U;I\n1,5;0,1\n1,4;0,3\n");
    const std::string leftOut = folder.write(
        "left.csv", "U;I;в расчёте\n1,470;0,10;да\n1,440;0,20;да\n1,410;0,30;да\n1,300;0,40;нет\n1,350;0,50;да\n");
    const std::string stray = folder.write("stray.csv", "1,470;0,10\n1,440;0,20\n1,410;0,30\n1,300;0,40\n1,350;0,50\n");
    const std::string one = folder.write("one.csv", "1,4;0,1\n");
    const std::string equal = folder.write("equal.csv", "1,4;0,1\n1,3;0,1\n");

    const FileSummary a = summarizeFile(good, quick);
    EXPECT_FALSE(a.failure);
    EXPECT_EQ(a.n, 2);
    EXPECT_FALSE(a.results[0].empty());
    EXPECT_EQ(a.R2, "1,00000");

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
    EXPECT_EQ(summarizeFile(folder.write("abc.csv", "U;I\n1,5;0,1\n1,4;0,3\nabc;0,5\n"), quick).failure,
              "строка 4: показание 3: U «abc» не число");
    EXPECT_EQ(summarizeFile(folder.write("empty.csv", "U;I\n1,5;0,1\n1,4;0,3\n1,3;\n"), quick).failure,
              "строка 4: показание 3: нет значения I");
}

// The meters' block carries each meter's kind: "0,5;2" is ±(0,5 % + 2
// digits) for a multimeter, and counts; for a class meter it is a range of
// 2 V below the readings, which does not.
TEST(TeacherReport, TakesEachMetersKindFromTheFile)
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
    EXPECT_NE(digital.results[0], none.results[0]) << digital.results[0];
    EXPECT_EQ(asClass.results[0], none.results[0]) << asClass.results[0];
}

TEST(TeacherReport, TablesInEachFormat)
{
    FileSummary ok{"a;b.csv",          std::nullopt,  7,         "5,85 ± 0,09", "1,49 ± 0,08",
                   "3,92 +0,19 −0,18", "5,73 ± 0,13", "0,99965", {3},           {5, 6}};
    FileSummary bad{"=x.csv", std::string("строка 9: больше 7 показаний"), 0, "", "", "", "", "", {}, {}};
    const std::string csv = summaryTable({ok, bad}, Format::Csv);
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(csv.find("файл;n;E, В;r, Ом;Iкз, А;Pmax, Вт;R²;возможные промахи;не в расчёте;ошибка\r\n"),
              std::string::npos);
    EXPECT_NE(csv.find("\"a;b.csv\";7;5,85 ± 0,09;1,49 ± 0,08;3,92 +0,19 −0,18;5,73 ± 0,13;0,99965;3;5 6;\r\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("'=x.csv;;;;;;;;;строка 9: больше 7 показаний\r\n"), std::string::npos) << csv;

    const std::string tsv = summaryTable({ok, bad}, Format::Tsv);
    EXPECT_NE(tsv.find("a;b.csv\t7\t5,85 ± 0,09\t"), std::string::npos);
    EXPECT_NE(tsv.find("\n'=x.csv\t"), std::string::npos) << tsv;  // a name no spreadsheet runs

    const std::string json = summaryTable({ok, bad}, Format::Json);
    EXPECT_EQ(json,
              "[\n{\"file\":\"a;b.csv\",\"n\":7,\"E\":\"5,85 ± 0,09\",\"r\":\"1,49 ± 0,08\",\"Isc\":\"3,92 +0,19 "
              "−0,18\",\"Pmax\":\"5,73 ± 0,13\",\"R2\":\"0,99965\",\"suspect\":[3],\"excluded\":[5,6]},\n"
              "{\"file\":\"=x.csv\",\"error\":\"строка 9: больше 7 показаний\",\"suspect\":[],\"excluded\":[]}\n]\n");
}

// A file name the system gives as bytes that are not UTF-8 reads with
// U+FFFD for each bad byte in every format; JSON keeps its bytes too.
TEST(TeacherReport, ANameThatIsNotUtf8StaysReadableAndFindable)
{
    FileSummary bad{"ф\xff\xfe.csv", std::string("в файле меньше двух показаний"), 0, "", "", "", "", "", {}, {}};
    const std::string readable = "ф\uFFFD\uFFFD.csv";
    EXPECT_NE(summaryTable({bad}, Format::Csv).find("\r\n" + readable + ";"), std::string::npos);
    EXPECT_NE(summaryTable({bad}, Format::Tsv).find("\n" + readable + "\t"), std::string::npos);
    EXPECT_EQ(summaryTable({bad}, Format::Json),
              "[\n{\"file\":\"" + readable +
                  "\",\"name_bytes\":\"d184fffe2e637376\",\"error\":\"в файле меньше двух показаний\","
                  "\"suspect\":[],\"excluded\":[]}\n]\n");
}

}  // namespace
