// SPDX-License-Identifier: GPL-3.0-or-later
#include "DailySummaryTable.h"

#include "SampleStamp.h"
#include "exposure/NumberText.h"

namespace audrel::library {

namespace {

// Every number in both the window cells and the CSV goes through exposure::formatFixed with
// `decimals` places; csvNumber then changes only the decimal sign it writes.
QString fixed(double value, int decimals)
{
    return QString::fromStdString(exposure::formatFixed(value, decimals));
}

// A text cell: in double quotes (doubled inside) when it holds the
// separator, a quote or a line end, as RFC 4180 asks.
QString csvText(const QString& text, QChar separator)
{
    // Any one of four characters calls for quoting. With ';' as separator, `Silva; Ana` becomes
    // `"Silva; Ana"`, and `a"b` becomes `"a""b"`; a text with none of them goes out unchanged.
    const bool quote = text.contains(separator) || text.contains(QLatin1Char('"'))
        || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Only the point is replaced, so with ',' as the decimal sign a value written as 85.3 comes out as
// 85,3.
QString csvNumber(double value, int decimals, QChar decimal)
{
    QString text = fixed(value, decimals);
    text.replace(QLatin1Char('.'), decimal);
    return text;
}

} // namespace

QStringList dailyHeadings()
{
    return {QStringLiteral("Nome"), QStringLiteral("Dia"), QString::fromUtf8("Medições"),
        QStringLiteral("Tempo medido hh:mm:ss"), QStringLiteral("Leq dB"),
        QStringLiteral("LEPd dB"), QStringLiteral("Dose %")};
}

QString doseGapText(DoseGap gap)
{
    // Each enumerator returns from inside the switch; the return after it is reached only by a
    // value outside them.
    switch (gap) {
    case DoseGap::None:
        return {};
    case DoseGap::NoExchangeRate:
        return QString::fromUtf8("sem taxa de troca válida");
    case DoseGap::MixedCriteria:
        return QString::fromUtf8("não somável (critérios diferentes)");
    }
    return {};
}

QStringList dailyCells(const DailyRow& row)
{
    // The last cell is the dose or the gap text, so a row with neither a dose nor a gap shows an
    // empty cell.
    return {row.worker, dayText(row.day), QString::number(row.measurements),
        durationText(row.seconds), fixed(row.leq, 1), fixed(row.lepd, 1),
        row.dose ? fixed(*row.dose, 2) : doseGapText(row.doseGap)};
}

QString durationText(qint64 seconds)
{
    // Hours are not taken modulo 24 and the width of 2 is only a minimum: 90061 s gives 25:01:01,
    // and 360000 s gives 100:00:00.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QByteArray dailySummaryCsv(
    const QList<DailyRow>& rows, files::CsvDialect dialect, const DailyAssessmentChoice& assessment)
{
    // A decimal comma would clash with a comma separator, so the spreadsheet dialect takes ';'
    // with ',' and the other dialect takes ',' with '.'.
    const bool spreadsheet = dialect == files::CsvDialect::Spreadsheet;
    const QChar separator = spreadsheet ? QLatin1Char(';') : QLatin1Char(',');
    const QChar decimal = spreadsheet ? QLatin1Char(',') : QLatin1Char('.');
    QString text;
    QStringList headings {QStringLiteral("Nome"), QStringLiteral("Dia"),
        QString::fromUtf8("Medições"), QStringLiteral("Tempo medido (hh:mm:ss)"),
        QStringLiteral("Leq (dB)"), QStringLiteral("LEPd (dB)"), QStringLiteral("Dose (%)")};
    // The figure's heading follows the rule: NEN for a normalised level, otherwise the workday
    // dose. "Avaliação" always follows it.
    if (assessment.rule) {
        headings << (assessment.rule->figure == exposure::AssessedFigure::NormalisedLevel
                ? QStringLiteral("NEN (dB)")
                : QStringLiteral("Dose da jornada (%)"))
                 << QString::fromUtf8("Avaliação");
    }
    // The reason column is always last, whether or not the assessment columns are present.
    headings << QStringLiteral("Sem dose porque");
    text += headings.join(separator) + QStringLiteral("\r\n");
    for (const DailyRow& row : rows) {
        // Only the worker is quoted when needed; the other cells are dates, digits and numbers
        // that hold no separator.
        QStringList cells {csvText(row.worker, separator),
            row.day.toString(QStringLiteral("yyyy-MM-dd")), QString::number(row.measurements),
            durationText(row.seconds), csvNumber(row.leq, 1, decimal),
            csvNumber(row.lepd, 1, decimal),
            row.dose ? csvNumber(*row.dose, 2, decimal) : QString()};
        if (assessment.rule) {
            // A figure without a value is an empty cell, as a missing dose is.
            QStringList assessed = dailyAssessmentCells(row, assessment);
            for (QString& cell : assessed) {
                if (cell == QLatin1String("----"))
                    cell.clear();
            }
            // Only the first assessed cell, the figure, is a number; the verdict keeps its text as
            // it is.
            assessed[0].replace(QLatin1Char('.'), decimal);
            cells << assessed;
        }
        cells << csvText(row.doseProblem, separator);
        text += cells.join(separator) + QStringLiteral("\r\n");
    }
    // Spreadsheets set to Portuguese take a file without the byte order
    // mark for the system's 8-bit code page.
    return (spreadsheet ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
}

} // namespace audrel::library
