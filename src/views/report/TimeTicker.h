// SPDX-License-Identifier: GPL-3.0-or-later
// A graph's X axis in seconds of the samples' own clock, counted from the
// first sample: ticks at round clock times ("HH:MM", "HH:MM:SS" when they
// are less than a minute apart, the date below when the list spans days).
// Unlike ClockTicker, whose axis counts sample positions, a pause here takes
// the room its time took.
#pragma once

#include "files/report/SampleClock.h"

#include <qcustomplot.h>

namespace audrel::views {

class TimeTicker : public QCPAxisTicker
{
public:
    // `origin`: the first sample's seconds (stampSeconds()), key 0 of the axis.
    TimeTicker(files::SampleClock clock, qint64 origin);

protected:
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;
    int getSubTickCount(double tickStep) override;
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale,
        QChar formatChar, int precision) override;

private:
    files::SampleClock m_clock;
    qint64 m_origin = 0;
    qint64 m_step = 1; // of the last ticks made
};

} // namespace audrel::views
