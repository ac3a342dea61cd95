#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class GameObject;

// The resource folders: object templates and data assets registered by path.
class Resources {
 public:
  // A template builds its object under the given parent (nullptr: a root of the active scene).
  using TemplateBuilder = std::function<GameObject*(GameObject* parent)>;

  void RegisterTemplate(const std::string& path, TemplateBuilder build) { templates_[path] = std::move(build); }
  const TemplateBuilder* FindTemplate(const std::string& path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
  }

  template <class T>
  void RegisterAsset(const std::string& path, std::shared_ptr<T> asset) {
    assets_.insert_or_assign(path, Asset{std::type_index(typeid(T)), std::move(asset)});
  }
  // The asset at the path if it is a T, else nullptr.
  template <class T>
  std::shared_ptr<T> Load(const std::string& path) const {
    auto it = assets_.find(path);
    if (it == assets_.end() || it->second.type != std::type_index(typeid(T))) return nullptr;
    return std::static_pointer_cast<T>(it->second.data);
  }
  bool HasAsset(const std::string& path) const { return assets_.count(path) > 0; }

 private:
  struct Asset {
    std::type_index type;
    std::shared_ptr<void> data;
  };
  std::map<std::string, TemplateBuilder> templates_;
  std::map<std::string, Asset> assets_;
};

}  // namespace engine
