#pragma once

#include <cstdint>
#include <string>
#include <variant>

class IUnknown;

// The small variant of late-bound calls: a value passed in, or the address a
// member writes its result to (by reference).
struct KVariant {
    using Value = std::variant<std::monostate, int32_t, double, std::string, IUnknown*,
                               int32_t*, double*, std::string*, IUnknown**>;
    Value value;

    KVariant() = default;
    template <class T>
    KVariant(T v) : value(std::move(v)) {}
    KVariant(const char* text) : value(std::string(text ? text : "")) {}
};
