/*
 * Reads one tip per non-blank line and walks through the tips with an index the caller stores.
 * That index points one past the tip last shown: next reads and advances it, and previous steps it
 * back.
 */
#include "app/gui/rules/TipsBook.h"

#include <QFile>
#include <QTextStream>

namespace corvala::gui {

TipsBook TipsBook::load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return TipsBook();
    }
    QStringList tips;
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        if (!line.trimmed().isEmpty()) {
            tips.append(line.left(MaxTipLength));
        }
    }
    return TipsBook(std::move(tips));
}

QString TipsBook::next(std::uint32_t& nextTip) const
{
    if (m_tips.isEmpty()) {
        return QString();
    }
    // A stored index past the end restarts the walk. For example, 7 with five tips shows tip 0 and
    // leaves 1.
    const std::uint32_t index = nextTip >= static_cast<std::uint32_t>(m_tips.size()) ? 0 : nextTip;
    nextTip = index + 1;
    return m_tips.at(static_cast<qsizetype>(index));
}

QString TipsBook::previous(std::uint32_t& nextTip) const
{
    // The tip before the shown one has index nextTip - 2. For example, nextTip 3 shows tip 1 and
    // leaves 2. A stored value past the list returns empty and leaves it alone.
    if (!canGoBack(nextTip) || nextTip - 2 >= static_cast<std::uint32_t>(m_tips.size())) {
        return QString();
    }
    nextTip -= 1;
    return m_tips.at(static_cast<qsizetype>(nextTip - 1));
}

} // namespace corvala::gui
