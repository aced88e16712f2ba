// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelWindow.h"

#include "ClickableLabel.h"
#include "LiveReadout.h"
#include "MeterSession.h"
#include "ToolbarIcons.h"
#include "link/MeterCodes.h"
#include "link/MeterLink.h"
#include "platform/Dialogs.h"
#include "platform/FileDrop.h"
#include "platform/RememberedPlaces.h"
#include "platform/ToolbarAccess.h"
#include "state/ProgramState.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace audrel::monitor {

namespace {

// The service access code is a setting, not a literal: a service shop can
// change it without a new build.
QString serviceAccessCode()
{
    // Read again on every call, so a changed setting applies at the next double-click without a
    // restart; the default is used only while the key is absent.
    return QSettings()
        .value(QStringLiteral("service/accessCode"), QStringLiteral("9472"))
        .toString();
}

// One line of the value grid: a title label with its caption beside the value label that the
// readout fills.
struct PanelRow
{
    const char* title; // object name of the title panel
    const char* caption; // its caption
    const char* value; // object name of the value panel
};

// clang-format off
    constexpr PanelRow kPanelRows[] = {
        {"TitleCriterion", "Nível de critério",        "PlCriterion"},
        {"TitleThresHold", "Nível de Limiar",          "PlThreshold"},
        {"TitleFSI",       "Ponderação de tempo",      "PlFSI"},
        {"TitleAC",        "Ponderação de frequência", "PlAC"},
        {"TitleER",        "Taxa de troca",            "PlExchangeRate"},
        {"TitleRange",     "Escala",                   "PlRange"},
        {"TitlePeak",      "Valor de pico",            "PlPeak"},
        {"TitleMax",       "LFMax dB",                 "PlMax"},
        {"TitleCalTime",   "Calibrated Time",          "PlCalTime"},
        {"TitleCaldB",     "Calibrated dB",            "PlCaldB"},
    };
// clang-format on

struct ToolbarButton
{
    // Doubles as the action's object name and as the key under which setCommand installs what the
    // button runs.
    const char* key;
    const char* tooltip;
    ToolbarImage image;
    // Listed in README.md and HACKING.md: the tooltips stay as they are.
    // Erase has none: a key pressed by mistake should not empty the logger.
    const char* shortcut;
};

// clang-format off
    constexpr ToolbarButton kToolbarButtons[] = {
        {"Save",      "Salvar como",                                        ToolbarImage::SaveIdle,        "Ctrl+S"},
        {"RunPause",  "Pause",                                              ToolbarImage::RunPauseRunning, "Ctrl+Shift+P"},
        {"Open",      "Abrir arquivo para ler",                             ToolbarImage::Open,            "Ctrl+O"},
        {"RecOption", "Opções de gravação",                                 ToolbarImage::RecOption,       "Ctrl+R"},
        {"List",      "Exibir lista",                                       ToolbarImage::List,            "Ctrl+L"},
        {"Graph",     "Exibir gráfico",                                     ToolbarImage::Graph,           "Ctrl+G"},
        {"RecSetup",  "Configurações de gravação",                          ToolbarImage::RecSetup,        "Ctrl+E"},
        {"RTC",       "Ajustar a hora do instrumento pela hora do sistema", ToolbarImage::Clock,           "Ctrl+H"},
        {"Logger",    "Registrador de dados ",                              ToolbarImage::Logger,          "Ctrl+M"},
        {"Btn",       "Painel monitor",                                     ToolbarImage::Keypad,          "Ctrl+K"},
        {"Erase",     "Apagar memória",                                     ToolbarImage::Erase,           ""},
        {"Setup",     "Configurações do equipamento",                       ToolbarImage::Setup,           "Ctrl+U"},
        {"Library",   "Biblioteca de medições",                             ToolbarImage::Library,         "Ctrl+B"},
    };
// clang-format on

const QString kNoCommunication = QString::fromUtf8("Sem Comunicação");

// The tooltip of a command greyed out while no meter answers: says why.
QString withoutMeter(const QString& tooltip)
{
    // "Painel monitor" becomes "Painel monitor (Sem Comunicação)"; onSearchingChanged compares a
    // tooltip against exactly this form to tell whether it is still the one it set.
    return QStringLiteral("%1 (%2)").arg(tooltip, kNoCommunication);
}

QLabel* titlePanel(const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(170);
    return label;
}

// setAutoFillBackground is what makes the white Window colour of the palette actually paint behind
// the text.
QLabel* valuePanel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(150);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    return label;
}

} // namespace

// The build order matters: buildServiceControls adds its row to the central widget's layout made
// in buildPanels, and showLevels and showPortLabel need the panels and the port label to exist.
PanelWindow::PanelWindow(MeterSession& session, QWidget* parent)
    : QMainWindow(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("Panel"));
    setWindowTitle(kCaption);
    // Closing this window can end the program.
    setAttribute(Qt::WA_QuitOnClose, true);
    // Data files dropped here open in the file view, as Open would.
    setAcceptDrops(true);
    buildToolbar();
    buildPanels();
    buildServiceControls();
    showLevels();
    showPortLabel();

    auto& poller = m_session.poller();
    connect(&poller, &StatusPoller::readoutChanged, this, &PanelWindow::showReadout);
    connect(&poller, &StatusPoller::searchingChanged, this, &PanelWindow::onSearchingChanged);
    connect(
        &m_session.state(), &state::ProgramState::levelsChanged, this, &PanelWindow::showLevels);
    // Only Erase is installed here; every other toolbar key does nothing until its command is
    // given through setCommand.
    setCommand(QStringLiteral("Erase"), [this] { eraseMemory(); });
}

PanelWindow::~PanelWindow() = default;

void PanelWindow::buildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(32, 32));
    // Each button's trigger looks its command up by key when clicked, not when built, so commands
    // installed later still run.
    for (const auto& button : kToolbarButtons) {
        const QString key = QString::fromLatin1(button.key);
        QAction* action = m_toolbar->addAction(toolbarIcon(button.image), key);
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf8(button.tooltip));
        // An empty shortcut string gives an empty key sequence, which is how Erase ends up with no
        // shortcut.
        action->setShortcut(QKeySequence(QString::fromLatin1(button.shortcut)));
        connect(action, &QAction::triggered, this, [this, key] { runCommand(key); });
        m_actions.insert(key, action);
    }
    // Pause only makes sense while recording.
    m_actions.value(QStringLiteral("RunPause"))->setEnabled(false);
    platform::makeToolbarAccessible(*m_toolbar);
    // Needs the Open action, so it runs after the loop that made it.
    buildRecentFilesMenu();
}

void PanelWindow::buildRecentFilesMenu()
{
    // The Open button's click still opens the dialog; its arrow offers the
    // files opened last.
    auto* button = qobject_cast<QToolButton*>(
        m_toolbar->widgetForAction(toolbarAction(QStringLiteral("Open"))));
    if (!button)
        return;
    m_recentMenu = new QMenu(button);
    m_recentMenu->setObjectName(QStringLiteral("RecentFiles"));
    // Filled each time the menu is about to open, so the list matches the files on disk at that
    // moment.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &PanelWindow::fillRecentFilesMenu);
    button->setMenu(m_recentMenu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
}

void PanelWindow::fillRecentFilesMenu()
{
    // Drops the entries built for the previous opening before listing the files again.
    m_recentMenu->clear();
    for (const QString& path : platform::recentFiles()) {
        // A file moved or deleted since is not offered.
        if (!QFileInfo::exists(path))
            continue;
        QAction* entry = m_recentMenu->addAction(QDir::toNativeSeparators(path));
        // Each entry opens its single path the same way a drop of one file would.
        connect(entry, &QAction::triggered, this, [this, path] { Q_EMIT filesToOpen({path}); });
    }
    // With no file left to offer, a greyed entry says so instead of showing an empty menu.
    if (m_recentMenu->isEmpty())
        m_recentMenu->addAction(QString::fromUtf8("Nenhum arquivo recente"))->setEnabled(false);
}

void PanelWindow::dragEnterEvent(QDragEnterEvent* event)
{
    platform::acceptFileDrag(event);
}

void PanelWindow::dropEvent(QDropEvent* event)
{
    const QStringList files = platform::takeFileDrop(event);
    // A drop that yielded no files emits nothing.
    if (!files.isEmpty())
        Q_EMIT filesToOpen(files);
}

void PanelWindow::buildPanels()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);

    auto* levelRow = new QHBoxLayout;
    // Shows "0.0" until the first readout with a level text replaces it.
    m_lbldB = new QLabel(QStringLiteral("0.0"), central);
    m_lbldB->setObjectName(QStringLiteral("LbldB"));
    m_lbldB->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = m_lbldB->font();
    big.setPointSize(48);
    big.setBold(true);
    m_lbldB->setFont(big);
    m_lbldB->setMinimumWidth(300);
    auto* unit = new QLabel(QStringLiteral("dB"), central);
    unit->setObjectName(QStringLiteral("UnitdB"));
    QFont unitFont = unit->font();
    unitFont.setPointSize(20);
    unit->setFont(unitFont);
    levelRow->addStretch();
    levelRow->addWidget(m_lbldB);
    levelRow->addWidget(unit, 0, Qt::AlignBottom);
    levelRow->addStretch();
    column->addLayout(levelRow);

    auto* grid = new QGridLayout;
    int row = 0;
    // Ten rows fill two columns of five: row 7 (TitleMax) gives half 7 % 5 = 2 and side 7 / 5 = 1,
    // so its title goes to grid row 2, column 2 and its value to column 3.
    for (const auto& r : kPanelRows) {
        QLabel* title = titlePanel(QString::fromUtf8(r.caption), central);
        title->setObjectName(QString::fromLatin1(r.title));
        QLabel* value = valuePanel(central);
        value->setObjectName(QString::fromLatin1(r.value));
        const int half = row % 5;
        const int side = row / 5;
        grid->addWidget(title, half, side * 2);
        grid->addWidget(value, half, side * 2 + 1);
        // Only value panels are kept by name; the one title that changes later (TitleMax) is kept
        // in m_titleMax instead.
        m_panels.insert(value->objectName(), value);
        if (value->objectName() == QLatin1String("PlMax"))
            m_titleMax = title;
        ++row;
    }
    column->addLayout(grid);

    auto* statusRow = new QHBoxLayout;
    m_lblCOM = new ClickableLabel(central);
    m_lblCOM->setObjectName(QStringLiteral("LblCOM"));
    m_lblCOM->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_lblCOM->setMinimumWidth(150);
    // A click toggles the caption mark; a double-click asks for the service code.
    connect(m_lblCOM, &ClickableLabel::clicked, this, &PanelWindow::onPortLabelClicked);
    connect(m_lblCOM, &ClickableLabel::doubleClicked, this, &PanelWindow::onPortLabelDoubleClicked);
    m_lblRecording = new QLabel(QStringLiteral("REGISTRANDO"), central);
    m_lblRecording->setObjectName(QStringLiteral("LblRecording"));
    m_lblRecording->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    // Hidden until the recording tick shows it.
    m_lblRecording->setVisible(false);
    m_lblCount = new QLabel(central);
    m_lblCount->setObjectName(QStringLiteral("LblCount"));
    m_lblFileName = new QLabel(central);
    m_lblFileName->setObjectName(QStringLiteral("LblFileName"));
    statusRow->addWidget(m_lblCOM);
    statusRow->addWidget(m_lblRecording);
    statusRow->addWidget(m_lblCount);
    statusRow->addWidget(m_lblFileName, 1);
    // Not in the status row: it gets a line of its own under it.
    m_lblNotMeasured = new QLabel(central);
    m_lblNotMeasured->setObjectName(QStringLiteral("LblNotMeasured"));
    m_lblNotMeasured->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    m_lblNotMeasured->setVisible(false);
    column->addLayout(statusRow);
    column->addWidget(m_lblNotMeasured);

    setCentralWidget(central);
}

// Both controls start hidden; only a double-click on the port label with the service code shows
// them.
void PanelWindow::buildServiceControls()
{
    auto* row = new QHBoxLayout;
    m_cmdDelAny = new QPushButton(QStringLiteral("Delete Any"), centralWidget());
    m_cmdDelAny->setObjectName(QStringLiteral("CmdDelAny"));
    m_cmdDelAny->setVisible(false);
    connect(m_cmdDelAny, &QPushButton::clicked, this, &PanelWindow::deleteAnySchedule);
    m_combo6162 = new QComboBox(centralWidget());
    m_combo6162->setObjectName(QStringLiteral("Combo6162"));
    // 256 entries 0 to 255, so the index that activated() passes is the value itself, and it fits
    // the single byte sendServiceValue sends.
    for (int v = 0; v <= 255; ++v)
        m_combo6162->addItem(QString::number(v));
    m_combo6162->setVisible(false);
    connect(m_combo6162, &QComboBox::activated, this, &PanelWindow::sendServiceValue);
    row->addWidget(m_cmdDelAny);
    row->addWidget(m_combo6162);
    row->addStretch();
    // Relies on the central widget's layout being the QVBoxLayout made in buildPanels; it must run
    // after it.
    qobject_cast<QVBoxLayout*>(centralWidget()->layout())->addLayout(row);
}

QAction* PanelWindow::toolbarAction(const QString& key) const
{
    // Null for a key that is not on the toolbar.
    return m_actions.value(key);
}

void PanelWindow::setCommand(const QString& key, std::function<void()> command)
{
    // A second call with the same key replaces the earlier command.
    m_commands.insert(key, std::move(command));
}

void PanelWindow::runCommand(const QString& key)
{
    // A copy, so a command that replaces its own key while running goes on running; an unknown key
    // gives an empty function and nothing happens.
    const auto command = m_commands.value(key);
    if (command)
        command();
}

void PanelWindow::showNotMeasured(bool shown, qint64 seconds)
{
    // The text changes only when shown; hiding keeps the last text and just hides it.
    if (shown) {
        m_lblNotMeasured->setText(
            QString::fromUtf8("SEM LEITURAS DO MEDIDOR: a gravação não está medindo "
                              "(%1 s não medidos)")
                .arg(seconds));
    }
    m_lblNotMeasured->setVisible(shown);
}

QString PanelWindow::levelDisplayText() const
{
    return m_lbldB->text();
}

QString PanelWindow::panelText(const QString& name) const
{
    // Titles are not in m_panels, so TitleMax is answered from its own label.
    if (name == QLatin1String("TitleMax"))
        return m_titleMax->text();
    const QLabel* panel = m_panels.value(name);
    // An unknown name gives an empty string.
    return panel ? panel->text() : QString();
}

void PanelWindow::showPortLabel()
{
    // portNumber 3 shows "COM3".
    m_lblCOM->setText(QStringLiteral("COM") + QString::number(m_session.state().portNumber));
}

void PanelWindow::showReadout()
{
    const auto& live = m_session.state().live;
    // An empty level text leaves the previous figure on display.
    if (!live.levelText.isEmpty())
        m_lbldB->setText(live.levelText);
    m_panels.value(QStringLiteral("PlFSI"))->setText(live.responseText);
    m_panels.value(QStringLiteral("PlAC"))->setText(live.weightingText);
    if (!live.responseText.isEmpty())
        m_titleMax->setText(maxTitle(live.responseText));
    m_panels.value(QStringLiteral("PlMax"))->setText(live.maxText);
    m_panels.value(QStringLiteral("PlExchangeRate"))->setText(QString::number(live.exchangeRate));
    // A zero rangeTop leaves the range panel as it was.
    if (live.rangeTop != 0)
        m_panels.value(QStringLiteral("PlRange"))->setText(link::rangeText(live.rangeTop));
    m_panels.value(QStringLiteral("PlPeak"))->setText(live.peakText);
    m_panels.value(QStringLiteral("PlCalTime"))->setText(live.calibrationTime);
    m_panels.value(QStringLiteral("PlCaldB"))->setText(live.calibrationLevel);
    // Keeps the criterion and threshold panels in step with every readout, not only on
    // levelsChanged.
    showLevels();
}

void PanelWindow::showLevels()
{
    const auto& state = m_session.state();
    m_panels.value(QStringLiteral("PlCriterion"))->setText(link::plainNumber(state.criterionLevel));
    m_panels.value(QStringLiteral("PlThreshold"))->setText(link::plainNumber(state.thresholdLevel));
}

void PanelWindow::onSearchingChanged(bool searching)
{
    // While the meter does not answer, the commands that talk to it are
    // greyed out and say why. Opening a file and the library need no meter,
    // and a running recording can still be paused, stopped and saved (the
    // adapter may be unplugged for good).
    const QHash<QAction*, QString> greyed = std::exchange(m_disabledBySearch, {});
    for (auto it = greyed.cbegin(); it != greyed.cend(); ++it) {
        it.key()->setEnabled(true);
        if (it.key()->toolTip() == withoutMeter(it.value()))
            it.key()->setToolTip(it.value());
    }
    if (!searching) {
        showPortLabel();
        return;
    }
    m_lblCOM->setText(kNoCommunication);
    // Read at this call: Save and RunPause stay usable only if a recording was already running
    // when the meter stopped answering.
    const bool recording = m_session.state().recordingActive;
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const bool needsNoMeter = it.key() == QLatin1String("Open")
            || it.key() == QLatin1String("Library")
            || (recording
                && (it.key() == QLatin1String("Save") || it.key() == QLatin1String("RunPause")));
        // Actions already disabled (RunPause outside a recording) are skipped, so the undo above
        // does not enable them when the meter answers again.
        if (needsNoMeter || !it.value()->isEnabled())
            continue;
        m_disabledBySearch.insert(it.value(), it.value()->toolTip());
        it.value()->setEnabled(false);
        it.value()->setToolTip(withoutMeter(it.value()->toolTip()));
    }
}

void PanelWindow::onPortLabelClicked()
{
    // Toggles: without the mark it is appended after a space; with it, the caption goes back to
    // kCaption alone.
    const QString caption = windowTitle();
    setWindowTitle(
        caption.contains(kCaptionMark) ? kCaption : kCaption + QLatin1Char(' ') + kCaptionMark);
}

void PanelWindow::onPortLabelDoubleClicked()
{
    const auto answer = m_session.dialogs().input(this, QStringLiteral("Enter the Code \r\n"),
        QStringLiteral("Input Meter Code"), QStringLiteral("Meter Name"));
    // Cancel, an empty answer or one without the code changes nothing; the code is accepted
    // anywhere inside the answer, and each accepted entry flips both controls between shown and
    // hidden.
    if (!answer || answer->isEmpty() || !answer->contains(serviceAccessCode()))
        return;
    m_cmdDelAny->setVisible(!m_cmdDelAny->isVisible());
    m_combo6162->setVisible(!m_combo6162->isVisible());
}

void PanelWindow::deleteAnySchedule()
{
    // "Wait" stays while the command goes out; the hold lives in the inner block, so the poll
    // starts again before the port label is put back.
    m_lblCOM->setText(QStringLiteral("Wait"));
    {
        auto hold = m_session.hold();
        // The payload is 96 zero bytes.
        m_session.link().send(link::Command::ScheduleClear, QByteArray(96, '\0'));
    }
    showPortLabel();
}

void PanelWindow::sendServiceValue(int value)
{
    m_lblCOM->setText(QStringLiteral("Wait"));
    {
        auto hold = m_session.hold();
        // A rangeTop of 130 picks ServiceLowRange; any other value, zero included, picks
        // ServiceHighRange.
        const auto command = m_session.state().live.rangeTop == 130
            ? link::Command::ServiceLowRange
            : link::Command::ServiceHighRange;
        const char byte = char(value);
        m_session.link().send(command, QByteArrayView(&byte, 1));
    }
    showPortLabel();
}

void PanelWindow::eraseMemory()
{
    auto& state = m_session.state();
    // While state.dialogOpen is set, Erase returns without asking anything.
    if (state.dialogOpen)
        return;
    const bool ok = m_session.dialogs().confirmDestroying(this,
        QStringLiteral("Todos os dados armazenados na memória serão apagados"),
        platform::MessageIcon::Exclamation);
    if (!ok)
        return;
    // Held to the end of the method, so the poll stays stopped while the erase command is sent.
    auto hold = m_session.hold();
    m_session.link().send(link::Command::MemoryErase);
}

void PanelWindow::closeEvent(QCloseEvent* event)
{
    // Listeners hear of the close before it happens; the close itself is never refused.
    Q_EMIT closing();
    event->accept();
}

} // namespace audrel::monitor
