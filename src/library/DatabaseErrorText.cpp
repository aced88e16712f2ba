// SPDX-License-Identifier: GPL-3.0-or-later
#include "DatabaseErrorText.h"

namespace audrel::library {

namespace {

struct KnownCode
{
    const char* code;
    const char* reason; // UTF-8
};

// SQLite's primary result codes (an extended code keeps its primary one in
// its low byte) that a surveyor meets: a file another program is writing, a
// library on a read-only card or folder, a full disk, a file that is no
// database.
// clang-format off
const KnownCode kSqliteCodes[] = {
    {"3",  "permissão negada"},
    {"5",  "a biblioteca está ocupada por outro programa"},
    {"6",  "a biblioteca está ocupada por outro programa"},
    {"8",  "a biblioteca só pode ser lida"},
    {"10", "erro de leitura ou gravação no dispositivo"},
    {"11", "o arquivo da biblioteca está danificado"},
    {"13", "sem espaço no disco"},
    {"14", "não foi possível abrir o arquivo"},
    {"23", "permissão negada"},
    {"26", "não é uma base de dados SQLite"},
};

// PostgreSQL's SQLSTATE codes, and classes of them (two characters).
const KnownCode kPostgresCodes[] = {
    {"57P01", "o servidor foi desligado ou reiniciado"},
    {"57P02", "o servidor foi desligado ou reiniciado"},
    {"57P03", "o servidor ainda não aceita conexões"},
    {"08",    "a conexão com o servidor foi perdida"},
    {"28",    "o servidor recusou a autenticação"},
    {"3D000", "a base de dados não existe"},
    {"42501", "permissão negada"},
    {"53100", "sem espaço no disco do servidor"},
    {"53",    "o servidor está sem recursos"},
    {"25006", "a biblioteca só pode ser lida"},
};
// clang-format on

QString sqliteReason(const QString& code)
{
    bool ok = false;
    const int number = code.toInt(&ok);
    if (!ok)
        return {};
    const QString primary = QString::number(number & 0xff);
    for (const KnownCode& known : kSqliteCodes) {
        if (primary == QLatin1String(known.code))
            return QString::fromUtf8(known.reason);
    }
    return {};
}

QString postgresReason(const QString& code)
{
    // The whole code first, then its class.
    for (const KnownCode& known : kPostgresCodes) {
        if (code == QLatin1String(known.code))
            return QString::fromUtf8(known.reason);
    }
    for (const KnownCode& known : kPostgresCodes) {
        if (qstrlen(known.code) == 2 && code.startsWith(QLatin1String(known.code)))
            return QString::fromUtf8(known.reason);
    }
    return {};
}

// The database's words on one line: PostgreSQL answers on several (ERROR,
// DETAIL, HINT), and Qt puts the SQLSTATE after them in brackets.
QString wordsOf(const QSqlError& error)
{
    QString words = error.databaseText().simplified();
    if (!error.nativeErrorCode().isEmpty()) {
        const QString suffix = QStringLiteral("(%1)").arg(error.nativeErrorCode());
        if (words.endsWith(suffix))
            words.chop(suffix.size());
        words = words.trimmed();
    }
    if (words.isEmpty())
        words = error.text().simplified();
    return words;
}

QString withReason(const QString& reason, const QString& words)
{
    if (reason.isEmpty())
        return words;
    if (words.isEmpty())
        return reason;
    return reason + QString::fromUtf8(" — ") + words;
}

} // namespace

QString portugueseDatabaseReason(Backend backend, const QString& code)
{
    if (code.isEmpty())
        return {};
    return backend == Backend::Sqlite ? sqliteReason(code) : postgresReason(code);
}

LibraryError databaseError(const QSqlError& error)
{
    const QString words = wordsOf(error);
    LibraryError result
        = libraryError(LibraryProblem::Database, QStringLiteral("database error: %1").arg(words),
            QString::fromUtf8("erro na base de dados: %1").arg(words));
    result.databaseText = words;
    result.code = error.nativeErrorCode();
    return result;
}

LibraryError namedDatabaseError(const DatabaseLocation& where, const LibraryError& error)
{
    if (error.problem != LibraryProblem::Database || error.databaseText.isEmpty())
        return error;
    LibraryError named = error;
    const QString name = where.displayName();
    named.inEnglish = QStringLiteral("library %1: %2").arg(name, error.databaseText);
    named.inPortuguese = QStringLiteral("biblioteca %1: %2")
                             .arg(name,
                                 withReason(portugueseDatabaseReason(where.backend, error.code),
                                     error.databaseText));
    return named;
}

LibraryError cannotOpenError(const DatabaseLocation& where, const QSqlError& error)
{
    const QString words = wordsOf(error);
    const QString name = where.displayName();
    LibraryError result = libraryError(LibraryProblem::Database,
        QStringLiteral("cannot open the library %1: %2").arg(name, words),
        QString::fromUtf8("não foi possível abrir a biblioteca %1: %2")
            .arg(name,
                withReason(
                    portugueseDatabaseReason(where.backend, error.nativeErrorCode()), words)));
    result.code = error.nativeErrorCode();
    return result;
}

} // namespace audrel::library
