// SPDX-License-Identifier: GPL-3.0-or-later
// The page's way into the calculation: PageLab for JavaScript.
#include <emscripten/bind.h>

#include "calc/text/text.h"
#include "web/page_lab.h"

namespace {

// The language of every text beyond the designed window: "ru" or "en".
bool setLanguage(const std::string& name)
{
    const std::optional<calc::text::Language> language = calc::text::languageNamed(name);
    if (!language)
        return false;
    calc::text::setLanguage(*language);
    return true;
}

}  // namespace

EMSCRIPTEN_BINDINGS(core)
{
    emscripten::function("setLanguage", &setLanguage);
    emscripten::class_<web::PageLab>("PageLab")
        .constructor<std::string>()
        .class_function("layout", &web::PageLab::layout)
        .function("state", &web::PageLab::state)
        .function("type", &web::PageLab::type)
        .function("press", &web::PageLab::press)
        .function("focus", &web::PageLab::focus)
        .function("paste", &web::PageLab::paste)
        .function("analysis", &web::PageLab::analysis)
        .function("notes", &web::PageLab::notes)
        .function("plot", &web::PageLab::plot)
        .function("setMeters", &web::PageLab::setMeters)
        .function("setIncluded", &web::PageLab::setIncluded)
        .function("startMonteCarlo", &web::PageLab::startMonteCarlo)
        .function("stepMonteCarlo", &web::PageLab::stepMonteCarlo)
        .function("monteCarloAnalysis", &web::PageLab::monteCarloAnalysis)
        .function("resultsTsv", &web::PageLab::resultsTsv)
        .function("resultsHtml", &web::PageLab::resultsHtml)
        .function("recompute", &web::PageLab::recompute)
        .function("save", &web::PageLab::save)
        .function("open", &web::PageLab::open);
}
