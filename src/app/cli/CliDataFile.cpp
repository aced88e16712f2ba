// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliDataFile.h"

#include "files/DataFileCheck.h"
#include "files/DataFileSave.h"
#include "files/StatisticsRow.h"

#include <QFileInfo>

#include <cstdio>

namespace audrel::cli {

// The bytes are read, then checked to be of a known kind, then, for Completeness::Complete,
// checked to be complete. `error` may be null; the fail helper writes to it only when it is not.
std::optional<files::DataFileContents> dataFileOf(
    const QByteArray& bytes, Completeness completeness, QString* error)
{
    const auto fail = [error](const QString& message) -> std::optional<files::DataFileContents> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    files::DataFileContents contents = files::readDataFile(bytes);
    // The check the file view makes: another program's text, or a pause
    // count that swallows the statistics and samples, is no data file.
    const files::DataFileCheck check = files::checkDataFile(bytes, contents);
    // A file that fails the kind check is refused with the English text of the check's finding.
    if (!check.isDataFile())
        return fail(check.notADataFile->english);
    // KnownKind accepts a truncated file, so the checks in incompleteness() are skipped here.
    if (completeness == Completeness::KnownKind)
        return contents;
    if (const QString problem = incompleteness(contents); !problem.isEmpty())
        return fail(problem);
    return contents;
}

// The checks run in order and the first failure is reported. For example, a 14-cell statistics row
// gives "has 14 cells instead of 15".
QString incompleteness(const files::DataFileContents& contents)
{
    if (!contents.hasStatistics())
        return QStringLiteral("truncated data file: no statistics row");
    if (contents.statisticsCells.size() != files::kStatisticsColumnCount)
        return QStringLiteral("not a complete data file: the statistics row has %1 "
                              "cells instead of %2")
            .arg(contents.statisticsCells.size())
            .arg(files::kStatisticsColumnCount);
    if (!contents.hasMaximum())
        return QStringLiteral("truncated data file: no maximum line at the end");
    return {};
}

// "-" leaves m_save empty, and writes then go to stdout.
OutputFile::OutputFile(const QString& path)
    : m_path(path)
{
    if (path != QLatin1String("-"))
        m_save.emplace(path);
}

// Once an error is recorded, every later write is refused. A failed write calls commit() so that
// m_error holds a reason.
bool OutputFile::write(QByteArrayView bytes)
{
    if (!m_error.isEmpty())
        return false;
    const bool written = m_save ? m_save->write(bytes)
                                : std::fwrite(bytes.data(), 1, std::size_t(bytes.size()), stdout)
            == std::size_t(bytes.size());
    if (!written)
        commit(); // names the reason
    return written;
}

// For standard output, the flush and the stream's error flag decide success; for a file, the
// StreamedSave's commit outcome does.
bool OutputFile::commit()
{
    if (!m_error.isEmpty())
        return false;
    if (!m_save) {
        if (std::fflush(stdout) == 0 && !std::ferror(stdout))
            return true;
        m_error = QStringLiteral("standard output: write error");
        return false;
    }
    const files::SaveOutcome outcome = m_save->commit();
    if (!outcome.saved)
        m_error = m_path + QStringLiteral(": ") + outcome.reasonInEnglish;
    return outcome.saved;
}

bool writeOutput(const QString& path, QByteArrayView bytes, QString* error)
{
    OutputFile out(path);
    if (out.write(bytes) && out.commit())
        return true;
    if (error)
        *error = out.error();
    return false;
}

// canonicalFilePath() resolves links but needs both files to exist. When either is missing, the
// absolute paths are compared instead.
bool isSameFile(const QString& in, const QString& out)
{
    const QFileInfo a(in);
    const QFileInfo b(out);
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    return a.absoluteFilePath() == b.absoluteFilePath();
}

} // namespace audrel::cli
