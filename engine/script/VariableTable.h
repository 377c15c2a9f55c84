#pragma once

#include "engine/script/ValueObj.h"

#include <string>
#include <utility>
#include <vector>

namespace corvala::script {

// Named script variables. A program uses a handful of names, so a flat array
// searched from the front is faster than hashing the name on every access (the
// get/set opcodes run in every frame of every actor). Names compare byte for byte.
class VariableTable {
public:
    // Assigns to the stored value when the name exists, otherwise enters a copy.
    void set(const std::string& name, const ValueObj& value);
    // Copies the stored value; false, with value unchanged, when the name is unset.
    bool get(const std::string& name, ValueObj& value) const;
    void clear() { m_entries.clear(); }
    bool empty() const { return m_entries.empty(); }

private:
    std::vector<std::pair<std::string, ValueObj>> m_entries;
};

} // namespace corvala::script
