// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/lab_view/lab_view_json.h"

#include "calc/json_text.h"

namespace calc::view {

namespace {

// A JSON object, its fields in the order they are added.
class Object {
public:
    // The value must already be finished JSON, since it goes in unchanged; only the name is quoted
    // here. A text passed without jsonString would break the output. Names are not checked for
    // duplicates. The object itself is returned so that calls can be chained up to done().
    Object& add(std::string_view name, const std::string& json)
    {
        // A length of 1 means that only the opening brace is there, so the first field gets no
        // comma: adding a as 1 and b as 2 gives {"a":1,"b":2 until done() closes it.
        out_ += (out_.size() > 1 ? "," : "") + jsonString(name) + ":" + json;
        return *this;
    }
    // The brace goes on a copy, so out_ stays open; an object without fields gives {}.
    [[nodiscard]] std::string done() const { return out_ + "}"; }

private:
    std::string out_ = "{";
};

// Joins what write returns for each item, in the order of the vector. write must return finished
// JSON, as nothing is escaped here; an empty vector gives [].
template <typename Item, typename Write>
std::string list(const std::vector<Item>& items, Write write)
{
    std::string out = "[";
    for (std::size_t j = 0; j < items.size(); ++j)
        out += (j > 0 ? "," : "") + write(items[j]);
    return out + "]";
}

std::string texts(const std::vector<std::string>& all)
{
    return list(all, [](const std::string& text) { return jsonString(text); });
}

std::string resultRow(const ResultRow& row)
{
    // A number that is missing is written as null and not left out, so a reader finds the same six
    // fields in every row, R2 and n included.
    return Object()
        .add("code", jsonString(row.code))
        .add("cells", texts(row.cells))
        .add("value", jsonNumber(row.value))
        .add("U95", jsonNumber(row.U95))
        .add("low", jsonNumber(row.low))
        .add("high", jsonNumber(row.high))
        .done();
}

std::string readingRow(const ReadingRow& row)
{
    // The row number goes in without quotes, as digits need no escaping; the cells stay texts,
    // formatted for display.
    return Object()
        .add("row", std::to_string(row.row))
        .add("included", jsonBool(row.included))
        .add("suspect", jsonBool(row.suspect))
        .add("readable", jsonBool(row.readable))
        .add("cells", texts(row.cells))
        .add("note", jsonString(row.note))
        .done();
}

std::string meter(const MeterLine& line)
{
    return Object().add("counted", jsonBool(line.counted)).add("line", jsonString(line.line)).done();
}

std::string note(const Note& note)
{
    return Object().add("code", jsonString(note.code)).add("text", jsonString(note.text)).done();
}

std::string commands(const Commands& c)
{
    return Object()
        .add("copy", jsonBool(c.copy))
        .add("print", jsonBool(c.print))
        .add("save", jsonBool(c.save))
        .add("saveWorkbook", jsonBool(c.saveWorkbook))
        .add("recompute", jsonBool(c.recompute))
        .add("fillClose", jsonBool(c.fillClose))
        .done();
}

}  // namespace

std::string labViewJson(const LabView& view)
{
    // Inner objects are closed with done() before they are added, because add takes a complete
    // value. The field names are what readers of this JSON look up, so renaming a member of
    // LabView must not change them here.
    return Object()
        .add("language", jsonString(text::nameOf(view.language)))
        .add("fitted", jsonBool(view.fitted))
        .add("results",
             Object().add("columns", texts(view.resultColumns)).add("rows", list(view.results, resultRow)).done())
        .add("notes", list(view.notes, note))
        .add("readings",
             Object().add("columns", texts(view.readingColumns)).add("rows", list(view.readings, readingRow)).done())
        .add("meters", Object().add("V", meter(view.voltmeter)).add("A", meter(view.ammeter)).done())
        .add("stalePairs", jsonString(view.stalePairs))
        .add("monteCarlo", jsonString(view.monteCarlo))
        .add("commands", commands(view.commands))
        .add("inUse", Object()
                          .add("readings", std::to_string(view.readingsInUse))
                          .add("pairs", std::to_string(view.pairsInUse))
                          .done())
        .done();
}

}  // namespace calc::view
