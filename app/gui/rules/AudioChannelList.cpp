/*
 * Every edit leaves m_current either -1 or an index into m_lines, and the move and remove edits
 * act only on that row.
 */
#include "app/gui/rules/AudioChannelList.h"

#include <algorithm>

namespace corvala::gui {

void AudioChannelList::assign(const QStringList& lines, int current)
{
    m_lines = lines;
    setCurrent(current);
}

void AudioChannelList::setCurrent(int row)
{
    m_current = row >= 0 && row < count() ? row : -1;
}

void AudioChannelList::append(const QString& line)
{
    m_lines << line;
    m_current = count() - 1;
}

bool AudioChannelList::replace(int row, const QString& line)
{
    if (row < 0 || row >= count()) {
        return false;
    }
    m_lines[row] = line;
    m_current = row;
    return true;
}

bool AudioChannelList::moveUp()
{
    if (m_current <= 0) {
        return false;
    }
    m_lines.swapItemsAt(m_current, m_current - 1);
    --m_current;
    return true;
}

bool AudioChannelList::moveDown()
{
    // A line with no current row, or on the last row, has nowhere to move down to.
    if (m_current < 0 || m_current >= count() - 1) {
        return false;
    }
    m_lines.swapItemsAt(m_current, m_current + 1);
    ++m_current;
    return true;
}

bool AudioChannelList::removeCurrent()
{
    if (m_current < 0) {
        return false;
    }
    m_lines.removeAt(m_current);
    // Removing row 2 of three lines leaves row 1 current; removing the only line gives count() - 1
    // = -1, so nothing is current.
    m_current = std::min(m_current, count() - 1);
    return true;
}

bool AudioChannelList::clear()
{
    if (m_lines.isEmpty()) {
        return false;
    }
    m_lines.clear();
    m_current = -1;
    return true;
}

} // namespace corvala::gui
