// SPDX-License-Identifier: GPL-3.0-or-later
#include "DriverSymbols.h"

#include <dlfcn.h>

namespace audrel::library {

void* loadedSymbol(const char* soname, const char* symbol)
{
    // RTLD_NOLOAD: only a library already in the process; the reference
    // this takes is given back at once, the driver keeps its own.
    void* library = ::dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return nullptr;
    void* address = ::dlsym(library, symbol);
    ::dlclose(library);
    return address;
}

} // namespace audrel::library
