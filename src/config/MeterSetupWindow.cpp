// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeterSetupWindow.h"

#include "MeasurementSettings.h"
#include "PickList.h"
#include "RecordingProgramme.h"
#include "link/MeterCodes.h"
#include "link/MeterLink.h"
#include "monitor/MeterSession.h"
#include "state/ProgramState.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace audrel::config {

// The window is fixed in size because build has already made the layout that the size constraint
// applies to.
MeterSetupWindow::MeterSetupWindow(monitor::MeterSession& session, QWidget* parent)
    : MeterWindow(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("MeterSetup"));
    setWindowTitle(kCaption);
    // A fixed dialog: no resizing, no maximising.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    build();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void MeterSetupWindow::build()
{
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Labels are read as UTF-8 because of their accented letters. Every list is at least 110
    // pixels wide.
    const auto add = [&](const char* label, PickList* list) {
        list->setMinimumWidth(110);
        form->addRow(QString::fromUtf8(label), list);
        return list;
    };
    // clang-format off
    m_fsi          = add("Ponderação de tempo",      new PickList(QStringLiteral("ComboFSI"), {QStringLiteral("Fast"), QStringLiteral("Slow")}, QStringLiteral("Fast"), this));
    // Each list gets its object name, its items and the text it starts with. list() finds a list
    // again by that object name.
    m_ac           = add("Ponderação de frequência", new PickList(QStringLiteral("ComboAC"), {QStringLiteral("A"), QStringLiteral("C")}, QStringLiteral("A"), this));
    m_threshold    = add("Nível de Limiar",          new PickList(QStringLiteral("ComboThreshold"), numberItems(70, 90), QStringLiteral("80"), this));
    m_criterion    = add("Nível de critério",        new PickList(QStringLiteral("ComboCriterion"), {QStringLiteral("80"), QStringLiteral("84"), QStringLiteral("85"), QStringLiteral("90")}, QStringLiteral("85"), this));
    m_exchangeRate = add("Taxa de troca",            new PickList(QStringLiteral("ComboExchangeRate"), numberItems(3, 6), QStringLiteral("3"), this));
    m_peak         = add("Pico",                     new PickList(QStringLiteral("ComboPeak"), {QStringLiteral("Lcpk"), QStringLiteral("Llpk")}, QStringLiteral("Llpk"), this));
    m_range        = add("Escala",                   new PickList(QStringLiteral("ComboRange"), {QStringLiteral("60-130"), QStringLiteral("70-140")}, QStringLiteral("70-140"), this));
    // clang-format on
    column->addLayout(form);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("CmdOK"));
    ok->setDefault(true);
    column->addWidget(ok, 0, Qt::AlignHCenter);
    // OK writes the settings and closes the window; it is also the default button.
    connect(ok, &QPushButton::clicked, this, &MeterSetupWindow::accept);

    // With threshold 85 showing, a pick of criterion 80 changes the threshold to 80.
    connect(m_criterion, &PickList::picked, this, [this] {
        if (const auto t = thresholdAfterCriterionPick(m_criterion->text(), m_threshold->text()))
            m_threshold->setText(*t);
    });
    // With criterion 85 showing, a pick of threshold 88 changes the criterion to 90.
    connect(m_threshold, &PickList::picked, this, [this] {
        if (const auto c = criterionAfterThresholdPick(m_criterion->text(), m_threshold->text()))
            m_criterion->setText(*c);
    });
}

// Empty live texts and a range top of 0 keep the lists' starting texts. The exchange rate is
// always overwritten. Both levels come from the PC's stored values, not from the meter.
void MeterSetupWindow::presetFromProgram()
{
    const auto& state = m_session.state();
    const auto& live = state.live;
    if (!live.responseText.isEmpty())
        m_fsi->setText(live.responseText);
    if (!live.weightingText.isEmpty())
        m_ac->setText(live.weightingText);
    m_exchangeRate->setText(QString::number(live.exchangeRate));
    if (!live.peakWeightingText.isEmpty())
        m_peak->setText(live.peakWeightingText);
    if (live.rangeTop != 0)
        m_range->setText(link::rangeText(live.rangeTop));
    m_threshold->setText(link::plainNumber(state.thresholdLevel));
    m_criterion->setText(link::plainNumber(state.criterionLevel));
}

// Null when no list has that object name.
PickList* MeterSetupWindow::list(const QString& name) const
{
    return findChild<PickList*>(name);
}

void MeterSetupWindow::accept()
{
    // A second OK while the write still waits is ignored.
    if (isBusy())
        return;
    {
        Busy busy(*this);
        // Field order follows MeasurementChoice: response, weighting, peak, range, exchange rate.
        const MeasurementChoice choice {
            m_fsi->text(), m_ac->text(), m_peak->text(), m_range->text(), m_exchangeRate->text()};
        const std::uint8_t settings = measurementSettingsByte(choice);

        // The levels are the PC's own: they change even when the meter is gone.
        auto& state = m_session.state();
        state.criterionLevel = link::leadingNumber(m_criterion->text());
        state.thresholdLevel = link::leadingNumber(m_threshold->text());
        state.notifyLevelsChanged();

        // The hold covers only the write. The send's result is ignored, and the window closes
        // whether or not the meter took the settings.
        auto hold = m_session.hold();
        (void)m_session.link().send(link::Command::SettingsWrite, settingsBlock(settings));
    }
    // Closes after the block, once Busy and the hold have both been released.
    close();
}

} // namespace audrel::config
