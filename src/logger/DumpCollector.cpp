// SPDX-License-Identifier: GPL-3.0-or-later
#include "DumpCollector.h"

#include <algorithm>

namespace audrel::logger {

// A negative length is clamped to 0. Such a collector is complete at once and reports 100 percent.
DumpCollector::DumpCollector(qsizetype expectedLength)
    : m_expected(std::max<qsizetype>(expectedLength, 0))
{
    m_received.reserve(m_expected);
}

void DumpCollector::append(QByteArrayView chunk)
{
    // Every byte is kept here; surplus is separated only when image() cuts at the expected length.
    m_received.append(chunk);
}

qsizetype DumpCollector::surplusLength() const
{
    // Example: 1000 expected and 1010 received gives 10; a shortfall gives 0.
    return std::max<qsizetype>(m_received.size() - m_expected, 0);
}

int DumpCollector::percent() const
{
    if (m_expected == 0)
        return 100;
    // Received bytes are capped at the expected length, so surplus never pushes progress past 100;
    // 500 of 2000 gives 25.
    const qsizetype n = std::min(m_received.size(), m_expected);
    return int(n * 100 / m_expected);
}

std::optional<QByteArray> DumpCollector::image() const
{
    if (!isComplete())
        return std::nullopt;
    // first(m_expected) is valid here because completeness means at least m_expected bytes were
    // received.
    return appendSentinel(QByteArrayView(m_received).first(m_expected));
}

QString DumpCollector::stalledMessage() const
{
    return QString::fromUtf8("O medidor parou de enviar a memória: %1 de %2 bytes recebidos.")
        .arg(std::min(m_received.size(), m_expected))
        .arg(m_expected);
}

QByteArray appendSentinel(QByteArrayView dump)
{
    QByteArray image;
    image.reserve(dump.size() + 4);
    image.append(dump);
    // A dump shorter than 4 bytes is copied whole, so an empty dump gives an empty image.
    image.append(dump.first(std::min<qsizetype>(dump.size(), 4)));
    return image;
}

} // namespace audrel::logger
