/*
 * Searches name/value pairs in order from the front. set overwrites the first match or appends a
 * new pair, so each name is stored only once.
 */
#include "engine/script/VariableTable.h"

namespace corvala::script {

void VariableTable::set(const std::string& name, const ValueObj& value)
{
    for (auto& entry : m_entries) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    m_entries.emplace_back(name, value);
}

bool VariableTable::get(const std::string& name, ValueObj& value) const
{
    for (const auto& entry : m_entries) {
        if (entry.first == name) {
            value = entry.second;
            return true;
        }
    }
    return false;
}

} // namespace corvala::script
