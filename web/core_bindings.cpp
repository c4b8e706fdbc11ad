// SPDX-License-Identifier: GPL-3.0-or-later
// The page's way into the calculation: PageLab for JavaScript.
#include <emscripten/bind.h>

#include <string>
#include <unordered_map>

#include "calc/text/text.h"
#include "web/page_lab.h"

namespace {

// The language of every text beyond the designed window: "ru" or "en".
bool setLanguage(const std::string& name)
{
    // An unknown name returns false before anything is set, so the language in force stays as it
    // was and the page can tell that its choice was refused.
    const std::optional<calc::text::Language> language = calc::text::languageNamed(name);
    if (!language)
        return false;
    calc::text::setLanguage(*language);
    return true;
}

// A text of the catalogue by its code, in the language set; "" for none.
std::string text(const std::string& code)
{
    // Built once, on the first call, by including the catalogue with TEXT defined to turn each
    // entry into a pair; the two wordings are dropped here. An entry TEXT(foo, ...) becomes
    // {"foo", calc::text::Id::foo}, so renaming an entry also changes the code that JavaScript has
    // to pass.
    static const std::unordered_map<std::string, calc::text::Id> codes = {
#define TEXT(id, russian, english) {#id, calc::text::Id::id},
#include "calc/text/catalogue.def"
#undef TEXT
    };
    // Looked up with find, so that an unknown code ends in the empty string and neither throws nor
    // adds an entry.
    const auto found = codes.find(code);
    return found == codes.end() ? std::string() : calc::text::say(found->second);
}

}  // namespace

// Embind runs this block while the module initialises. The quoted names are the ones JavaScript
// calls, so changing one breaks its callers in the page without any error from the C++ compiler.
EMSCRIPTEN_BINDINGS(core)
{
    emscripten::function("setLanguage", &setLanguage);
    emscripten::function("text", &text);
    // JavaScript makes an object with new and one string, and should call delete() on it when
    // done, since it lives in the module's heap. Names under class_function are called on the
    // class itself, those under function on an object.
    emscripten::class_<web::PageLab>("PageLab")
        .constructor<std::string>()
        .class_function("layout", &web::PageLab::layout)
        .class_function("meterKinds", &web::PageLab::meterKinds)
        .function("state", &web::PageLab::state)
        .function("changes", &web::PageLab::changes)
        .function("type", &web::PageLab::type)
        .function("press", &web::PageLab::press)
        .function("focus", &web::PageLab::focus)
        .function("paste", &web::PageLab::paste)
        .function("analysis", &web::PageLab::analysis)
        .function("notes", &web::PageLab::notes)
        .function("plot", &web::PageLab::plot)
        .function("setMeters", &web::PageLab::setMeters)
        .function("setIncluded", &web::PageLab::setIncluded)
        .function("meters", &web::PageLab::meters)
        .function("header", &web::PageLab::header)
        .function("setHeader", &web::PageLab::setHeader)
        .function("startMonteCarlo", &web::PageLab::startMonteCarlo)
        .function("stepMonteCarlo", &web::PageLab::stepMonteCarlo)
        .function("monteCarloAnalysis", &web::PageLab::monteCarloAnalysis)
        .function("monteCarloCurrent", &web::PageLab::monteCarloCurrent)
        .function("fitted", &web::PageLab::fitted)
        .function("printed", &web::PageLab::printed)
        .function("resultsTsv", &web::PageLab::resultsTsv)
        .function("resultsHtml", &web::PageLab::resultsHtml)
        .function("finishMonteCarlo", &web::PageLab::finishMonteCarlo)
        .function("view", &web::PageLab::view)
        .function("workState", &web::PageLab::workState)
        .function("takeWorkState", &web::PageLab::takeWorkState)
        .function("recompute", &web::PageLab::recompute)
        .function("save", &web::PageLab::save)
        .function("holdsText", &web::PageLab::holdsText)
        .function("saveName", &web::PageLab::saveName)
        .function("open", &web::PageLab::open)
        .function("resume", &web::PageLab::resume)
        .function("sessionToKeep", &web::PageLab::sessionToKeep)
        .function("keptSessionText", &web::PageLab::keptSessionText);
}
