// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataLoggerFile.h"

#include "LoggedSummary.h"
#include "files/DataFileWriter.h"

namespace audrel::logger {

QStringList dataSetHeadLines(const DataSetView& view)
{
    QStringList lines;
    // The settings come first, in settingsPairs() order, each as "title:value".
    for (const auto& [title, value] : view.settingsPairs())
        lines << title + QLatin1Char(':') + value;
    // The pause header is written only when there is at least one pause row.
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

files::DataFileContents dataFileContents(const DataSetView& view)
{
    files::DataFileContents contents;
    contents.firstLine = QStringLiteral("Data Logger vOZ");
    const auto pairs = view.settingsPairs();
    // Copies only as many pairs as both the settings slots and the pairs hold; extras on either
    // side are dropped.
    for (std::size_t i = 0; i < contents.settings.size() && qsizetype(i) < pairs.size(); ++i)
        contents.settings[i] = {pairs[qsizetype(i)].first, pairs[qsizetype(i)].second};
    contents.pauseCount = int(view.pauseRows().size());
    for (const QStringList& row : view.pauseRows())
        contents.pauseRows << row;
    contents.statisticsCells = view.summaryRow();
    // Space is reserved ahead from the row count, with 24 per row, so the appends below do not
    // grow storage repeatedly.
    contents.samples.reserve(view.rowCount(), view.rowCount() * 24);
    // Sample numbers start at 1, and stamp and level use the same texts as the list rows.
    for (qsizetype i = 0; i < view.rowCount(); ++i)
        contents.samples.append(i + 1, view.rowStampText(i), view.rowLevelText(i));
    contents.maximumTitle = view.panels().maximumTitle;
    contents.maximumValue = view.panels().maximum;
    return contents;
}

QByteArray dataLoggerFileBytes(const DataSetView& view)
{
    // The shared writer turns the contents into the file's bytes, so the saved file and the views
    // use one layout.
    return files::dataLoggerFile(dataFileContents(view));
}

} // namespace audrel::logger
