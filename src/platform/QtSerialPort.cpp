// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtSerialPort.h"

namespace audrel::platform {

QtSerialPort::QtSerialPort(QObject* parent)
    : SerialPort(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &SerialPort::readyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // Only a vanished device is fatal; time-outs and the like are handled
        // by the exchange that is waiting for bytes.
        if (e == QSerialPort::ResourceError || e == QSerialPort::PermissionError)
            Q_EMIT errorOccurred(m_port.errorString());
    });
}

bool QtSerialPort::open(const QString& device, QString* error)
{
    if (m_port.isOpen())
        m_port.close();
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
    return m_port.readAll();
}

qint64 QtSerialPort::bytesAvailable() const
{
    return m_port.bytesAvailable();
}

} // namespace audrel::platform
