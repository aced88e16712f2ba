// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserPresetTable.h"

#include "MeasurementSettings.h"
#include "link/MeterCodes.h"

namespace audrel::config {

namespace {

// Uses the view's explicit length, so the text needs no terminator.
QString textOf(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Numbers become plain decimal text. The level mode of a fixed standard is always "Lavg".
StandardTexts textsOf(const exposure::ExposureStandard& standard)
{
    return {textOf(standard.response), textOf(standard.weighting),
        QString::number(standard.threshold), QString::number(standard.criterion),
        QString::number(standard.exchangeRate), textOf(standard.peak), textOf(standard.range),
        QStringLiteral("Lavg")};
}

link::MeterSettings settingsOf(const StandardTexts& row)
{
    link::MeterSettings s;
    s.response = row.response;
    s.weighting = row.weighting;
    s.levelMode = row.levelMode;
    s.peakWeighting = row.peak;
    // Only the exact text "60-130" gives a top of 130; any other range text gives 140.
    s.rangeTop = row.range == QLatin1String("60-130") ? 130 : 140;
    const double rate = link::leadingNumber(row.exchangeRate);
    // Exchange rates 4, 5 and 6 are kept and anything else becomes 3, so "3.5" sends 3.
    s.exchangeRate = (rate == 4.0 || rate == 5.0 || rate == 6.0) ? int(rate) : 3;
    return s;
}

} // namespace

const std::array<FixedStandard, kFixedStandards>& fixedStandards()
{
    // Built once, on the first call, in the same order as the core's table, which keeps fixed
    // indexes equal to preset indexes.
    static const std::array<FixedStandard, kFixedStandards> kFixed = [] {
        std::array<FixedStandard, kFixedStandards> fixed;
        for (std::size_t i = 0; i < fixed.size(); ++i) {
            const exposure::ExposureStandard& standard = exposure::kFixedStandardTable[i];
            fixed[i] = {textOf(standard.caption), textsOf(standard)};
        }
        return fixed;
    }();
    return kFixed;
}

QString userRowCaption(int row)
{
    // Row 0 gives "usuário1".
    return QStringLiteral("usuário") + QString::number(row + 1);
}

std::array<std::uint8_t, kUserRowSize> encodeUserRow(
    const StandardTexts& row, std::uint8_t previousCode)
{
    // The threshold byte fills both bytes 1 and 2 of the row.
    const std::uint8_t threshold = byteFromText(row.threshold);
    std::uint8_t code = previousCode;
    const double criterion = link::leadingNumber(row.criterion);
    // Only a whole-number criterion is looked up: "84.5" keeps previousCode, and so does a whole
    // level with no known code.
    if (criterion == double(int(criterion))) {
        if (const auto known = link::criterionCodeFromLevel(int(criterion)))
            code = std::uint8_t(*known);
    }
    return {link::encodeSettingsByte(settingsOf(row)), threshold, threshold, code};
}

QByteArray encodeUserTable(const std::array<StandardTexts, kUserRows>& rows)
{
    QByteArray table;
    table.reserve(kUserTableSize);
    // Row 0 falls back to code 0. Each later row falls back to the code actually written for the
    // row before.
    std::uint8_t previousCode = 0;
    for (const auto& row : rows) {
        const auto bytes = encodeUserRow(row, previousCode);
        for (const auto b : bytes)
            table.append(char(b));
        previousCode = bytes[3];
    }
    return table;
}

StandardTexts decodeUserRow(QByteArrayView row, const QString& previousCriterion)
{
    // A row shorter than four bytes reads its missing bytes as 0.
    const auto byteAt = [&](qsizetype i) { return i < row.size() ? std::uint8_t(row[i]) : 0; };
    const link::MeterSettings s = link::decodeSettingsByte(byteAt(0));
    StandardTexts texts;
    texts.response = s.response;
    texts.weighting = s.weighting;
    texts.levelMode = s.levelMode;
    texts.peak = s.peakWeighting;
    texts.exchangeRate = QString::number(s.exchangeRate);
    texts.range = link::rangeText(s.rangeTop);
    const auto criterion = link::criterionFromCode(byteAt(3));
    // An unknown code takes the previous row's criterion, both as the shown text and as the level
    // the threshold is clamped against.
    const int criterionLevel = criterion ? *criterion : int(link::leadingNumber(previousCriterion));
    texts.criterion = criterion ? QString::number(*criterion) : previousCriterion;
    texts.threshold = QString::number(link::clampThreshold(byteAt(1), criterionLevel));
    return texts;
}

std::array<StandardTexts, kUserRows> decodeUserTable(QByteArrayView table, int criterionBefore)
{
    std::array<StandardTexts, kUserRows> rows;
    QString previousCriterion = QString::number(criterionBefore);
    for (int r = 0; r < kUserRows; ++r) {
        // Row r starts at byte 4·r. A 10-byte table gives rows 0 and 1 four bytes each, row 2 two
        // bytes, and rows 3..8 an empty view.
        const qsizetype at = qsizetype(r) * kUserRowSize;
        const QByteArrayView bytes = at < table.size()
            ? table.sliced(at, std::min<qsizetype>(kUserRowSize, table.size() - at))
            : QByteArrayView();
        rows[std::size_t(r)] = decodeUserRow(bytes, previousCriterion);
        // Each row's shown criterion becomes the next row's fallback, so one known code carries
        // through the unknown codes after it.
        previousCriterion = rows[std::size_t(r)].criterion;
    }
    return rows;
}

} // namespace audrel::config
