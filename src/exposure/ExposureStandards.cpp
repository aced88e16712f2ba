// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExposureStandards.h"

namespace audrel::exposure {

namespace {

char upper(char c)
{
    // Only ASCII a–z are upper-cased; every other byte is compared as it is.
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

} // namespace

bool sameCaption(std::string_view a, std::string_view b)
{
    // Texts of different lengths never match.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i]))
            return false;
    }
    return true;
}

std::optional<ExposureStandard> fixedStandardByCaption(std::string_view caption)
{
    // Returns a copy of the first entry in table order whose caption matches.
    for (const ExposureStandard& standard : kFixedStandardTable) {
        if (sameCaption(standard.caption, caption))
            return standard;
    }
    return std::nullopt;
}

} // namespace audrel::exposure
