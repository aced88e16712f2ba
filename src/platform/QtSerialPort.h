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
    QSerialPort m_port;
};

} // namespace audrel::platform
