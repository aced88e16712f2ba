// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFileLines.h"

#include "Cp1252.h"

namespace audrel::files {

QString sampleColumnHeading()
{
    // The blanks are part of the heading, laid out as DataFileLines.h describes.
    return QStringLiteral("No.s\t      Data  Hora    \tdB");
}

QStringList listGridHeading()
{
    return {QStringLiteral("No.s"), QStringLiteral("     Data  Hora    "), QStringLiteral("dB")};
}

QStringList pauseHeading()
{
    return {QStringLiteral("No.s"), QStringLiteral("Pausa"), QStringLiteral("Retorno"),
        QStringLiteral("período")};
}

// Characters that code page 1252 cannot hold are written as "?".
QByteArray textLine(QStringView text)
{
    QByteArray bytes = toCp1252(text);
    bytes.append(kLineEnd);
    return bytes;
}

QByteArray joinedLine(const QStringList& cells)
{
    return textLine(cells.join(QLatin1Char('\t')));
}

// Unlike joinedLine, the last cell also gets a TAB; an empty list gives just CR LF.
QByteArray tabEndedLine(const QStringList& cells)
{
    QByteArray bytes;
    for (const QString& cell : cells) {
        bytes.append(toCp1252(cell));
        bytes.append('\t');
    }
    bytes.append(kLineEnd);
    return bytes;
}

QByteArray settingsLines(const SettingsPairs& settings)
{
    QByteArray bytes;
    for (const SettingsPair& pair : settings)
        bytes.append(textLine(QString(pair.title + QLatin1Char(':') + pair.value)));
    return bytes;
}

QByteArray recordingHeader(const SettingsPairs& settings)
{
    QByteArray bytes = textLine(QString::fromLatin1(kRecordingFirstLine));
    for (int i = 0; i < 4; ++i)
        bytes.append(kLineEnd);
    bytes.append(settingsLines(settings));
    bytes.append(kLineEnd);
    bytes.append(textLine(sampleColumnHeading()));
    return bytes;
}

// The TAB after the level, before CR LF, is what lets checkDataFile tell a whole last line from a
// cut one.
QByteArray sampleLine(qint64 number, QStringView stamp, QStringView levelText)
{
    QByteArray bytes = QByteArray::number(number);
    bytes.append('\t');
    bytes.append(toCp1252(stamp));
    bytes.append('\t');
    bytes.append(toCp1252(levelText));
    bytes.append('\t');
    bytes.append(kLineEnd);
    return bytes;
}

// Only the first character of the response is used, so "Fast" gives "LFMax dB" and an empty
// response gives "LMax dB".
QString maximumTitle(QStringView responseText)
{
    return QLatin1Char('L') + responseText.left(1).toString() + QStringLiteral("Max dB");
}

QByteArray maximumLine(QStringView responseText, QStringView maxText)
{
    return textLine(QString(maximumTitle(responseText) + QLatin1Char(':') + maxText.toString()));
}

// A count of 3 gives " 3 " and CR LF; the leading-number parse used on reading skips the blank
// before the digits.
QByteArray pauseCountLine(qsizetype count)
{
    return ' ' + QByteArray::number(count) + ' ' + kLineEnd;
}

QByteArray pauseTableLine(qsizetype number, const PauseLine& pause)
{
    return joinedLine(
        {QString::number(number), pause.start, pause.end, QString::number(pause.seconds)});
}

} // namespace audrel::files
