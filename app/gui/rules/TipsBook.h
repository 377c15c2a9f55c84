#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace corvala::gui {

// The tips of the tips viewer and the walk through them. The stored index of the
// next tip comes from outside the program (an edited settings file, a negative
// number stored as a DWORD): an index outside the list counts as 0.
class TipsBook {
public:
    static constexpr int MaxTipLength = 499;

    // One tip per line of the file, each cut to MaxTipLength characters. A file
    // that cannot be read gives no tips.
    static TipsBook load(const QString& fileName);
    explicit TipsBook(QStringList tips = {}) : m_tips(std::move(tips)) {}

    bool isEmpty() const { return m_tips.isEmpty(); }
    int count() const { return static_cast<int>(m_tips.size()); }

    // The tip to show now; nextTip moves past it.
    QString next(std::uint32_t& nextTip) const;
    // The tip before the one shown; nothing changes (and an empty text comes back)
    // while nextTip is below 2.
    QString previous(std::uint32_t& nextTip) const;
    static bool canGoBack(std::uint32_t nextTip) { return nextTip >= 2; }

private:
    QStringList m_tips;
};

} // namespace corvala::gui
