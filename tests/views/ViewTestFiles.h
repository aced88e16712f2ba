// SPDX-License-Identifier: GPL-3.0-or-later
// Data files for the view tests, written out byte by byte as the recorder
// leaves them: cp1252 text, CR LF, TAB fields.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace audrel::viewtests {

struct PauseSpec
{
    // The fields of one pause line, as raw bytes: start, end and length in seconds.
    QByteArray start;
    QByteArray end;
    QByteArray seconds;
};

struct FileRecipe
{
    QList<QByteArray> levels; // one sample line each
    QList<PauseSpec> pauses;
    // Defaults written into the "Escala" settings line and the closing LFMax line.
    QByteArray range = "70-140";
    QByteArray maximum = "94.2";
};

inline QByteArray fileBytes(const FileRecipe& file)
{
    QByteArray b;
    // Every line, empty ones included, ends in CR LF.
    auto line = [&b](const QByteArray& text) { b += text + "\r\n"; };
    line("Real Time Data");
    for (int i = 0; i < 4; ++i)
        line("");
    line("Pondera\xe7\xe3o de tempo:Fast");
    line("Pondera\xe7\xe3o de frequ\xeancia:A");
    line("N\xedvel de Limiar:80");
    line("N\xedvel de crit\xe9rio:85");
    line("Taxa de troca:3");
    line("Peak Type:Llpk");
    line("Escala:" + file.range);
    line("");
    // The pause count is set between single blanks, ahead of the pause table.
    line(" " + QByteArray::number(file.pauses.size()) + " ");
    line("No.s\tPausa\tRetorno\tper\xedodo");
    for (qsizetype k = 0; k < file.pauses.size(); ++k) {
        const PauseSpec& p = file.pauses.at(k);
        // Pauses are numbered from 1 and their fields are joined by TABs.
        line(QByteArray::number(k + 1) + "\t" + p.start + "\t" + p.end + "\t" + p.seconds);
    }
    line("Dose\tLeq\tSE\tL(10)\tL(50)\tL(90)\tL(95)\tL(99)"
         "\tLEPd\tSEL\tPeak\tTWA\tPTWA\tLAvg\tPDose");
    // One value for each column heading above, with "----" where a value is absent.
    line("1.23\t78.4\t0.0123\t81.0\t78.0\t74.5\t----\t----\t62.1\t114.0\tLlpk\t----\t70.9\t78.4\t"
         "12.34");
    line("No.s\t      Data  Hora    \tdB");
    for (qsizetype i = 0; i < file.levels.size(); ++i) {
        // Sample i, counted from 0, is stamped at 10:00:00 + i seconds on 2024/03/05. For example,
        // i = 3725 gives 11:02:05. The hour wraps at 24 but the date does not change.
        const int second = int(i % 60);
        const int minute = int(i / 60 % 60);
        const int hour = int(10 + i / 3600);
        // Sample numbers start at 1, and each line ends with a TAB after its level.
        line(QByteArray::number(i + 1) + "\t2024/03/05 "
            + QString::asprintf("%02d:%02d:%02d", hour % 24, minute, second).toLatin1() + "\t"
            + file.levels.at(i) + "\t");
    }
    line("LFMax dB:" + file.maximum);
    return b;
}

} // namespace audrel::viewtests
