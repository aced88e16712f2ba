// SPDX-License-Identifier: GPL-3.0-or-later
#include "DailyAssessmentBar.h"

#include "exposure/NumberText.h"
#include "files/report/AssessmentText.h"
#include "library/DailyAssessment.h"
#include "views/VerdictColour.h"
#include "views/WorkdayField.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItem>

namespace audrel::views {

namespace {

// NHO-01 first: its NEN is the figure most reports ask for.
constexpr std::size_t kRuleOrder[] = {1, 0};

// Builds the bar that picks the assessment rule and the workday, and turns one DailyRow into the
// two read-only cells of the daily table under that choice. Each combo item carries its index into
// exposure::kAssessmentRules as item data, so rule() reads the rule back by that index whatever
// order the items are shown in. A change in either control re-emits changed. cells() computes from
// the current controls on each call, so a caller refreshes its columns on that signal.
QStandardItem* readOnly(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

} // namespace

DailyAssessmentBar::DailyAssessmentBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DailyAssessment"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_rule = new QComboBox(this);
    m_rule->setObjectName(QStringLiteral("ComboDailyStandard"));
    // kRuleOrder puts rule 1 first, so it is the bar's rule until the user or pickRule picks
    // another.
    for (const std::size_t r : kRuleOrder) {
        const std::string_view caption = exposure::kAssessmentRules[r].caption;
        m_rule->addItem(QString::fromLatin1(caption.data(), qsizetype(caption.size())), int(r));
    }
    m_workday = workdayField(this, QStringLiteral("TxtDailyWorkday"));
    auto* ruleCaption = new QLabel(QStringLiteral("Norma"), this);
    ruleCaption->setBuddy(m_rule);
    auto* workdayCaption = new QLabel(QStringLiteral("Jornada"), this);
    workdayCaption->setBuddy(m_workday);
    row->addWidget(ruleCaption);
    row->addWidget(m_rule);
    row->addSpacing(12);
    row->addWidget(workdayCaption);
    row->addWidget(m_workday);
    row->addStretch();
    // Both controls report through one signal, so a changed index or value, including one set
    // through pickRule or setWorkdayHours, is re-emitted as changed.
    connect(m_rule, &QComboBox::currentIndexChanged, this, &DailyAssessmentBar::changed);
    connect(m_workday, &QDoubleSpinBox::valueChanged, this, &DailyAssessmentBar::changed);
}

const exposure::AssessmentRule& DailyAssessmentBar::rule() const
{
    return exposure::kAssessmentRules[std::size_t(m_rule->currentData().toInt())];
}

double DailyAssessmentBar::workdayHours() const
{
    return m_workday->value();
}

void DailyAssessmentBar::pickRule(const QString& caption)
{
    const int index = m_rule->findText(caption);
    // A caption not in the list leaves the current rule as it is.
    if (index >= 0)
        m_rule->setCurrentIndex(index);
}

void DailyAssessmentBar::setWorkdayHours(double hours)
{
    m_workday->setValue(hours);
}

library::DailyAssessmentChoice DailyAssessmentBar::choice() const
{
    return {&rule(), workdayHours()};
}

QStringList DailyAssessmentBar::headings() const
{
    return library::dailyAssessmentHeadings(rule());
}

QList<QStandardItem*> DailyAssessmentBar::cells(const library::DailyRow& row) const
{
    // Figures as the other columns show them: "86.0", "114.87".
    const QStringList texts = library::dailyAssessmentCells(row, choice());
    QStandardItem* value = readOnly(texts.at(0));
    value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QStandardItem* verdict = readOnly(texts.at(1));
    const std::optional<exposure::Assessment> a
        = library::dailyAssessment(row, rule(), workdayHours());
    // Without an assessment the two cells keep their text and the default colours.
    if (!a)
        return {value, verdict};
    verdict->setBackground(verdictColour(a->verdict));
    verdict->setForeground(QColor(Qt::black));
    verdict->setToolTip(files::verdictSentence(*a));
    return {value, verdict};
}

} // namespace audrel::views
