// SPDX-License-Identifier: GPL-3.0-or-later
#include "NamedStandards.h"

namespace audrel::exposure {

std::optional<NamedStandard> namedStandardByCaption(std::string_view caption)
{
    // Uses the same case-insensitive match as the fixed standards. The meter's captions come
    // first, so the earliest match wins.
    for (const NamedStandard& standard : kNamedStandards) {
        if (sameCaption(standard.caption, caption))
            return standard;
    }
    return std::nullopt;
}

std::string namedStandardCaptions()
{
    std::string text;
    for (const NamedStandard& standard : kNamedStandards) {
        // A separator goes before every caption except the first, giving "OSHA-80, OSHA-90, …".
        if (!text.empty())
            text += ", ";
        text += standard.caption;
    }
    return text;
}

} // namespace audrel::exposure
