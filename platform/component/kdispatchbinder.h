/*
 * Maps each supported C++ parameter type to a trait Arg<T>. The trait gives the parameter's
 * KParamType and a Slot that holds the converted value. It also provides Bind, which fills the
 * slot from a KVariant, Get, which passes it to the member, and Finish, which hands an out value
 * back. CallWith binds every argument in order, calls the member only when all bind, then finishes
 * each argument. KDispatchBinder wraps each member function in a KTypeMember closure. The closure
 * checks the argument count, lets a final out parameter be omitted so its value goes to the
 * result, and then runs CallWith.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/component/ktypeinfo.h"

// Builds the members of a KTypeInfo from the member functions of an abstract
// interface, so late-bound calls reach exactly the early-bound members.
// Parameter types: int32_t, double, const char* (UTF-8 in), IUnknown* or an
// interface pointer in; int32_t*, double*, std::string*, IUnknown** or an
// interface pointer's address out.
namespace KDispatchArg {

// The primary template is only declared, so a member with an unsupported parameter type fails to
// compile when Arg<P>::kType is used.
template <class T>
struct Arg;

template <>
struct Arg<int32_t> {
    static constexpr KParamType kType = KParamType::Long;
    struct Slot { int32_t value = 0; };
    static bool Bind(KVariant* v, Slot& s) {
        if (!v) return false;
        // Only an int32_t alternative is accepted; a double such as 2.0 gives DISP_E_TYPEMISMATCH
        // instead of being converted.
        if (auto* p = std::get_if<int32_t>(&v->value)) { s.value = *p; return true; }
        return false;
    }
    static int32_t Get(Slot& s) { return s.value; }
    static void Finish(Slot&, KVariant*) {}
};

template <>
struct Arg<double> {
    static constexpr KParamType kType = KParamType::Double;
    struct Slot { double value = 0; };
    static bool Bind(KVariant* v, Slot& s) {
        if (!v) return false;
        if (auto* p = std::get_if<double>(&v->value)) { s.value = *p; return true; }
        // An integer widens to double, so an argument of 3 reaches the member as 3.0.
        if (auto* p = std::get_if<int32_t>(&v->value)) { s.value = *p; return true; }
        return false;
    }
    static double Get(Slot& s) { return s.value; }
    static void Finish(Slot&, KVariant*) {}
};

template <>
struct Arg<const char*> {
    static constexpr KParamType kType = KParamType::String;
    struct Slot { const char* value = nullptr; };
    static bool Bind(KVariant* v, Slot& s) {
        if (!v) return false;
        // An empty variant leaves the slot null, so the member receives a null pointer.
        if (std::holds_alternative<std::monostate>(v->value)) return true;  // null text
        // The pointer points into the caller's argument vector, which stays unchanged for the
        // whole call.
        if (auto* p = std::get_if<std::string>(&v->value)) { s.value = p->c_str(); return true; }
        return false;
    }
    static const char* Get(Slot& s) { return s.value; }
    static void Finish(Slot&, KVariant*) {}
};

// Interface pointers in: the variant holds an IUnknown*, cast to the interface
// the member takes. A pointer of another kind does not match.
template <class I>
    requires std::derived_from<I, IUnknown>
struct Arg<I*> {
    static constexpr KParamType kType = KParamType::Unknown;
    struct Slot { I* value = nullptr; };
    static bool Bind(KVariant* v, Slot& s) {
        if (!v) return false;
        if (std::holds_alternative<std::monostate>(v->value)) return true;
        auto* p = std::get_if<IUnknown*>(&v->value);
        if (!p) return false;
        if constexpr (std::is_same_v<I, IUnknown>) {
            s.value = *p;
        } else {
            // dynamic_cast succeeds only when the object's dynamic type derives from I. A null
            // pointer stays null, but a non-null pointer that fails the cast rejects the argument.
            s.value = *p ? dynamic_cast<I*>(*p) : nullptr;
            if (*p && !s.value) return false;
        }
        return true;
    }
    static I* Get(Slot& s) { return s.value; }
    static void Finish(Slot&, KVariant*) {}
};

// Out parameters: the variant holds the caller's address; for a final out
// parameter left off, a local receives the value and becomes the result.
template <class T, KParamType kOut>
struct OutArg {
    static constexpr KParamType kType = kOut;
    struct Slot { T local{}; T* target = nullptr; bool toResult = false; };
    static bool Bind(KVariant* v, Slot& s) {
        // A null variant reaches here only for an omitted final out parameter, because argumentAt
        // is past the end. The member then writes into local, and Finish copies it into the
        // result.
        if (!v) { s.target = &s.local; s.toResult = true; return true; }
        auto* p = std::get_if<T*>(&v->value);
        // An out argument must hold a non-null pointer of exactly T*, so passing an int32_t* where
        // a double* is expected is a type mismatch.
        if (!p || !*p) return false;
        s.target = *p;
        return true;
    }
    static T* Get(Slot& s) { return s.target; }
};

template <>
struct Arg<int32_t*> : OutArg<int32_t, KParamType::LongOut> {
    // Only the omitted case is copied. When the caller gave an address, the member already wrote
    // through it.
    static void Finish(Slot& s, KVariant* r) { if (s.toResult && r) r->value = s.local; }
};
template <>
struct Arg<double*> : OutArg<double, KParamType::DoubleOut> {
    static void Finish(Slot& s, KVariant* r) { if (s.toResult && r) r->value = s.local; }
};
template <>
struct Arg<std::string*> : OutArg<std::string, KParamType::StringOut> {
    static void Finish(Slot& s, KVariant* r) { if (s.toResult && r) r->value = s.local; }
};

template <class I>
    requires std::derived_from<I, IUnknown>
struct Arg<I**> {
    static constexpr KParamType kType = KParamType::UnknownOut;
    // The member writes into this local I*, because the caller supplies an IUnknown** and not an
    // I**. Finish converts the result afterwards.
    struct Slot { I* local = nullptr; };
    static bool Bind(KVariant* v, Slot&) {
        if (!v) return true;
        auto* p = std::get_if<IUnknown**>(&v->value);
        // An argument that is present must hold a non-null IUnknown**. Otherwise the value is
        // stored after the call.
        return p && *p;
    }
    static I** Get(Slot& s) { return &s.local; }
    // The pointer the member wrote goes to the caller's address or the result.
    static void Finish(Slot& s, KVariant* r, KVariant* v) {
        IUnknown* value = s.local;
        if (v) {
            // The pointer is stored with no AddRef of its own, so whatever reference the member
            // handed out passes to the caller.
            if (auto* p = std::get_if<IUnknown**>(&v->value)) **p = value;
        } else if (r) {
            r->value = value;
        }
    }
};

// Picks the three-argument Finish. The other traits' Finish ignores the argument and takes only
// the slot and the result.
template <class T>
concept InterfaceOut = std::is_pointer_v<T> && std::is_pointer_v<std::remove_pointer_t<T>> &&
                       std::derived_from<std::remove_pointer_t<std::remove_pointer_t<T>>, IUnknown>;

template <class T>
void Finish(typename Arg<T>::Slot& slot, KVariant* result, KVariant* argument) {
    if constexpr (InterfaceOut<T>) {
        Arg<T>::Finish(slot, result, argument);
    } else {
        Arg<T>::Finish(slot, result);
    }
}

template <class T>
constexpr bool IsOut() {
    // Tells the binder whether a member's last parameter may be omitted and returned as the
    // result.
    const KParamType type = Arg<T>::kType;
    return type == KParamType::LongOut || type == KParamType::DoubleOut ||
           type == KParamType::StringOut || type == KParamType::UnknownOut;
}

template <class Interface, class... P, size_t... I>
HRESULT CallWith(HRESULT (Interface::*member)(P...), Interface* self,
                 std::vector<KVariant>& arguments, KVariant* result, std::index_sequence<I...>) {
    // One default-built slot per parameter, in parameter order.
    std::tuple<typename Arg<P>::Slot...> slots;
    auto argumentAt = [&arguments](size_t i) -> KVariant* {
        return i < arguments.size() ? &arguments[i] : nullptr;
    };
    // The && fold binds left to right and stops at the first failure. The member is then not
    // called and no out value is written.
    const bool bound = (Arg<P>::Bind(argumentAt(I), std::get<I>(slots)) && ...);
    if (!bound) return DISP_E_TYPEMISMATCH;
    // Each Get passes the slot's value or out address. After the call, the comma fold finishes the
    // arguments in parameter order, even when hr reports failure.
    const HRESULT hr = (self->*member)(Arg<P>::Get(std::get<I>(slots))...);
    (Finish<P>(std::get<I>(slots), result, argumentAt(I)), ...);
    return hr;
}

}  // namespace KDispatchArg

template <class Interface>
class KDispatchBinder {
public:
    // Holds only a reference, so the KTypeInfo must outlive the binder.
    explicit KDispatchBinder(KTypeInfo& info) : m_info(info) {}

    // Each of these returns the binder, so the members of an interface can be chained in one
    // expression.
    template <class... P>
    KDispatchBinder& Method(const char* name, int32_t dispid, HRESULT (Interface::*member)(P...)) {
        return Add(name, dispid, KMemberKind::Method, std::string("method ") + name, member);
    }
    template <class... P>
    KDispatchBinder& Get(const char* name, int32_t dispid, HRESULT (Interface::*member)(P...)) {
        return Add(name, dispid, KMemberKind::PropertyGet, std::string("property ") + name, member);
    }
    template <class... P>
    KDispatchBinder& Put(const char* name, int32_t dispid, HRESULT (Interface::*member)(P...)) {
        return Add(name, dispid, KMemberKind::PropertyPut, std::string("property ") + name, member);
    }

private:
    template <class... P>
    KDispatchBinder& Add(const char* name, int32_t dispid, KMemberKind kind, std::string help,
                         HRESULT (Interface::*member)(P...)) {
        KTypeMember entry;
        entry.name = name;
        entry.dispid = dispid;
        entry.kind = kind;
        entry.help = std::move(help);
        // Parameter types are listed in declaration order, from each Arg's kType.
        entry.params = {KDispatchArg::Arg<P>::kType...};
        entry.call = [member](void* object, std::vector<KVariant>& arguments,
                              KVariant* result) -> HRESULT {
            constexpr size_t count = sizeof...(P);
            // Worked out at compile time from the last parameter's trait, and false for a member
            // with no parameters.
            constexpr bool lastIsOut = [] {
                if constexpr (count == 0) {
                    return false;
                } else {
                    using Last = std::tuple_element_t<count - 1, std::tuple<P...>>;
                    return KDispatchArg::IsOut<Last>();
                }
            }();
            // For example, a member taking (int32_t, int32_t*) has count 2. One argument plus a
            // non-null result treats the second as a return value, two arguments call it normally,
            // and none gives DISP_E_BADPARAMCOUNT.
            const bool retval = lastIsOut && result && arguments.size() + 1 == count;
            if (arguments.size() != count && !retval) return DISP_E_BADPARAMCOUNT;
            // object is cast straight to Interface*, so the caller must pass a pointer to
            // Interface and not to some other base of the object.
            return KDispatchArg::CallWith(member, static_cast<Interface*>(object), arguments,
                                          result, std::index_sequence_for<P...>{});
        };
        // Members are appended in binding order, which KTypeInfo keeps as the interface order.
        m_info.AddMember(std::move(entry));
        return *this;
    }

    KTypeInfo& m_info;
};
