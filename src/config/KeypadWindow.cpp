// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeypadWindow.h"

#include "SegmentCell.h"
#include "link/MeterLink.h"
#include "monitor/MeterSession.h"
#include "state/ProgramState.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace audrel::config {

namespace {

// Passed as the int kind of addKey and keyIcon.
enum KeyPicture { Up, Down, Left, Right, Enter, Menu };

// The key pictures: arrows, the Enter hook and the Menu bars.
QIcon keyIcon(int kind)
{
    // Drawn on a 40×40 transparent pixmap, which addKey shows at 32×32.
    constexpr int kSize = 40;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x30, 0x38));
    // The upward triangle is the base shape. Down, Left and Right draw it rotated about the pixmap
    // centre (20, 20).
    const QPolygonF up({{20, 7}, {34, 29}, {6, 29}});
    QTransform turn;
    // Together with the translate(-20, -20) below, this rotates about the centre. For Right
    // (rotate 90), the apex (20, 7) lies at (0, -13) from the centre, turns to (13, 0) and lands
    // at (33, 20), pointing right.
    turn.translate(20, 20);
    switch (kind) {
    case Up:
        p.drawPolygon(up);
        break;
    // The arrow cases only set the rotation; the drawing happens after the switch.
    case Down:
        turn.rotate(180);
        break;
    case Left:
        turn.rotate(-90);
        break;
    case Right:
        turn.rotate(90);
        break;
    // A thick rounded hook runs down and then left, and ends at a filled arrowhead whose tip is at
    // (6, 24).
    case Enter: {
        QPen pen(QColor(0x30, 0x30, 0x38), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({{31, 9}, {31, 24}, {13, 24}}));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x30, 0x30, 0x38));
        p.drawPolygon(QPolygonF({{6, 24}, {16, 16}, {16, 32}}));
        break;
    }
    // Three rounded bars at y 10, 18 and 26.
    case Menu:
        for (int i = 0; i < 3; ++i)
            p.drawRoundedRect(QRectF(8, 10 + i * 8, 24, 4), 2, 2);
        break;
    // Any other kind gives a blank, transparent icon.
    default:
        break;
    }
    if (kind == Down || kind == Left || kind == Right) {
        turn.translate(-20, -20);
        p.drawPolygon(turn.map(up));
    }
    return QIcon(pixmap);
}

} // namespace

KeypadWindow::KeypadWindow(monitor::MeterSession& session, QWidget* parent)
    : MeterWindow(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("Buttons"));
    setWindowTitle(kCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    auto* column = new QVBoxLayout(this);
    auto* glass = new QFrame(this);
    glass->setObjectName(QStringLiteral("Display"));
    glass->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    glass->setLineWidth(2);
    glass->setAutoFillBackground(true);
    QPalette palette = glass->palette();
    palette.setColor(QPalette::Window, QColor(0xC8, 0xD4, 0xB8));
    glass->setPalette(palette);
    auto* cells = new QHBoxLayout(glass);
    cells->setSpacing(1);
    cells->setContentsMargins(8, 8, 8, 8);
    for (int k = 0; k < kCells; ++k) {
        auto* cell = new SegmentCell(glass);
        cell->setObjectName(QStringLiteral("LCD") + QString::number(k + 1));
        cell->setFixedSize(28, 46);
        cells->addWidget(cell);
        m_cells[std::size_t(k)] = cell;
    }
    column->addWidget(glass);

    auto* keys = new QGridLayout;
    keys->setSpacing(6);
    const auto place = [&](QPushButton* button, int row, int col) {
        keys->addWidget(button, row, col, Qt::AlignCenter);
    };
    // The arrows around Enter, Menu beside them, the cluster centred.
    place(addKey("CmdMenu", QStringLiteral("Menu"), link::Command::KeyMenu, Menu), 0, 1);
    place(addKey("cmdUp", QStringLiteral("Para cima"), link::Command::KeyUp, Up), 0, 3);
    place(addKey("CmdLeft", QStringLiteral("Esquerda"), link::Command::KeyLeft, Left), 1, 2);
    place(addKey("CmdEnter", QStringLiteral("Enter"), link::Command::Enter, Enter), 1, 3);
    place(addKey("CmdRight", QStringLiteral("Direita"), link::Command::KeyRight, Right), 1, 4);
    place(addKey("CmdDown", QStringLiteral("Para baixo"), link::Command::KeyDown, Down), 2, 3);
    keys->setColumnStretch(0, 1);
    // Column 5 stays empty. A key's width plus the spacing mirrors Menu's column 1, so the arrow
    // cross in columns 2 to 4 sits centred between the stretching columns 0 and 6.
    keys->setColumnMinimumWidth(5, 54 + 6); // balances the Menu column
    keys->setColumnStretch(6, 1);
    column->addLayout(keys);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // openKeypad refuses a second window while this is set.
    m_session.state().keypadOpen = true;
    // With this window as context, the connection ends when the window is destroyed. Each
    // lcdChanged from the poller repaints every cell from the live state.
    connect(&m_session.poller(), &monitor::StatusPoller::lcdChanged, this,
        [this] { showLcdSegments(m_session.state().live.lcd); });
    // Fills the cells from the last known state, so they are not blank until the next poll.
    showLcdSegments(m_session.state().live.lcd);
}

QPushButton* KeypadWindow::addKey(const char* name, const QString& tip, link::Command key, int kind)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setIcon(keyIcon(kind));
    button->setIconSize(QSize(32, 32));
    button->setFixedSize(54, 46);
    button->setAutoDefault(false);
    // The command is captured by value, so each button keeps its own key.
    connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
    return button;
}

void KeypadWindow::showLcdSegments(std::span<const std::uint8_t> bytes)
{
    // Only as many cells as there are bytes, up to 12, are set. Eight bytes update LCD1 to LCD8
    // and leave the other cells as they were; bytes past the twelfth are ignored.
    const std::size_t count = std::min<std::size_t>(bytes.size(), kCells);
    for (std::size_t k = 0; k < count; ++k)
        m_cells[k]->setSegments(bytes[k]);
}

// Busy refuses a second press while this send waits.
void KeypadWindow::press(link::Command key)
{
    const auto& state = m_session.state();
    // A configuration dialog owns the meter; and a press while another
    // exchange waits for its reply would cut into that exchange.
    if (state.dialogOpen || m_session.poller().isHeld() || isBusy())
        return;
    Busy busy(*this);
    // The hold lasts until the function returns, so the poll resumes right after the key is sent.
    // The send's result is ignored.
    auto hold = m_session.hold();
    (void)m_session.link().send(key);
}

// Clears the flag so that "Btn" can open a new keypad.
void KeypadWindow::onClosing()
{
    m_session.state().keypadOpen = false;
}

} // namespace audrel::config
