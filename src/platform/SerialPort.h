// SPDX-License-Identifier: GPL-3.0-or-later
// The byte pipe to the meter. Implementations only move bytes and report
// errors: no waits, no framing, no retries (those belong to the meter link).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>

namespace audrel::platform {

class SerialPort : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~SerialPort() override = default;

    // Opens the device at 19200 baud, no parity, 8 data bits, 1 stop bit.
    // Returns false and fills *error when the device is missing or busy.
    [[nodiscard]] virtual bool open(const QString& device, QString* error) = 0;
    // Closes the device and drops whatever it had not sent yet.
    virtual void close() = 0;
    [[nodiscard]] virtual bool isOpen() const = 0;

    // Queues bytes for sending; false when the port is closed. True does not
    // mean the bytes went out: a port whose device has gone still accepts
    // them until it is closed (see errorOccurred).
    virtual bool write(QByteArrayView bytes) = 0;
    // Everything received so far; the receive buffer is empty afterwards.
    [[nodiscard]] virtual QByteArray readAll() = 0;
    [[nodiscard]] virtual qint64 bytesAvailable() const = 0;

Q_SIGNALS:
    void readyRead();
    // The device is gone for good: unplugged, hung up, end of file, or a
    // write or read it refused. Reported once per open, from the event loop
    // (never from inside write() or readAll()), so a receiver may close the
    // port. The port stays open until someone closes it and meanwhile goes
    // on accepting writes that reach nobody.
    void errorOccurred(const QString& message);
};

} // namespace audrel::platform
