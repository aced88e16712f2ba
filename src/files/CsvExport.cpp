// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvExport.h"

#include "Cp1252.h"
#include "SampleStatistics.h"
#include "StampParts.h"

#include <charconv>

namespace audrel::files {

namespace {

struct Dialect
{
    char separator;
    char decimal;
};

Dialect dialectOf(CsvDialect d)
{
    return d == CsvDialect::Spreadsheet ? Dialect {';', ','} : Dialect {',', '.'};
}

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (uchar(c) >= 0x80)
            return false;
    }
    return true;
}

// A text cell: UTF-8, in double quotes (doubled inside) when it holds the
// separator, a quote or a line end, as RFC 4180 asks.
void appendText(QByteArray& out, QByteArrayView cp1252, char separator)
{
    const QByteArray utf8 = isAscii(cp1252) ? cp1252.toByteArray() : fromCp1252(cp1252).toUtf8();
    bool quote = false;
    for (const char c : utf8) {
        if (c == separator || c == '"' || c == '\r' || c == '\n') {
            quote = true;
            break;
        }
    }
    if (!quote) {
        out += utf8;
        return;
    }
    out += '"';
    for (const char c : utf8) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// Digits with at most one point and a digit on both sides: a level as the
// meter writes it, taken by every spreadsheet as a number.
bool isPlainNumber(QByteArrayView text)
{
    qsizetype point = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '.' && point < 0)
            point = i;
        else if (unsigned(text[i]) - unsigned('0') > 9)
            return false;
    }
    return !text.isEmpty() && point != 0 && point != text.size() - 1;
}

void appendLevel(QByteArray& out, QByteArrayView level, const Dialect& d)
{
    QByteArrayView trimmed = level;
    while (!trimmed.isEmpty() && trimmed.front() == ' ')
        trimmed = trimmed.sliced(1);
    while (!trimmed.isEmpty() && trimmed.back() == ' ')
        trimmed.chop(1);
    if (isPlainNumber(trimmed)) {
        const qsizetype start = out.size();
        out += trimmed;
        if (d.decimal != '.') {
            char* data = out.data() + start;
            for (qsizetype i = 0; i < trimmed.size(); ++i) {
                if (data[i] == '.')
                    data[i] = d.decimal;
            }
        }
        return;
    }
    // An under-range sample has lost its level: an empty cell.
    if (isLostLevel(trimmed))
        return;
    appendText(out, level, d.separator);
}

void appendTwo(QByteArray& out, int value)
{
    out += char('0' + value / 10 % 10);
    out += char('0' + value % 10);
}

void appendStamp(QByteArray& out, QByteArrayView dateTime, char separator)
{
    const std::optional<StampParts> p = stampParts(dateTime);
    if (!p) {
        appendText(out, dateTime, separator);
        out += separator;
        return;
    }
    appendTwo(out, p->year / 100);
    appendTwo(out, p->year);
    out += '-';
    appendTwo(out, p->month);
    out += '-';
    appendTwo(out, p->day);
    out += separator;
    appendTwo(out, p->hour);
    out += ':';
    appendTwo(out, p->minute);
    out += ':';
    appendTwo(out, p->second);
}

} // namespace

QByteArray csvHeading(CsvDialect dialect)
{
    const Dialect d = dialectOf(dialect);
    QByteArray out;
    if (dialect == CsvDialect::Spreadsheet)
        out += "\xEF\xBB\xBF";
    const QString heading = QStringList {QStringLiteral("Nº"), QStringLiteral("Data"),
        QStringLiteral("Hora"), QStringLiteral("Nível (dB)")}
                                .join(QLatin1Char(d.separator));
    out += heading.toUtf8();
    out += "\r\n";
    return out;
}

namespace {

char* writeTwo(char* w, int value)
{
    *w++ = char('0' + value / 10 % 10);
    *w++ = char('0' + value % 10);
    return w;
}

// The row of a sample stamped as the program stamps them whose level is a
// plain number or lost, the shape of nearly every row, written straight
// into `line` (room for 64 bytes); nullptr for any other row.
char* writeCommonRow(
    char* line, qint64 number, QByteArrayView dateTime, QByteArrayView level, const Dialect& d)
{
    const std::optional<StampParts> p = stampParts(dateTime);
    if (!p)
        return nullptr;
    while (!level.isEmpty() && level.front() == ' ')
        level = level.sliced(1);
    while (!level.isEmpty() && level.back() == ' ')
        level.chop(1);
    const bool plain = isPlainNumber(level);
    if ((!plain && !isLostLevel(level)) || level.size() > 16)
        return nullptr;
    char* w = std::to_chars(line, line + 24, number).ptr;
    *w++ = d.separator;
    w = writeTwo(w, p->year / 100);
    w = writeTwo(w, p->year);
    *w++ = '-';
    w = writeTwo(w, p->month);
    *w++ = '-';
    w = writeTwo(w, p->day);
    *w++ = d.separator;
    w = writeTwo(w, p->hour);
    *w++ = ':';
    w = writeTwo(w, p->minute);
    *w++ = ':';
    w = writeTwo(w, p->second);
    *w++ = d.separator;
    // An under-range sample has lost its level: an empty cell.
    if (plain) {
        for (const char c : level)
            *w++ = c == '.' ? d.decimal : c;
    }
    *w++ = '\r';
    *w++ = '\n';
    return w;
}

} // namespace

void appendCsvRow(QByteArray& out, qint64 number, QByteArrayView dateTime, QByteArrayView level,
    CsvDialect dialect)
{
    const Dialect d = dialectOf(dialect);
    char line[64];
    if (const char* end = writeCommonRow(line, number, dateTime, level, d)) {
        out.append(line, end - line);
        return;
    }
    out += QByteArray::number(number);
    out += d.separator;
    appendStamp(out, dateTime, d.separator);
    out += d.separator;
    appendLevel(out, level, d);
    out += "\r\n";
}

QByteArray samplesCsv(const SampleTable& samples, CsvDialect dialect)
{
    QByteArray out;
    out.reserve(samples.size() * 32 + 64);
    out += csvHeading(dialect);
    for (qsizetype i = 0; i < samples.size(); ++i)
        appendCsvRow(
            out, samples.number(i), samples.dateTimeBytes(i), samples.levelBytes(i), dialect);
    return out;
}

} // namespace audrel::files
