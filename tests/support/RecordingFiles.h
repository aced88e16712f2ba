// SPDX-License-Identifier: GPL-3.0-or-later
// Data files of a given length for the tests that open one while a
// recording runs: one level every second from `start`.
#pragma once

#include "files/DataFileLines.h"
#include "files/DataFileWriter.h"
#include "files/SettingsPairs.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

namespace audrel::testsupport {

inline QByteArray recordingFile(int samples, const QDateTime& start, QStringView level = u"85.3")
{
    QByteArray temporary = files::recordingHeader(
        files::mainWindowSettings("Slow", "A", "80", "85", "5", "Llpk", "70-140"));
    for (int n = 1; n <= samples; ++n) {
        temporary += files::sampleLine(
            n, start.addSecs(n).toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")), level);
    }
    temporary += files::maximumLine(u"Slow", level);
    return files::finalDataFile(temporary, {}, QStringList(15, QStringLiteral("0.0")));
}

} // namespace audrel::testsupport
