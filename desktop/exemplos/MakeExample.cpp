// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the example data file: example_maker desktop/exemplos/exemplo-jornada.dosi
#include "ExampleWorkday.h"

#include <QFile>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    // Exactly one argument, the output path, is accepted; any other count prints the usage and
    // returns 2.
    if (argc != 2) {
        std::fputs("usage: example_maker FILE.dosi\n", stderr);
        return 2;
    }
    const QByteArray bytes = audrel::example::exampleWorkday();
    QFile file(QString::fromLocal8Bit(argv[1]));
    // An empty example, a file that will not open or a short write each report status 1.
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "example_maker: %s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
