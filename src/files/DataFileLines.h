// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of a ".dosi" data file: cp1252 text, CR LF line ends, one TAB
// between fields, numbers with "." and no commas (a comma ends an item when
// the file is read back).
#pragma once

#include "SettingsPairs.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace audrel::files {

inline constexpr char kLineEnd[] = "\r\n";

// First lines of the three kinds of data file (and the temporary file).
inline constexpr char kRecordingFirstLine[] = "Real Time Data";
inline constexpr char kRealTimeListFirstLine[] = "Real Time List";
inline constexpr char kDataLoggerFirstLine[] = "Data Logger vOZ";

// Column heading of the sample lines of a recording: "No.s", six spaces,
// "Data", two spaces, "Hora", four spaces, "dB".
[[nodiscard]] QString sampleColumnHeading();
// The list windows' own heading cells: "No.s", five spaces, "Data", two
// spaces, "Hora", four spaces, "dB".
[[nodiscard]] QStringList listGridHeading();
// "No.s", "Pausa", "Retorno", "período".
[[nodiscard]] QStringList pauseHeading();

// One pause of a recording: its start and end times "hh:mm:ss" and the number
// of one-second ticks counted while paused.
struct PauseLine
{
    QString start;
    QString end;
    int seconds = 0;

    bool operator==(const PauseLine&) const = default;
};

// A text line: cp1252 bytes and CR LF.
[[nodiscard]] QByteArray textLine(QStringView text);
// Cells joined by TAB.
[[nodiscard]] QByteArray joinedLine(const QStringList& cells);
// Every cell followed by a TAB (the shape of a sample line and of the list
// windows' grid rows).
[[nodiscard]] QByteArray tabEndedLine(const QStringList& cells);

// "title:value" lines 6 to 12.
[[nodiscard]] QByteArray settingsLines(const SettingsPairs& settings);

// Lines 1 to 14 of the temporary recording file: "Real Time Data", four
// empty lines, the seven settings, an empty line, the column heading.
[[nodiscard]] QByteArray recordingHeader(const SettingsPairs& settings);

// "n TAB yyyy/mm/dd hh:mm:ss TAB level TAB CR LF".
[[nodiscard]] QByteArray sampleLine(qint64 number, QStringView stamp, QStringView levelText);

// "L" & first letter of the time weighting & "Max dB:" & the maximum text;
// "LFMax dB:94.2" for a fast time weighting.
[[nodiscard]] QByteArray maximumLine(QStringView responseText, QStringView maxText);
// "LFMax dB" for "Fast": the maximum title shown by the views.
[[nodiscard]] QString maximumTitle(QStringView responseText);

// " P " (one blank either side), the pause table heading and one pause line
// "k TAB start TAB end TAB seconds".
[[nodiscard]] QByteArray pauseCountLine(qsizetype count);
[[nodiscard]] QByteArray pauseTableLine(qsizetype number, const PauseLine& pause);

} // namespace audrel::files
