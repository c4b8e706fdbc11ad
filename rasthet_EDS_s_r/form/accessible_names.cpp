// SPDX-License-Identifier: GPL-3.0-or-later
#include "rasthet_EDS_s_r/form/accessible_names.h"

#include "calc/window_layout/field_names.h"
#include "rasthet_EDS_s_r/widgets/qt_text.h"

namespace gui {

// Takes the field's name from the calc layout code and only converts it to a QString.
QString accessibleNameOf(calc::ControlId field, int count)
{
    return qs(calc::layout::accessibleNameOf(field, count));
}

}  // namespace gui
