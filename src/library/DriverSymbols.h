// SPDX-License-Identifier: GPL-3.0-or-later
// A function of the database client library a Qt SQL driver has loaded
// (libpq for PostgreSQL, libsqlite3 for SQLite), for what the driver itself
// does not offer (PostgresLink.h, SqliteLink.h).
//
// The program does not link those libraries: an SQLite user never loads
// libpq and its TLS and Kerberos libraries (a third more memory at start),
// and the functions used are always those of the very library the driver
// talks through. A library the driver did not load (a driver built with
// its own SQLite inside) gives nothing, and the caller does without.
#pragma once

#include <type_traits>

namespace audrel::library {

// The address of `symbol` in the already loaded shared library `soname`
// ("libpq.so.5"), or null.
[[nodiscard]] void* loadedSymbol(const char* soname, const char* symbol);

// The same as a function pointer of the type asked for, taken from the
// library's header as decltype(&name) (which does not need the library at
// link time).
template<typename Pointer>
[[nodiscard]] Pointer loadedFunction(const char* soname, const char* symbol)
{
    static_assert(std::is_pointer_v<Pointer>);
    return reinterpret_cast<Pointer>(loadedSymbol(soname, symbol));
}

} // namespace audrel::library
