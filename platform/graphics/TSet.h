#pragma once
// A set of the values of a small enumeration (at most 32 values), as the
// platform's style, state and font style sets are: `Style.Contains(fsBold)`,
// `ControlStyle() + csOpaque`.
#include <cstdint>
#include <initializer_list>

template <typename E>
class TSet {
public:
    constexpr TSet() = default;
    // A set of one value; lets a single value stand where a set is expected.
    constexpr TSet(E item) : FBits(Bit(item)) { }
    constexpr TSet(std::initializer_list<E> items)
    {
        for (E item : items)
            FBits |= Bit(item);
    }

    constexpr bool Contains(E item) const { return (FBits & Bit(item)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TSet& Include(E item)
    {
        FBits |= Bit(item);
        return *this;
    }
    constexpr TSet& Exclude(E item)
    {
        FBits &= ~Bit(item);
        return *this;
    }

    friend constexpr TSet operator+(TSet a, TSet b) { return FromBits(a.FBits | b.FBits); }
    friend constexpr TSet operator-(TSet a, TSet b) { return FromBits(a.FBits & ~b.FBits); }
    friend constexpr TSet operator*(TSet a, TSet b) { return FromBits(a.FBits & b.FBits); }
    friend constexpr bool operator==(TSet a, TSet b) { return a.FBits == b.FBits; }
    constexpr TSet& operator+=(TSet other) { return *this = *this + other; }
    constexpr TSet& operator-=(TSet other) { return *this = *this - other; }

private:
    static constexpr std::uint32_t Bit(E item) { return std::uint32_t{1} << static_cast<unsigned>(item); }
    static constexpr TSet FromBits(std::uint32_t bits)
    {
        TSet set;
        set.FBits = bits;
        return set;
    }

    std::uint32_t FBits = 0;
};
