// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelScenario.h"

#include <QRegularExpression>

#include <algorithm>

namespace audrel::sim {

namespace {

// "85.3" -> 853; at most one decimal, and no more than a 16-bit level holds.
std::optional<unsigned> tenthsFromText(const QString& text)
{
    // After trimming, one to four digits and at most one decimal; no sign or exponent, so "-3" and
    // "85.25" fail.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,4})(?:\\.(\\d))?$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const unsigned whole = match.captured(1).toUInt();
    const unsigned tenth = match.captured(2).isEmpty() ? 0 : match.captured(2).toUInt();
    // "85.3" gives 85 * 10 + 3 = 853; "6553.6" gives 65536, above 0xFFFF, and is refused.
    const unsigned tenths = whole * 10 + tenth;
    if (tenths > 0xFFFF)
        return std::nullopt;
    return tenths;
}

} // namespace

LevelScenario::LevelScenario(Kind kind, std::vector<unsigned> levels, std::uint32_t seed)
    : m_kind(kind)
    , m_levels(std::move(levels))
    , m_random(seed)
{
    // An empty list would leave front() undefined and make the modulo in step() divide by zero, so
    // it becomes a single 0.
    if (m_levels.empty())
        m_levels.push_back(0);
    m_level = m_levels.front();
}

LevelScenario LevelScenario::constant(unsigned tenths)
{
    return LevelScenario(Kind::Constant, {tenths}, 0);
}

LevelScenario LevelScenario::cycle(std::vector<unsigned> tenths)
{
    return LevelScenario(Kind::Cycle, std::move(tenths), 0);
}

LevelScenario LevelScenario::walk(std::uint32_t seed)
{
    return LevelScenario(Kind::Walk, {kWalkStart}, seed);
}

std::optional<LevelScenario> LevelScenario::parse(const QString& text)
{
    // The kind is the trimmed text before the first colon; without a colon nothing parses.
    const auto colon = text.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QString kind = text.left(colon).trimmed();
    const QString rest = text.mid(colon + 1);
    if (kind == QLatin1String("constant")) {
        if (const auto tenths = tenthsFromText(rest))
            return constant(*tenths);
        return std::nullopt;
    }
    if (kind == QLatin1String("cycle")) {
        std::vector<unsigned> levels;
        // Every comma-separated part must parse, so "cycle:" or "cycle:70,,80" fails as a whole.
        for (const QString& part : rest.split(u',')) {
            const auto tenths = tenthsFromText(part);
            if (!tenths)
                return std::nullopt;
            levels.push_back(*tenths);
        }
        return cycle(std::move(levels));
    }
    if (kind == QLatin1String("walk")) {
        bool ok = false;
        // A seed that is not an unsigned number, or does not fit one, makes toUInt fail and the
        // text is refused.
        const auto seed = rest.trimmed().toUInt(&ok);
        if (!ok)
            return std::nullopt;
        return walk(seed);
    }
    return std::nullopt;
}

void LevelScenario::step()
{
    switch (m_kind) {
    case Kind::Constant:
        break;
    case Kind::Cycle:
        // With "cycle:70,80,95.5" the levels go 700, then 800, 955, and back to 700 after the
        // last.
        m_index = (m_index + 1) % m_levels.size();
        m_level = m_levels[m_index];
        break;
    case Kind::Walk: {
        // The raw generator output is the same everywhere; distributions are not.
        const int span = 2 * int(kWalkLargestStep) + 1;
        const int change = int(m_random() % std::uint32_t(span)) - int(kWalkLargestStep);
        const int next = std::clamp(int(m_level) + change, int(kWalkLowest), int(kWalkHighest));
        m_level = unsigned(next);
        break;
    }
    }
}

} // namespace audrel::sim
