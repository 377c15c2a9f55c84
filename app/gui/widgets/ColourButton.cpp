/*
 * Implements a tool button whose icon is a swatch of the current colour and whose drop-down offers
 * black or the colour chooser. Both menu entries go through choose, which repaints the swatch and
 * then calls the chosen hook. setColour alone repaints without calling the hook, so a colour set
 * from code is not reported as a choice. Colours are kept as 0x00BBGGRR and converted to and from
 * QColor only at the edges.
 */
#include "app/gui/widgets/ColourButton.h"

#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace corvala::gui {

ColourButton::ColourButton(UiPrompts& prompts, QWidget* parent) : QToolButton(parent), m_prompts(prompts)
{
    setObjectName(QStringLiteral("backgroundColour"));
    setToolTip(QStringLiteral("Select to change background color"));
    setPopupMode(QToolButton::InstantPopup);
    setIconSize(QSize(48, 16));
    auto* menu = new QMenu(this);
    QAction* automatic = menu->addAction(QStringLiteral("Automatic"));
    automatic->setObjectName(QStringLiteral("colourAutomatic"));
    QAction* more = menu->addAction(QStringLiteral("More colors..."));
    more->setObjectName(QStringLiteral("colourMore"));
    connect(automatic, &QAction::triggered, this, [this] { chooseAutomatic(); });
    connect(more, &QAction::triggered, this, [this] { chooseMore(); });
    setMenu(menu);
    // Starts at 0, which is black, the same value Automatic picks.
    setColour(0);
}

void ColourButton::setColour(std::uint32_t bgr)
{
    m_colour = bgr;
    QPixmap swatch(iconSize());
    swatch.fill(toQColor(bgr));
    QPainter painter(&swatch);
    painter.setPen(palette().color(QPalette::WindowText));
    // The outline is drawn one pixel in from the right and bottom edges, so the whole frame lands
    // inside the pixmap. It uses the text colour so that it stays visible against the window.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(QIcon(swatch));
}

void ColourButton::chooseAutomatic()
{
    choose(0);
}

void ColourButton::chooseMore()
{
    const QColor picked = m_prompts.chooseColour(toQColor(m_colour));
    // An invalid colour leaves both the current colour and the hook untouched.
    if (picked.isValid()) {
        choose(toBgr(picked));
    }
}

void ColourButton::choose(std::uint32_t bgr)
{
    setColour(bgr);
    if (m_chosen) {
        m_chosen(bgr);
    }
}

QColor ColourButton::toQColor(std::uint32_t bgr)
{
    // Red sits in the low byte. For example, 0x00123456 gives red 0x56, green 0x34 and blue 0x12.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

std::uint32_t ColourButton::toBgr(const QColor& colour)
{
    // This is the inverse of toQColor. Alpha is dropped, so the top byte is always 0; for example,
    // red 0x56, green 0x34 and blue 0x12 give 0x00123456.
    return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

} // namespace corvala::gui
