// SPDX-License-Identifier: GPL-3.0-or-later
#include "AssessmentPanel.h"

#include "VerdictColour.h"
#include "WorkdayField.h"
#include "files/report/AssessmentText.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace audrel::views {

namespace {

// Figures to a row, the workday's field taking the first place.
constexpr int kPairsPerRow = 4;
// assessmentPairs(): the rule and the workday come first, the verdict last.
constexpr qsizetype kLeadingPairs = 2;

QLabel* boldLabel(QWidget* parent)
{
    // The label is made bold on top of the font it takes from its parent when created.
    auto* label = new QLabel(parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

AssessmentPanel::AssessmentPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameAssessment"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_heading = boldLabel(this);
    m_heading->setObjectName(QStringLiteral("LblAssessment"));
    m_heading->setText(files::kAssessmentHeading);
    column->addWidget(m_heading);

    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(2);
    auto* workdayCaption = new QLabel(QStringLiteral("Jornada"), this);
    m_workday = workdayField(this, QStringLiteral("TxtWorkday"));
    workdayCaption->setBuddy(m_workday);
    // Every change of the field is forwarded, including one made through setWorkdayHours() that
    // alters the value.
    connect(m_workday, &QDoubleSpinBox::valueChanged, this, &AssessmentPanel::workdayChanged);
    m_grid->addWidget(workdayCaption, 0, 0);
    // The workday occupies place 0 of the grid (columns 0 and 1), so the figures start at place 1.
    m_grid->addWidget(m_workday, 0, 1, Qt::AlignLeft);
    column->addLayout(m_grid);

    m_verdict = boldLabel(this);
    m_verdict->setObjectName(QStringLiteral("LblVerdict"));
    m_verdict->setMargin(3);
    column->addWidget(m_verdict);
}

double AssessmentPanel::workdayHours() const
{
    return m_workday->value();
}

void AssessmentPanel::setWorkdayHours(double hours)
{
    m_workday->setValue(hours);
}

void AssessmentPanel::showAssessment(
    const std::optional<exposure::Assessment>& assessment, const QString& whyNone)
{
    QList<files::ReportPair> pairs;
    QList<files::ReportPair> fullPairs;
    if (assessment) {
        // Short captions are shown; the full ones serve only as tooltips.
        pairs = files::assessmentPairs(*assessment, files::CaptionLength::Short);
        fullPairs = files::assessmentPairs(*assessment);
    }
    // The rule goes into the heading, the verdict into the sentence below.
    m_heading->setText(pairs.isEmpty()
            ? files::kAssessmentHeading
            : files::kAssessmentHeading + QStringLiteral(" — ") + pairs.first().text);
    // Drops the first two pairs (rule and workday) and the last one (verdict): 7 pairs give mid(2,
    // 4), that is indices 2 to 5. Two pairs or fewer give none.
    const auto figuresOf = [](const QList<files::ReportPair>& all) {
        return all.size() > kLeadingPairs ? all.mid(kLeadingPairs, all.size() - kLeadingPairs - 1)
                                          : QList<files::ReportPair>();
    };
    const QList<files::ReportPair> figures = figuresOf(pairs);
    const QList<files::ReportPair> named = figuresOf(fullPairs);

    // Labels are created only when more figures arrive than ever before. They are reused and never
    // deleted; unused ones are hidden.
    while (m_captions.size() < figures.size()) {
        const int place = int(m_captions.size()) + 1; // after the workday's field
        auto* caption = new QLabel(this);
        caption->setObjectName(QStringLiteral("LblAssessmentCaption%1").arg(place - 1));
        auto* value = boldLabel(this);
        value->setObjectName(QStringLiteral("LblAssessment%1").arg(place - 1));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Place p lands on row p / 4 and column (p % 4) * 2. Place 3 goes to row 0, column 6;
        // place 4 goes to row 1, column 0.
        const int row = place / kPairsPerRow;
        const int column = place % kPairsPerRow * 2;
        m_grid->addWidget(caption, row, column);
        m_grid->addWidget(value, row, column + 1);
        m_captions << caption;
        m_values << value;
    }
    for (qsizetype i = 0; i < m_captions.size(); ++i) {
        const bool used = i < figures.size();
        m_captions.at(i)->setText(used ? figures.at(i).caption : QString());
        // value() returns an empty caption where the full list has no pair at that index.
        m_captions.at(i)->setToolTip(used ? named.value(i).caption : QString());
        m_values.at(i)->setText(used ? figures.at(i).text : QString());
        m_captions.at(i)->setVisible(used);
        m_values.at(i)->setVisible(used);
    }

    // Without an assessment the colour becomes invalid and the style sheet is cleared, so any
    // earlier verdict's background goes too.
    if (!assessment) {
        m_verdictColour = QColor();
        m_verdict->setText(whyNone);
        m_verdict->setStyleSheet(QString());
        return;
    }
    m_verdictColour = views::verdictColour(assessment->verdict);
    m_verdict->setText(files::verdictSentence(*assessment));
    // The colour's name is "#rrggbb". The text is forced to black so the words can be read on each
    // verdict colour.
    m_verdict->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: black; }")
                                 .arg(m_verdictColour.name()));
}

QList<files::ReportPair> AssessmentPanel::shownPairs() const
{
    QList<files::ReportPair> pairs;
    for (qsizetype i = 0; i < m_captions.size(); ++i) {
        // isHidden() follows the setVisible() calls above, even while the panel itself is not on
        // screen, where isVisible() would be false.
        if (!m_captions.at(i)->isHidden())
            pairs.append({m_captions.at(i)->text(), m_values.at(i)->text()});
    }
    return pairs;
}

QString AssessmentPanel::heading() const
{
    return m_heading->text();
}

QString AssessmentPanel::verdictText() const
{
    return m_verdict->text();
}

QColor AssessmentPanel::verdictColour() const
{
    return m_verdictColour;
}

} // namespace audrel::views
