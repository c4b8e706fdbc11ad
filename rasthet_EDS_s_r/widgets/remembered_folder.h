// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace gui {

// The folder a file dialog offers first: the one remembered under `key`
// where it still exists, otherwise the user's documents.
QString rememberedFolder(const QString& key);

// Remembers the folder of a file a save or an open succeeded with.
void rememberFolderOf(const QString& key, const QString& file);

}  // namespace gui
