/*
 * Builds the On Screen page and writes each user change straight to the project, followed by
 * notify. The placement radios set random order. The position buttons feed PlacementNumbers, whose
 * press and release return the new ordered list. The margin slider and the four scale options with
 * their pixel and percent lists all go through transfer, which writes the margin or the scale,
 * whichever differs from the project. load fills every control from the project with signals
 * blocked, so loading never writes back.
 */
#include "app/gui/widgets/PlacementPropertyPage.h"

#include "app/gui/rules/ScaleListChoice.h"
#include "app/project/ProjectDoc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvala::gui {

using compiler::AutoShowTypes;
using scale_lists::ListKind;

namespace {

// Radio i of the size group stands for optionCodes[i], and the mapping is used in both directions.
constexpr std::array<int, 4> optionCodes{AutoShowTypes::NoStaticScale, AutoShowTypes::FitInsideMargins,
                                         AutoShowTypes::FitPixels, AutoShowTypes::FitFraction};

// A code not in the table falls back to the first radio, No scaling.
int radioOfOption(int option)
{
    for (std::size_t i = 0; i < optionCodes.size(); ++i) {
        if (optionCodes[i] == option) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

} // namespace

PlacementPropertyPage::PlacementPropertyPage(app::ProjectDoc& doc, AutoShowPropertyChangeIfc* target, QWidget* parent)
    : AutoShowPropertyPage(doc, target, parent)
{
    setObjectName(QStringLiteral("pageOnScreen"));
    auto* layout = new QVBoxLayout(this);

    auto* placement = new QGroupBox(QStringLiteral("Placement"), this);
    auto* placementLayout = new QHBoxLayout(placement);
    auto* radios = new QVBoxLayout;
    m_random = new QRadioButton(QStringLiteral("Random"), placement);
    m_random->setObjectName(QStringLiteral("placementRandom"));
    m_cyclic = new QRadioButton(QStringLiteral("Cyclic"), placement);
    m_cyclic->setObjectName(QStringLiteral("placementCyclic"));
    radios->addWidget(m_random);
    radios->addWidget(m_cyclic);
    radios->addStretch(1);
    placementLayout->addLayout(radios);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // Cells fill a three-wide grid: cell 4 sits at row 1, column 1. Buttons are stored by the
    // position gridPositions assigns to the cell, not by cell, so that table decides which
    // position sits where.
    for (int cell = 0; cell < PlacementNumbers::NumPositions; ++cell) {
        const int position = PlacementNumbers::gridPositions[static_cast<std::size_t>(cell)];
        auto* button = new QToolButton(placement);
        button->setObjectName(QStringLiteral("position%1").arg(position));
        button->setCheckable(true);
        button->setFixedSize(32, 24);
        grid->addWidget(button, cell / 3, cell % 3);
        connect(button, &QToolButton::clicked, this, [this, position] { positionClicked(position); });
        m_positions[static_cast<std::size_t>(position)] = button;
    }
    placementLayout->addLayout(grid);
    placementLayout->addStretch(1);
    // The radios react to clicks, so only the user's choice reaches placementClicked.
    connect(m_random, &QRadioButton::clicked, this, [this] { placementClicked(true); });
    connect(m_cyclic, &QRadioButton::clicked, this, [this] { placementClicked(false); });
    layout->addWidget(placement);

    auto* margin = new QGroupBox(QStringLiteral("Margin"), this);
    auto* marginLayout = new QHBoxLayout(margin);
    m_margin = new QSlider(Qt::Horizontal, margin);
    m_margin->setObjectName(QStringLiteral("marginSlider"));
    m_margin->setRange(0, 100);
    m_margin->setTickPosition(QSlider::TicksBelow);
    m_margin->setTickInterval(10);
    marginLayout->addWidget(new QLabel(QStringLiteral("Thin"), margin));
    marginLayout->addWidget(m_margin, 1);
    marginLayout->addWidget(new QLabel(QStringLiteral("Thick"), margin));
    // Every move but the end of tracking; a refresh sets the value with the
    // slider's signals blocked.
    connect(m_margin, &QSlider::valueChanged, this, [this] { transfer(); });
    layout->addWidget(margin);

    auto* size = new QGroupBox(QStringLiteral("Stationary image size"), this);
    auto* sizeLayout = new QGridLayout(size);
    const char* optionTexts[] = {"No scaling", "Scale down to fit on screen", "Scale down to specified size (pixels):",
                                 "Scale down to specified size (% screen size within margins):"};
    int row = 0;
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(optionTexts[i]), size);
        radio->setObjectName(QStringLiteral("scaleOption%1").arg(optionCodes[static_cast<std::size_t>(i)]));
        sizeLayout->addWidget(radio, row++, 0, 1, 4);
        // The lists are enabled for the new option before transfer reads them.
        connect(radio, &QRadioButton::clicked, this, [this] {
            enableLists();
            transfer();
        });
        m_scaleOptions[static_cast<std::size_t>(i)] = radio;
        // The first two options have no lists.
        if (i < 2) {
            continue;
        }
        const ListKind kind = i == 2 ? ListKind::Pixels : ListKind::Percent;
        for (int side = 0; side < 2; ++side) {
            // The pixel width, pixel height, percent width and percent height lists take slots 0
            // to 3 in that order. enableLists and listValue cast a List value straight to this
            // slot.
            const std::size_t index = static_cast<std::size_t>((i - 2) * 2 + side);
            auto* label =
                new QLabel(side == 0 ? QStringLiteral("Maximum width:") : QStringLiteral("Maximum height:"), size);
            auto* list = new QComboBox(size);
            list->setObjectName((kind == ListKind::Pixels ? QStringLiteral("pixel") : QStringLiteral("percent")) +
                                (side == 0 ? QStringLiteral("Width") : QStringLiteral("Height")));
            for (const int value : scale_lists::entries(kind)) {
                // Each item carries its value as data, which listValue reads back.
                list->addItem(scale_lists::entryText(kind, value), value);
            }
            label->setBuddy(list);
            sizeLayout->addWidget(label, row, side * 2, Qt::AlignRight);
            sizeLayout->addWidget(list, row, side * 2 + 1);
            // activated comes only from a user pick, so setCurrentIndex in load writes nothing.
            connect(list, &QComboBox::activated, this, [this] { transfer(); });
            m_lists[index] = list;
            m_listLabels[index] = label;
        }
        ++row;
    }
    layout->addWidget(size);
    layout->addStretch(1);
}

void PlacementPropertyPage::load()
{
    {
        const QSignalBlocker quietRandom(m_random);
        const QSignalBlocker quietCyclic(m_cyclic);
        (m_doc.getRandomOrder() ? m_random : m_cyclic)->setChecked(true);
    }
    // PlacementNumbers works on plain ints, so the project's positions are converted.
    std::vector<int> order;
    for (const script::CentroidPositionType p : m_doc.getOrderedPositions()) {
        order.push_back(static_cast<int>(p));
    }
    m_numbers.load(order);
    // showNumbers reads the Cyclic radio, so the radios must be set first.
    showNumbers();

    {
        const QSignalBlocker quiet(m_margin);
        m_margin->setRange(0, 100);
        // setValue clamps the project's margin into 0..100.
        m_margin->setValue(m_doc.getMargin());
    }
    const AutoShowTypes::StaticScaleOptions scale = m_doc.getStaticScaleOptions();
    // m_sizes is given the loaded options; transfer later asks it for the scale that the current
    // controls mean.
    m_sizes.loaded(scale);
    {
        const QSignalBlocker quiet(m_scaleOptions[0]);
        m_scaleOptions[static_cast<std::size_t>(radioOfOption(scale.option))]->setChecked(true);
    }
    // Each list selects an entry for the stored width or height and is told whether its own option
    // is the active one.
    const auto choose = [&](ListIndex list, ListKind kind, int value, int option) {
        QComboBox* box = m_lists[static_cast<std::size_t>(list)];
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(scale_lists::choose(
            kind, value, scale.option == option ? scale_lists::OptionActive::Yes : scale_lists::OptionActive::No));
    };
    choose(ListIndex::PixelWidth, ListKind::Pixels, scale.maxWidth, AutoShowTypes::FitPixels);
    choose(ListIndex::PixelHeight, ListKind::Pixels, scale.maxHeight, AutoShowTypes::FitPixels);
    choose(ListIndex::PercentWidth, ListKind::Percent, scale.maxWidth, AutoShowTypes::FitFraction);
    choose(ListIndex::PercentHeight, ListKind::Percent, scale.maxHeight, AutoShowTypes::FitFraction);
    // Enabling waits until the option radio matches the project.
    enableLists();
}

void PlacementPropertyPage::showNumbers()
{
    const bool cyclic = m_cyclic->isChecked();
    for (int position = 0; position < PlacementNumbers::NumPositions; ++position) {
        QToolButton* button = m_positions[static_cast<std::size_t>(position)];
        // A number of 0 means the position is not in the order; any other number is its place,
        // shown as text.
        const int n = m_numbers.number(position);
        const QSignalBlocker quiet(button);
        button->setChecked(n > 0);
        button->setText(n > 0 ? QString::asprintf("%i", n) : QString());
        // The buttons can be used only in cyclic placement.
        button->setEnabled(cyclic);
    }
}

void PlacementPropertyPage::placementClicked(bool random)
{
    // The check is against the project, not the radio, which the click has already changed. A
    // click on the placement already in force writes nothing.
    if (m_doc.getRandomOrder() == random) {
        return;
    }
    // The numbers stay on the disabled buttons, ready for Cyclic again.
    for (QToolButton* button : m_positions) {
        button->setEnabled(!random);
    }
    m_doc.setRandomOrder(random);
    notify();
}

void PlacementPropertyPage::positionClicked(int position)
{
    // Clicking a numbered position removes it from the order, and clicking an empty one adds it.
    // Either call returns the whole new order, which replaces the project's.
    const std::vector<int> order =
        m_numbers.number(position) > 0 ? m_numbers.release(position) : m_numbers.press(position);
    showNumbers();
    std::vector<script::CentroidPositionType> positions;
    for (const int p : order) {
        positions.push_back(static_cast<script::CentroidPositionType>(p));
    }
    m_doc.setOrderedPositions(positions);
    notify();
}

void PlacementPropertyPage::enableLists()
{
    const int option = selectedOption();
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        const bool on = ScaleSizeRule::listEnabled(static_cast<ListIndex>(i), option);
        m_lists[i]->setEnabled(on);
        m_listLabels[i]->setEnabled(on);
    }
}

int PlacementPropertyPage::selectedOption() const
{
    for (std::size_t i = 0; i < m_scaleOptions.size(); ++i) {
        if (m_scaleOptions[i]->isChecked()) {
            return optionCodes[i];
        }
    }
    // With no radio checked, the page counts as No scaling.
    return AutoShowTypes::NoStaticScale;
}

int PlacementPropertyPage::listValue(ListIndex list) const
{
    return m_lists[static_cast<std::size_t>(list)]->currentData().toInt();
}

void PlacementPropertyPage::transfer()
{
    // A margin change is written on its own and returns. The margin slider calls transfer for each
    // step it moves, while the scale controls call it with the margin already equal to the
    // project's, so they fall through to the scale.
    if (m_margin->value() != m_doc.getMargin()) {
        m_doc.setMargin(m_margin->value());
        notify();
        return;
    }
    ScaleSizeRule::Values lists{};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        lists[i] = listValue(static_cast<ListIndex>(i));
    }
    const AutoShowTypes::StaticScaleOptions scale = m_sizes.scaleFor(selectedOption(), lists);
    // The scale is written and notified only when it differs, so clicking the selected option
    // again does nothing.
    if (!(scale == m_doc.getStaticScaleOptions())) {
        m_doc.setStaticScaleOptions(scale);
        notify();
    }
}

} // namespace corvala::gui
