// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFileCheck.h"

#include "StatisticsRow.h"

namespace audrel::files {

namespace {

// Wraps a message in both languages; the Portuguese text comes in as UTF-8 bytes because its
// literals hold accented letters, so it is decoded with fromUtf8 rather than taken as Latin-1.
FileFinding finding(const QString& english, const char* portugueseUtf8)
{
    return FileFinding {english, QString::fromUtf8(portugueseUtf8)};
}

// Only the digits 0 to 9 count, with no sign, point or blank, and an empty text is no number: "12"
// passes, while "-1", "3a" and "" fail.
bool isWholeNumber(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A lone CR or a lone LF as the last byte counts as a line end, as it does for ItemScanner.
bool endsWithLineEnd(QByteArrayView bytes)
{
    return !bytes.isEmpty() && (bytes.back() == '\n' || bytes.back() == '\r');
}

// Picks one language from each finding and joins them with "; ", in the list's own order.
QString joined(const QList<FileFinding>& findings, bool portuguese)
{
    QStringList texts;
    for (const FileFinding& f : findings)
        texts << (portuguese ? f.portuguese : f.english);
    return texts.join(QStringLiteral("; "));
}

} // namespace

// The three refusals come first, and each returns at once with `missing` left empty; only a file
// that passes all of them is searched for what it lacks.
DataFileCheck checkDataFile(QByteArrayView bytes, const DataFileContents& contents)
{
    DataFileCheck check;
    if (!contents.isKnownKind()) {
        check.notADataFile
            = finding(QStringLiteral("not a data file (its first line is not \"Real Time Data\", "
                                     "\"Real Time List\" or \"Data Logger vOZ\")"),
                "não é um arquivo de dados (a primeira linha não é \"Real Time Data\", \"Real Time "
                "List\" nem \"Data Logger vOZ\")");
        return check;
    }
    // The pause count says where the statistics row and the samples start:
    // a wrong one turns them into pause rows, and nothing after it can be
    // read where it stands.
    if (contents.pauseCount > kMaxFilePauses) {
        check.notADataFile = FileFinding {
            QStringLiteral("not a data file: its pause count %1 is more than the %2 a data "
                           "file holds")
                .arg(contents.pauseCount)
                .arg(kMaxFilePauses),
            QString::fromUtf8("não é um arquivo de dados: a contagem de pausas %1 passa das %2 "
                              "que um arquivo de dados guarda")
                .arg(contents.pauseCount)
                .arg(kMaxFilePauses)};
        return check;
    }
    // The first cell of each pause row, once trimmed, must be a whole number such as "1"; any
    // other first cell means the pause count has taken over lines that are no pauses.
    for (qsizetype k = 0; k < contents.pauseRows.size(); ++k) {
        const QStringList& row = contents.pauseRows.at(k);
        if (row.isEmpty() || !isWholeNumber(row.constFirst().trimmed())) {
            check.notADataFile = FileFinding {
                QStringLiteral("not a data file: line %1 of its table of %2 pauses is no pause")
                    .arg(k + 1)
                    .arg(contents.pauseCount),
                QString::fromUtf8("não é um arquivo de dados: a linha %1 da tabela de %2 pausas "
                                  "não é uma pausa")
                    .arg(k + 1)
                    .arg(contents.pauseCount)};
            return check;
        }
    }

    // The file ended inside its pause table. With a count of 3 and one row read, the finding is "2
    // of its 3 pause lines".
    if (contents.pauseRows.size() < contents.pauseCount) {
        check.missing << FileFinding {QStringLiteral("%1 of its %2 pause lines")
                                          .arg(contents.pauseCount - contents.pauseRows.size())
                                          .arg(contents.pauseCount),
            QString::fromUtf8("faltam %1 das %2 linhas de pausa")
                .arg(contents.pauseCount - contents.pauseRows.size())
                .arg(contents.pauseCount)};
    }
    // A statistics row that was read but split into the wrong number of cells is named apart from
    // one that is missing.
    if (!contents.hasStatistics()) {
        check.missing << finding(
            QStringLiteral("no statistics row"), "falta a linha de estatísticas");
    } else if (contents.statisticsCells.size() != kStatisticsColumnCount) {
        check.missing << FileFinding {
            QStringLiteral("the statistics row has %1 cells instead of %2")
                .arg(contents.statisticsCells.size())
                .arg(kStatisticsColumnCount),
            QString::fromUtf8("a linha de estatísticas tem %1 células em vez de %2")
                .arg(contents.statisticsCells.size())
                .arg(kStatisticsColumnCount)};
    }
    // The last sample counts as cut only when the file has no maximum line and its last byte is
    // neither a line end nor a TAB. A line that reached its level's closing TAB but lost its CR LF
    // still holds whole texts.
    if (contents.samples.isEmpty()) {
        check.missing << finding(QStringLiteral("no samples"), "sem amostras");
    } else if (!contents.hasMaximum() && !endsWithLineEnd(bytes) && !bytes.endsWith('\t')) {
        // Every sample line ends with a TAB after its level, then CR LF.
        check.lastSampleCut = true;
        // This is the sample's row number as the scan counted it, not its index in the table.
        const qint64 row = contents.samples.number(contents.samples.size() - 1);
        check.missing << FileFinding {QStringLiteral("its last sample line (%1) is cut").arg(row),
            QString::fromUtf8("a última linha de amostra (%1) está cortada").arg(row)};
    }
    // A missing maximum line is named even when the last sample is cut, and it comes after that
    // finding.
    if (!contents.hasMaximum()) {
        check.missing << finding(
            QStringLiteral("no maximum line at the end"), "falta a linha do máximo no fim");
    }
    return check;
}

// A refusal replaces the list of findings, which is empty in that case anyway.
QString missingInPortuguese(const DataFileCheck& check)
{
    if (check.notADataFile)
        return check.notADataFile->portuguese;
    return joined(check.missing, true);
}

QString missingInEnglish(const DataFileCheck& check)
{
    if (check.notADataFile)
        return check.notADataFile->english;
    return joined(check.missing, false);
}

} // namespace audrel::files
