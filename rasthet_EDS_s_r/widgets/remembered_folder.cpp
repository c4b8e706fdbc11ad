// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/widgets/remembered_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "rasthet_EDS_s_r/widgets/program_settings.h"

namespace gui {

// Keeps one folder path per key in the program's settings and checks it against the disk when it
// is read back.
QString rememberedFolder(const QString& key)
{
    QString folder = ProgramSettings().value(key).toString();
    // An empty QDir path means the current directory, which exists, so an unset key must be caught
    // first.
    if (!folder.isEmpty() && QDir(folder).exists())
        return folder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void rememberFolderOf(const QString& key, const QString& file)
{
    ProgramSettings().setValue(key, QFileInfo(file).absolutePath());
}

}  // namespace gui
