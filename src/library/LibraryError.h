// SPDX-License-Identifier: GPL-3.0-or-later
// Why the library could not do what it was asked, in one line for
// audrel-cli (English) and one for the program's windows (Portuguese).
#pragma once

#include <QString>

namespace audrel::library {

enum class LibraryProblem {
    None,
    FileUnreadable, // the file to import could not be read (missing, a folder, too large, ...)
    NotADataFile, // its first line is none of the three kinds of data file
    IncompleteDataFile, // no statistics row, no samples or no maximum line: cut short
    NotFound, // no measurement with that id
    PasswordInUrl, // a password was written into the database URL
    BadUrl, // a database URL that cannot be understood
    DriverMissing, // Qt's SQLite or PostgreSQL driver is not installed
    NewerSchema, // the database was made by a newer version of the program
    NoLibrary, // reading found no library there (reading never makes one)
    ForeignDatabase, // a database of another program: it is left as it is
    ReadOnly, // the library can be read, not changed (a file or folder the user may not write)
    Database, // the database refused or failed: the driver says why
    WriteFailed, // a file taken out of the library could not be written
};

struct LibraryError
{
    LibraryProblem problem = LibraryProblem::None;
    QString inEnglish; // one line, for audrel-cli
    QString inPortuguese; // one line, for the windows
    // Problem Database: the database's own words (one line, English) and its
    // code (SQLite's result code, PostgreSQL's SQLSTATE), as the driver gave
    // them, for the messages that name the library (DatabaseErrorText.h).
    QString databaseText;
    QString code;

    [[nodiscard]] bool ok() const { return problem == LibraryProblem::None; }
};

[[nodiscard]] inline LibraryError libraryError(
    LibraryProblem problem, const QString& inEnglish, const QString& inPortuguese)
{
    return LibraryError {problem, inEnglish, inPortuguese, {}, {}};
}

} // namespace audrel::library
