// SPDX-License-Identifier: GPL-3.0-or-later
#include "DatabaseLocation.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace audrel::library {

namespace {

// The file name joined to the per-user data folder by defaultDatabasePath.
constexpr auto kDefaultFileName = "biblioteca.sqlite";

// `error` may be null, and then nothing is reported; either way the result is empty.
std::optional<DatabaseLocation> refuse(
    LibraryError* error, LibraryProblem problem, const QString& english, const QString& portuguese)
{
    if (error)
        *error = libraryError(problem, english, portuguese);
    return std::nullopt;
}

// `why` and `porque` are the same reason in English and Portuguese, each after its own fixed
// opening.
std::optional<DatabaseLocation> badUrl(
    LibraryError* error, const QString& why, const QString& porque)
{
    return refuse(error, LibraryProblem::BadUrl,
        QStringLiteral("database URL not understood: %1").arg(why),
        QString::fromUtf8("endereço da base de dados não entendido: %1").arg(porque));
}

std::optional<DatabaseLocation> passwordRefused(LibraryError* error)
{
    return refuse(error, LibraryProblem::PasswordInUrl,
        QStringLiteral("the database URL holds a password: take it out and put it in the "
                       "PostgreSQL password file (~/.pgpass, or the file PGPASSFILE names)"),
        QString::fromUtf8("o endereço da base de dados contém uma senha: retire-a e coloque-a "
                          "no arquivo de senhas do PostgreSQL (~/.pgpass, ou o arquivo que "
                          "PGPASSFILE indica)"));
}

// Only these six modes ever reach the connection options, so no text from the URL can add another
// libpq option.
bool isKnownSslMode(const QString& mode)
{
    static const QStringList modes {QStringLiteral("disable"), QStringLiteral("allow"),
        QStringLiteral("prefer"), QStringLiteral("require"), QStringLiteral("verify-ca"),
        QStringLiteral("verify-full")};
    return modes.contains(mode);
}

// "5432" gives 5432; "0", "65536" and "54a" give nothing, and the caller refuses the URL.
std::optional<int> portOf(const QString& text)
{
    bool ok = false;
    const int port = text.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

// The checks run in order: the raw text is checked for a password, then the parsed URL, then the
// database name, then each query parameter.
std::optional<DatabaseLocation> parsePostgresUrl(const QString& text, LibraryError* error)
{
    // Looked at before the URL is parsed, so that no message can repeat a
    // password: the user part runs from "//" to the last "@" before the "?"
    // (a password may hold a "/" that was not written as %2F).
    const qsizetype authorityStart = text.indexOf(QLatin1String("//")) + 2;
    // With no '?', the whole text is searched for the '@'.
    const qsizetype queryStart = text.indexOf(QLatin1Char('?'));
    const QString beforeQuery = queryStart < 0 ? text : text.left(queryStart);
    const qsizetype at = beforeQuery.lastIndexOf(QLatin1Char('@'));
    if (at >= authorityStart
        && beforeQuery.mid(authorityStart, at - authorityStart).contains(QLatin1Char(':')))
        return passwordRefused(error);

    const QUrl url(text, QUrl::StrictMode);
    const QUrlQuery query(url);
    // This also catches a password given as "?password=" or one QUrl found in a form the raw check
    // missed.
    if (query.hasQueryItem(QStringLiteral("password")) || !url.password().isEmpty())
        return passwordRefused(error);
    // QUrl's own error text repeats the URL: not shown.
    if (!url.isValid())
        return badUrl(error, QStringLiteral("not a valid URL (postgresql://user@host:port/dbname)"),
            QString::fromUtf8(
                "não é um endereço válido (postgresql://usuario@servidor:porta/base)"));

    DatabaseLocation location;
    location.backend = Backend::Postgres;
    location.host = url.host(QUrl::FullyDecoded);
    location.user = url.userName(QUrl::FullyDecoded);
    // Without a port, -1 is kept, which DatabaseLocation reads as libpq's default.
    location.port = url.port(-1);
    location.database = url.path(QUrl::FullyDecoded);
    // The path "/ruido" gives the name "ruido".
    if (location.database.startsWith(QLatin1Char('/')))
        location.database.remove(0, 1);
    if (location.database.isEmpty() || location.database.contains(QLatin1Char('/')))
        return badUrl(error, QStringLiteral("it names no database (postgresql://user@host/dbname)"),
            QString::fromUtf8("falta o nome da base (postgresql://usuario@servidor/base)"));

    // Query parameters override what the authority gave, and a later parameter with the same key
    // overrides an earlier one.
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("host")) {
            location.host = value;
        } else if (key == QLatin1String("user")) {
            location.user = value;
        } else if (key == QLatin1String("port")) {
            const std::optional<int> port = portOf(value);
            if (!port)
                return badUrl(error,
                    QStringLiteral("port '%1' is not a number from 1 to 65535").arg(value),
                    QString::fromUtf8("a porta '%1' não é um número de 1 a 65535").arg(value));
            location.port = *port;
        } else if (key == QLatin1String("sslmode")) {
            if (!isKnownSslMode(value))
                return badUrl(error, QStringLiteral("unknown sslmode '%1'").arg(value),
                    QString::fromUtf8("sslmode '%1' desconhecido").arg(value));
            location.sslMode = value;
        } else {
            // Only what the program passes on itself: nothing else reaches
            // the connection string.
            return badUrl(error,
                QStringLiteral("unknown parameter '%1' (host, port, user and sslmode are known)")
                    .arg(key),
                QString::fromUtf8("parâmetro '%1' desconhecido (são aceitos host, port, user e "
                                  "sslmode)")
                    .arg(key));
        }
    }
    return location;
}

} // namespace

QString DatabaseLocation::displayName() const
{
    if (backend == Backend::Sqlite)
        return sqlitePath;
    QString text = QStringLiteral("postgresql://");
    if (!user.isEmpty())
        text += user + QLatin1Char('@');
    if (!host.startsWith(QLatin1Char('/')))
        text += host;
    if (port >= 0 && !host.startsWith(QLatin1Char('/')))
        text += QLatin1Char(':') + QString::number(port);
    text += QLatin1Char('/') + database;
    if (host.startsWith(QLatin1Char('/')))
        text += QStringLiteral("?host=") + host;
    return text;
}

QString defaultDatabasePath()
{
    // The folder comes from the application and organisation names, so they must be set before
    // this is called.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(folder).filePath(QLatin1String(kDefaultFileName));
}

std::optional<DatabaseLocation> parseDatabaseLocation(const QString& text, LibraryError* error)
{
    if (text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive))
        return parsePostgresUrl(text, error);
    const qsizetype scheme = text.indexOf(QLatin1String("://"));
    if (scheme > 0) {
        return badUrl(error,
            QStringLiteral("unknown kind of database '%1' (an SQLite file or postgresql://)")
                .arg(text.left(scheme)),
            QString::fromUtf8("tipo de base '%1' desconhecido (um arquivo SQLite ou "
                              "postgresql://)")
                .arg(text.left(scheme)));
    }
    DatabaseLocation location;
    // An empty text gives the default file; any other text is used as the path unchanged.
    location.sqlitePath = text.isEmpty() ? defaultDatabasePath() : text;
    return location;
}

} // namespace audrel::library
