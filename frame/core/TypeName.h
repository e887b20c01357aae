#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace Core {

// The plain class name of T, without namespaces: "SoundManager" for SoundManager::SoundManager.
template <class T>
std::string TypeName() {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(T).name();
    std::free(demangled);
    if (const size_t cut = name.rfind("::"); cut != std::string::npos) name = name.substr(cut + 2);
    return name;
}

}  // namespace Core
