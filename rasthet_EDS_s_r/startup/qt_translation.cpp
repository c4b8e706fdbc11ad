// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/startup/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>
#include <mutex>

namespace gui {

namespace {

// Qt's Russian texts, read from their file when Qt first asks for one of
// them: most sessions open no context menu and no standard box, and never
// need the file in memory.  Where it is not installed, Qt's English.
class QtRussianOnFirstUse final : public QTranslator {
public:
    using QTranslator::QTranslator;

    [[nodiscard]] QString translate(const char* context, const char* sourceText, const char* disambiguation,
                                    int n) const override
    {
        // What Qt asks as the translation is installed: Russian is written
        // left to right.
        if (context != nullptr && sourceText != nullptr && std::strcmp(context, "QGuiApplication") == 0 &&
            std::strcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0)
            return QStringLiteral("LTR");
        std::call_once(reading_, [this] {
            read_ = file_.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                               QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        });
        return read_ ? file_.translate(context, sourceText, disambiguation, n) : QString();
    }
    [[nodiscard]] bool isEmpty() const override { return false; }

private:
    mutable std::once_flag reading_;
    mutable QTranslator file_;
    mutable bool read_ = false;
};

}  // namespace

void installQtTranslation(calc::text::Language language)
{
    static QTranslator* installed = nullptr;
    if (installed != nullptr) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    if (language == calc::text::Language::English)
        return;
    installed = new QtRussianOnFirstUse(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}

}  // namespace gui
