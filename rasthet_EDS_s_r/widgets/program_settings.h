// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>

namespace gui {

// What the program remembers between runs, in the user's configuration
// ($XDG_CONFIG_HOME/rasthet_EDS_s_r/rasthet_EDS_s_r.conf).
class ProgramSettings final : public QSettings {
public:
    ProgramSettings() : QSettings(QStringLiteral("rasthet_EDS_s_r"), QStringLiteral("rasthet_EDS_s_r")) {}
};

}  // namespace gui
