// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV export, byte for byte on a few rows, and read back by a strict CSV
// reader of the tests' own (tests/support/CsvReader.h).
#include "files/CsvExport.h"

#include "support/CsvReader.h"

#include <gtest/gtest.h>

using namespace audrel;
using namespace audrel::files;

namespace {

// Numbers the rows from 1 in the order given.
SampleTable tableOf(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    SampleTable t;
    qint64 n = 0;
    for (const auto& [dateTime, level] : rows)
        t.append(++n, QByteArrayView(dateTime), QByteArrayView(level));
    return t;
}

// Renders each row as "[a|b|…]" and a failed read as "malformed", so a whole expected result
// compares as one string.
std::string shown(const std::optional<testsupport::CsvRows>& rows)
{
    if (!rows)
        return "malformed";
    std::string text;
    for (const QStringList& row : *rows)
        text += "[" + row.join(QStringLiteral("|")).toStdString() + "]";
    return text;
}

} // namespace

// In the Comma dialect the separator is ",", the decimal mark is a point and there is no BOM. The
// Spreadsheet dialect starts with the UTF-8 BOM, uses ";" and writes a decimal comma. Both end
// lines with CRLF, turn "2024/03/05 23:59:59" into a date field "2024-03-05" and a time field, and
// write "----" as an empty level. An empty table still gets the heading line.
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

// These cases check the test reader itself. A final CRLF is optional, a quoted field may hold CRLF
// or a doubled quote, and empty fields are kept. A leading BOM is dropped, and ";" is plain text
// when "," separates. A quote inside an unquoted field, text after a closing quote, an unclosed
// quote or a bare LF make the whole text malformed.
TEST(CsvExport, TheTestsReaderFollowsTheRfc)
{
    // RFC 4180's own examples and the malformed texts a strict reader refuses.
    const struct
    {
        const char* bytes;
        std::string rows;
    } cases[] = {
        {"aaa,bbb,ccc\r\nzzz,yyy,xxx\r\n", "[aaa|bbb|ccc][zzz|yyy|xxx]"},
        {"aaa,bbb,ccc\r\nzzz,yyy,xxx", "[aaa|bbb|ccc][zzz|yyy|xxx]"},
        {"\"aaa\",\"b\r\nbb\",\"ccc\"\r\n", "[aaa|b\r\nbb|ccc]"},
        {"\"aaa\",\"b\"\"bb\",\"ccc\"\r\n", "[aaa|b\"bb|ccc]"},
        {",,\r\n", "[||]"},
        {"\xef\xbb\xbf"
         "a;b\r\n",
            "[a;b]"},
        {"a\"b,c\r\n", "malformed"},
        {"\"a\"b,c\r\n", "malformed"},
        {"\"abc\r\n", "malformed"},
        {"a,b\nc,d\r\n", "malformed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(testsupport::readCsv(c.bytes, ',')), c.rows) << c.bytes;
    // With ";" as separator, a quoted field keeps its ";".
    EXPECT_EQ(shown(testsupport::readCsv("a;\"b;c\";d\r\n", ';')), "[a|b;c|d]");
}

// A date-time that is not a stamp goes whole into Data, and Hora stays empty. The byte 0xE0 comes
// back as "à". Levels "----", "" and "Médio" become empty fields, and " 70.0 " becomes "70.0",
// with a comma in the Spreadsheet dialect. "85.3x" and "85;5,0" come back unchanged in both
// dialects, so the writer quotes whatever the separator would split.
TEST(CsvExport, ReadBackByAStrictReader)
{
    // Texts another program may have left in a file: separators, quotes,
    // a cp1252 letter, a date-time that is no stamp, a level with a comma's
    // neighbour ";".
    const SampleTable t = tableOf({{"2024/03/05 10:00:01", "90.5"}, {"2024/03/05 10:00:02", "----"},
        {"ontem, \"tarde\"; \xe0s 10h", "85.3x"}, {"2024/03/05 10:00:03", "85;5,0"},
        {"2024/03/05 10:00:04",
            "M\xe9"
            "dio"},
        {"2024/03/05 10:00:05", " 70.0 "}, {"2024/03/05 10:00:06", ""}});
    // The heading is compared as decoded text, so the accented letters must match the UTF-8 bytes
    // written in the test above.
    const std::string heading = "[Nº|Data|Hora|Nível (dB)]";
    EXPECT_EQ(shown(testsupport::readCsv(samplesCsv(t, CsvDialect::Comma), ',')),
        heading
            + "[1|2024-03-05|10:00:01|90.5][2|2024-03-05|10:00:02|]"
              "[3|ontem, \"tarde\"; às 10h||85.3x][4|2024-03-05|10:00:03|85;5,0]"
              "[5|2024-03-05|10:00:04|][6|2024-03-05|10:00:05|70.0][7|2024-03-05|10:00:06|]");
    EXPECT_EQ(shown(testsupport::readCsv(samplesCsv(t, CsvDialect::Spreadsheet), ';')),
        heading
            + "[1|2024-03-05|10:00:01|90,5][2|2024-03-05|10:00:02|]"
              "[3|ontem, \"tarde\"; às 10h||85.3x][4|2024-03-05|10:00:03|85;5,0]"
              "[5|2024-03-05|10:00:04|][6|2024-03-05|10:00:05|70,0][7|2024-03-05|10:00:06|]");
}
