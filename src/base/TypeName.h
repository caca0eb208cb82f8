#pragma once

#include <string>
#include <typeinfo>

// The readable name of a type ("std::runtime_error"); the raw name where the runtime
// cannot demangle it.
std::string DemangledTypeName(const std::type_info& type);

// The readable type name of the exception being handled; empty outside a handler or when
// the runtime does not tell.
std::string CurrentExceptionTypeName();
