// SPDX-License-Identifier: GPL-3.0-or-later
#include "RealTimeChart.h"

#include "link/MeterCodes.h"
#include "monitor/MeterSession.h"
#include "platform/AccessibleNames.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EscapeCloses.h"
#include "platform/ToolbarAccess.h"
#include "platform/WindowPlacement.h"
#include "state/ProgramState.h"
#include "views/RealTimePlaces.h"
#include "views/ViewIcons.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QToolBar>

#include <cmath>

namespace audrel::views {

namespace {

const QColor kGridColour(192, 192, 192); // colour 7 of the 16-colour palette
// Fills the window outside the plot, and the whole window before the first layout.
const QColor kSurfaceColour(236, 236, 236);
constexpr int kLabelGap = 12; // between a level label and the plot's left edge
constexpr int kTimeLabelTop = 8; // below the baseline

// Captions of the four fields along the bottom edge, matched by index to T1..T4.
constexpr const char* kHeaderCaptions[] = {"Nome", "Departamento", "Empresa", "Observação"};

QPen dotted(const QColor& colour)
{
    QPen pen(colour);
    pen.setStyle(Qt::DotLine);
    return pen;
}

} // namespace

// Sizing and the timer are the only setup done here; the surface, geometry and sweep are first
// made in layoutChart, called from the first resizeEvent.
RealTimeChart::RealTimeChart(monitor::MeterSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_session(session)
{
    setObjectName(QStringLiteral("RealTimeSLM"));
    platform::closeOnEscape(*this);
    platform::announceAsWindow(*this);
    setWindowTitle(kCaption);
    // Closing destroys the chart; closeEvent clears realTimeChartOpen first, so the Graph command
    // can open a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    // paintEvent covers every pixel, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(kSmallest);
    resize(690, 520);
    buildControls();

    // Stopped until the first layout.
    m_timer.setObjectName(QStringLiteral("Timer1"));
    m_timer.setInterval(kInterval);
    connect(&m_timer, &QTimer::timeout, this, &RealTimeChart::tick);
    // A dialog takes the meter: the chart gives way at once.
    connect(&m_session.state(), &state::ProgramState::dialogOpenChanged, this, [this](bool open) {
        if (open)
            close();
    });
}

void RealTimeChart::buildControls()
{
    // The toolbar and the limits panel sit on the window without a layout; both are placed by
    // hand.
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setIconSize(QSize(32, 32));
    QAction* limit = m_toolbar->addAction(viewIcon(ViewImage::Limit), QStringLiteral("Limit"));
    limit->setObjectName(QStringLiteral("Limit"));
    limit->setToolTip(QStringLiteral("Limite"));
    limit->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    QAction* print = m_toolbar->addAction(viewIcon(ViewImage::Print), QStringLiteral("Print"));
    print->setObjectName(QStringLiteral("Print"));
    print->setToolTip(QStringLiteral("Imprimir"));
    print->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    connect(limit, &QAction::triggered, this, &RealTimeChart::showLimits);
    connect(print, &QAction::triggered, this, &RealTimeChart::print);
    platform::makeToolbarAccessible(*m_toolbar);
    m_toolbar->adjustSize();
    m_toolbar->move(0, 0);

    m_limits = new QFrame(this);
    m_limits->setObjectName(QStringLiteral("PMessage"));
    m_limits->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_limits->setAutoFillBackground(true);
    auto* grid = new QGridLayout(m_limits);
    // Caption in row 0 and field in row 1 of the same column; the records field is wider (70
    // against 50). Each field is filtered by eventFilter, which limits the keys it accepts.
    const auto addField = [&](const char* caption, const char* name, int column) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), m_limits), 0, column);
        auto* field = new QLineEdit(m_limits);
        field->setObjectName(QString::fromLatin1(name));
        field->setFixedWidth(column == 2 ? 70 : 50);
        field->installEventFilter(this);
        grid->addWidget(field, 1, column);
        return field;
    };
    m_txtMin = addField("Min", "TxtMin", 0);
    m_txtMax = addField("Max", "TxtMax", 1);
    m_txtCounts = addField("Registros", "TxtCounts", 2);
    m_cmdOk = new QPushButton(QStringLiteral("OK"), m_limits);
    m_cmdOk->setObjectName(QStringLiteral("CmdOK"));
    grid->addWidget(m_cmdOk, 1, 3);
    connect(m_cmdOk, &QPushButton::clicked, this, &RealTimeChart::acceptLimits);
    m_limits->adjustSize();
    // Stays hidden until showLimits; layoutChart hides it again.
    m_limits->hide();

    for (int i = 0; i < 4; ++i) {
        m_headerLabels[i] = new QLabel(QString::fromUtf8(kHeaderCaptions[i]), this);
        m_headerLabels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_headerFields[i] = new QLineEdit(this);
        m_headerFields[i]->setObjectName(QStringLiteral("T") + QString::number(i + 1));
        // The buddy link lets the label's mnemonic and accessibility tools reach its field.
        m_headerLabels[i]->setBuddy(m_headerFields[i]);
    }
}

void RealTimeChart::placeBeside(const QWidget& beside)
{
    placeRealTimeChart(*this, beside);
}

void RealTimeChart::placeBottomFields()
{
    // Two rows of two fields along the bottom edge, as wide as the window.
    constexpr int kRowHeight = 24;
    constexpr int kLabelWidth = 92;
    const int half = width() / 2;
    for (int i = 0; i < 4; ++i) {
        const int row = i / 2;
        const int x = (i % 2) * half;
        // For a 690 by 520 window: half is 345, row 0 sits at y 464 and row 1 at 492; the second
        // field in a row has its label at x 347 and starts at 443, 243 wide.
        const int y = height() - (2 - row) * (kRowHeight + 4);
        m_headerLabels[i]->setGeometry(x + 2, y, kLabelWidth, kRowHeight);
        m_headerFields[i]->setGeometry(x + kLabelWidth + 6, y, half - kLabelWidth - 10, kRowHeight);
    }
}

void RealTimeChart::layoutChart()
{
    placeBottomFields();
    m_geometry = chartGeometry(width(), height());
    // Any open limits panel is dropped unaccepted, and the sweep restarts on the freshly drawn
    // surface.
    m_timer.stop();
    m_limits->hide();

    m_surface = QImage(size(), QImage::Format_RGB32);
    m_surface.fill(kSurfaceColour);
    drawAxis();
    clearPlot();

    // An x of 0 means "no previous point", so tick draws no segment to it.
    m_previous = QPointF(0, 0);
    // One step before the left edge, so the first tick lands on x 0, which clears the plot and
    // starts the sweep.
    m_x = -m_step;
    m_timer.start();
    update();
}

void RealTimeChart::drawAxis()
{
    QPainter p(&m_surface);
    const ChartGeometry& g = m_geometry;
    p.setPen(Qt::black);
    // Seventeen ticks up the left edge; the even ones are 3 pixels longer, and those are the ones
    // that get a level label below.
    for (int i = 0; i <= 16; ++i) {
        const double y = g.baseline - i * g.plotHeight / 16.0;
        p.drawLine(QPointF(g.left - (i % 2 == 0 ? 10 : 7), y), QPointF(g.left - 2, y));
    }
    QFont font = p.font();
    font.setPointSize(8);
    p.setFont(font);
    const QFontMetrics metrics(font);
    // Read at indexes 0..8, so levelLabels must return at least nine texts.
    m_axisLabels = levelLabels(m_minimum, m_maximum);
    for (int j = 0; j <= 8; ++j) {
        const double y = g.baseline - j * g.plotHeight / 8.0;
        const QRectF box(0, y - metrics.height() / 2.0, g.left - kLabelGap, metrics.height());
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, m_axisLabels.at(j));
    }
    const QRectF unit(0, g.baseline - g.plotHeight - 12 - metrics.height() * 1.5,
        g.left - kLabelGap, metrics.height());
    p.drawText(unit, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("dB"));
}

void RealTimeChart::clearPlot()
{
    QPainter p(&m_surface);
    const ChartGeometry& g = m_geometry;
    const double top = g.baseline - g.plotHeight;
    // White over the plot area and the thin bands above and below it where
    // the trace marks levels outside the chart's range.
    p.fillRect(QRectF(g.left, top - kAboveTop - 2, g.plotWidth + 4, g.plotHeight + kAboveTop + 6),
        Qt::white);
    // Nine grid lines matching the nine level labels; the middle one (k 4) is solid, the rest
    // dotted.
    for (int k = 0; k <= 8; ++k) {
        const double y = g.baseline - k * g.plotHeight / 8.0;
        p.setPen(k == 4 ? QPen(kGridColour) : dotted(kGridColour));
        p.drawLine(QPointF(g.left, y), QPointF(g.left + g.plotWidth, y));
    }
}

void RealTimeChart::tick()
{
    auto& state = m_session.state();
    // Also checked here, so a chart still running when a dialog opens closes on its next tick.
    if (state.dialogOpen) {
        close();
        return;
    }
    if (!state.realTimeChartOpen)
        return;
    const ChartGeometry& g = m_geometry;
    m_x += m_step;
    // With a plot 600 wide and a step of 2, x runs 0, 2, .. 600, then wraps to 0 instead of
    // reaching 602.
    if (m_x >= g.plotWidth + 2)
        m_x = 0;
    // Exact comparison works because x is either set to 0 or reaches it from -m_step plus m_step.
    if (m_x == 0)
        clearPlot();

    if (!state.live.levelIsFresh()) {
        // No reading from the meter: the trace has a gap here, as the
        // recording has a pause, rather than the last level drawn on.
        m_previous = QPointF();
        markTime();
        update();
        return;
    }
    // The meter's level text becomes a height above the baseline, scaled between the chosen
    // minimum and maximum levels.
    const double h = traceHeight(state.live.levelText, g.plotHeight, m_minimum, m_maximum);
    const double y = g.baseline - h;
    {
        QPainter p(&m_surface);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::black);
        // No segment at the start of a sweep or after a gap; otherwise the line runs from the last
        // point one step right, to the current x.
        if (m_previous.x() != 0 && m_x != 0)
            p.drawLine(m_previous, QPointF(m_previous.x() + m_step, y));
    }
    // Kept in surface coordinates (offset by the plot's left edge), so after a gap the stored
    // point is a null point with x 0.
    m_previous = QPointF(m_x + g.left, y);
    markTime();
    update();
}

void RealTimeChart::markTime()
{
    const ChartGeometry& g = m_geometry;
    // Rounded, because the step comes from a division and is seldom a whole number of pixels.
    const long n = std::lround(m_x);
    // With a step of 2, x 0, 60, 120 get a dotted line and a time label; x 30, 90, 150 get a
    // 5-pixel tick on the baseline.
    if (n % 60 == 0) {
        drawTimeMark(m_x);
    } else if (n % 30 == 0) {
        QPainter p(&m_surface);
        p.setPen(Qt::black);
        p.drawLine(QPointF(g.left + m_x, g.baseline), QPointF(g.left + m_x, g.baseline - 5));
    }
}

void RealTimeChart::drawTimeMark(double x)
{
    const ChartGeometry& g = m_geometry;
    QPainter p(&m_surface);
    p.setPen(dotted(kGridColour));
    p.drawLine(QPointF(g.left + x, g.baseline - g.plotHeight), QPointF(g.left + x, g.baseline));

    QFont font = p.font();
    font.setPointSize(8);
    p.setFont(font);
    const QFontMetrics metrics(font);
    // The label shows the session clock at the moment the mark is drawn, not a time computed from
    // x.
    const QString text = m_session.clock().now().toString(QStringLiteral("HH:mm:ss"));
    const int width = metrics.horizontalAdvance(text) + 4;
    // Centred under the mark, kept inside the window.
    const double left
        = std::clamp(g.left + x - width / 2.0, 0.0, double(std::max(0, m_surface.width() - width)));
    const QRectF box(left, g.baseline + kTimeLabelTop, width, metrics.height());
    p.fillRect(box, Qt::white);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter, text);
}

// The timer stays stopped while the panel is open, so the trace freezes; only layoutChart starts
// it again.
void RealTimeChart::showLimits()
{
    m_timer.stop();
    // The records per sweep; the step came from a whole number of records,
    // so rounding noise must not take one away.
    m_txtCounts->setText(QString::number(qint64(std::floor(m_geometry.plotWidth / m_step + 1e-6))));
    m_txtMax->setText(link::plainNumber(m_maximum));
    m_txtMin->setText(link::plainNumber(m_minimum));
    m_limits->adjustSize();
    // Top right, just under the toolbar; the x is kept at 0 or more on a narrow window.
    m_limits->move(std::max(0, width() - m_limits->width() - 8), m_toolbar->height() + 2);
    m_limits->show();
    m_limits->raise();
    m_txtMax->setFocus();
}

void RealTimeChart::acceptLimits()
{
    const LimitCheck check = checkLimits(m_txtMax->text(), m_txtMin->text(), m_txtCounts->text());
    // Nothing is kept on this verdict: both levels and the step stay as they were.
    if (check.verdict == LimitVerdict::LevelsRefused) {
        m_session.dialogs().message(this, kLevelsRefusedText, platform::MessageIcon::Critical);
        return;
    }
    // Valid levels are kept even when the record count is refused; they
    // take effect at the next layout.
    m_maximum = check.maximum;
    m_minimum = check.minimum;
    if (check.verdict == LimitVerdict::RecordsRefused) {
        m_session.dialogs().message(this, kRecordsRefusedText, platform::MessageIcon::Critical);
        return;
    }
    // Pixels per tick: a plot 600 wide and 300 records give a step of 2.
    m_step = double(m_geometry.plotWidth) / check.records;
    // Redraws the axis with the new levels and restarts the sweep and the timer.
    layoutChart();
}

bool RealTimeChart::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the three limits fields are filtered; all other events go to the base
    // class.
    if (event->type() != QEvent::KeyPress
        || (watched != m_txtMin && watched != m_txtMax && watched != m_txtCounts))
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Return moves focus Max, then Min, then Records; Return in Records presses OK.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (watched == m_txtMax)
            m_txtMin->setFocus();
        else if (watched == m_txtMin)
            m_txtCounts->setFocus();
        else
            m_cmdOk->click();
        return true;
    }
    // Returning false lets the key reach the field.
    if (key->key() == Qt::Key_Backspace)
        return false;
    const QString text = key->text();
    if (text.isEmpty())
        return false; // moving the cursor, not typing
    const QChar c = text.front();
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const bool levelSign
        = watched != m_txtCounts && (c == QLatin1Char('-') || c == QLatin1Char('.'));
    // True swallows the key: only a single digit passes, plus '-' and '.' in the two level fields.
    // 'a' is swallowed everywhere and '-' in the records field.
    return !(text.size() == 1 && (digit || levelSign));
}

void RealTimeChart::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Returns without printing when no printer is chosen.
    if (!m_session.dialogs().choosePrinter(this, printer))
        return;
    // Hidden only for the grab, so the printed image shows the chart and fields without the
    // toolbar.
    m_toolbar->hide();
    const QPixmap image = grab();
    m_toolbar->show();
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    // The bitmap is scaled to fit the page with its aspect ratio kept, and placed at the page's
    // top left.
    const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), fitted.width(), fitted.height());
    // Maps the bitmap's pixels onto the fitted viewport, so drawing at its own size fills that
    // area.
    painter.setWindow(image.rect());
    painter.drawPixmap(0, 0, image);
}

void RealTimeChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Before the first layout there is no surface yet.
    if (m_surface.isNull())
        p.fillRect(rect(), kSurfaceColour);
    else
        p.drawImage(0, 0, m_surface);
}

// This also hides the limits panel and wipes the trace drawn so far.
void RealTimeChart::resizeEvent(QResizeEvent*)
{
    // A new size starts a new sweep on a fresh plot area.
    layoutChart();
}

void RealTimeChart::closeEvent(QCloseEvent* event)
{
    event->accept();
    // close can be called more than once, from the dialog signal and from tick; the state is reset
    // on the first call only.
    if (m_closed)
        return;
    m_closed = true;
    m_timer.stop();
    // Lets the Graph command open a chart again.
    m_session.state().realTimeChartOpen = false;
}

} // namespace audrel::views
