/*
 * Edits an automatic show's timing: the transition in, stationary and transition out times, the
 * appearance interval, the group size and the repeat flag. load reads the document through
 * timing_range::showTiming into m_segments and the widgets. Arrows, the "<" and ">" buttons, bar
 * drags, the group combo and the repeat box each change m_segments or a control; showSegments then
 * pushes the values into both SegmentBars and updateLabels refreshes every text. transfer writes
 * back only what differs from the document and then calls notify. A drag refreshes the labels on
 * every move but transfers only once the bar reports the change finished.
 */
#include "app/gui/widgets/TimingPropertyPage.h"

#include "app/gui/rules/TimingRange.h"
#include "app/gui/widgets/SegmentBar.h"
#include "app/project/ProjectDoc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvala::gui {

namespace {

const QColor inColour(106, 255, 106);
const QColor stayColour(255, 85, 85);
const QColor outColour(85, 85, 255);
const QColor restColour(150, 150, 150);
const QColor intervalColour(255, 255, 255);

// Builds a 12×12 swatch for a caption, filled with the colour and outlined in black; drawRect(0,
// 0, 11, 11) with a one-pixel pen covers pixels 0 through 11, so the outline lies on the swatch's
// outer edge.
QLabel* legend(const QColor& colour, QWidget* parent)
{
    QPixmap swatch(12, 12);
    swatch.fill(colour);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 11, 11);
    auto* label = new QLabel(parent);
    label->setPixmap(swatch);
    return label;
}

} // namespace

// Stacks the range note, Master Timing and the two bar groups, and connects every control to the
// handler that edits m_segments or the document.
TimingPropertyPage::TimingPropertyPage(app::ProjectDoc& doc, AutoShowPropertyChangeIfc* target, QWidget* parent)
    : AutoShowPropertyPage(doc, target, parent)
{
    setObjectName(QStringLiteral("pageTiming"));
    auto* layout = new QVBoxLayout(this);

    // Values a hand-made style or project holds beyond what the controls can show.
    m_rangeNote = new QLabel(this);
    m_rangeNote->setObjectName(QStringLiteral("timingRangeNote"));
    m_rangeNote->setWordWrap(true);
    m_rangeNote->setStyleSheet(QStringLiteral("color: #8a5a00"));
    // Stays hidden until updateLabels finds a non-empty out-of-range note.
    m_rangeNote->hide();
    layout->addWidget(m_rangeNote);

    auto* master = new QGroupBox(QStringLiteral("Master Timing"), this);
    auto* masterLayout = new QHBoxLayout(master);
    masterLayout->addWidget(new QLabel(QStringLiteral("Show Length:"), master));
    m_showLength = new QLabel(master);
    m_showLength->setObjectName(QStringLiteral("showLength"));
    m_showLength->setMinimumWidth(90);
    masterLayout->addWidget(m_showLength);
    m_shorter = new QPushButton(QStringLiteral("<"), master);
    m_shorter->setObjectName(QStringLiteral("timingShorter"));
    m_longer = new QPushButton(QStringLiteral(">"), master);
    m_longer->setObjectName(QStringLiteral("timingLonger"));
    for (QPushButton* b : {m_shorter, m_longer}) {
        b->setFixedWidth(28);
        masterLayout->addWidget(b);
    }
    masterLayout->addStretch(1);
    m_repeat = new QCheckBox(QStringLiteral("Repeat"), master);
    m_repeat->setObjectName(QStringLiteral("timingRepeat"));
    masterLayout->addWidget(m_repeat);
    // Both buttons go through scaleClicked, which redraws and writes nothing when timing::longer
    // or timing::shorter reports no change.
    connect(m_shorter, &QPushButton::clicked, this, [this] { scaleClicked(false); });
    connect(m_longer, &QPushButton::clicked, this, [this] { scaleClicked(true); });
    // transfer compares the box's check with the document and writes the flag only when they
    // differ.
    connect(m_repeat, &QCheckBox::clicked, this, [this] { transfer(); });
    layout->addWidget(master);

    // A column of arrows, value and name for one segment.
    const auto segmentColumn = [this](QGridLayout* grid, int column, TimingSegment segment, const QString& name,
                                      const QColor& colour, QWidget* parent) {
        auto* arrows = new QHBoxLayout;
        arrows->setSpacing(2);
        // The segment's enum value indexes m_values and numbers the widget names, e.g.
        // "arrow0Left" and "timingValue0" for a value of 0. updateLabels reads m_values in the
        // order in, stay, out, interval, so those enum values must be 0 to 3 in that order.
        const int index = static_cast<int>(segment);
        for (const ArrowDirection direction : {ArrowDirection::Left, ArrowDirection::Right}) {
            auto* arrow = new QToolButton(parent);
            arrow->setArrowType(direction == ArrowDirection::Left ? Qt::LeftArrow : Qt::RightArrow);
            arrow->setObjectName(
                QStringLiteral("arrow%1%2")
                    .arg(index)
                    .arg(direction == ArrowDirection::Left ? QStringLiteral("Left") : QStringLiteral("Right")));
            // Auto-repeat makes a held arrow emit clicked again and again; each emission runs
            // arrowClicked, so every step is written to the document and notified.
            arrow->setAutoRepeat(true);
            connect(arrow, &QToolButton::clicked, this,
                    [this, segment, direction] { arrowClicked(segment, direction); });
            arrows->addWidget(arrow);
        }
        auto* value = new QLabel(parent);
        value->setObjectName(QStringLiteral("timingValue%1").arg(index));
        value->setMinimumWidth(36);
        arrows->addWidget(value);
        arrows->addStretch(1);
        m_values[static_cast<std::size_t>(index)] = value;
        grid->addLayout(arrows, 1, column);
        // The interval column passes an empty name and so gets no caption row.
        if (name.isEmpty()) {
            return;
        }
        auto* caption = new QHBoxLayout;
        caption->addWidget(legend(colour, parent));
        caption->addWidget(new QLabel(name, parent));
        caption->addStretch(1);
        grid->addLayout(caption, 2, column);
    };

    auto* onScreen = new QGroupBox(QStringLiteral("On Screen Timing (seconds)"), this);
    auto* onScreenLayout = new QGridLayout(onScreen);
    // Four segments in the order in, stationary, out, rest; showSegments and onScreenDragged both
    // rely on this order.
    m_onScreenBar = new SegmentBar({inColour, stayColour, outColour, restColour}, onScreen);
    m_onScreenBar->setObjectName(QStringLiteral("onScreenBar"));
    auto* barRow = new QHBoxLayout;
    barRow->addWidget(new QLabel(QStringLiteral("0.0"), onScreen));
    barRow->addWidget(m_onScreenBar, 1);
    barRow->addWidget(new QLabel(QStringLiteral("60.0"), onScreen));
    onScreenLayout->addLayout(barRow, 0, 0, 1, 3);
    segmentColumn(onScreenLayout, 0, TimingSegment::In, QStringLiteral("Transition In"), inColour, onScreen);
    segmentColumn(onScreenLayout, 1, TimingSegment::Stay, QStringLiteral("Stationary"), stayColour, onScreen);
    segmentColumn(onScreenLayout, 2, TimingSegment::Out, QStringLiteral("Transition Out"), outColour, onScreen);
    m_total = new QLabel(onScreen);
    m_total->setObjectName(QStringLiteral("timingTotal"));
    onScreenLayout->addWidget(m_total, 3, 0, 1, 3);
    // While dragging only the labels follow; on the finishing signal the new times are also
    // written and the pane notified.
    connect(m_onScreenBar, &SegmentBar::segmentsChanging, this, [this] { onScreenDragged(); });
    connect(m_onScreenBar, &SegmentBar::segmentsChanged, this, [this] {
        onScreenDragged();
        transfer();
    });
    layout->addWidget(onScreen);

    auto* interval = new QGroupBox(QStringLiteral("Appearance Interval (seconds)"), this);
    auto* intervalLayout = new QGridLayout(interval);
    m_intervalBar = new SegmentBar({intervalColour, restColour}, interval);
    m_intervalBar->setObjectName(QStringLiteral("intervalBar"));
    auto* intervalRow = new QHBoxLayout;
    intervalRow->addWidget(new QLabel(QStringLiteral("0.0"), interval));
    intervalRow->addWidget(m_intervalBar, 1);
    intervalRow->addWidget(new QLabel(QStringLiteral("60.0"), interval));
    intervalLayout->addLayout(intervalRow, 0, 0, 1, 3);
    auto* intervalArrows = new QGridLayout;
    segmentColumn(intervalArrows, 0, TimingSegment::Interval, QString(), intervalColour, interval);
    intervalLayout->addLayout(intervalArrows, 1, 0);
    auto* perInterval = new QHBoxLayout;
    auto* perIntervalLabel = new QLabel(QStringLiteral("Number of images each interval:"), interval);
    m_perInterval = new QComboBox(interval);
    m_perInterval->setObjectName(QStringLiteral("imagesPerInterval"));
    // A stored group larger than 9 gets an item of its own, which must show whole.
    m_perInterval->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Items 0 to 8 hold "1" to "9", so an item's index is its group size minus one; load may add a
    // tenth item at index 9.
    for (int i = 1; i <= 9; ++i) {
        m_perInterval->addItem(QString::asprintf("%i", i));
    }
    perIntervalLabel->setBuddy(m_perInterval);
    perInterval->addWidget(perIntervalLabel);
    perInterval->addWidget(m_perInterval);
    perInterval->addStretch(1);
    intervalLayout->addLayout(perInterval, 2, 0, 1, 3);
    auto* maxRow = new QHBoxLayout;
    maxRow->addWidget(new QLabel(QStringLiteral("Maximum Images On-screen:"), interval));
    m_maxImages = new QLabel(interval);
    m_maxImages->setObjectName(QStringLiteral("maxImages"));
    maxRow->addWidget(m_maxImages);
    auto* calculated = new QLabel(QStringLiteral("(Calculated from above settings)"), interval);
    calculated->setWordWrap(true); // a narrow pane wraps it rather than scrolling sideways
    maxRow->addWidget(calculated, 1);
    intervalLayout->addLayout(maxRow, 3, 0, 1, 3);
    auto* note =
        new QLabel(QStringLiteral("Note: Number of images simultaneously on screen has a significant impact on "
                                  "performance. Set timing parameters to lower Maximum Images On-screen to "
                                  "increase show performance. "),
                   interval);
    note->setObjectName(QStringLiteral("timingNote"));
    note->setWordWrap(true);
    intervalLayout->addWidget(note, 4, 0, 1, 3);
    connect(m_intervalBar, &SegmentBar::segmentsChanging, this, [this] { intervalDragged(); });
    connect(m_intervalBar, &SegmentBar::segmentsChanged, this, [this] {
        intervalDragged();
        // On release the interval is held to TimingMath's minimum, and showSegments runs again so
        // the bar shows the adjusted value before it is written.
        timing::applyMinimumInterval(m_segments);
        showSegments();
        transfer();
    });
    // activated fires only on a user's choice, not when load sets the index, so loading never
    // writes back through this path.
    connect(m_perInterval, &QComboBox::activated, this, [this] { transfer(); });
    layout->addWidget(interval);
    layout->addStretch(1);
}

// Converts the stored times through timing_range::showTiming, which yields the values the controls
// can show and the group size, then fills m_segments, the repeat box and the group combo before
// refreshing the bars and labels.
void TimingPropertyPage::load()
{
    const timing_range::ShowTiming shown =
        timing_range::showTiming(m_doc.getTransInDuration(), m_doc.getOnStageDuration(), m_doc.getTransOutDuration(),
                                 m_doc.getTransInDelay(), m_doc.getNumImagesPerInterval());
    m_segments = timing::fromTimes(shown.in, shown.stay, shown.out, shown.interval);
    {
        // The blocker keeps the programmatic check from emitting the box's signals.
        const QSignalBlocker quiet(m_repeat);
        m_repeat->setChecked(m_doc.getRepeatShow());
    }
    {
        const QSignalBlocker quiet(m_perInterval);
        // A larger group than the list offers is shown as its own item, not as 9.
        while (m_perInterval->count() > 9) {
            m_perInterval->removeItem(9);
        }
        if (shown.group > 9) {
            m_perInterval->addItem(QString::number(shown.group));
        }
        // Group 3 gives index 2, the item "3"; group 12 is capped at 10, giving index 9, the item
        // just added with "12". A group of 0 would give index -1, which leaves no item current, so
        // groupSize would then read 0.
        m_perInterval->setCurrentIndex(std::min(shown.group, 10) - 1);
    }
    showSegments();
    updateLabels();
}

void TimingPropertyPage::showSegments()
{
    m_onScreenBar->setValues({m_segments.in, m_segments.stay, m_segments.out, m_segments.rest});
    m_intervalBar->setValues({m_segments.interval, m_segments.intervalRest});
}

// The four value labels and the total come from m_segments, and the show length comes from
// m_segments with the combo's group, so these follow a drag live. The maximum-images count and the
// range note are computed from the document's stored times, so they change only after transfer has
// written.
void TimingPropertyPage::updateLabels()
{
    const std::array<int, 4> values{m_segments.in, m_segments.stay, m_segments.out, m_segments.interval};
    for (std::size_t i = 0; i < values.size(); ++i) {
        m_values[i]->setText(timing::secondsText(values[i]));
    }
    m_total->setText(timing::totalText(m_segments));
    const int perInterval = groupSize();
    m_showLength->setText(timing::showLengthText(timing::showLength(m_segments, m_doc.recordCount(), perInterval)));
    m_maxImages->setText(
        QString::asprintf("%d", timing::maxImagesOnScreen(m_doc.getTransInDuration(), m_doc.getOnStageDuration(),
                                                          m_doc.getTransOutDuration(), m_doc.getTransInDelay(),
                                                          m_doc.getNumImagesPerInterval(), m_doc.recordCount())));
    const QString note = timing_range::outOfRangeNote(
        timing_range::showTiming(m_doc.getTransInDuration(), m_doc.getOnStageDuration(), m_doc.getTransOutDuration(),
                                 m_doc.getTransInDelay(), m_doc.getNumImagesPerInterval()));
    m_rangeNote->setText(note);
    m_rangeNote->setVisible(!note.isEmpty());
}

// Reads the group from the combo's text rather than its index, so a tenth item holding e.g. "12"
// still yields 12.
int TimingPropertyPage::groupSize() const
{
    return m_perInterval->currentText().toInt();
}

// TimingMath moves the chosen segment's time in m_segments; the bars, the labels and then the
// document follow, in that order.
void TimingPropertyPage::arrowClicked(TimingSegment segment, ArrowDirection direction)
{
    timing::arrow(m_segments, segment, direction);
    showSegments();
    updateLabels();
    transfer();
}

void TimingPropertyPage::scaleClicked(bool longer)
{
    // When TimingMath reports no change, nothing is redrawn, written or notified.
    if (!(longer ? timing::longer(m_segments) : timing::shorter(m_segments))) {
        return;
    }
    showSegments();
    updateLabels();
    transfer();
}

void TimingPropertyPage::onScreenDragged()
{
    // The values come in the order showSegments set: in, stay, out, rest. The fourth is ignored
    // because recomputeRests derives the rests from the other times.
    const std::vector<int> v = m_onScreenBar->values();
    m_segments.in = v[0];
    m_segments.stay = v[1];
    m_segments.out = v[2];
    m_segments.recomputeRests();
    updateLabels();
}

void TimingPropertyPage::intervalDragged()
{
    m_segments.interval = m_intervalBar->values()[0];
    m_segments.recomputeRests();
    updateLabels();
}

// Writes the group size first, then only those of the four times that TimingMath finds changed,
// then the repeat flag. updateLabels runs after the writes so the document-based labels catch up,
// and notify tells the pane last.
void TimingPropertyPage::transfer()
{
    const int perInterval = groupSize();
    if (perInterval != m_doc.getNumImagesPerInterval()) {
        m_doc.setNumImagesPerInterval(perInterval);
    }
    // The stored values are passed in the order interval, in, stay, out; each member of the result
    // is written only when it holds a value.
    const timing::TimingWrites writes =
        timing::changedTimes(m_segments, {m_doc.getTransInDelay(), m_doc.getTransInDuration(),
                                          m_doc.getOnStageDuration(), m_doc.getTransOutDuration()});
    if (writes.interval) {
        m_doc.setTransInDelay(*writes.interval);
    }
    if (writes.in) {
        m_doc.setTransInDuration(*writes.in);
    }
    if (writes.stay) {
        m_doc.setOnStageDuration(*writes.stay);
    }
    if (writes.out) {
        m_doc.setTransOutDuration(*writes.out);
    }
    if (m_repeat->isChecked() != m_doc.getRepeatShow()) {
        m_doc.setRepeatShow(m_repeat->isChecked());
    }
    updateLabels();
    notify();
}

} // namespace corvala::gui
