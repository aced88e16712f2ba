// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>
#include <numbers>

namespace audrel::monitor {

namespace {

// Every icon is a 32 by 32 pixmap, and all the drawing coordinates below assume that box, so
// changing the size without rescaling the drawings would crop them or leave them in a corner.
constexpr int kSize = 32;

const QColor kInk(40, 40, 40);
const QColor kBlue(40, 90, 160);
const QColor kGreen(40, 130, 70);
const QColor kRed(190, 40, 40);
const QColor kPaper(250, 250, 245);

// Pictures only, no letters: they read the same in any language and at any
// font size, and do not depend on the desktop's icon theme.
QIcon picture(const std::function<void(QPainter&)>& draw)
{
    // The pixmap is cleared to transparent so that only the drawn strokes show and the toolbar's
    // background shows through the rest.
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    // The painter is ended here so that all drawing is finished on the pixmap before the icon is
    // built from it.
    p.end();
    return QIcon(pixmap);
}

QIcon filled(const QColor& colour, const std::function<void(QPainter&)>& draw)
{
    // The pen is switched off and the brush set before the caller's shapes are drawn, so each
    // shape comes out as a solid patch of one colour with no outline.
    return picture([&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        draw(p);
    });
}

// An open folder with a sheet in it.
void drawOpen(QPainter& p)
{
    // The back of the folder uses a darker shade than the front flap, so the flap reads as nearer;
    // back, sheet and flap are drawn in that order so the sheet sits between them.
    const QColor folder(220, 170, 50);
    p.setPen(QPen(folder.darker(150), 1.2));
    p.setBrush(folder.darker(115));
    QPainterPath back(QPointF(3, 8));
    back.lineTo(QPointF(12, 8));
    back.lineTo(QPointF(14, 11));
    back.lineTo(QPointF(27, 11));
    back.lineTo(QPointF(27, 27));
    back.lineTo(QPointF(3, 27));
    back.closeSubpath();
    p.drawPath(back);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(8, 5, 15, 15));
    p.drawLine(QPointF(11, 9), QPointF(20, 9));
    p.drawLine(QPointF(11, 12), QPointF(20, 12));
    p.setPen(QPen(folder.darker(150), 1.2));
    p.setBrush(folder);
    QPainterPath front(QPointF(7, 15));
    // The flap's top edge runs to x = 30, past the back's right edge at 27, which gives the slant
    // of an opened flap.
    front.lineTo(QPointF(30, 15));
    front.lineTo(QPointF(27, 27));
    front.lineTo(QPointF(3, 27));
    front.closeSubpath();
    p.drawPath(front);
}

// A calendar page with a clock on it: when the logger records.
void drawRecordingProgramme(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3, 6, 22, 21));
    // The blue header band covers the top 6 pixels of the page, drawn over the page that was just
    // filled.
    p.setBrush(kBlue);
    p.drawRect(QRectF(3, 6, 22, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    for (int row = 0; row < 3; ++row) {
        // Three rows of four day squares, 4.5 pixels apart across and 4 down: the columns start at
        // x = 6, 10.5, 15 and 19.5.
        for (int column = 0; column < 4; ++column)
            p.drawRect(QRectF(6 + column * 4.5, 15 + row * 4, 2.5, 2.5));
    }
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    // The clock is drawn last and overlaps the page's lower right corner; with radius 7 around
    // (24, 23) it reaches x = 31, just inside the pixmap.
    p.drawEllipse(QPointF(24, 23), 7, 7);
    p.setPen(QPen(kRed, 1.6));
    p.drawLine(QPointF(24, 23), QPointF(24, 18.5));
    p.drawLine(QPointF(24, 23), QPointF(27.5, 23));
}

// Rows of a list, each with its number.
void drawList(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4, 3, 24, 26));
    // Five rows 4.5 pixels apart fill y = 8 to 26; each row has a short blue mark for its number,
    // then a longer ink line for its text.
    for (int row = 0; row < 5; ++row) {
        const double y = 8 + row * 4.5;
        p.setPen(QPen(kBlue, 2));
        p.drawLine(QPointF(7, y), QPointF(10, y));
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(QPointF(13, y), QPointF(25, y));
    }
}

// A chart recorder's paper with the live trace on it.
void drawChart(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 4, 26, 24));
    p.setPen(QPen(QColor(170, 170, 170), 1, Qt::DotLine));
    for (const double y : {10.0, 16.0, 22.0})
        p.drawLine(QPointF(4, y), QPointF(28, y));
    // The trace starts at (5, 20), and its eight points follow at x = 8 + 2.5·i; the last one, i =
    // 7, lands on (25.5, 11), where the red dot is drawn as the pen's tip.
    QPainterPath trace(QPointF(5, 20));
    const double ys[] = {17, 21, 12, 16, 9, 14, 18, 11};
    for (int i = 0; i < 8; ++i)
        trace.lineTo(QPointF(8 + i * 2.5, ys[i]));
    p.setPen(QPen(kGreen, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trace);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(QPointF(25.5, 11), 2.2, 2.2);
}

// Three sliders: the exposure standard's levels and rates.
void drawStandardSetup(QPainter& p)
{
    // The knob heights, one for each slider; the sliders stand at x = 8, 16 and 24.
    const double knobs[] = {20, 10, 16};
    for (int i = 0; i < 3; ++i) {
        const double x = 8 + i * 8;
        p.setPen(QPen(kInk, 2));
        p.drawLine(QPointF(x, 4), QPointF(x, 28));
        p.setPen(QPen(kBlue.darker(140), 1));
        p.setBrush(kBlue);
        p.drawRect(QRectF(x - 4, knobs[i] - 2.5, 8, 5));
    }
}

// A clock face.
void drawClock(QPainter& p)
{
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    for (int hour = 0; hour < 12; ++hour) {
        // Each hour turns by π/6, and the direction (sin, −cos) puts hour 0 straight up because y
        // grows downwards; each mark runs from radius 10.5 to 12, inside the rim at 13.
        const double angle = hour * std::numbers::pi / 6.0;
        const QPointF direction(std::sin(angle), -std::cos(angle));
        p.drawLine(QPointF(16, 16) + direction * 10.5, QPointF(16, 16) + direction * 12);
    }
    p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
    // The long hand points straight up and the short one down and to the right; the thin red hand
    // is drawn last, on top of both.
    p.drawLine(QPointF(16, 16), QPointF(16, 8));
    p.drawLine(QPointF(16, 16), QPointF(22, 19));
    p.setPen(QPen(kRed, 1.2));
    p.drawLine(QPointF(16, 16), QPointF(10, 23));
}

// A memory chip with its pins: the data logger's memory.
void drawMemory(QPainter& p)
{
    p.setPen(QPen(kInk, 1.5));
    // Five pins above and five below, at x = 8 to 24; the chip's body, drawn after them, covers
    // their inner ends.
    for (int i = 0; i < 5; ++i) {
        const double x = 8 + i * 4;
        p.drawLine(QPointF(x, 3), QPointF(x, 8));
        p.drawLine(QPointF(x, 24), QPointF(x, 29));
    }
    p.setPen(QPen(kInk.darker(), 1));
    p.setBrush(QColor(60, 60, 70));
    p.drawRoundedRect(QRectF(5, 7, 22, 18), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 205));
    p.drawEllipse(QPointF(9.5, 11.5), 1.8, 1.8);
}

// The meter's keys, three by three.
void drawKeypad(QPainter& p)
{
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(90, 90, 100));
    p.drawRoundedRect(QRectF(3, 3, 26, 26), 4, 4);
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Only the top left key is green; the other eight are light grey.
            p.setBrush(row == 0 && column == 0 ? kGreen : QColor(225, 225, 230));
            p.drawRoundedRect(QRectF(6 + column * 7.5, 6 + row * 7.5, 5.5, 5.5), 1, 1);
        }
    }
}

// A waste bin: the logger memory emptied.
void drawErase(QPainter& p)
{
    p.setPen(QPen(kRed.darker(140), 1.2));
    p.setBrush(kRed);
    // The bin's lid, then its handle above it, both in the same red as the body.
    p.drawRect(QRectF(6, 7, 20, 3));
    p.drawRect(QRectF(13, 4, 6, 3));
    QPainterPath bin(QPointF(8, 11));
    bin.lineTo(QPointF(24, 11));
    bin.lineTo(QPointF(22, 29));
    bin.lineTo(QPointF(10, 29));
    bin.closeSubpath();
    p.drawPath(bin);
    p.setPen(QPen(Qt::white, 1.5));
    // Three white slats down the body, spaced 3.5 pixels apart.
    for (const double x : {12.5, 16.0, 19.5})
        p.drawLine(QPointF(x, 14), QPointF(x, 26));
}

// A gear wheel: the meter's own settings.
void drawGear(QPainter& p)
{
    constexpr int kTeeth = 8;
    const QPointF centre(16, 16);
    QPainterPath wheel;
    // The outline has 32 points, 11.25° apart, in groups of four: two at radius 14 make a tooth's
    // tip and two at 10.5 its root, which gives 8 teeth.
    for (int i = 0; i < kTeeth * 4; ++i) {
        const double angle = i * std::numbers::pi * 2.0 / (kTeeth * 4);
        const double radius = (i % 4 < 2) ? 14.0 : 10.5;
        const QPointF point = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        if (i == 0)
            wheel.moveTo(point);
        else
            wheel.lineTo(point);
    }
    wheel.closeSubpath();
    wheel.addEllipse(centre, 4.5, 4.5); // the hole, by the odd-even fill
    p.setPen(QPen(kBlue.darker(150), 1));
    p.setBrush(kBlue);
    p.drawPath(wheel);
}

// Books standing on a shelf, one leaning: the measurements kept.
void drawLibrary(QPainter& p)
{
    struct Spine
    {
        QRectF rect;
        QColor colour;
    };
    const Spine spines[] = {
        {QRectF(3, 7, 6, 20), kBlue}, {QRectF(10, 4, 5, 23), kGreen}, {QRectF(16, 8, 5, 19), kRed}};
    for (const Spine& spine : spines) {
        p.setPen(QPen(spine.colour.darker(150), 1));
        p.setBrush(spine.colour);
        p.drawRect(spine.rect);
        p.setPen(QPen(kPaper, 1));
        p.drawLine(QPointF(spine.rect.left() + 1.5, spine.rect.top() + 4),
            QPointF(spine.rect.right() - 1.5, spine.rect.top() + 4));
    }
    // The transform is saved and restored so that only the leaning book is moved; the translation
    // puts the pivot at the book's lower corner (23, 27).
    p.save();
    p.translate(23, 27);
    // A negative angle turns counter-clockwise on screen, so the top of this book tips left,
    // towards the upright ones.
    p.rotate(-18);
    p.setPen(QPen(QColor(220, 170, 50).darker(150), 1));
    p.setBrush(QColor(220, 170, 50));
    p.drawRect(QRectF(0, -18, 5, 18));
    p.restore();
    p.setPen(QPen(kInk, 2));
    // The shelf is drawn last, across the bottoms of all the books.
    p.drawLine(QPointF(1, 28.5), QPointF(31, 28.5));
}

} // namespace

QIcon toolbarIcon(ToolbarImage image)
{
    switch (image) {
    case ToolbarImage::SaveIdle:
        // Idle shows a red circle and recording shows a red square, so the same button can show
        // either state.
        return filled(kRed, [](QPainter& p) { p.drawEllipse(QRectF(6, 6, 20, 20)); });
    case ToolbarImage::SaveRecording:
        return filled(kRed, [](QPainter& p) { p.drawRect(QRectF(7, 7, 18, 18)); });
    // Running shows the two pause bars; paused shows the green play triangle.
    case ToolbarImage::RunPauseRunning:
        return filled(QColor(60, 60, 60), [](QPainter& p) {
            p.drawRect(QRectF(8, 6, 6, 20));
            p.drawRect(QRectF(18, 6, 6, 20));
        });
    case ToolbarImage::RunPausePaused:
        return filled(kGreen, [](QPainter& p) {
            QPainterPath path;
            path.moveTo(9, 6);
            path.lineTo(26, 16);
            path.lineTo(9, 26);
            path.closeSubpath();
            p.drawPath(path);
        });
    case ToolbarImage::Open:
        return picture(drawOpen);
    case ToolbarImage::RecOption:
        return picture(drawRecordingProgramme);
    case ToolbarImage::List:
        return picture(drawList);
    case ToolbarImage::Graph:
        return picture(drawChart);
    case ToolbarImage::RecSetup:
        return picture(drawStandardSetup);
    case ToolbarImage::Clock:
        return picture(drawClock);
    case ToolbarImage::Logger:
        return picture(drawMemory);
    case ToolbarImage::Keypad:
        return picture(drawKeypad);
    case ToolbarImage::Erase:
        return picture(drawErase);
    case ToolbarImage::Setup:
        return picture(drawGear);
    case ToolbarImage::Library:
        return picture(drawLibrary);
    }
    // Reached only for a value that is none of the enumerators, such as 0 cast to the enum; it
    // gives a null icon.
    return {};
}

} // namespace audrel::monitor
