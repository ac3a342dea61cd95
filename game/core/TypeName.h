#pragma once
#include <string>
#include <typeinfo>

namespace plumix_sdk::module::core {

// The simple name of a class, without namespaces or template arguments ("PlumixSDKSettings").
std::string SimpleClassName(const std::type_info& type);

template <class T>
std::string SimpleClassName() {
  return SimpleClassName(typeid(T));
}

}  // namespace plumix_sdk::module::core
