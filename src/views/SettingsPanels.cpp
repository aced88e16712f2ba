// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsPanels.h"

#include <QGridLayout>
#include <QLabel>
#include <QPalette>

namespace audrel::views {

namespace {

// Entry i describes Panel(i): the constructor walks this table by index and at() casts the
// enumerator to the same index, so the order must match the enum.
struct PanelNames
{
    const char* title; // object name of the title panel
    // Captions are decoded with fromUtf8 for their accented letters, while object names are read
    // as Latin-1. The maximum's caption starts empty and is filled by setMaximum.
    const char* caption; // its caption (UTF-8)
    const char* value; // object name of the value panel
};

// clang-format off
    constexpr PanelNames kPanels[kPanelCount] = {
        {"TitleFSI",       "Ponderação de tempo",      "PlFSI"},
        {"TitleAC",        "Ponderação de frequência", "PlAC"},
        {"TitleThresHold", "Nível de Limiar",          "PlThreshold"},
        {"TitleCriterion", "Nível de critério",        "PlCriterion"},
        {"TitleER",        "Taxa de troca",            "PlExchangeRate"},
        {"TitlePeak",      "Valor de pico",            "PlPeak"},
        {"TitleRange",     "Escala",                   "PlRange"},
        {"TitleCalTime",   "Calibrated Time",          "PlCalTime"},
        {"TitleCaldB",     "Calibrated dB",            "PlCaldB"},
        {"TitleMax",       "",                         "PlMax"},
    };
// clang-format on

// Five rows of two pairs, as the main window lays out its panels.
constexpr int kRowsPerColumn = 5;

std::size_t at(Panel panel)
{
    // The enumerator's value is the array index. This holds for the ten enumerators, 0 to 9.
    return std::size_t(panel);
}

} // namespace

SettingsPanels::SettingsPanels(QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    for (int i = 0; i < kPanelCount; ++i) {
        const PanelNames& names = kPanels[i];
        auto* title = new QLabel(QString::fromUtf8(names.caption), this);
        title->setObjectName(QString::fromLatin1(names.title));
        title->setFrameStyle(QFrame::Panel | QFrame::Raised);
        title->setAlignment(Qt::AlignCenter);
        // Every title gets the minimum width of the longest caption plus 16 pixels, so the title
        // columns line up.
        title->setMinimumWidth(
            title->fontMetrics().horizontalAdvance(QStringLiteral("Ponderação de frequência"))
            + 16);

        auto* value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(names.value));
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setAlignment(Qt::AlignCenter);
        // Values are sized from a date-time-shaped sample, so the calibration time fits.
        value->setMinimumWidth(
            value->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00 00:00:00")) + 16);
        // Without auto-fill, the white Window colour set below would not be painted behind the
        // text.
        value->setAutoFillBackground(true);
        QPalette palette = value->palette();
        palette.setColor(QPalette::Window, Qt::white);
        value->setPalette(palette);

        // Panels 0 to 4 fill the left pair of columns and 5 to 9 the right pair. For example,
        // panel 7 goes to row 2, side 1, in grid columns 2 and 3.
        const int row = i % kRowsPerColumn;
        const int side = i / kRowsPerColumn;
        grid->addWidget(title, row, side * 2);
        grid->addWidget(value, row, side * 2 + 1);
        m_titles[std::size_t(i)] = title;
        m_values[std::size_t(i)] = value;
    }
}

QString SettingsPanels::title(Panel panel) const
{
    return m_titles[at(panel)]->text();
}

QString SettingsPanels::value(Panel panel) const
{
    return m_values[at(panel)]->text();
}

void SettingsPanels::setTitle(Panel panel, const QString& caption)
{
    m_titles[at(panel)]->setText(caption);
}

void SettingsPanels::setValue(Panel panel, const QString& text)
{
    m_values[at(panel)]->setText(text);
}

void SettingsPanels::setSettings(const files::SettingsPairs& settings)
{
    // Only the first kSettingsCount panels receive values, and their titles are left untouched.
    for (int i = 0; i < files::kSettingsCount; ++i)
        setValue(Panel(i), settings[std::size_t(i)].value);
}

files::SettingsPairs SettingsPanels::settings() const
{
    files::SettingsPairs pairs;
    for (int i = 0; i < files::kSettingsCount; ++i)
        pairs[std::size_t(i)] = files::SettingsPair {title(Panel(i)), value(Panel(i))};
    return pairs;
}

void SettingsPanels::setMaximum(const QString& title, const QString& value)
{
    setTitle(Panel::Maximum, title);
    // The maximum panel's title changes with the data, unlike the fixed captions set in the
    // constructor.
    setValue(Panel::Maximum, value);
}

QLabel* SettingsPanels::titlePanel(Panel panel) const
{
    return m_titles[at(panel)];
}

QLabel* SettingsPanels::valuePanel(Panel panel) const
{
    return m_values[at(panel)];
}

} // namespace audrel::views
