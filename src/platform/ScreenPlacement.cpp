// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScreenPlacement.h"

#include <algorithm>

namespace audrel::platform {

namespace {

// One axis: the start moved back until the window ends inside the area, and
// forward when it would start before it.
int placedStart(int areaStart, int areaLength, int wanted, int length)
{
    const int lastStart = areaStart + areaLength - length;
    return std::max(areaStart, std::min(wanted, lastStart));
}

// One axis: the length that ends the window at the area's end, neither
// longer than it wants nor shorter than it can be.
int shrunkLength(int areaStart, int areaLength, int wanted, int length, int smallest)
{
    const int room = areaStart + areaLength - std::max(areaStart, wanted);
    return std::max(std::min(smallest, length), std::min(length, room));
}

} // namespace

QRect placedFrame(const QRect& available, QPoint wanted, QSize frame)
{
    if (available.isEmpty())
        return QRect(wanted, frame);
    const int width = std::min(frame.width(), available.width());
    const int height = std::min(frame.height(), available.height());
    return QRect(placedStart(available.left(), available.width(), wanted.x(), width),
        placedStart(available.top(), available.height(), wanted.y(), height), width, height);
}

QRect shrunkFrame(const QRect& available, QPoint wanted, QSize frame, QSize smallest)
{
    if (available.isEmpty())
        return QRect(wanted, frame);
    const QSize shrunk(shrunkLength(available.left(), available.width(), wanted.x(), frame.width(),
                           smallest.width()),
        shrunkLength(
            available.top(), available.height(), wanted.y(), frame.height(), smallest.height()));
    return placedFrame(available, wanted, shrunk);
}

} // namespace audrel::platform
