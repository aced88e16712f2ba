// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataLoggerFile.h"

#include "LoggedSummary.h"

namespace audrel::logger {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// Every grid cell of the saved file is followed by a TAB.
QString cellsWithTabs(const QStringList& cells)
{
    QString line;
    for (const QString& cell : cells)
        line += cell + QLatin1Char('\t');
    return line;
}

// All the program's texts lie in Latin-1, where Windows-1252 agrees with it.
void appendLine(QByteArray& out, const QString& line)
{
    out += line.toLatin1();
    out += kLineEnd;
}

} // namespace

QStringList dataSetHeadLines(const DataSetView& view)
{
    QStringList lines;
    for (const auto& [title, value] : view.settingsPairs())
        lines << title + QLatin1Char(':') + value;
    if (!view.pauseRows().empty()) {
        lines << pauseHeaders().join(QLatin1Char('\t'));
        for (const QStringList& row : view.pauseRows())
            lines << row.join(QLatin1Char('\t'));
    }
    lines << summaryHeaders().join(QLatin1Char('\t'));
    lines << view.summaryRow().join(QLatin1Char('\t'));
    lines << listHeaders().join(QLatin1Char('\t'));
    return lines;
}

QByteArray dataLoggerFileBytes(const DataSetView& view)
{
    QByteArray out;
    out.reserve(64 * (view.rowCount() + 32));
    appendLine(out, QStringLiteral("Data Logger vOZ"));
    for (int i = 0; i < 4; ++i)
        out += kLineEnd;
    for (const auto& [title, value] : view.settingsPairs())
        appendLine(out, title + QLatin1Char(':') + value);
    out += kLineEnd;

    const auto& pauses = view.pauseRows();
    if (pauses.empty()) {
        appendLine(out, QStringLiteral("0"));
        appendLine(out, QStringLiteral("Times\tPause\tRelease Period"));
    } else {
        appendLine(out, QLatin1Char(' ') + QString::number(pauses.size()) + QLatin1Char(' '));
        appendLine(out, cellsWithTabs(pauseHeaders()));
        for (const QStringList& row : pauses)
            appendLine(out, cellsWithTabs(row));
    }

    appendLine(out, cellsWithTabs(summaryHeaders()));
    appendLine(out, cellsWithTabs(view.summaryRow()));

    appendLine(out, cellsWithTabs(listHeaders()));
    for (qsizetype i = 0; i < view.rowCount(); ++i) {
        appendLine(out,
            cellsWithTabs({view.rowNumberText(i), view.rowStampText(i), view.rowLevelText(i)}));
    }
    appendLine(out, view.panels().maximumTitle + QLatin1Char(':') + view.panels().maximum);
    return out;
}

} // namespace audrel::logger
