// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacement.h"

#include "ScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>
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

enum class Fit { MoveBack, Shrink };

void placeNow(QWidget& window, QPoint wanted, Fit fit);

// Some windows settle to another size only once shown (a fixed-size layout
// redone after the window is polished): such a window is placed again as it
// appears and once more after its layout has run, with the size it really
// has. A window the user moves later is left where they put it.
class PlaceAgainOnShow : public QObject
{
public:
    static constexpr const char* kName = "audrel-place-again-on-show";

    PlaceAgainOnShow(QWidget& window, QPoint wanted, Fit fit)
        : QObject(&window)
        , m_wanted(wanted)
        , m_fit(fit)
    {
        setObjectName(QLatin1String(kName));
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto* window = static_cast<QWidget*>(watched);
            window->removeEventFilter(this);
            placeNow(*window, m_wanted, m_fit);
            // A layout that asked to be redone while the window was being
            // shown runs before this.
            QTimer::singleShot(0, this, [this, window] {
                placeNow(*window, m_wanted, m_fit);
                deleteLater();
            });
        }
        return false;
    }

private:
    QPoint m_wanted;
    Fit m_fit;
};

void placeNow(QWidget& window, QPoint wanted, Fit fit)
{
    // The size show() would give it: a window nobody sized takes its
    // layout's size.
    if (!window.isVisible()) {
        // Polished first: the style's fonts and margins change the size the
        // layout asks for.
        window.ensurePolished();
        if (QLayout* layout = window.layout()) {
            // Texts set since the layout last ran (values read from the
            // meter) change its size, but a hidden window is not told.
            layout->invalidate();
            layout->activate();
        }
        if (!window.testAttribute(Qt::WA_Resized))
            window.adjustSize();
    }
    const QMargins margins = frameMargins(window);
    const QSize frame = window.size().grownBy(margins);
    const QScreen* screen = screenFor(wanted, &window);
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QSize smallest
        = window.minimumSize().expandedTo(window.minimumSizeHint()).grownBy(margins);
    const QRect placed = fit == Fit::Shrink ? shrunkFrame(available, wanted, frame, smallest)
                                            : placedFrame(available, wanted, frame);
    if (placed.size() != frame)
        window.resize(placed.size().shrunkBy(margins));
    window.move(placed.topLeft());
}

void place(QWidget& window, QPoint wanted, Fit fit)
{
    placeNow(window, wanted, fit);
    if (!window.isVisible()) {
        // One waiting placement per window: the latest wins.
        delete window.findChild<QObject*>(
            QLatin1String(PlaceAgainOnShow::kName), Qt::FindDirectChildrenOnly);
        new PlaceAgainOnShow(window, wanted, fit); // owned by the window
    }
}

} // namespace

void placeWindow(QWidget& window, QPoint wanted)
{
    place(window, wanted, Fit::MoveBack);
}

void placeWindowShrinking(QWidget& window, QPoint wanted)
{
    place(window, wanted, Fit::Shrink);
}

QPoint besideRightEdge(const QWidget& anchor)
{
    const QRect frame = anchor.frameGeometry();
    return QPoint(frame.left() + frame.width(), frame.top());
}

QPoint availableTopLeft(const QWidget* near)
{
    return availableArea(near).topLeft();
}

QRect availableArea(const QWidget* near)
{
    const QScreen* screen
        = near && near->screen() ? near->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace audrel::platform
