#pragma once

#include <string>

namespace corvala::script {

// The dynamically typed value of the script machine: every stack cell, every
// variable and every constant an opcode carries. Only a string value has a text;
// numbers are never formatted and strings never parsed.
class ValueObj {
public:
    // The codes are part of the machine's definition; keep their order.
    enum ValueKind { IntValue = 0, FloatValue = 1, BoolValue = 2, PointerValue = 3, StringValue = 4, VoidValue = 5 };

    ValueObj() { m_scalar.i = 0; }
    ValueObj(bool b) : m_kind(BoolValue)
    {
        m_scalar.p = nullptr;
        m_scalar.b = b;
    }
    ValueObj(int i) : m_kind(IntValue)
    {
        m_scalar.p = nullptr;
        m_scalar.i = i;
    }
    ValueObj(float f) : m_kind(FloatValue)
    {
        m_scalar.p = nullptr;
        m_scalar.f = f;
    }
    ValueObj(const std::string& s) : m_text(s), m_kind(StringValue) { m_scalar.p = nullptr; }
    ValueObj(const char* s) : ValueObj(std::string(s)) {}
    ValueObj(void* p) : m_kind(PointerValue) { m_scalar.p = p; }
    ValueObj(const ValueObj&) = default;
    ValueObj(ValueObj&&) noexcept = default;
    ValueObj& operator=(const ValueObj&) = default;
    ValueObj& operator=(ValueObj&&) noexcept = default;
    ~ValueObj() = default;

    ValueKind getKind() const { return m_kind; }

    bool toBool() const;
    int toInt() const;
    float toFloat() const;
    std::string toString() const;
    // The text without a copy; empty for every kind but a string.
    const std::string& getText() const { return m_text; }
    void* toPtr() const;

    // There is no inequality operator: the machine forms "not equal" by negating ==.
    bool operator==(const ValueObj& other) const;
    bool operator<(const ValueObj& other) const;
    bool operator>(const ValueObj& other) const;

private:
    enum class Order { Less, Equal, Greater, Unordered };
    Order compare(const ValueObj& other) const;

    union Scalar {
        int i;
        float f;
        bool b;
        void* p;
    } m_scalar;
    std::string m_text;
    ValueKind m_kind = VoidValue;
};

} // namespace corvala::script
