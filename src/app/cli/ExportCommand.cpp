// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli export: a data file's samples as a CSV table.
#include "CliCommands.h"
#include "CommandFrame.h"
#include "files/CsvExport.h"
#include "files/DataFileCheck.h"
#include "files/DataFileStream.h"

namespace audrel::cli {

namespace {

// The one option export takes besides FILE and -o; with it the rows are built in the
// CsvDialect::Spreadsheet form, without it in CsvDialect::Comma.
constexpr OptionDeclaration kOptions[] = {
    {"--excel", nullptr, "the form spreadsheets set to Portuguese open directly"},
};

// The usage and help texts printed for the command, kOptions as its options, and
// Output::FileOrStandardOutput so that OUT may also be "-".
constexpr CommandDeclaration kCommand {
    "export",
    "usage: audrel-cli export FILE.dosi -o OUT.csv [--excel]\n",
    "Writes one row per sample of the data file (a recording, a real-time list\n"
    "or a logged data set): its number, date (yyyy-mm-dd), time (HH:MM:SS) and\n"
    "level in dB, under the heading row \"N\xc2\xba\", \"Data\", \"Hora\", "
    "\"N\xc3\xadvel (dB)\".\n"
    "An under-range sample (\"----\") has an empty level; a date and time that\n"
    "is no stamp goes whole into the date column.\n"
    "\n"
    "Without --excel: RFC 4180 (commas, \".\" as the decimal point, double\n"
    "quotes around a text that needs them, CR LF), UTF-8.\n"
    "With --excel: the form spreadsheets set to Portuguese open directly\n"
    "(semicolons, \",\" as the decimal point, CR LF), UTF-8 with a byte order\n"
    "mark.\n"
    "\n"
    "OUT \"-\" writes to standard output. OUT is written whole or not at all:\n"
    "a file that stood there is left as it was when the new one cannot be\n"
    "written. An OUT that is no regular file (a device, a FIFO) is refused,\n"
    "never replaced.\n"
    "\n"
    "Exit status: 0 on success, 1 when FILE cannot be read or OUT cannot be\n"
    "written, 2 on bad usage.\n",
    kOptions,
    false,
    Output::FileOrStandardOutput,
};

// Rows are written in pieces of about this size.
constexpr qsizetype kPieceBytes = qsizetype(256) * 1024;

// The samples read and written as they come: the memory of a piece,
// whatever the file's length.
int exportSamples(CommandRun& run)
{
    // A null stream ends the command with kFailed before any output is opened.
    files::FileStream* file = run.stream();
    if (!file)
        return kFailed;
    const files::CsvDialect dialect
        = run.has("--excel") ? files::CsvDialect::Spreadsheet : files::CsvDialect::Comma;
    OutputFile out(run.out());
    // The piece starts as the heading row, so the heading goes out with the first write; a data
    // file with no samples still gives a table holding only the heading.
    QByteArray piece = files::csvHeading(dialect);
    // Rows are added until the piece reaches kPieceBytes, so it can pass that size by at most one
    // row; the extra 1024 bytes leave room for that row.
    piece.reserve(kPieceBytes + 1024);
    files::DataFileContents contents;
    // Whether the head read so far makes a data file, asked once, at the
    // first sample or at the end.
    std::optional<std::optional<files::FileFinding>> notADataFile;
    // The outer optional is empty until the question has been asked; the inner one is empty when
    // the head is a data file. The first call checks the head gathered in contents so far, and
    // every later call returns that same answer.
    const auto headProblem = [&] {
        if (!notADataFile)
            notADataFile = files::checkDataFile(QByteArrayView(), contents).notADataFile;
        return *notADataFile;
    };
    bool written = true;
    const bool read = files::scanDataFile(
        *file, contents, [&](qint64 row, QByteArrayView dateTime, QByteArrayView level) {
            // A head that makes no data file ends the scan at its first sample, before any row is
            // added to the piece.
            if (headProblem())
                return false;
            files::appendCsvRow(piece, row, dateTime, level, dialect);
            if (piece.size() >= kPieceBytes) {
                // A failed write is kept in written and returned below, which ends the scan; the
                // samples still unread are never turned into rows.
                written = out.write(piece);
                piece.resize(0);
            }
            return written;
        });
    // A failed read is reported before any finding about the head, and the output is then never
    // committed.
    if (!read)
        return run.failRead();
    // Asked here as well for a file with no samples, where the callback never ran.
    if (const std::optional<files::FileFinding> problem = headProblem())
        return run.failFile(problem->english);
    // The order matters: a write that failed during the scan, the last partial piece, then the
    // commit. The output is committed only when every piece has been written.
    if (!written || !out.write(piece) || !out.commit())
        return run.fail(out.error());
    return kSucceeded;
}

} // namespace

// Hands the declaration and the export step to runCommand, which handles the arguments and
// supplies the CommandRun.
int runExport(const QStringList& args)
{
    return runCommand(kCommand, exportSamples, args);
}

} // namespace audrel::cli
