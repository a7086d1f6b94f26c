#pragma once
// RecordTypeName<T>(): the full C++ name of a record type ("roadsquad::LevelPathList"), for
// log lines that say which record a text failed to fill.

#include <string>
#include <typeinfo>

namespace roadsquad {

std::string DemangledTypeName(const char* mangled);

template <class T>
std::string RecordTypeName() {
  return DemangledTypeName(typeid(T).name());
}

}  // namespace roadsquad
