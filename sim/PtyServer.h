// SPDX-License-Identifier: GPL-3.0-or-later
// Serves the simulated meter on a pseudo-terminal, so that the real program
// talks to it through QSerialPort as it would to a serial adapter.
//
// The server keeps the slave side open as well: with no slave open, reads on
// the master fail (EIO) between the program's opens. The slave is put in raw
// mode at 19200 baud before anyone opens it, so no echo or line editing
// touches the bytes. Replies go out at the line rate (1920 bytes a second)
// unless pacing is switched off. POSIX only.
#pragma once

#include "MeterSimulator.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <memory>

namespace audrel::sim {

class PtyServer : public QObject
{
    Q_OBJECT

public:
    explicit PtyServer(MeterSimulator& meter, QObject* parent = nullptr);
    ~PtyServer() override;
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Opens the pseudo-terminal pair; false with *error filled on failure.
    [[nodiscard]] bool start(QString* error);
    // The slave device the program opens (/dev/pts/N); empty before start().
    [[nodiscard]] QString devicePath() const { return m_devicePath; }

    void setPacing(bool paced) { m_paced = paced; }
    [[nodiscard]] qsizetype bytesWaiting() const { return m_outgoing.size(); }

private:
    void readFromProgram();
    void sendToProgram();

    MeterSimulator& m_meter;
    int m_master = -1;
    int m_slave = -1;
    QString m_devicePath;
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    QTimer m_sendTimer;
    QTimer m_resumeReading;
    QByteArray m_outgoing;
    bool m_paced = true;
    QElapsedTimer m_paceClock; // since the first byte of the current run of replies
    qint64 m_pacedSent = 0; // bytes sent since then
};

} // namespace audrel::sim
