// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacement.h"

#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace audrel::platform {

namespace {

QScreen* screenFor(QPoint point, const QWidget* near)
{
    if (QScreen* screen = QGuiApplication::screenAt(point))
        return screen;
    if (near && near->screen())
        return near->screen();
    return QGuiApplication::primaryScreen();
}

// The title bar and borders the window manager puts around a window. Known
// once a window is on the screen; a window not shown yet gets the frame of
// one that is, since the window manager draws them alike.
QMargins frameMargins(const QWidget& window)
{
    if (window.isVisible() && window.windowHandle())
        return window.windowHandle()->frameMargins();
    for (const QWindow* shown : QGuiApplication::topLevelWindows()) {
        if (shown->isVisible() && shown->type() != Qt::Popup && shown->type() != Qt::ToolTip) {
            const QMargins margins = shown->frameMargins();
            if (!margins.isNull())
                return margins;
        }
    }
    return {};
}

} // namespace

void placeWindow(QWidget& window, QPoint wanted)
{
    // The size show() would give it: a window nobody sized takes its
    // layout's size.
    if (!window.isVisible()) {
        if (QLayout* layout = window.layout())
            layout->activate();
        if (!window.testAttribute(Qt::WA_Resized))
            window.adjustSize();
    }
    const QMargins margins = frameMargins(window);
    const QSize frame = window.size().grownBy(margins);
    const QScreen* screen = screenFor(wanted, &window);
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QRect placed = placedFrame(available, wanted, frame);
    if (placed.size() != frame)
        window.resize(placed.size().shrunkBy(margins));
    window.move(placed.topLeft());
}

QPoint besideRightEdge(const QWidget& anchor)
{
    const QRect frame = anchor.frameGeometry();
    return QPoint(frame.left() + frame.width(), frame.top());
}

QPoint availableTopLeft(const QWidget* near)
{
    const QScreen* screen
        = near && near->screen() ? near->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().topLeft() : QPoint();
}

} // namespace audrel::platform
