// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelDistribution.h"

#include "NumberText.h"

#include <cmath>

namespace audrel::exposure {

void LevelDistribution::clear()
{
    // Clears the tenths histogram's counters.
    m_tenths.clear();
    m_wholeDb.fill(0);
    m_count = 0;
}

void LevelDistribution::addLevelText(std::string_view text)
{
    ++m_count;
    // Any '-' in the text, including a minus sign, counts as under range.
    if (text.find('-') != std::string_view::npos) {
        m_tenths.add(kUnderRangeBin);
        ++m_wholeDb[kUnderRangeWholeDb];
        return;
    }
    const double level = leadingNumber(text);
    m_tenths.add(binForLevel(level));
    int whole = 0;
    // Zero, negative or unreadable levels count at 0, and levels at 140 or above count at 140. For
    // example, 90.96 counts at whole dB 90 while its tenths bin is 910.
    if (level > 0.0)
        whole = level >= double(kWholeDbSize - 1) ? kWholeDbSize - 1 : int(std::floor(level));
    ++m_wholeDb[std::size_t(whole)];
}

} // namespace audrel::exposure
