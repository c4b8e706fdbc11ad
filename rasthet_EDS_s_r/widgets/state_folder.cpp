// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/widgets/state_folder.h"

#include <QDir>
#include <QFile>

namespace gui {

QString stateFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // XDG takes only an absolute path for it; a relative one is ignored.
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/rasthet_EDS_s_r");
}

std::string inPlaceJournalFolder()
{
    return QFile::encodeName(stateFolder() + QStringLiteral("/journal")).toStdString();
}

}  // namespace gui
