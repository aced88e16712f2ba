// SPDX-License-Identifier: GPL-3.0-or-later
// A graph's X axis over sample positions labelled with the samples' clock
// time: ticks at round minutes, hours or days ("HH:MM", and the date below
// when the list spans days), at the first sample of each such time.
#pragma once

#include "files/report/SampleClock.h"

#include <qcustomplot.h>

namespace audrel::views {

class ClockTicker : public QCPAxisTicker
{
public:
    explicit ClockTicker(files::SampleClock clock);

    [[nodiscard]] const files::SampleClock& clock() const { return m_clock; }

protected:
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;
    int getSubTickCount(double tickStep) override;
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale,
        QChar formatChar, int precision) override;

private:
    files::SampleClock m_clock;
    QList<files::ClockTick> m_ticks; // of the last range the axis asked for
};

} // namespace audrel::views
