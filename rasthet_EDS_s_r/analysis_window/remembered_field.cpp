// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/analysis_window/remembered_field.h"

#include <QLineEdit>

#include "rasthet_EDS_s_r/widgets/program_settings.h"

namespace gui {

// Loads the stored text before connecting, so loading writes nothing back; the handler holds its
// own copy of the key because it outlives the call.
void rememberText(QLineEdit* field, const QString& key)
{
    field->setText(ProgramSettings().value(key).toString());
    QObject::connect(field, &QLineEdit::textChanged, field,
                     [key](const QString& text) { ProgramSettings().setValue(key, text); });
}

}  // namespace gui
