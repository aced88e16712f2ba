// SPDX-License-Identifier: GPL-3.0-or-later
// The real serial port, through QSerialPort.
#pragma once

#include "SerialPort.h"

#include <QSerialPort>

namespace audrel::platform {

class QtSerialPort final : public SerialPort
{
    Q_OBJECT

public:
    explicit QtSerialPort(QObject* parent = nullptr);

    [[nodiscard]] bool open(const QString& device, QString* error) override;
    void close() override;
    [[nodiscard]] bool isOpen() const override;
    bool write(QByteArrayView bytes) override;
    [[nodiscard]] QByteArray readAll() override;
    [[nodiscard]] qint64 bytesAvailable() const override;

private:
    void onPortError(QSerialPort::SerialPortError error);
    void reportLost(quint64 opening, const QString& message);

    QSerialPort m_port;
    quint64 m_openings = 0; // tells a report from an earlier opening
    bool m_lostReported = false;
};

} // namespace audrel::platform
