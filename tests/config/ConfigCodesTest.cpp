// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes the configuration windows send and the texts they show for the
// bytes they read.
#include "config/ClockRecord.h"
#include "config/MeasurementSettings.h"
#include "config/RecordingProgramme.h"
#include "config/UserPresetTable.h"

#include <gtest/gtest.h>

using namespace audrel::config;

namespace {

// Each int is cut to one char, so 0xFF and 200 each fit as a single byte.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// Copies an encoder's fixed-size array into a QByteArray, so that it compares with the expected
// bytes and prints on failure.
template<std::size_t N> QByteArray bytes(const std::array<std::uint8_t, N>& values)
{
    return QByteArray(reinterpret_cast<const char*>(values.data()), qsizetype(N));
}

} // namespace

TEST(MeasurementSettings, SettingsByteFromTheListTexts)
{
    struct Case
    {
        MeasurementChoice choice;
        int byte;
    };
    // The cases change one text at a time from the all-zero first row: Fast gives 0x01 and Imp
    // gives 0x02, exchange rate 4 gives 0x40 and 5 gives 0x80, so Fast with 4 is 0x41.
    const Case cases[] = {
        {{"Slow", "A", "Llpk", "70-140", "3"}, 0x00},
        {{"Fast", "C", "Lcpk", "60-130", "6"}, 0xF5},
        {{"Imp", "A", "Llpk", "70-140", "3"}, 0x02},
        {{"Fast", "A", "Llpk", "70-140", "4"}, 0x41},
        {{"Slow", "A", "Llpk", "70-140", "5"}, 0x80},
        // Unknown texts count as their zero value.
        {{"xyz", "c", "lcpk", "60-13", "7"}, 0x00},
        {{"", "", "", "", ""}, 0x00},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(measurementSettingsByte(c.choice), c.byte)
            << c.choice.response.toStdString() << " " << c.choice.exchangeRate.toStdString();
    }
    // The settings block is the settings byte followed by two zero bytes.
    EXPECT_EQ(settingsBlock(0xF5), bytes({0xF5, 0, 0}));
}

TEST(MeasurementSettings, CriterionAndThresholdCoupling)
{
    struct Case
    {
        const char* picked; // which list the user picked in
        const char* criterion;
        const char* threshold;
        const char* changedTo; // nullptr: the other list keeps its text
    };
    // Picking a criterion pulls a higher threshold down to it, so a threshold of 85 under 80
    // becomes 80. Picking a threshold above the criterion raises the criterion to the first of 84,
    // 85 and 90 that is not below it, so 81 gives 84 and 86 gives 90.
    const Case cases[] = {
        {"criterion", "80", "85", "80"}, // threshold follows the criterion down
        {"criterion", "85", "85", nullptr},
        {"criterion", "90", "70", nullptr},
        {"threshold", "85", "86", "90"},
        {"threshold", "84", "85", "85"},
        {"threshold", "80", "81", "84"},
        {"threshold", "80", "84", "84"},
        {"threshold", "85", "88", "90"},
        {"threshold", "90", "90", nullptr}, // not below: nothing changes
        {"threshold", "85", "80", nullptr},
        {"threshold", "", "80", nullptr}, // T <= 80 never changes the criterion
        {"threshold", "", "75", nullptr},
    };
    for (const auto& c : cases) {
        const QString criterion = QString::fromLatin1(c.criterion);
        const QString threshold = QString::fromLatin1(c.threshold);
        const auto result = QLatin1String(c.picked) == QLatin1String("criterion")
            ? thresholdAfterCriterionPick(criterion, threshold)
            : criterionAfterThresholdPick(criterion, threshold);
        if (c.changedTo)
            EXPECT_EQ(result, QString::fromLatin1(c.changedTo))
                << c.picked << c.criterion << c.threshold;
        else
            EXPECT_FALSE(result.has_value()) << c.picked << c.criterion << c.threshold;
    }
}

// Values are clamped into 0..255, text that is no number reads as 0, and "1e9" reads as 1, not as
// a billion.
TEST(MeasurementSettings, NumbersFromTextsStayWithinAByte)
{
    EXPECT_EQ(byteFromText(QStringLiteral("30")), 30);
    EXPECT_EQ(byteFromText(QStringLiteral("abc")), 0);
    EXPECT_EQ(byteFromText(QStringLiteral("")), 0);
    EXPECT_EQ(byteFromText(QStringLiteral("-4")), 0);
    EXPECT_EQ(byteFromText(QStringLiteral("300")), 255);
    EXPECT_EQ(byteFromText(QStringLiteral("1e9")), 1);
}

TEST(UserPresetTable, RowBytes)
{
    struct Case
    {
        StandardTexts row;
        std::uint8_t previousCode;
        QByteArray expected;
    };
    // A row is four bytes: a packed byte of the choice texts, the threshold (the third text)
    // twice, 80 as 0x50, and a code for the criterion (the fourth text), with 80 as 0, 84 as 1, 85
    // as 2 and 90 as 3.
    const Case cases[] = {
        {{"Fast", "A", "80", "85", "5", "Lcpk", "70-140", "Lavg"}, 0,
            bytes({0x91, 0x50, 0x50, 0x02})},
        {{"Slow", "C", "70", "90", "3", "Llpk", "60-130", "min"}, 0,
            bytes({0x2C, 0x46, 0x46, 0x03})},
        {{"Imp", "A", "90", "80", "6", "Llpk", "70-140", "Lavg"}, 3,
            bytes({0xC2, 0x5A, 0x5A, 0x00})},
        {{"Slow", "A", "84", "84", "4", "Llpk", "70-140", "Lavg"}, 3,
            bytes({0x40, 0x54, 0x54, 0x01})},
        // An unknown criterion keeps the code of the row before.
        {{"Slow", "A", "80", "88", "3", "Llpk", "70-140", "Lavg"}, 2,
            bytes({0x00, 0x50, 0x50, 0x02})},
        {{"Slow", "A", "80", "", "3", "Llpk", "70-140", "Lavg"}, 1,
            bytes({0x00, 0x50, 0x50, 0x01})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bytes(encodeUserRow(c.row, c.previousCode)), c.expected)
            << c.row.criterion.toStdString();
}

TEST(UserPresetTable, TableKeepsThePreviousRowsCodeForAnUnknownCriterion)
{
    std::array<StandardTexts, kUserRows> rows;
    // Each row starts with criterion 85, whose code is 2.
    rows.fill({"Slow", "C", "80", "85", "5", "Lcpk", "70-140", "Lavg"});
    rows[0].criterion = QStringLiteral("??"); // first row: code 0
    rows[3].criterion = QStringLiteral("90");
    rows[4].criterion = QStringLiteral("x"); // follows row 3
    const QByteArray table = encodeUserTable(rows);
    ASSERT_EQ(table.size(), kUserTableSize);
    // A row's code sits at byte 4r + 3. Row 0 has no row before it, so its unknown text gives 0;
    // row 4 copies row 3's code of 3, and row 5 is back to 2.
    EXPECT_EQ(table[3], 0);
    EXPECT_EQ(table[7], 2);
    EXPECT_EQ(table[15], 3);
    EXPECT_EQ(table[19], 3);
    EXPECT_EQ(table[23], 2);
}

TEST(UserPresetTable, RowsReadFromTheMeter)
{
    QByteArray table(kUserTableSize, '\0');
    table.replace(0, 4, bytes({0x91, 0x50, 0x50, 0x02}));
    table.replace(4, 4, bytes({0x2C, 0x46, 0x46, 0x03}));
    table.replace(8, 4, bytes({0x03, 95, 95, 0})); // threshold above the criterion: shown as 80
    table.replace(12, 4, bytes({0x00, 60, 60, 7})); // unknown code: the row before's criterion
    table.replace(16, 4, bytes({0x00, 88, 88, 9}));
    // The second argument is the criterion that an unknown code in the first row falls back to.
    const auto rows = decodeUserTable(table, 85);
    EXPECT_EQ(rows[0], (StandardTexts {"Fast", "A", "80", "85", "5", "Lcpk", "70-140", "Lavg"}));
    EXPECT_EQ(rows[1], (StandardTexts {"Slow", "C", "70", "90", "3", "Llpk", "60-130", "min"}));
    // Row 2's code 0 decodes as criterion 80, and its threshold of 95 is shown as 80, not above
    // the criterion.
    EXPECT_EQ(rows[2], (StandardTexts {"Imp", "A", "80", "80", "3", "Llpk", "70-140", "Lavg"}));
    EXPECT_EQ(rows[3].criterion, QStringLiteral("80"));
    // Row 3's unknown code copies row 2's criterion of 80, and its threshold of 60 reads back as
    // 70.
    EXPECT_EQ(rows[3].threshold, QStringLiteral("70"));
    EXPECT_EQ(rows[4].criterion, QStringLiteral("80"));
    // Row 4 copies row 3's criterion, so its threshold of 88 is brought down to 80.
    EXPECT_EQ(rows[4].threshold, QStringLiteral("80"));

    // A short table is read as far as it goes; the rest counts as zero.
    const auto shortRows = decodeUserTable(bytes({0x91, 0x50}), 85);
    EXPECT_EQ(shortRows[0].response, QStringLiteral("Fast"));
    EXPECT_EQ(shortRows[0].criterion, QStringLiteral("80"));
    EXPECT_EQ(shortRows[8].response, QStringLiteral("Slow"));

    // Encoding what was decoded gives the same bytes back.
    EXPECT_EQ(encodeUserTable(decodeUserTable(table, 85)).left(8), table.left(8));
}

TEST(UserPresetTable, UnknownCodesFollowTheCriterionDecodedBefore)
{
    // The first row has nothing before it but the program's criterion from
    // code; every later unknown code follows the row before.
    QByteArray table(kUserTableSize, '\0');
    // Each row gets the unknown code 9 and a threshold of 75.
    for (int r = 0; r < kUserRows; ++r)
        table.replace(4 * r, 4, bytes({0x00, 75, 75, 9}));
    table.replace(16, 4, bytes({0x00, 75, 75, 1})); // row 4: 84 dB
    // Rows 0 to 3 take the given criterion, whether 80 or 90; row 4's code 1 sets 84, which the
    // rows after it inherit.
    for (const int before : {80, 90}) {
        SCOPED_TRACE(before);
        const auto rows = decodeUserTable(table, before);
        for (int r = 0; r < kUserRows; ++r) {
            EXPECT_EQ(rows[std::size_t(r)].criterion, QString::number(r < 4 ? before : 84)) << r;
            EXPECT_EQ(rows[std::size_t(r)].threshold, QStringLiteral("75")) << r;
        }
    }
}

TEST(UserPresetTable, FixedStandardsAndCaptions)
{
    // User rows are captioned from 1, so index 8 is "usuário9".
    const auto& fixed = fixedStandards();
    EXPECT_EQ(fixed[0].caption, QStringLiteral("OSHA-80"));
    EXPECT_EQ(fixed[6].caption, QStringLiteral("ISO85"));
    EXPECT_EQ(fixed[6].texts.peak, QStringLiteral("Lcpk"));
    EXPECT_EQ(fixed[4].texts.exchangeRate, QStringLiteral("4"));
    EXPECT_EQ(userRowCaption(0), QStringLiteral("usuário1"));
    EXPECT_EQ(userRowCaption(8), QStringLiteral("usuário9"));
}

TEST(RecordingProgramme, ScheduleRowBytesBothWays)
{
    const ScheduleRowTexts row {"Dia", "8", "30", "Dia", "17", "0"};
    // Schedule numbers are plain binary, 30 as 0x1E and 17 as 0x11, and "Dia" in a day cell is
    // sent as 0.
    EXPECT_EQ(bytes(scheduleRowBytes(row)), bytes({0x00, 0x08, 0x1E, 0x00, 0x11, 0x00}));
    // "Dia" in an hour or minute cell is 255; a cell that is no number is 0.
    EXPECT_EQ(bytes(scheduleRowBytes({"31", "Dia", "Dia", "x", "23", "59"})),
        bytes({31, 255, 255, 0, 23, 59}));

    // Row r takes six bytes from byte 6r; rows left at their default texts encode as zeros.
    ScheduleTexts rows;
    rows[0] = row;
    rows[15] = {"5", "Dia", "1", "6", "2", "Dia"};
    const QByteArray table = scheduleTable(rows);
    ASSERT_EQ(table.size(), kScheduleSize);
    EXPECT_EQ(table.left(6), bytes({0x00, 0x08, 0x1E, 0x00, 0x11, 0x00}));
    EXPECT_EQ(table.mid(6, 6), bytes({0, 0, 0, 0, 0, 0}));
    // Reading the table back restores the texts, with "Dia" again in the cells sent as 255 and in
    // the day cells sent as 0.
    EXPECT_EQ(scheduleTexts(table), rows);
    // A short table reads as zeros: every day, hour 0, minute 0.
    EXPECT_EQ(scheduleTexts(QByteArray())[3], ScheduleRowTexts());
}

TEST(RecordingProgramme, EnableMaskAndRepeat)
{
    std::array<bool, kScheduleRows> none {};
    std::array<bool, kScheduleRows> first {};
    first[0] = true;
    std::array<bool, kScheduleRows> last {};
    last[15] = true;
    // Row r is bit r of a 16-bit mask, sent high byte first: row 0 is 0x0001 and row 15 is 0x8000.
    EXPECT_EQ(enableMaskBytes(enableMask(none)), bytes({0x00, 0x00}));
    EXPECT_EQ(enableMaskBytes(enableMask(first)), bytes({0x00, 0x01}));
    EXPECT_EQ(enableMaskBytes(enableMask(last)), bytes({0x80, 0x00}));
    EXPECT_EQ(enableMaskFromBytes(bytes({0x80, 0x01})), 0x8001);
    // A one-byte reply is read as the high byte, with a low byte of zero.
    EXPECT_EQ(enableMaskFromBytes(bytes({0x80})), 0x8000);
    EXPECT_EQ(enabledRows(0x8001),
        (std::array<bool, kScheduleRows> {true, false, false, false, false, false, false, false,
            false, false, false, false, false, false, false, true}));

    // "Constatante" is 255 both ways; any other repeat text is its own number, 49 being 0x31.
    EXPECT_EQ(repeatByte(QStringLiteral("Constatante")), 0xFF);
    EXPECT_EQ(repeatByte(QStringLiteral("0")), 0x00);
    EXPECT_EQ(repeatByte(QStringLiteral("49")), 0x31);
    EXPECT_EQ(repeatText(255), QStringLiteral("Constatante"));
    EXPECT_EQ(repeatText(254), QStringLiteral("254"));
    EXPECT_EQ(repeatText(0), QStringLiteral("0"));

    // The repeat list holds 51 entries starting with "Constatante"; the day list holds 32, ending
    // with "31".
    EXPECT_EQ(repeatItems().size(), 51);
    EXPECT_EQ(repeatItems().front(), QStringLiteral("Constatante"));
    EXPECT_EQ(dayItems().size(), 32);
    EXPECT_EQ(dayItems().back(), QStringLiteral("31"));
}

TEST(ClockRecord, BothWays)
{
    const QDateTime when(QDate(2026, 12, 5), QTime(13, 7, 45));
    // The record runs seconds, minutes, hours, day, month, year. The time bytes are written so
    // that their hex digits read as the decimal value, 45 seconds as 0x45, while the date bytes
    // are plain binary, 12 as 0x0C and 26 as 0x1A, with the year counted within its century.
    EXPECT_EQ(clockRecord(when), bytes({0x45, 0x07, 0x13, 0x05, 0x0C, 0x1A}));
    // The text reads day/month/year hour:minute:second; the time bytes print as their two hex
    // digits, so 0xAB shows as AB, and the date bytes by their last two decimal digits, so 200
    // shows as 00 and 255 as 55.
    EXPECT_EQ(clockRecordText(bytes({0x45, 0x07, 0x13, 0x05, 0x0C, 0x1A})),
        QStringLiteral("05/12/26 13:07:45"));
    EXPECT_EQ(clockRecord(QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0))), bytes({0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(clockRecord(QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59))),
        bytes({0x59, 0x59, 0x23, 31, 12, 99}));
    // Only a reply of exactly six bytes is a clock.
    EXPECT_FALSE(clockRecordText(bytes({0x45, 0x07, 0x13, 0x05, 0x0C})).has_value());
    EXPECT_FALSE(clockRecordText(bytes({0x45, 0x07, 0x13, 0x05, 0x0C, 0x1A, 0})).has_value());
    // Whatever the bytes are, the text has its fixed shape.
    EXPECT_EQ(clockRecordText(bytes({0xFF, 0xAB, 0x00, 200, 255, 7})),
        QStringLiteral("00/55/07 00:AB:FF"));
    // The PC clock's text has the same shape as the meter's.
    EXPECT_EQ(pcClockText(when), QStringLiteral("05/12/26 13:07:45"));
}
