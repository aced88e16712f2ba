// SPDX-License-Identifier: GPL-3.0-or-later
// Collects the bytes of a memory dump ("I") as the port delivers them.
//
// A pure state machine: the window feeds every chunk it reads, shows
// percent() in its progress display and stops when isComplete(). It owns no
// timer; it asks isStalled() with the time since the last byte arrived, and a
// dump that stalls ends with stalledMessage() and is never scanned, because a
// partial image would be split into wrong data sets.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <chrono>
#include <optional>

namespace audrel::logger {

class DumpCollector
{
public:
    // Silence after which a dump counts as broken off. At 19200 baud the meter
    // sends about 1900 bytes a second without gaps, so several seconds without
    // a byte mean it has stopped.
    static constexpr std::chrono::milliseconds kStallTimeout {5000};

    explicit DumpCollector(qsizetype expectedLength);

    // Appends one chunk, whatever its size; bytes after the expected length
    // (possible in the last read) are kept apart as surplus.
    void append(QByteArrayView chunk);

    [[nodiscard]] qsizetype expectedLength() const { return m_expected; }
    // Bytes received so far, surplus included.
    [[nodiscard]] qsizetype receivedLength() const { return m_received.size(); }
    [[nodiscard]] qsizetype surplusLength() const;
    // Progress 0..100: received bytes (at most the expected length) over the
    // expected length.
    [[nodiscard]] int percent() const;
    [[nodiscard]] bool isComplete() const { return m_received.size() >= m_expected; }

    // Everything received, surplus included.
    [[nodiscard]] const QByteArray& received() const { return m_received; }
    // The memory image for the scan once complete: the expected bytes followed
    // by their first 4 bytes again (the scan finds the end of the last data set
    // by that copy of the first header marker). Surplus bytes are left out: they
    // are not memory contents, and behind the last data set they would hide its
    // end and shift the trailer test byte. std::nullopt while incomplete.
    [[nodiscard]] std::optional<QByteArray> image() const;

    [[nodiscard]] static bool isStalled(std::chrono::milliseconds sinceLastByte)
    {
        return sinceLastByte >= kStallTimeout;
    }
    // The message for a stalled dump, with the byte counts.
    [[nodiscard]] QString stalledMessage() const;

private:
    qsizetype m_expected = 0;
    QByteArray m_received;
};

// The dump with its first 4 bytes (or all of them, if shorter) appended once.
[[nodiscard]] QByteArray appendSentinel(QByteArrayView dump);

} // namespace audrel::logger
