#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# check_workbooks.py CALC_SCRIPT REPORT_TOOL: the Excel workbooks of a lab
# work (calc-script's save FILE.xlsx) and of a teacher's report
# (rasthet-eds-report --format xlsx) read back by openpyxl: numbers are
# numbers whose formats show exactly the digits typed, each result's value
# and U95 beside its text; and, where LibreOffice is installed, they open
# there showing those digits.
import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile

import openpyxl

calc_script, report_tool = sys.argv[1], sys.argv[2]
folder = tempfile.mkdtemp()
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def rows_of(sheet):
    return [[cell for cell in row] for row in sheet.iter_rows()]


def find_row(rows, first):
    return next(row for row in rows if row[0].value == first)


script = os.path.join(folder, "work.txt")
lab = os.path.join(folder, "lab.xlsx")
with open(script, "w", encoding="utf-8") as out:
    out.write("""separator ,
type edInput1 "4"
type edInput2 "1,40"
type edInput3 "1,30"
type edInput4 "1,20"
type edInput5 "1,105"
type edInput9 "0,10"
type edInput10 "0,20"
type edInput11 "0,30"
type edInput12 "0,40"
meters "1,5" "3" "2,5" "0,5"
header "Иванов Иван" "ФИ-21" "ЛР 3" "2026-12-25"
click bbRun
type edOutput22 "1,5"
type edOutput65 "1"
click bbRun2
save %s
analysis
""" % lab)
done = subprocess.run([calc_script, script], capture_output=True, text=True)
check(done.returncode == 0 and "error" not in done.stdout, "calc-script: " + done.stdout + done.stderr)
book = openpyxl.load_workbook(lab)
check(book.sheetnames == ["Работа", "Результаты", "Пары"], "sheets: %s" % book.sheetnames)
work = rows_of(book["Работа"])
check(find_row(work, "студент")[1].value == "Иванов Иван", "student")
check(find_row(work, "дата")[1].value == "2026-12-25", "date")
voltmeter = find_row(work, "вольтметр")
check(voltmeter[2].value == 1.5 and voltmeter[2].number_format == "0.0", "the voltmeter's class")
for k, U, U_format, I in [(1, 1.4, "0.00", 0.1), (4, 1.105, "0.000", 0.4)]:
    row = find_row(work, k)
    check(row[1].value == U and row[1].number_format == U_format, "U%d: %r %r" % (k, row[1].value, row[1].number_format))
    check(row[2].value == I and row[2].number_format == "0.00", "I%d: %r" % (k, row[2].value))
    check(row[3].value == float("1e%d" % -len(U_format.split(".")[1])), "the resolution of U%d: %r" % (k, row[3].value))
    check(row[5].value == "да", "row %d in the fit" % k)

results = rows_of(book["Результаты"])
E = find_row(results, "E, В")
text = E[1].value
value, _, U95 = text.partition(" ± ")
check(bool(U95), "E is symmetric: " + text)
check(isinstance(E[2].value, float) and E[2].value == float(value.replace(",", ".")), "E's value: %r" % E[2].value)
check(E[2].number_format == "0." + "0" * len(value.split(",")[1]), "E's format: " + E[2].number_format)
check(isinstance(E[3].value, float) and E[3].value == float(U95.replace(",", ".")), "E's U95: %r" % E[3].value)
average = find_row(results, "среднее ЭДС, В")
check(average[1].value == 1.5 and average[1].number_format == "0.0", "the average EMF: %r" % average[1].value)
pairs = rows_of(book["Пары"])
check(find_row(pairs, "1–2")[3].value == 1.5, "the chosen EMF of pair 1–2")

# The teacher's report of two files, one of which does not read.
good = os.path.join(folder, "good.csv")
with open(good, "w", encoding="utf-8") as out:
    out.write("U;I\n1,40;0,10\n1,30;0,20\n1,21;0,30\n1,10;0,40\n1,01;0,50\n0,90;0,60\n\nстудент;Петров\n"
              "дата;17.12.2026\n")
bad = os.path.join(folder, "bad.csv")
with open(bad, "w", encoding="utf-8") as out:
    out.write("U;I\n1,40;0,10\n4,0l;0,20\n")
report = os.path.join(folder, "report.xlsx")
done = subprocess.run([report_tool, "--format", "xlsx", "-o", report, good, bad], capture_output=True, text=True)
check(done.returncode == 1, "the report's status: %d %s" % (done.returncode, done.stderr))
sheet = rows_of(openpyxl.load_workbook(report)["Отчет"])
heading = [cell.value for cell in sheet[0]]
column = {name: heading.index(name) for name in heading}
first = sheet[1]
check(first[column["студент"]].value == "Петров", "the student")
check(first[column["дата"]].is_date and first[column["дата"]].value.date().isoformat() == "2026-12-17",
      "the date a date cell: %r" % first[column["дата"]].value)
check(first[column["n"]].value == 6, "n: %r" % first[column["n"]].value)
check(isinstance(first[column["E, В"]].value, float), "E a number: %r" % first[column["E, В"]].value)
check(isinstance(first[column["U(E), В"]].value, float), "U(E) a number: %r" % first[column["U(E), В"]].value)
check(isinstance(first[column["R²"]].value, float), "R² a number")
check("строка 3" in sheet[2][column["ошибка"]].value, "the bad file's error")
check(sheet[2][column["оценка"]].value == "переделать", "the bad file's verdict")

# The report as a teacher prints it: the heading frozen and on every page,
# a filter on each column, A4 landscape one page wide, the notes wrapped.
printed = openpyxl.load_workbook(report)["Отчет"]
check(printed.freeze_panes == "A2", "the frozen heading: %r" % printed.freeze_panes)
check(printed.auto_filter.ref is not None and printed.auto_filter.ref.startswith("A1:"),
      "the filter: %r" % printed.auto_filter.ref)
check(printed.page_setup.orientation == "landscape", "landscape: %r" % printed.page_setup.orientation)
check(printed.page_setup.paperSize in (9, "9"), "A4: %r" % printed.page_setup.paperSize)
check(printed.sheet_properties.pageSetUpPr.fitToPage and printed.page_setup.fitToWidth in (1, "1", None)
      and printed.page_setup.fitToHeight in (0, "0"), "one page wide: %r %r" %
      (printed.page_setup.fitToWidth, printed.page_setup.fitToHeight))
check(printed.print_title_rows in ("1:1", "$1:$1"), "the heading on every page: %r" % printed.print_title_rows)
meters_cell = printed.cell(row=2, column=column["приборы"] + 1)
check(meters_cell.alignment.wrap_text and meters_cell.alignment.vertical == "top", "the long texts wrapped")

# A sheet for each group, named as its files write it, with its counts and
# centre, a row a work and a chart of E and of r whose U95 are high-low
# lines (openpyxl reads no charts: the parts of the file tell).
import zipfile
groups = os.path.join(folder, "groups")
os.mkdir(groups)
for k, group in enumerate(["ФИ-21", "ФИ 21", "ФИ-21", "ФИ-22"]):
    with open(os.path.join(groups, "g%d.csv" % k), "w", encoding="utf-8") as handle:
        handle.write("U;I\n1,45;0,10\n1,40;0,20\n1,34;0,30\n\nстудент;С%d\nгруппа;%s\n" % (k, group))
grouped = os.path.join(folder, "grouped.xlsx")
subprocess.run([report_tool, "--format", "xlsx", "-o", grouped, groups], capture_output=True)
book = openpyxl.load_workbook(grouped)
check(book.sheetnames == ["Отчет", "ФИ-21", "ФИ-22"], "the group sheets: %r" % book.sheetnames)
first_group = book["ФИ-21"]
check(first_group["B1"].value == "работ: 3; принято: 0; проверить: 3; переделать: 0",
      "the group's counts: %r" % first_group["B1"].value)
check(first_group["A4"].value == "студент" and first_group["D4"].value == "E, В", "the group's heading")
check(first_group.freeze_panes == "A5", "the group's heading frozen: %r" % first_group.freeze_panes)
check(isinstance(first_group["D5"].value, float) and first_group["E5"].value < first_group["D5"].value
      < first_group["F5"].value, "E and its ends: %r" % [c.value for c in first_group[5]])
parts = zipfile.ZipFile(grouped)
charts = [name for name in parts.namelist() if name.startswith("xl/charts/chart")]
check(len(charts) == 4, "two charts a group: %r" % charts)
check(all("<c:hiLowLines" in parts.read(name).decode() for name in charts), "U95 as high-low lines")
# Every marker one the file format knows, so that a spreadsheet opens it
# without repairing it.
known = {"circle", "dash", "diamond", "dot", "none", "picture", "plus", "square", "star", "triangle", "x", "auto"}
markers = {m for name in charts for m in re.findall(r'<c:symbol val="([^"]*)"', parts.read(name).decode())}
check(markers <= known, "markers OOXML knows: %r" % markers)

# LibreOffice shows the digits the formats keep.
if shutil.which("soffice"):
    out = os.path.join(folder, "out")
    environment = dict(os.environ, HOME=folder, LANG="ru_RU.UTF-8", LC_ALL="ru_RU.UTF-8")
    subprocess.run(["soffice", "-env:UserInstallation=file://" + folder + "/profile", "--headless", "--convert-to",
                    "csv:Text - txt - csv (StarCalc):59,34,76,1,,1049", "--outdir", out, lab],
                   env=environment, capture_output=True, timeout=300)
    with open(os.path.join(out, "lab.csv"), encoding="utf-8") as shown:
        lines = list(csv.reader(shown, delimiter=";"))
    readings = [line for line in lines if line and line[0] in ("1", "4")]
    check(readings and readings[0][1:3] == ["1,40", "0,10"], "LibreOffice shows %s" % readings)
    check(len(readings) > 1 and readings[1][1] == "1,105", "LibreOffice shows %s" % readings)
    # A group of forty works prints one page wide and some pages long.
    group = os.path.join(folder, "group")
    os.mkdir(group)
    works = []
    for k in range(40):
        path = os.path.join(group, "w%02d.csv" % k)
        with open(path, "w", encoding="utf-8") as handle:
            handle.write("U;I\n1,40;0,10\n1,30;0,20\n1,21;0,30\n1,1%d;0,40\n\nстудент;Студент %d\nгруппа;ФИ-21\n" % (k % 3, k))
        works.append(path)
    group_report = os.path.join(folder, "group.xlsx")
    subprocess.run([report_tool, "--format", "xlsx", "-o", group_report] + works, capture_output=True)
    subprocess.run(["soffice", "-env:UserInstallation=file://" + folder + "/profile", "--headless", "--convert-to",
                    "pdf", "--outdir", out, group_report], env=environment, capture_output=True, timeout=300)
    info = subprocess.run(["pdfinfo", os.path.join(out, "group.pdf")], capture_output=True, text=True).stdout
    pages = int(next(line.split()[-1] for line in info.splitlines() if line.startswith("Pages:")))
    size = next(line for line in info.splitlines() if line.startswith("Page size:"))
    width, height = (float(x) for x in size.split()[2:5:2])
    check(1 <= pages <= 8, "forty works on %d pages" % pages)
    check(width > height, "the pages landscape: %s" % size)
elif os.environ.get("CI") == "true":
    failures.append("soffice is not installed")

shutil.rmtree(folder)
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
