// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReanalysisOptions.h"

#include "exposure/NamedStandards.h"
#include "files/SampleAssessment.h"

#include <cmath>

namespace audrel::cli {

namespace {

// The highest level the meter measures.
constexpr double kTopLevel = 140.0;

// The text is trimmed, then accepted from `lowest` to kTopLevel inclusive: " 85 " gives 85, while
// "141", "nan" and "abc" give nullopt.
std::optional<double> levelOf(const QString& text, double lowest)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < lowest || value > kTopLevel)
        return std::nullopt;
    return value;
}

// Exactly eight characters is read as a time alone, such as "07:30:00", which has no date;
// "25:00:00" is refused. Any other length must parse as a whole sample stamp, read from its
// Latin-1 bytes.
std::optional<StretchEnd> stretchEndOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() == 8) {
        const QTime time = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
        if (time.isValid())
            return StretchEnd {std::nullopt, time};
        return std::nullopt;
    }
    const std::optional<QDateTime> stamp = files::sampleStamp(t.toLatin1());
    if (!stamp)
        return std::nullopt;
    return StretchEnd {stamp->date(), stamp->time()};
}

// Samples whose date and time text is no stamp are skipped, so the day comes from the first sample
// that has one; a file with none gives nullopt.
std::optional<QDate> firstStampedDay(const files::DataFileContents& file)
{
    for (qsizetype i = 0; i < file.samples.size(); ++i) {
        if (const std::optional<QDateTime> stamp
            = files::sampleStamp(file.samples.dateTimeBytes(i)))
            return stamp->date();
    }
    return std::nullopt;
}

} // namespace

// "2024/03/05 08:00:00-2024/03/05 12:00:00" gives two whole stamps, and "22:00:00-06:00:00" two
// times alone. A whole stamp paired with a time alone is never checked for order here.
std::optional<ExcludeOption> excludeOptionOf(const QString& text)
{
    // The dates use "/", so the one "-" parts FROM from TO.
    if (text.count(QLatin1Char('-')) != 1)
        return std::nullopt;
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const std::optional<StretchEnd> from = stretchEndOf(text.left(dash));
    const std::optional<StretchEnd> to = stretchEndOf(text.mid(dash + 1));
    if (!from || !to)
        return std::nullopt;
    // Two whole stamps say which comes first; a time alone goes on to the
    // next day instead.
    if (from->date && to->date
        && (*to->date < *from->date || (*to->date == *from->date && to->time < from->time)))
        return std::nullopt;
    return ExcludeOption {*from, *to};
}

QString excludeProblem(const QString& text)
{
    return QStringLiteral("not FROM-TO with FROM and TO as 'yyyy/mm/dd HH:MM:SS' or "
                          "'HH:MM:SS', FROM first: '%1'")
        .arg(text);
}

// assessment is not tested because --standard sets it together with standard.
bool ReanalysisOptions::isEmpty() const
{
    return !criterion && !threshold && !exchangeRate && !standard && excluded.isEmpty();
}

OptionTake takeReanalysisOption(
    const QStringList& args, qsizetype& index, ReanalysisOptions& options, QString* error)
{
    QString name = args.at(index);
    std::optional<QString> value;
    // "--criterion=85" splits at the first "="; the test equals > 0 leaves a text that begins with
    // "=" unsplit, so it is no known name.
    if (const qsizetype equals = name.indexOf(QLatin1Char('=')); equals > 0) {
        value = name.mid(equals + 1);
        name.truncate(equals);
    }
    static const QStringList names = {QStringLiteral("--criterion"), QStringLiteral("--threshold"),
        QStringLiteral("--exchange-rate"), QStringLiteral("--standard"),
        QStringLiteral("--exclude")};
    // NotMine leaves index unchanged, so the caller can try the argument elsewhere.
    if (!names.contains(name))
        return OptionTake::NotMine;
    // error may be null. The message names the option without any "=value" part.
    const auto bad = [&](const QString& message) {
        if (error)
            *error = name + QStringLiteral(": ") + message;
        return OptionTake::Bad;
    };
    // A missing value returns Bad with index still on the option. Otherwise index ends on the
    // argument after the value, for both Taken and Bad.
    if (!value) {
        if (index + 1 >= args.size())
            return bad(QStringLiteral("needs a value"));
        value = args.at(++index);
    }
    ++index;

    if (name == QLatin1String("--criterion")) {
        options.criterion = levelOf(*value, 0.0);
        // levelOf accepts 0, so the extra test keeps the criterion above 0. Each repeat of these
        // options replaces the earlier value; only --exclude adds up.
        if (!options.criterion || *options.criterion <= 0.0)
            return bad(QStringLiteral("not a level above 0 and up to 140 dB: '%1'").arg(*value));
    } else if (name == QLatin1String("--threshold")) {
        options.threshold = levelOf(*value, 0.0);
        if (!options.threshold)
            return bad(QStringLiteral("not a level from 0 to 140 dB: '%1'").arg(*value));
    } else if (name == QLatin1String("--exchange-rate")) {
        bool ok = false;
        // Trimmed first, so " 5" is read as 5; any value isMeterExchangeRate refuses is a usage
        // error.
        const int rate = value->trimmed().toInt(&ok);
        if (!ok || !exposure::isMeterExchangeRate(rate))
            return bad(QStringLiteral("not 3, 4, 5 or 6: '%1'").arg(*value));
        options.exchangeRate = rate;
    } else if (name == QLatin1String("--standard")) {
        // The caption is matched as UTF-8 bytes; an unknown one lists every caption in the
        // message.
        const QByteArray caption = value->toUtf8();
        const std::optional<exposure::NamedStandard> standard = exposure::namedStandardByCaption(
            std::string_view(caption.constData(), std::size_t(caption.size())));
        if (!standard)
            return bad(QStringLiteral("not one of %1: '%2'")
                           .arg(QString::fromStdString(exposure::namedStandardCaptions()), *value));
        // A standard sets the settings and the assessment together.
        options.standard = files::standardSettings(*standard);
        options.assessment = standard->assessment;
    } else {
        const std::optional<ExcludeOption> stretch = excludeOptionOf(*value);
        if (!stretch)
            return bad(excludeProblem(*value));
        // Each --exclude adds a stretch, in the order given.
        options.excluded.append(*stretch);
    }
    return OptionTake::Taken;
}

// Only FROM is tested: a TO without a date takes FROM's day, which a dated FROM already supplies.
bool ReanalysisOptions::needsFirstDay() const
{
    for (const ExcludeOption& e : excluded) {
        if (!e.from.date)
            return true;
    }
    return false;
}

// The file's first stamped day is only looked for when an exclusion needs it.
std::optional<files::ReanalysisSettings> settingsFor(
    const ReanalysisOptions& options, const files::DataFileContents& file, QString* error)
{
    return settingsFor(options, files::recordedSettings(file),
        options.needsFirstDay() ? firstStampedDay(file) : std::nullopt, error);
}

std::optional<files::ReanalysisSettings> settingsFor(const ReanalysisOptions& options,
    const files::ReanalysisSettings& recorded, std::optional<QDate> firstDay, QString* error)
{
    // A standard replaces the recorded settings as a whole, then each single option overrides one
    // field: --standard NR-15 --exchange-rate 3 gives 85 dB, threshold 80 dB and 3 dB.
    files::ReanalysisSettings s = options.standard ? *options.standard : recorded;
    if (options.criterion)
        s.criterion = *options.criterion;
    if (options.threshold)
        s.threshold = *options.threshold;
    if (options.exchangeRate)
        s.exchangeRate = *options.exchangeRate;
    // The error is returned only when some FROM lacks a date and no day was found; otherwise
    // firstDay is not used.
    if (options.needsFirstDay() && !firstDay) {
        if (error)
            *error = QStringLiteral("--exclude: a time alone takes the date of the file's first "
                                    "sample, and the file has no sample with a date");
        return std::nullopt;
    }
    for (const ExcludeOption& e : options.excluded) {
        // With a first day of 2024/03/05, "22:00:00-06:00:00" runs from 2024/03/05 22:00:00 to
        // 2024/03/06 06:00:00, because TO's time is earlier. "22:00:00-22:00:00" stays on one day
        // as a single instant.
        const QDate fromDay = e.from.date ? *e.from.date : *firstDay;
        QDate toDay = e.to.date ? *e.to.date : fromDay;
        if (!e.to.date && e.to.time < e.from.time)
            toDay = toDay.addDays(1);
        s.excluded.append({QDateTime(fromDay, e.from.time), QDateTime(toDay, e.to.time)});
    }
    return s;
}

const char* reanalysisOptionsHelp()
{
    // The listed standards and their values are help text only; the names accepted are those
    // namedStandardByCaption recognises.
    return "Re-analysis options (the original file is never changed):\n"
           "  --criterion DB       criterion level in dB (default: the file's)\n"
           "  --threshold DB       threshold level in dB; 0 lets every sample count\n"
           "                       towards the dose (default: the file's)\n"
           "  --exchange-rate Q    exchange rate, 3, 4, 5 or 6 dB (default: the file's)\n"
           "  --standard NAME      the criterion, threshold and exchange rate of one of\n"
           "                       the meter's fixed standards (OSHA-80, OSHA-90,\n"
           "                       MSHA-80, MSHA-90, DOD, ACGIH, ISO85, ISO90) or of the\n"
           "                       Brazilian rules NR-15 (85 dB, threshold 80 dB, 5 dB)\n"
           "                       and NHO-01 (85 dB, threshold 80 dB, 3 dB); the three\n"
           "                       options above, when given, take precedence\n"
           "  --exclude FROM-TO    leave out the samples stamped from FROM to TO, both\n"
           "                       included; FROM and TO are 'yyyy/mm/dd HH:MM:SS' or\n"
           "                       'HH:MM:SS' (a time alone is on the date of the file's\n"
           "                       first sample; a TO earlier than its FROM is on the\n"
           "                       next day); may be given any number of times\n";
}

} // namespace audrel::cli
