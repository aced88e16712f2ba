// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV export, byte for byte on a few rows, and read back by a real CSV
// reader: Python's csv module, when python3 is on the machine.
#include "files/CsvExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace audrel::files;

namespace {

SampleTable tableOf(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    SampleTable t;
    qint64 n = 0;
    for (const auto& [dateTime, level] : rows)
        t.append(++n, QByteArrayView(dateTime), QByteArrayView(level));
    return t;
}

// The rows Python's csv module reads from `bytes`; the heading first.
QJsonArray readByPython(const QByteArray& bytes, CsvDialect dialect)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("samples.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    file.close();
    // utf-8-sig takes the byte order mark off; newline="" lets the module
    // see the line ends itself, as its documentation asks.
    const QString script
        = QStringLiteral("import csv, json, sys\n"
                         "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                         "    rows = list(csv.reader(f, delimiter=sys.argv[2], strict=True))\n"
                         "print(json.dumps(rows))\n");
    QProcess python;
    python.start(QStringLiteral("python3"),
        {QStringLiteral("-c"), script, path,
            dialect == CsvDialect::Spreadsheet ? QStringLiteral(";") : QStringLiteral(",")});
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

std::string json(const QJsonArray& rows)
{
    return QJsonDocument(rows).toJson(QJsonDocument::Compact).toStdString();
}

QJsonArray rowOf(std::initializer_list<const char*> cells)
{
    QJsonArray row;
    for (const char* c : cells)
        row.append(QString::fromUtf8(c));
    return row;
}

} // namespace

TEST(CsvExport, BothDialectsByteForByte)
{
    const SampleTable t = tableOf({{"2024/03/05 23:59:59", "90.5"}, {"2024/03/06 00:00:00", "----"},
        {"2024/03/06 00:00:01", "140.0"}});
    EXPECT_EQ(samplesCsv(t, CsvDialect::Comma),
        QByteArray("N\xc2\xba,Data,Hora,N\xc3\xadvel (dB)\r\n"
                   "1,2024-03-05,23:59:59,90.5\r\n"
                   "2,2024-03-06,00:00:00,\r\n"
                   "3,2024-03-06,00:00:01,140.0\r\n"));
    EXPECT_EQ(samplesCsv(t, CsvDialect::Spreadsheet),
        QByteArray("\xef\xbb\xbfN\xc2\xba;Data;Hora;N\xc3\xadvel (dB)\r\n"
                   "1;2024-03-05;23:59:59;90,5\r\n"
                   "2;2024-03-06;00:00:00;\r\n"
                   "3;2024-03-06;00:00:01;140,0\r\n"));
    EXPECT_EQ(samplesCsv(SampleTable(), CsvDialect::Comma),
        QByteArray("N\xc2\xba,Data,Hora,N\xc3\xadvel (dB)\r\n"));
}

TEST(CsvExport, ReadBackByPythonsCsvModule)
{
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 is not installed: the CSV files are not read back";
    // Texts another program may have left in a file: separators, quotes,
    // a cp1252 letter, a date-time that is no stamp, a level with a comma's
    // neighbour ";".
    const SampleTable t = tableOf({{"2024/03/05 10:00:01", "90.5"}, {"2024/03/05 10:00:02", "----"},
        {"ontem, \"tarde\"; \xe0s 10h", "85.3x"}, {"2024/03/05 10:00:03", "85;5,0"},
        {"2024/03/05 10:00:04",
            "M\xe9"
            "dio"},
        {"2024/03/05 10:00:05", " 70.0 "}, {"2024/03/05 10:00:06", ""}});
    const QJsonArray expected = {rowOf({"Nº", "Data", "Hora", "Nível (dB)"}),
        rowOf({"1", "2024-03-05", "10:00:01", "90.5"}), rowOf({"2", "2024-03-05", "10:00:02", ""}),
        rowOf({"3", "ontem, \"tarde\"; às 10h", "", "85.3x"}),
        rowOf({"4", "2024-03-05", "10:00:03", "85;5,0"}), rowOf({"5", "2024-03-05", "10:00:04", ""}),
        rowOf({"6", "2024-03-05", "10:00:05", "70.0"}), rowOf({"7", "2024-03-05", "10:00:06", ""})};
    EXPECT_EQ(
        json(readByPython(samplesCsv(t, CsvDialect::Comma), CsvDialect::Comma)), json(expected));

    QJsonArray spreadsheet = expected;
    QJsonArray first = spreadsheet.at(1).toArray();
    first[3] = QStringLiteral("90,5");
    spreadsheet[1] = first;
    QJsonArray sixth = spreadsheet.at(6).toArray();
    sixth[3] = QStringLiteral("70,0");
    spreadsheet[6] = sixth;
    EXPECT_EQ(json(readByPython(samplesCsv(t, CsvDialect::Spreadsheet), CsvDialect::Spreadsheet)),
        json(spreadsheet));
}
