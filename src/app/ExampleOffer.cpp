// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExampleOffer.h"

#include "monitor/StatusPoller.h"
#include "platform/Dialogs.h"
#include "state/ProgramState.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>

#include <chrono>
#include <utility>

namespace audrel::app {

namespace {

// While another question or a busy command has the user's attention, the
// offer waits this long and looks again.
constexpr std::chrono::milliseconds kRetry {1000};

} // namespace

ExampleOffer::ExampleOffer(monitor::StatusPoller& poller, state::ProgramState& state,
    platform::Dialogs& dialogs, QWidget& window, std::function<void()> openExample, QObject* parent)
    : QObject(parent)
    , m_poller(poller)
    , m_state(state)
    , m_dialogs(dialogs)
    , m_window(window)
    , m_openExample(std::move(openExample))
{
    connect(&poller, &monitor::StatusPoller::levelRead, this, [this] { m_meterAnswered = true; });
    connect(
        &poller, &monitor::StatusPoller::searchingChanged, this, &ExampleOffer::onSearchingChanged);
}

bool ExampleOffer::wasMade()
{
    return QSettings().value(kOfferedKey, false).toBool();
}

QString ExampleOffer::question()
{
    return QString::fromUtf8("Nenhum medidor respondeu. Deseja abrir um arquivo de exemplo para "
                             "conhecer o programa?\n\nO exemplo também se abre depois pelo menu "
                             "da janela principal (botão direito do mouse: \"Abrir exemplo\").");
}

void ExampleOffer::onSearchingChanged(bool searching)
{
    // A meter that answered once is there: losing it later is no first
    // start without one. Asked after the search has begun, not inside it.
    if (searching && !m_meterAnswered)
        QTimer::singleShot(0, this, &ExampleOffer::offer);
}

void ExampleOffer::offer()
{
    if (m_meterAnswered || !m_poller.isSearching() || wasMade())
        return;
    if (m_state.dialogOpen || QApplication::activeModalWidget()) {
        QTimer::singleShot(kRetry, this, &ExampleOffer::offer);
        return;
    }
    QSettings().setValue(kOfferedKey, true);
    if (m_dialogs.confirm(&m_window, question(), platform::MessageIcon::Information))
        m_openExample();
}

} // namespace audrel::app
