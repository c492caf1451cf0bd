/*
 * Turns a mangled type name into a bare class name, falling back to the mangled text when
 * demangling fails.
 */
#include "framework/core/a_manager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ZarnPlugin {

std::string SimpleTypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Template arguments are cut first because they may contain "::" themselves: A::B<C::D>
    // becomes A::B, then B.
    if (const auto lt = name.find('<'); lt != std::string::npos) name.resize(lt);
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace ZarnPlugin
