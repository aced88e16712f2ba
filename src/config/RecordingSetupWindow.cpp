// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingSetupWindow.h"

#include "PickList.h"
#include "link/MeterCodes.h"
#include "link/MeterLink.h"
#include "platform/AccessibleNames.h"
#include "platform/WindowPlacement.h"
#include "state/ProgramState.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace audrel::config {

namespace {

// One caption serves all three start buttons and the title of the start-time frame.
const QString kStartRecording = QStringLiteral("Iniciar gravação");
// While m_single shows this text, scheduleActive is true and the schedule controls are enabled.
const QString kInactive = QStringLiteral("Inativo");

// The six cells of a schedule row, in the order of their bytes.
constexpr const char* kCellNames[] = {
    "ComboStartDate",
    "ComboStartHour",
    "ComboStartMin",
    "ComboStopDate",
    "ComboStopHour",
    "ComboStopMin",
};

// An empty reply reads as code 0. Only the first byte of the single-byte replies is used.
std::uint8_t firstByte(const QByteArray& bytes)
{
    return bytes.isEmpty() ? 0 : std::uint8_t(bytes.front());
}

} // namespace

RecordingSetupWindow::RecordingSetupWindow(
    monitor::MeterSession& session, ProgrammeRead programme, QWidget* parent)
    : MeterWindow(parent)
    , m_session(session)
    , m_read(std::move(programme))
{
    setObjectName(QStringLiteral("REC"));
    setWindowTitle(kCaption);
    // Other windows of the program take no input while this one is open.
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    build();
    // The window takes the size its layout needs and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The top left corner of the screen.
    platform::placeWindow(*this, platform::availableTopLeft(parent));

    // The values read are shown once the window has loaded.
    m_timer.setObjectName(QStringLiteral("Timer1"));
    // The 1 ms single shot fires from the event loop, so showProgramme runs only after the
    // constructor and its caller have returned. Until then m_shown stays false.
    m_timer.setSingleShot(true);
    m_timer.setInterval(1);
    connect(&m_timer, &QTimer::timeout, this, &RecordingSetupWindow::showProgramme);
    m_timer.start();
}

void RecordingSetupWindow::build()
{
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;

    auto* intervalFrame = new QGroupBox(QStringLiteral("Intervalo"), this);
    auto* intervalLayout = new QVBoxLayout(intervalFrame);
    // setText selects the item only on an exact, case-sensitive match. Otherwise " 1 Seg" is shown
    // as text that is none of the items.
    m_interval = new PickList(QStringLiteral("ComboIntv"), link::intervalTexts(),
        QStringLiteral(" 1 Seg"), intervalFrame);
    m_cmdStartRec = new QPushButton(kStartRecording, intervalFrame);
    m_cmdStartRec->setObjectName(QStringLiteral("CmdStartRec"));
    intervalLayout->addWidget(m_interval);
    platform::nameInput(*m_interval, intervalFrame->title());
    intervalLayout->addWidget(m_cmdStartRec);
    left->addWidget(intervalFrame);

    auto* periodFrame = new QGroupBox(QStringLiteral("Tempo de Duração"), this);
    auto* periodLayout = new QGridLayout(periodFrame);
    m_single = new PickList(
        QStringLiteral("ComboSingle"), link::limitTexts(), QStringLiteral("Off"), periodFrame);
    m_total = new PickList(
        QStringLiteral("ComboTotal"), link::limitTexts(), QStringLiteral("Off"), periodFrame);
    m_cmdLimit = new QPushButton(kStartRecording, periodFrame);
    m_cmdLimit->setObjectName(QStringLiteral("CmdLimit"));
    periodLayout->addWidget(platform::labelFor(*m_single, QStringLiteral("Período")), 0, 0);
    periodLayout->addWidget(m_single, 0, 1);
    periodLayout->addWidget(platform::labelFor(*m_total, QStringLiteral("Total Period")), 1, 0);
    periodLayout->addWidget(m_total, 1, 1);
    periodLayout->addWidget(m_cmdLimit, 2, 0, 1, 2);
    left->addWidget(periodFrame);
    left->addStretch();

    m_cmdSetup = new QPushButton(QStringLiteral("Configurações"), this);
    m_cmdSetup->setObjectName(QStringLiteral("CmdSetup"));
    left->addWidget(m_cmdSetup);
    columns->addLayout(left);

    // m_frmDuration must exist before buildTimeFrame runs, because the time frames are parented to
    // it.
    m_frmDuration = new QGroupBox(QStringLiteral(" Tempo de duração da gravação"), this);
    m_frmDuration->setObjectName(QStringLiteral("FrmDuration"));
    auto* durationLayout = new QVBoxLayout(m_frmDuration);
    auto* frames = new QHBoxLayout;
    // The start frame must be built, because only it creates each row's enable box.
    // applyScheduleActive and showProgramme dereference the enable box of every row.
    m_frmStart = buildTimeFrame(kStartRecording, "FrmStart", true);
    m_frmStop = buildTimeFrame(QStringLiteral("Parar"), "FrmStop", false);
    frames->addWidget(m_frmStart);
    frames->addWidget(m_frmStop);
    durationLayout->addLayout(frames);
    auto* repeatRow = new QHBoxLayout;
    m_repeat = new PickList(
        QStringLiteral("ComboRepeat"), repeatItems(), kRepeatConstantText, m_frmDuration);
    m_cmd16 = new QPushButton(kStartRecording, m_frmDuration);
    m_cmd16->setObjectName(QStringLiteral("Cmd16"));
    repeatRow->addWidget(platform::labelFor(*m_repeat, QStringLiteral("Repetição")));
    repeatRow->addWidget(m_repeat);
    repeatRow->addStretch();
    repeatRow->addWidget(m_cmd16);
    durationLayout->addLayout(repeatRow);
    columns->addWidget(m_frmDuration);

    // Only a user pick on m_single re-evaluates the schedule state. setText emits no picked
    // signal, so showProgramme calls applyScheduleActive itself.
    connect(m_single, &PickList::picked, this, &RecordingSetupWindow::applyScheduleActive);
    connect(m_cmdSetup, &QPushButton::clicked, this, &RecordingSetupWindow::setupProgramme);
    connect(m_cmdStartRec, &QPushButton::clicked, this, &RecordingSetupWindow::startNow);
    connect(m_cmdLimit, &QPushButton::clicked, this, &RecordingSetupWindow::startForPeriod);
    connect(m_cmd16, &QPushButton::clicked, this, &RecordingSetupWindow::startBySchedule);
}

QGroupBox* RecordingSetupWindow::buildTimeFrame(
    const QString& title, const char* objectName, bool start)
{
    auto* frame = new QGroupBox(title, m_frmDuration);
    frame->setObjectName(QString::fromLatin1(objectName));
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(4);
    // In the start frame the columns shift right by one, leaving column 0 for the enable boxes.
    const int firstColumn = start ? 1 : 0;
    const char* headings[] = {"Data", "Hora", "Minuto"};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(new QLabel(QString::fromLatin1(headings[c]), frame), 0, firstColumn + c);
    const QStringList columnItems[] = {dayItems(), numberItems(0, 23), numberItems(0, 59)};
    const QString initial[] = {QStringLiteral("Dia"), QStringLiteral("0"), QStringLiteral("0")};
    // The stop frame fills cells 3..5 of each row. For example, its hour column c = 1 lands in
    // cells[4], "ComboStopHour".
    const int offset = start ? 0 : 3;
    for (int i = 0; i < kScheduleRows; ++i) {
        ScheduleRow& row = m_rows[std::size_t(i)];
        if (start) {
            // One enable box per row, at the head of the row.
            row.enable = new QCheckBox(QString::number(i + 1), frame);
            row.enable->setObjectName(QStringLiteral("CkEnable"));
            // The row index is kept on the widget because all sixteen boxes share one object name.
            row.enable->setProperty("index", i);
            grid->addWidget(row.enable, i + 1, 0);
        }
        for (int c = 0; c < 3; ++c) {
            auto* list = new PickList(
                QString::fromLatin1(kCellNames[offset + c]), columnItems[c], initial[c], frame);
            list->setProperty("index", i);
            list->setMinimumWidth(58);
            row.cells[std::size_t(offset + c)] = list;
            // Grid row 0 holds the headings, so schedule row i sits in grid row i + 1.
            grid->addWidget(list, i + 1, firstColumn + c);
            // Read by its row and column: "Parar 3, Hora".
            platform::nameInput(*list,
                QStringLiteral("%1 %2, %3").arg(title).arg(i + 1).arg(QLatin1String(headings[c])));
        }
    }
    return frame;
}

// Each cell name is shared by sixteen lists, so a cell is found by matching the name's position in
// kCellNames and then taking that row. An unknown name or a row outside 0..15 gives nullptr.
PickList* RecordingSetupWindow::cell(const QString& name, int row) const
{
    if (row < 0 || row >= kScheduleRows)
        return nullptr;
    for (int c = 0; c < 6; ++c) {
        if (name == QLatin1String(kCellNames[c]))
            return m_rows[std::size_t(row)].cells[std::size_t(c)];
    }
    return nullptr;
}

QCheckBox* RecordingSetupWindow::enableBox(int row) const
{
    return row >= 0 && row < kScheduleRows ? m_rows[std::size_t(row)].enable : nullptr;
}

// Each text is taken as shown, item or not, in byte order, ready for scheduleTable.
ScheduleTexts RecordingSetupWindow::scheduleTexts() const
{
    ScheduleTexts texts;
    for (int i = 0; i < kScheduleRows; ++i) {
        const auto& c = m_rows[std::size_t(i)].cells;
        texts[std::size_t(i)]
            = {c[0]->text(), c[1]->text(), c[2]->text(), c[3]->text(), c[4]->text(), c[5]->text()};
    }
    return texts;
}

bool RecordingSetupWindow::scheduleActive() const
{
    return m_single->text() == kInactive;
}

void RecordingSetupWindow::showProgramme()
{
    // An empty repeat reply gives byte 0, which shows "0", not "Constatante".
    m_repeat->setText(repeatText(firstByte(m_read.repeat)));
    // A missing enable reply leaves every box unchecked.
    const auto enabled = enabledRows(enableMaskFromBytes(m_read.enable));
    for (int i = 0; i < kScheduleRows; ++i)
        m_rows[std::size_t(i)].enable->setChecked(enabled[std::size_t(i)]);
    // A code without a text leaves the list as it was.
    if (const auto text = link::intervalTextFromCode(firstByte(m_read.interval)))
        m_interval->setText(*text);
    if (const auto text = link::limitTextFromCode(firstByte(m_read.period)))
        m_single->setText(*text);
    // The qualification is needed because the member scheduleTexts hides the free function of the
    // same name.
    const ScheduleTexts rows = config::scheduleTexts(m_read.schedule);
    for (int i = 0; i < kScheduleRows; ++i) {
        const ScheduleRowTexts& t = rows[std::size_t(i)];
        const QString texts[]
            = {t.startDay, t.startHour, t.startMinute, t.stopDay, t.stopHour, t.stopMinute};
        for (int c = 0; c < 6; ++c)
            m_rows[std::size_t(i)].cells[std::size_t(c)]->setText(texts[c]);
    }
    applyScheduleActive();
    m_shown = true;
}

void RecordingSetupWindow::applyScheduleActive()
{
    // A single period and the schedule are two exclusive ways of programming
    // the logger.
    const bool active = scheduleActive();
    // Each control is switched one by one, as well as through its frames.
    m_frmDuration->setEnabled(active);
    m_frmStart->setEnabled(active);
    m_frmStop->setEnabled(active);
    for (auto& row : m_rows) {
        row.enable->setEnabled(active);
        for (PickList* list : row.cells)
            list->setEnabled(active);
    }
    m_repeat->setEnabled(active);
    m_cmd16->setEnabled(active);
    // The single-period button works only while the schedule is off, the opposite of the schedule
    // controls. The interval list and the immediate-start button stay usable either way.
    m_cmdLimit->setEnabled(!active);
}

void RecordingSetupWindow::sendInterval()
{
    // An interval text with no known code is sent as code 1. Whatever send returns is discarded.
    const char code = char(link::intervalCodeFromText(m_interval->text()).value_or(1));
    (void)m_session.link().send(link::Command::IntervalWrite, QByteArrayView(&code, 1));
}

void RecordingSetupWindow::sendPeriod()
{
    // A period text with no known code is sent as code 0.
    const char code = char(link::limitCodeFromText(m_single->text()).value_or(0));
    (void)m_session.link().send(link::Command::PeriodWrite, QByteArrayView(&code, 1));
}

void RecordingSetupWindow::runSetupSequence()
{
    auto& link = m_session.link();
    // The enable boxes are read before any send, because the waits of the exchange process window
    // events.
    std::array<bool, kScheduleRows> enabled {};
    for (int i = 0; i < kScheduleRows; ++i)
        enabled[std::size_t(i)] = m_rows[std::size_t(i)].enable->isChecked();
    const char repeat = char(repeatByte(m_repeat->text()));

    // The programme goes out in this order: interval, period, the 96-byte table, repeat, and the
    // 2-byte mask. A failed send does not stop the ones after it.
    sendInterval();
    sendPeriod();
    (void)link.send(link::Command::ScheduleWrite, scheduleTable(scheduleTexts()));
    (void)link.send(link::Command::RepeatWrite, QByteArrayView(&repeat, 1));
    (void)link.send(link::Command::EnableWrite, enableMaskBytes(enableMask(enabled)));
}

void RecordingSetupWindow::setupProgramme()
{
    // A click arriving while another sequence waits for the meter is dropped rather than nesting a
    // second exchange.
    if (isBusy())
        return;
    Busy busy(*this);
    auto hold = m_session.hold();
    WaitCursor cursor;
    runSetupSequence();
}

void RecordingSetupWindow::startNow()
{
    if (isBusy())
        return;
    {
        Busy busy(*this);
        auto hold = m_session.hold();
        WaitCursor cursor;
        sendInterval();
        (void)m_session.link().send(link::Command::ArmImmediate);
        (void)m_session.link().send(link::Command::StartLogging);
    }
    // If a close was asked for during the sequence, Busy's destructor has already queued one. The
    // m_closed guard makes the later of the two a no-op.
    close();
}

void RecordingSetupWindow::startForPeriod()
{
    if (isBusy())
        return;
    {
        Busy busy(*this);
        // Here the cursor comes before the hold, so the hold is released before the cursor is
        // restored.
        WaitCursor cursor;
        auto hold = m_session.hold();
        sendInterval();
        sendPeriod();
        (void)m_session.link().send(link::Command::ArmProgrammed);
        (void)m_session.link().send(link::Command::StartLogging);
    }
    close();
}

void RecordingSetupWindow::startBySchedule()
{
    if (isBusy())
        return;
    {
        Busy busy(*this);
        // The poll stays stopped until the start letter is out, so that no
        // status request falls between the programme and "W" "Y".
        auto hold = m_session.hold();
        {
            // The hourglass ends with the programme upload, while the hold stays in force through
            // the arm and start letters.
            WaitCursor cursor;
            runSetupSequence();
        }
        (void)m_session.link().send(link::Command::ArmProgrammed);
        (void)m_session.link().send(link::Command::StartLogging);
    }
    close();
}

void RecordingSetupWindow::onClosing()
{
    // If the window closes before the 1 ms shot fires, stopping the timer keeps showProgramme from
    // running after the close.
    m_timer.stop();
    m_session.state().setDialogOpen(false);
}

} // namespace audrel::config
