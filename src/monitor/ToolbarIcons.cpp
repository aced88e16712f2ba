// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace audrel::monitor {

namespace {

constexpr int kSize = 32;

QPixmap canvas()
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A rounded tile with a short caption: legible at toolbar size and
// independent of the icon theme the desktop happens to have.
QIcon tile(const QString& caption, const QColor& colour)
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker(140));
    p.drawRoundedRect(QRectF(1.5, 1.5, kSize - 3, kSize - 3), 5, 5);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(caption.size() > 2 ? 10 : 14);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, caption);
    return QIcon(pixmap);
}

QIcon shape(const QColor& colour, const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    draw(p);
    return QIcon(pixmap);
}

} // namespace

QIcon toolbarIcon(ToolbarImage image)
{
    const QColor blue(40, 90, 160);
    const QColor green(40, 130, 70);
    const QColor red(190, 40, 40);
    switch (image) {
    case ToolbarImage::SaveIdle:
        return shape(red, [](QPainter& p) { p.drawEllipse(QRectF(6, 6, 20, 20)); });
    case ToolbarImage::SaveRecording:
        return shape(red, [](QPainter& p) { p.drawRect(QRectF(7, 7, 18, 18)); });
    case ToolbarImage::RunPauseRunning:
        return shape(QColor(60, 60, 60), [](QPainter& p) {
            p.drawRect(QRectF(8, 6, 6, 20));
            p.drawRect(QRectF(18, 6, 6, 20));
        });
    case ToolbarImage::RunPausePaused:
        return shape(green, [](QPainter& p) {
            QPainterPath path;
            path.moveTo(9, 6);
            path.lineTo(26, 16);
            path.lineTo(9, 26);
            path.closeSubpath();
            p.drawPath(path);
        });
    case ToolbarImage::Open:
        return tile(QStringLiteral("Abr"), blue);
    case ToolbarImage::RecOption:
        return tile(QStringLiteral("Opç"), blue);
    case ToolbarImage::List:
        return tile(QStringLiteral("List"), blue);
    case ToolbarImage::Graph:
        return tile(QStringLiteral("Gr"), green);
    case ToolbarImage::RecSetup:
        return tile(QStringLiteral("Std"), blue);
    case ToolbarImage::Clock:
        return tile(QStringLiteral("RTC"), blue);
    case ToolbarImage::Logger:
        return tile(QStringLiteral("Mem"), blue);
    case ToolbarImage::Keypad:
        return tile(QStringLiteral("Tec"), blue);
    case ToolbarImage::Erase:
        return tile(QStringLiteral("Apg"), red);
    case ToolbarImage::Setup:
        return tile(QStringLiteral("Cfg"), blue);
    }
    return {};
}

} // namespace audrel::monitor
