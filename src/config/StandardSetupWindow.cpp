// SPDX-License-Identifier: GPL-3.0-or-later
#include "StandardSetupWindow.h"

#include "MeasurementSettings.h"
#include "PickList.h"
#include "RecordingProgramme.h"
#include "link/MeterCodes.h"
#include "link/MeterLink.h"
#include "monitor/MeterSession.h"
#include "platform/AccessibleNames.h"
#include "state/ProgramState.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace audrel::config {

namespace {

// Turns a fixed set of ASCII texts into the choices of a pick list, converting each as Latin-1.
QStringList items(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromLatin1(t);
    return list;
}

// Column headings, two lines where the meter's manual writes them so.
constexpr const char* kHeadings[] = {
    "Ponderação\nde tempo",
    "Ponderação\nde frequência",
    "Nível\nde Limiar",
    "Nível\nde critério",
    "Taxa\nde troca",
    "Pico",
    "Escala",
};

// The fixed rows' label names, column by column.
constexpr const char* kFixedLabels[] = {
    "LblSFI",
    "LblCA",
    "LblLT",
    "LblLC",
    "LblER",
    "LblLL",
    "lblRange",
};

// A column's heading on one line; the level mode's column has none drawn.
QString columnName(int gridColumn)
{
    // Grid columns 1..7 map to the headings, so column 2 gives "Ponderação de frequência" with its
    // line break turned into a space; only column 8, the level mode, is past the headings and gets
    // "Lavg/min".
    if (gridColumn > int(std::size(kHeadings)))
        return QStringLiteral("Lavg/min");
    return QString::fromUtf8(kHeadings[gridColumn - 1])
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// Several widgets share one object name, one per row, and are told apart by the "index" property,
// which is what userList matches on.
void setIndexed(QWidget* widget, const char* name, int index)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setProperty("index", index);
}

} // namespace

// build() must run before layout() is used, because build() is what installs the window's layout.
StandardSetupWindow::StandardSetupWindow(monitor::MeterSession& session, QWidget* parent)
    : MeterWindow(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(kCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    build();
    // With SetFixedSize the window keeps its layout's size hint and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The grid has the headings in row 0, then one row per standard: grid row i + 1 for preset index
// i, with the option in column 0 and the seven settings in columns 1..7. User rows also have the
// level mode in column 8.
void StandardSetupWindow::build()
{
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    // Headings start at column 1 because column 0 holds the options.
    for (int c = 0; c < int(std::size(kHeadings)); ++c) {
        auto* heading = new QLabel(QString::fromUtf8(kHeadings[c]), this);
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 0, c + 1);
    }

    // Button ids are the preset indexes 0..16, so the clicked id is stored as presetIndex
    // unchanged and checkPreset can find a button by index.
    m_options = new QButtonGroup(this);
    const auto& fixed = fixedStandards();
    for (int i = 0; i < kStandards; ++i) {
        // Indexes past the fixed standards are user rows counted from 0, so with eight fixed
        // standards index 10 is user row 2, "usuário3".
        const QString caption = i < kFixedStandards ? fixed[std::size_t(i)].caption
                                                    : userRowCaption(i - kFixedStandards);
        auto* option = new QRadioButton(caption, this);
        setIndexed(option, "Opt", i);
        m_options->addButton(option, i);
        grid->addWidget(option, i + 1, 0);
        if (i < kFixedStandards) {
            const StandardTexts& t = fixed[std::size_t(i)].texts;
            const QString values[] = {
                t.response, t.weighting, t.threshold, t.criterion, t.exchangeRate, t.peak, t.range};
            // The values are in heading order and match kFixedLabels column by column; fixed rows
            // have no level mode cell.
            for (int c = 0; c < int(std::size(values)); ++c) {
                auto* label = new QLabel(values[c], this);
                setIndexed(label, kFixedLabels[c], i);
                label->setAlignment(Qt::AlignCenter);
                grid->addWidget(label, i + 1, c + 1);
            }
        } else {
            addUserRow(*grid, i + 1, i - kFixedStandards);
        }
    }
    // Picking an option is choosing the standard.
    connect(m_options, &QButtonGroup::idClicked, this,
        [this](int id) { m_session.state().presetIndex = id; });
    column->addLayout(grid);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("CmdOK"));
    m_ok->setMinimumWidth(90);
    connect(m_ok, &QPushButton::clicked, this, &StandardSetupWindow::accept);
    column->addWidget(m_ok, 0, Qt::AlignHCenter);
}

// gridRow is the layout row and r the user row, 0..8. The lists carry r as their index, not the
// grid row.
void StandardSetupWindow::addUserRow(QGridLayout& grid, int gridRow, int r)
{
    // The connections below capture this reference. It stays valid because m_rows is a fixed array
    // member of the window, which is also the connections' context.
    UserRow& row = m_rows[std::size_t(r)];
    const QString rowCaption = userRowCaption(r);
    const auto add
        = [&](const char* name, const QStringList& listItems, const char* text, int column) {
              auto* list = new PickList(
                  QString::fromLatin1(name), listItems, QString::fromLatin1(text), this);
              list->setProperty("index", r);
              // The range column (7) is wider, for texts like "70-140".
              list->setMinimumWidth(column == 7 ? 78 : 70);
              grid.addWidget(list, gridRow, column);
              // A screen reader reads the cell by its row and its column.
              platform::nameInput(*list, rowCaption + QStringLiteral(", ") + columnName(column));
              return list;
          };
    row.response = add("ComboSFI", items({"Slow", "Fast"}), "Slow", 1);
    row.weighting = add("ComboCA", items({"C", "A"}), "C", 2);
    row.threshold = add("ComboLT", numberItems(70, 90), "80", 3);
    row.criterion = add("ComboLC", items({"80", "84", "85", "90"}), "85", 4);
    row.exchangeRate = add("ComboER", numberItems(3, 6), "5", 5);
    row.peak = add("ComboLL", items({"Lcpk", "Llpk"}), "Lcpk", 6);
    row.range = add("ComboRange", items({"60-130", "70-140"}), "70-140", 7);
    // The level mode list gets no choices here, only its starting text "Lavg".
    row.levelMode = add("CombomL", {}, "Lavg", 8);

    // The same coupling as the measurement setup, within the row only.
    connect(row.criterion, &PickList::picked, this, [&row] {
        // A criterion pick may move the threshold. A nullopt leaves the threshold as it is, and
        // other rows are never touched.
        if (const auto t
            = thresholdAfterCriterionPick(row.criterion->text(), row.threshold->text()))
            row.threshold->setText(*t);
    });
    // The reverse coupling: a threshold pick may move the criterion of the same row.
    connect(row.threshold, &PickList::picked, this, [&row] {
        if (const auto c
            = criterionAfterThresholdPick(row.criterion->text(), row.threshold->text()))
            row.criterion->setText(*c);
    });
}

// button() returns null for an id not in the group, which covers every index outside 0..16.
void StandardSetupWindow::checkPreset(int presetIndex)
{
    if (QAbstractButton* button = m_options->button(presetIndex)) {
        button->setChecked(true);
        return;
    }
    // An index outside 0..16: no standard is shown as chosen.
    m_options->setExclusive(false);
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // while all buttons are cleared, then restored.
    for (QAbstractButton* button : m_options->buttons())
        button->setChecked(false);
    m_options->setExclusive(true);
}

void StandardSetupWindow::showUserTable(QByteArrayView table)
{
    auto& state = m_session.state();
    // The shared criterion from code is row 0's fallback for an unknown code. Afterwards it takes
    // the last row's criterion, so if every code is unknown it comes out unchanged.
    const auto rows = decodeUserTable(table, state.criterionFromCode);
    state.criterionFromCode = int(link::leadingNumber(rows.back().criterion));
    for (int r = 0; r < kUserRows; ++r) {
        const StandardTexts& t = rows[std::size_t(r)];
        UserRow& row = m_rows[std::size_t(r)];
        row.threshold->setText(t.threshold);
        row.criterion->setText(t.criterion);
        row.response->setText(t.response);
        row.weighting->setText(t.weighting);
        row.levelMode->setText(t.levelMode);
        row.peak->setText(t.peak);
        row.exchangeRate->setText(t.exchangeRate);
        row.range->setText(t.range);
    }
}

// Collects the lists' current texts in StandardTexts field order, the form encodeUserTable takes.
std::array<StandardTexts, kUserRows> StandardSetupWindow::userRows() const
{
    std::array<StandardTexts, kUserRows> rows;
    for (int r = 0; r < kUserRows; ++r) {
        const UserRow& row = m_rows[std::size_t(r)];
        rows[std::size_t(r)] = {row.response->text(), row.weighting->text(), row.threshold->text(),
            row.criterion->text(), row.exchangeRate->text(), row.peak->text(), row.range->text(),
            row.levelMode->text()};
    }
    return rows;
}

// findChildren searches the whole child tree by object name. The first list whose "index" equals
// the user row wins, and nullptr means no such name or row.
PickList* StandardSetupWindow::userList(const QString& name, int row) const
{
    for (PickList* list : findChildren<PickList*>(name)) {
        if (list->property("index").toInt() == row)
            return list;
    }
    return nullptr;
}

QRadioButton* StandardSetupWindow::option(int index) const
{
    // Null for an index with no button in the group.
    return qobject_cast<QRadioButton*>(m_options->button(index));
}

void StandardSetupWindow::accept()
{
    // Returns at once while a Busy scope is active, so a reentrant call does nothing.
    if (isBusy())
        return;
    {
        Busy busy(*this);
        const QByteArray table = encodeUserTable(userRows());
        // The preset index goes out as a single byte, e.g. 12 as 0x0C.
        const char preset = char(std::uint8_t(m_session.state().presetIndex));
        // A second press while the bytes go out would start a second transmission.
        m_ok->setEnabled(false);
        {
            // The hold lasts only for this inner block, so it ends before the button is enabled
            // again.
            auto hold = m_session.hold();
            auto& link = m_session.link();
            // The user table is sent only if the preset write reports success. The table's own
            // result is ignored, and the window closes either way.
            if (link.send(link::Command::PresetWrite, QByteArrayView(&preset, 1)))
                (void)link.send(link::Command::UserTableWrite, table);
        }
        m_ok->setEnabled(true);
    }
    // close() runs after the Busy scope has ended.
    close();
}

void StandardSetupWindow::onClosing()
{
    // Marks in the shared program state that the dialog is no longer open.
    m_session.state().setDialogOpen(false);
}

} // namespace audrel::config
