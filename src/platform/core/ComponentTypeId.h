#pragma once
// ComponentTypeId: a small integer for each component type, handed out on first use, and for
// each looked-up type T a table answering "is a component of concrete type X a T?". Finding a
// component by type then compares integers; the type information is consulted once per pair of
// types, not on every lookup. The tables are only used from the main thread, as components are.

#include <cstdint>
#include <type_traits>
#include <vector>

namespace platform {

class Component;

class ComponentTypeId {
public:
    /// The id of type T: 1, 2, … in order of first use; 0 stands for "not known".
    template <typename T> static int Of() {
        static const int id = Next();
        return id;
    }

    /// True when `component`, whose concrete type has id `concrete`, is a T (or derives from it).
    template <typename T> static bool Is(const Component& component, int concrete) {
        if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) return true; // every component is one
        if (concrete <= 0) return dynamic_cast<const T*>(&component) != nullptr;
        std::vector<int8_t>& answers = Answers<std::remove_cv_t<T>>();
        if (static_cast<std::size_t>(concrete) >= answers.size())
            answers.resize(static_cast<std::size_t>(concrete) + 1, 0);
        int8_t& answer = answers[static_cast<std::size_t>(concrete)];
        if (answer == 0) answer = dynamic_cast<const T*>(&component) != nullptr ? 1 : -1;
        return answer > 0;
    }

    /// `component` as a T when it is one (see Is), else null.
    template <typename T> static T* Cast(Component* component, int concrete) {
        if (!Is<T>(*component, concrete)) return nullptr;
        if constexpr (std::is_base_of_v<Component, std::remove_cv_t<T>>) return static_cast<T*>(component);
        else return dynamic_cast<T*>(component); // an interface beside Component: a cross-cast
    }

private:
    static int Next();
    template <typename T> static std::vector<int8_t>& Answers() {
        static std::vector<int8_t> answers; // 0 unknown, 1 yes, −1 no; indexed by concrete id
        return answers;
    }
};

} // namespace platform
