// SPDX-License-Identifier: GPL-3.0-or-later
// A first start without a meter: a newcomer trying the program at a desk
// sees it search for a meter that is not there. The first time that no
// meter answers, the program offers once to open its example data file, so
// that the file view, the re-analysis and the report can be tried at once.
// The offer is remembered in the settings and never made again; a start on
// which the meter answers makes none.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace audrel::platform {
class Dialogs;
}
namespace audrel::state {
class ProgramState;
}
namespace audrel::monitor {
class StatusPoller;
}

namespace audrel::app {

class ExampleOffer : public QObject
{
    Q_OBJECT

public:
    // The setting that remembers the offer (true once it has been made).
    static inline const QString kOfferedKey = QStringLiteral("inicio/exemplo_oferecido");

    // Watches the status poll of a program that has just started; the
    // question belongs to `window`, and OK calls `openExample`.
    ExampleOffer(monitor::StatusPoller& poller, state::ProgramState& state,
        platform::Dialogs& dialogs, QWidget& window, std::function<void()> openExample,
        QObject* parent = nullptr);

    [[nodiscard]] static bool wasMade();
    [[nodiscard]] static QString question();

private:
    void onSearchingChanged(bool searching);
    void offer();

    monitor::StatusPoller& m_poller;
    state::ProgramState& m_state;
    platform::Dialogs& m_dialogs;
    QWidget& m_window;
    std::function<void()> m_openExample;
    bool m_meterAnswered = false;
};

} // namespace audrel::app
