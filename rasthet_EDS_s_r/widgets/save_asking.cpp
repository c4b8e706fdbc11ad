// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/widgets/save_asking.h"

#include <QFile>
#include <QFileInfo>

#include <variant>

#include "calc/files/atomic_write.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"
#include "rasthet_EDS_s_r/widgets/question_box.h"
#include "rasthet_EDS_s_r/widgets/state_folder.h"

namespace gui {

// Lets each failed write choose what happens next: a problem the user can agree to becomes a
// question, a yes adds that consent and the whole write is tried again, a no ends as Declined.
// Every further round needs a consent not given before, so there are at most three writes.
SaveResult saveAsking(QWidget* parent, const QString& title, const QString& path, std::string_view bytes)
{
    using calc::files::FileProblem;
    using calc::text::Id;
    using calc::text::message;
    // The path in the system's file name encoding; the questions show the name in UTF-8 instead.
    const std::string target = QFile::encodeName(path).toStdString();
    const QString name = QFileInfo(path).fileName();
    calc::files::WriteConsent consent;
    consent.journalFolder = inPlaceJournalFolder();
    for (;;) {
        const auto written = calc::files::writeWholeFile(target, bytes, consent);
        const auto* error = std::get_if<calc::files::FileError>(&written);
        if (error == nullptr)
            return {};
        // The same problem again after a yes falls through to Failed, so no question repeats.
        if (error->problem == FileProblem::ReadOnly && !consent.replaceReadOnly) {
            if (!confirmed(parent, title, qs(message(Id::askReplaceReadOnly, {name.toStdString()})),
                           qs(Id::buttonReplace)))
                return {SaveResult::Outcome::Declined, {}};
            consent.replaceReadOnly = true;
        } else if ((error->problem == FileProblem::HardLinked || error->problem == FileProblem::FolderReadOnly) &&
                   !consent.writeInPlace) {
            // One consent settles both problems, so a yes to either question covers the other too.
            const Id question =
                error->problem == FileProblem::HardLinked ? Id::askWriteThroughLinks : Id::askWriteInReadOnlyFolder;
            if (!confirmed(parent, title, qs(message(question, {name.toStdString()})), qs(Id::buttonWrite)))
                return {SaveResult::Outcome::Declined, {}};
            consent.writeInPlace = true;
        } else {
            return {SaveResult::Outcome::Failed, qs(error->message)};
        }
    }
}

}  // namespace gui
