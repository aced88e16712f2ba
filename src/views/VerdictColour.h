// SPDX-License-Identifier: GPL-3.0-or-later
// The colour an NR-15 or NHO-01 verdict is shown on, under black text, in
// every window that shows one: green below the action level, amber at or
// above it, red above the limit. The verdict's words always go with it.
#pragma once

#include "exposure/Assessment.h"

#include <QColor>

namespace audrel::views {

[[nodiscard]] inline QColor verdictColour(exposure::Verdict verdict)
{
    switch (verdict) {
    case exposure::Verdict::BelowAction:
        return QColor(0xc8, 0xf0, 0xc8);
    case exposure::Verdict::AboveAction:
        return QColor(0xff, 0xe0, 0x99);
    case exposure::Verdict::AboveLimit:
        return QColor(0xff, 0xb0, 0xb0);
    }
    return {};
}

} // namespace audrel::views
