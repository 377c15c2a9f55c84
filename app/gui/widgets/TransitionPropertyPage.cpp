/*
 * Builds the Transition In or Transition Out page from compiler::transitionEffects: one check box
 * per effect code, plus front-to-back radio buttons on the In page only. EffectBoxRule decides
 * which boxes are enabled and how a click is settled. load seeds the rule from the document, and
 * boxClicked lets the rule adjust the boxes before transfer writes the first effect that differs
 * from the document.
 */
#include "app/gui/widgets/TransitionPropertyPage.h"

#include "app/project/ProjectDoc.h"
#include "engine/compiler/AutoShowTypes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace corvala::gui {

using compiler::AutoShowTypes;

namespace {

// Casts a box code straight to the effect enum, so box codes and enum values must agree.
AutoShowTypes::TransitionEffectType effect(int code)
{
    return static_cast<AutoShowTypes::TransitionEffectType>(code);
}

} // namespace

TransitionPropertyPage::TransitionPropertyPage(Direction direction, app::ProjectDoc& doc,
                                               AutoShowPropertyChangeIfc* target, QWidget* parent)
    : AutoShowPropertyPage(doc, target, parent), m_direction(direction)
{
    const bool in = direction == Direction::In;
    setObjectName(in ? QStringLiteral("pageTransitionIn") : QStringLiteral("pageTransitionOut"));
    auto* layout = new QVBoxLayout(this);
    auto* effects = new QGroupBox(QStringLiteral("Effects (choose at least one)"), this);
    auto* grid = new QGridLayout(effects);
    for (const compiler::TransitionEffect& row : compiler::transitionEffects) {
        const int code = row.code;
        auto* box = new QCheckBox(QString::fromUtf8(in ? row.inLabel : row.outLabel), effects);
        box->setObjectName((in ? QStringLiteral("effectIn") : QStringLiteral("effectOut")) + QString::number(code));
        grid->addWidget(box, row.pageRow, row.pageColumn);
        connect(box, &QCheckBox::clicked, this, [this] { boxClicked(); });
        // Boxes are stored by code, and boxes, showBoxes and applyEnabling dereference every index
        // below NumEffects, so each code in that range needs a row in the table.
        m_boxes[static_cast<std::size_t>(code)] = box;
    }
    layout->addWidget(effects);
    // m_inFront and m_behind stay null on the Out page; load and transfer test m_inFront before
    // touching either.
    if (in) {
        auto* order = new QGroupBox(QStringLiteral("Front To Back Order"), this);
        auto* orderLayout = new QVBoxLayout(order);
        m_inFront = new QRadioButton(QStringLiteral("Incoming images appear in front of on screen images"), order);
        m_inFront->setObjectName(QStringLiteral("frontInFront"));
        m_behind = new QRadioButton(QStringLiteral("Incoming images appear behind on screen images"), order);
        m_behind->setObjectName(QStringLiteral("frontBehind"));
        orderLayout->addWidget(m_inFront);
        orderLayout->addWidget(m_behind);
        for (QRadioButton* radio : {m_inFront, m_behind}) {
            connect(radio, &QRadioButton::clicked, this, [this] { transfer(); });
        }
        layout->addWidget(order);
    }
    layout->addStretch(1);
}

void TransitionPropertyPage::setAlphaSupport(AlphaSupport alpha)
{
    // The rule decides enabling from the alpha support, and the boxes are enabled or disabled at
    // once to match.
    m_rule.setAlphaSupport(alpha);
    applyEnabling();
}

EffectBoxRule::Boxes TransitionPropertyPage::boxes() const
{
    EffectBoxRule::Boxes b{};
    for (int code = 0; code < EffectBoxRule::NumEffects; ++code) {
        b[static_cast<std::size_t>(code)] = m_boxes[static_cast<std::size_t>(code)]->isChecked();
    }
    return b;
}

EffectBoxRule::Boxes TransitionPropertyPage::projectEffects() const
{
    EffectBoxRule::Boxes b{};
    for (int code = 0; code < EffectBoxRule::NumEffects; ++code) {
        b[static_cast<std::size_t>(code)] =
            m_direction == Direction::In ? m_doc.hasTransInEffect(effect(code)) : m_doc.hasTransOutEffect(effect(code));
    }
    return b;
}

void TransitionPropertyPage::showBoxes(const EffectBoxRule::Boxes& b)
{
    for (int code = 0; code < EffectBoxRule::NumEffects; ++code) {
        const QSignalBlocker quiet(m_boxes[static_cast<std::size_t>(code)]);
        m_boxes[static_cast<std::size_t>(code)]->setChecked(b[static_cast<std::size_t>(code)]);
    }
}

void TransitionPropertyPage::applyEnabling()
{
    for (int code = 0; code < EffectBoxRule::NumEffects; ++code) {
        m_boxes[static_cast<std::size_t>(code)]->setEnabled(m_rule.enabled(code));
    }
}

void TransitionPropertyPage::load()
{
    // The rule records the loaded effects before applyEnabling, so the enabled state reflects the
    // document.
    const EffectBoxRule::Boxes effects = projectEffects();
    showBoxes(effects);
    m_rule.loaded(effects);
    applyEnabling();
    if (m_inFront != nullptr) {
        const QSignalBlocker quietFront(m_inFront);
        const QSignalBlocker quietBehind(m_behind);
        (m_doc.getTransInFront() ? m_inFront : m_behind)->setChecked(true);
    }
}

void TransitionPropertyPage::boxClicked()
{
    EffectBoxRule::Boxes b = boxes();
    // The rule may change b; the page shows b afterwards and writes only when the rule answers
    // Transfer.
    const EffectBoxRule::Outcome outcome = m_rule.clicked(b);
    showBoxes(b);
    applyEnabling();
    if (outcome == EffectBoxRule::Outcome::Transfer) {
        transfer();
    }
}

void TransitionPropertyPage::transfer()
{
    // firstDifference gives the lowest code whose box differs from the document, or a negative
    // value when none does. Only that one effect is written, and the order check is left for a
    // later call.
    const int code = EffectBoxRule::firstDifference(boxes(), projectEffects());
    if (code >= 0) {
        const bool on = m_boxes[static_cast<std::size_t>(code)]->isChecked();
        if (m_direction == Direction::In) {
            m_doc.setTransInEffect(effect(code), on);
        } else {
            m_doc.setTransOutEffect(effect(code), on);
        }
        notify();
        return;
    }
    // The order reaches the project without a word to the pane: changing it
    // alone does not offer to save the style.
    if (m_inFront != nullptr && m_inFront->isChecked() != m_doc.getTransInFront() &&
        (m_inFront->isChecked() || m_behind->isChecked())) {
        // Reached only when the effects already match, the order differs and one of the radios is
        // checked.
        m_doc.setTransInFront(m_inFront->isChecked());
    }
}

} // namespace corvala::gui
