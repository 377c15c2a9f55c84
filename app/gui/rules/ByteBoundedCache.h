#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>

namespace corvala::gui {

// A least-recently-used cache that holds at most a number of bytes, each value
// with the cost its owner gives. The thumbnail grid keeps the thumbnails that
// scrolled out of its window here, so scrolling back costs no decoding, while ten
// thousand pictures never hold more than the budget. A value larger than the
// whole budget is not kept.
template <typename Key, typename Value> class ByteBoundedCache {
public:
    explicit ByteBoundedCache(std::size_t budget) : m_budget(budget) {}

    std::size_t bytes() const { return m_bytes; }
    std::size_t budget() const { return m_budget; }
    std::size_t size() const { return m_entries.size(); }
    bool contains(const Key& key) const { return m_index.count(key) != 0; }

    void insert(const Key& key, Value value, std::size_t cost)
    {
        remove(key);
        if (cost > m_budget) {
            return;
        }
        m_entries.push_front(Entry{key, std::move(value), cost});
        m_index[key] = m_entries.begin();
        m_bytes += cost;
        while (m_bytes > m_budget) {
            const Entry& oldest = m_entries.back();
            m_bytes -= oldest.cost;
            m_index.erase(oldest.key);
            m_entries.pop_back();
        }
    }

    // Hands the value out and forgets it; false when it is not held.
    bool take(const Key& key, Value& out)
    {
        const auto it = m_index.find(key);
        if (it == m_index.end()) {
            return false;
        }
        out = std::move(it->second->value);
        m_bytes -= it->second->cost;
        m_entries.erase(it->second);
        m_index.erase(it);
        return true;
    }

    void remove(const Key& key)
    {
        Value dropped;
        take(key, dropped);
    }

    void clear()
    {
        m_entries.clear();
        m_index.clear();
        m_bytes = 0;
    }

private:
    struct Entry {
        Key key;
        Value value;
        std::size_t cost;
    };
    std::size_t m_budget;
    std::size_t m_bytes = 0;
    std::list<Entry> m_entries;
    std::unordered_map<Key, typename std::list<Entry>::iterator> m_index;
};

} // namespace corvala::gui
