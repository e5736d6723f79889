#pragma once
// The plain class name of a type ("GameManager"), without namespaces, for singleton log lines
// and object names.
#include <string>
#include <string_view>

namespace zen {

template <class T>
std::string TypeNameOf() {
    std::string_view f = __PRETTY_FUNCTION__;  // "... TypeNameOf() [with T = ns::Name; ...]"
    const auto eq = f.find("T = ");
    if (eq == std::string_view::npos) return "Object";
    f.remove_prefix(eq + 4);
    f = f.substr(0, f.find_first_of(";]"));
    const auto lt = f.find('<');
    std::string_view head = f.substr(0, lt);
    const auto colon = head.rfind("::");
    if (colon != std::string_view::npos) f.remove_prefix(colon + 2);
    return std::string(f);
}

}  // namespace zen
