/*
 * Turns runtime type information into readable names, using the C++ ABI demangler where its header
 * exists and falling back to the raw or empty name elsewhere.
 */
#include "TypeName.h"

#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define GRIDLORE_HAS_CXXABI 1
#endif

std::string DemangledTypeName(const std::type_info& type) {
#ifdef GRIDLORE_HAS_CXXABI
  int status = 0;
  // The demangler returns a malloc'ed buffer, so it must be released with free, not delete.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  if (status == 0 && name) return name.get();
#endif
  return type.name();
}

std::string CurrentExceptionTypeName() {
#ifdef GRIDLORE_HAS_CXXABI
  if (const std::type_info* type = abi::__cxa_current_exception_type()) {
    return DemangledTypeName(*type);
  }
#endif
  return {};
}
