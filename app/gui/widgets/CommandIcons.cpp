/*
 * Draws the toolbar images of the commands and the program logo. commandIcon maps each command id
 * either to one of the style's standard icons or to a glyph tile, which is a coloured rounded
 * square with one or two white letters. An id it does not list gets an empty icon. Tiles and logo
 * are painted afresh on every call, so a caller that wants to reuse one keeps the returned icon.
 */
#include "app/gui/widgets/CommandIcons.h"

#include "app/gui/rules/CommandTable.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace corvala::gui {

QIcon glyphIcon(const QColor& colour, const QString& mark)
{
    QPixmap pixmap(20, 20);
    // The pixmap is filled transparent first, so the corners outside the rounded tile show
    // whatever lies behind the button.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    // The edge is the fill colour darkened, with its value divided by 1.4, so the tile keeps a
    // visible border on any background.
    painter.setPen(colour.darker(140));
    // The tile starts at 1.5 with a 17-pixel side, so a one-pixel outline lies on whole pixels and
    // stays inside the 20 x 20 pixmap.
    painter.drawRoundedRect(QRectF(1.5, 1.5, 17, 17), 4, 4);
    QFont font = painter.font();
    // Two-letter marks such as "+I" use 9-pixel letters so that they fit the tile; single letters
    // use 12.
    font.setPixelSize(mark.size() > 1 ? 9 : 12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The mark is centred in the full 20 x 20 square, which is also the tile's centre.
    painter.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, mark);
    return QIcon(pixmap);
}

QIcon commandIcon(int id, const QStyle& style)
{
    using namespace cmd;
    switch (id) {
    case NewProject:
        return style.standardIcon(QStyle::SP_FileIcon);
    case OpenProject:
        return style.standardIcon(QStyle::SP_DialogOpenButton);
    case SaveProject:
        return style.standardIcon(QStyle::SP_DialogSaveButton);
    case ProjectWizard:
        return glyphIcon(QColor(0x2e, 0x7d, 0x32), QStringLiteral("W"));
    case Performance:
        return glyphIcon(QColor(0x6a, 0x1b, 0x9a), QStringLiteral("P"));
    case Synchronize:
        return style.standardIcon(QStyle::SP_BrowserReload);
    case RemoveSelected:
        return style.standardIcon(QStyle::SP_DialogDiscardButton);
    case DeleteSelected:
        return style.standardIcon(QStyle::SP_TrashIcon);
    case ThumbSize:
        return glyphIcon(QColor(0x45, 0x5a, 0x64), QStringLiteral("T"));
    case AddImage:
        return glyphIcon(QColor(0x15, 0x65, 0xc0), QStringLiteral("+I"));
    case AddFolder:
        return style.standardIcon(QStyle::SP_FileDialogNewFolder);
    case AddAudio:
        return glyphIcon(QColor(0xef, 0x6c, 0x00), QStringLiteral("+A"));
    case ProjectContents:
        return style.standardIcon(QStyle::SP_FileDialogDetailedView);
    case Styles:
        return style.standardIcon(QStyle::SP_FileDialogListView);
    case SortNow:
        return style.standardIcon(QStyle::SP_ArrowDown);
    case Play:
        return style.standardIcon(QStyle::SP_MediaPlay);
    case Stop:
        return style.standardIcon(QStyle::SP_MediaStop);
    case RunInWindow:
        // The two run commands share one colour and differ only by their letter. The two viewport
        // commands below work the same way.
        return glyphIcon(QColor(0x28, 0x35, 0x93), QStringLiteral("W"));
    case RunFullScreen:
        return glyphIcon(QColor(0x28, 0x35, 0x93), QStringLiteral("F"));
    case ViewportControls:
        return glyphIcon(QColor(0x00, 0x83, 0x8f), QStringLiteral("V"));
    case ResetViewport:
        return glyphIcon(QColor(0x00, 0x83, 0x8f), QStringLiteral("R"));
    default:
        // Any id not listed here gets a null icon, so the caller shows no image for it.
        return QIcon();
    }
}

QIcon logoIcon()
{
    QPixmap pixmap(96, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs corner to corner, from the top left to the bottom right of the 96 x 32
    // logo.
    QLinearGradient gradient(0, 0, 96, 32);
    gradient.setColorAt(0, QColor(0x1e, 0x3c, 0x72));
    gradient.setColorAt(1, QColor(0xc0, 0x39, 0x2b));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 95, 31), 6, 6);
    QFont font = painter.font();
    font.setPixelSize(17);
    font.setBold(true);
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 96, 32), Qt::AlignCenter, QStringLiteral("Corvala!"));
    return QIcon(pixmap);
}

} // namespace corvala::gui
