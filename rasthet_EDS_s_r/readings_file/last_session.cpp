// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/readings_file/last_session.h"

#include <QDir>

namespace gui {

QString lastSessionFile()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // XDG takes only an absolute path for it; a relative one is ignored.
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/rasthet_EDS_s_r/last.csv");
}

}  // namespace gui
