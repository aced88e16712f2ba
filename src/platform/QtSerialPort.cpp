// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtSerialPort.h"

namespace audrel::platform {

namespace {

// The errors after which the device is of no more use. A vanished device or
// a hung-up pseudo-terminal gives ResourceError (EIO); the end of file a
// hung-up terminal reads is reported as ReadError. Time-outs and the like are
// not fatal: the exchange waiting for bytes deals with silence.
bool isFatal(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::PermissionError:
    case QSerialPort::WriteError:
    case QSerialPort::ReadError:
        return true;
    default:
        return false;
    }
}

} // namespace

QtSerialPort::QtSerialPort(QObject* parent)
    : SerialPort(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &SerialPort::readyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialPort::onPortError);
}

bool QtSerialPort::open(const QString& device, QString* error)
{
    close();
    ++m_openings;
    m_lostReported = false;
    m_port.setPortName(device);
    m_port.setBaudRate(QSerialPort::Baud19200);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        if (error)
            *error = m_port.errorString();
        return false;
    }
    return true;
}

void QtSerialPort::close()
{
    if (!m_port.isOpen())
        return;
    // QSerialPort keeps the bytes it could not send through close() and a
    // later open(): a closed port has nothing left to send. (On a dead device
    // clearing raises the error again; a closed port reports nothing.)
    m_port.clear(QSerialPort::Output);
    m_port.close();
}

bool QtSerialPort::isOpen() const
{
    return m_port.isOpen();
}

bool QtSerialPort::write(QByteArrayView bytes)
{
    if (!m_port.isOpen())
        return false;
    return m_port.write(bytes.data(), bytes.size()) == bytes.size();
}

QByteArray QtSerialPort::readAll()
{
    // QIODevice warns on every read of a closed device.
    if (!m_port.isOpen())
        return {};
    return m_port.readAll();
}

qint64 QtSerialPort::bytesAvailable() const
{
    return m_port.isOpen() ? m_port.bytesAvailable() : 0;
}

void QtSerialPort::onPortError(QSerialPort::SerialPortError error)
{
    // On a dead descriptor QSerialPort retries its buffered bytes thousands
    // of times a second and repeats the error each time: one report is
    // enough.
    if (!isFatal(error) || m_lostReported)
        return;
    m_lostReported = true;
    // Posted, not emitted here: the receiver closes the port, which must not
    // happen inside QSerialPort's own notifier.
    const QString message = m_port.portName() + QStringLiteral(": ") + m_port.errorString();
    QMetaObject::invokeMethod(
        this, [this, opening = m_openings, message] { reportLost(opening, message); },
        Qt::QueuedConnection);
}

void QtSerialPort::reportLost(quint64 opening, const QString& message)
{
    // A port closed (or opened again) meanwhile has no lost device to report.
    if (opening != m_openings || !m_port.isOpen())
        return;
    Q_EMIT errorOccurred(message);
}

} // namespace audrel::platform
