// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlushedLineFile.h"

#include "SystemErrorText.h"

#include <QFile>
#include <QFileDevice>

#include <utility>

namespace audrel::files {

// Opens a caller's or a new file's device unbuffered and truncated, then writes each byte view in
// full and flushes it when it is a file device, so every piece reaches the system before write()
// returns. The first failure sets m_failed and keeps its message; writes then do nothing until
// open() is called again, which clears both.
void FlushedLineFile::open(const QString& path)
{
    open(std::make_unique<QFile>(path));
}

void FlushedLineFile::open(std::unique_ptr<QIODevice> device)
{
    // Any device already held is closed first, so one object can be opened again for another file.
    close();
    m_failed = false;
    m_error.clear();
    m_device = std::move(device);
    if (!m_device) {
        fail(QStringLiteral("nenhum arquivo para gravar"));
        return;
    }
    // Unbuffered: every line goes to the system when it is written.
    if (!m_device->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        const QFileDevice* file = qobject_cast<QFileDevice*>(m_device.get());
        const QString reason = systemErrorText(m_device->errorString());
        fail(file ? file->fileName() + QStringLiteral(": ") + reason : reason);
    }
}

void FlushedLineFile::write(QByteArrayView bytes)
{
    if (!m_device || m_failed)
        return;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 written = m_device->write(bytes.data() + done, bytes.size() - done);
        // Zero bytes written counts as failure, so the loop cannot spin on a device that takes
        // nothing.
        if (written <= 0) {
            fail(systemErrorText(m_device->errorString()));
            return;
        }
        done += qsizetype(written);
    }
    if (auto* file = qobject_cast<QFileDevice*>(m_device.get()); file && !file->flush())
        fail(systemErrorText(file->errorString()));
}

void FlushedLineFile::close()
{
    if (m_device && m_device->isOpen())
        m_device->close();
    m_device.reset();
}

QString FlushedLineFile::takeError()
{
    return std::exchange(m_error, QString());
}

void FlushedLineFile::fail(const QString& message)
{
    if (m_failed)
        return;
    m_failed = true;
    m_error = message.isEmpty() ? QString::fromUtf8("erro de gravação") : message;
}

} // namespace audrel::files
