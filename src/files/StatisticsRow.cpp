// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatisticsRow.h"

#include "exposure/NumberText.h"

#include <optional>

namespace audrel::files {

namespace {

QString fixed(double value, int decimals)
{
    return QString::fromStdString(exposure::formatFixed(value, decimals));
}

QString level(const std::optional<double>& value)
{
    // A missing value (nullopt) is written as "----", the same placeholder used for lost levels.
    return value ? fixed(*value, 1) : QStringLiteral("----");
}

QString entry(const exposure::LnTable& table, int index)
{
    // LnTable entries are already formatted text and are copied unchanged.
    return QString::fromStdString(table.at(index));
}

} // namespace

const QStringList& statisticsColumnNames()
{
    // A function-local static: built once on the first call, with thread-safe initialisation, so
    // the returned reference stays valid for the whole program.
    static const QStringList names {
        QStringLiteral("Dose"),
        QStringLiteral("Leq"),
        QStringLiteral("SE"),
        QStringLiteral("L(10)"),
        QStringLiteral("L(50)"),
        QStringLiteral("L(90)"),
        QStringLiteral("L(95)"),
        QStringLiteral("L(99)"),
        QStringLiteral("LEPd"),
        QStringLiteral("SEL"),
        QStringLiteral("Peak"),
        QStringLiteral("TWA"),
        QStringLiteral("PTWA"),
        QStringLiteral("LAvg"),
        QStringLiteral("PDose"),
    };
    return names;
}

QStringList statisticsCells(const exposure::ExposureFigures& figures,
    const exposure::LnTable& lnTable, const QString& peakText)
{
    QStringList cells;
    cells.reserve(kStatisticsColumnCount);
    // The order must match statisticsColumnNames(): 3 cells here, the 5 percentile entries, then
    // 3, 3 and 1, which gives 15 cells with peakText at index 10 (kPeakColumn).
    cells << fixed(figures.dose, 2) << fixed(figures.leq, 1) << fixed(figures.exposure, 4);
    for (const int column : exposure::kPercentileColumns)
        cells << entry(lnTable, column);
    cells << fixed(figures.lepd, 1) << fixed(figures.sel, 1) << peakText;
    // TWA, PTWA and LAvg are optional and fall back to "----" through level().
    cells << level(figures.twa) << level(figures.ptwa) << level(figures.lavg);
    cells << fixed(figures.pdose, 2);
    return cells;
}

} // namespace audrel::files
