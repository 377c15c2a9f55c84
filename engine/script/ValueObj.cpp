#include "engine/script/ValueObj.h"

#include "engine/script/Truncate.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace corvala::script {

// Conversions the engine never asks for (numbers of a bool or pointer, bool of a
// number, pointer of a non-pointer) still give something sensible: a bool counts
// as 0 or 1, a number is true when non-zero, and anything else reads as zero.

bool ValueObj::toBool() const
{
    switch (m_kind) {
    case BoolValue:
        return m_scalar.b;
    case IntValue:
        return m_scalar.i != 0;
    case FloatValue:
        return m_scalar.f != 0.0f;
    case PointerValue:
        return m_scalar.p != nullptr;
    default:
        return false;
    }
}

int ValueObj::toInt() const
{
    switch (m_kind) {
    case IntValue:
        return m_scalar.i;
    case FloatValue:
        return truncToInt(m_scalar.f);
    case BoolValue:
        return m_scalar.b ? 1 : 0;
    default:
        return 0;
    }
}

float ValueObj::toFloat() const
{
    switch (m_kind) {
    case IntValue:
        return static_cast<float>(m_scalar.i);
    case FloatValue:
        return m_scalar.f;
    case BoolValue:
        return m_scalar.b ? 1.0f : 0.0f;
    default:
        return 0.0f;
    }
}

std::string ValueObj::toString() const
{
    return m_kind == StringValue ? m_text : std::string();
}

void* ValueObj::toPtr() const
{
    return m_kind == PointerValue ? m_scalar.p : nullptr;
}

namespace {

template <typename T> int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// The comparison kind is float when either side is a float, otherwise the kind of
// the left operand; both sides are converted to that kind.
ValueObj::Order ValueObj::compare(const ValueObj& other) const
{
    const ValueKind kind = (m_kind == FloatValue || other.m_kind == FloatValue) ? FloatValue : m_kind;
    int order = 0;
    switch (kind) {
    case IntValue:
        order = threeWay(toInt(), other.toInt());
        break;
    case FloatValue: {
        const float a = toFloat();
        const float b = other.toFloat();
        if (std::isnan(a) || std::isnan(b)) {
            return Order::Unordered;
        }
        order = threeWay(a, b);
        break;
    }
    case BoolValue:
        order = threeWay(toBool(), other.toBool());
        break;
    case PointerValue:
        order = threeWay(reinterpret_cast<std::uintptr_t>(toPtr()), reinterpret_cast<std::uintptr_t>(other.toPtr()));
        break;
    case StringValue: {
        // Byte order, case-sensitive; UTF-8 byte order is also code point order.
        const int c = std::strcmp(m_text.c_str(), other.m_text.c_str()); // non-strings hold no text
        order = c < 0 ? -1 : (c > 0 ? 1 : 0);
        break;
    }
    default:
        return Order::Unordered; // void is not even equal to void
    }
    return order < 0 ? Order::Less : (order > 0 ? Order::Greater : Order::Equal);
}

bool ValueObj::operator==(const ValueObj& other) const
{
    return compare(other) == Order::Equal;
}
bool ValueObj::operator<(const ValueObj& other) const
{
    return compare(other) == Order::Less;
}
bool ValueObj::operator>(const ValueObj& other) const
{
    return compare(other) == Order::Greater;
}

} // namespace corvala::script
