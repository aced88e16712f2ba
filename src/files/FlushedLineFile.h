// SPDX-License-Identifier: GPL-3.0-or-later
// A file written one line at a time, each line handed to the system at once,
// so that a program killed between two lines loses none of them. A write
// that fails is reported once; later lines are not attempted on a file that
// already misses one.
#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <memory>

namespace audrel::files {

class FlushedLineFile
{
public:
    // Creates or truncates the file at `path`.
    void open(const QString& path);
    // The same on a device of the caller's choosing (opened here for writing).
    void open(std::unique_ptr<QIODevice> device);
    void write(QByteArrayView bytes);
    void close();

    [[nodiscard]] bool isOpen() const { return m_device != nullptr; }
    [[nodiscard]] bool hasFailed() const { return m_failed; }
    // The message of the first failure, once; empty on every later call.
    [[nodiscard]] QString takeError();

private:
    void fail(const QString& message);

    std::unique_ptr<QIODevice> m_device;
    bool m_failed = false;
    QString m_error;
};

} // namespace audrel::files
