// SPDX-License-Identifier: GPL-3.0-or-later
// Toolbar images of the file view, the histograms, the list windows and the
// real-time chart, drawn here so they do not depend on the desktop's icon
// theme.
#pragma once

#include <QIcon>

namespace audrel::views {

enum class ViewImage { Plot, Histogram, Print, Limit, Save, Reanalyse, Csv, Pdf };

[[nodiscard]] QIcon viewIcon(ViewImage image);

} // namespace audrel::views
