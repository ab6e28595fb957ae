#pragma once

namespace mageborn {

namespace detail {
template <typename T>
concept HasOnInstance = requires(T& t) {
  t.OnInstance();
};
}  // namespace detail

// A plain object created on first use and never destroyed. A derived type may declare
// OnInstance(), run once right after creation (make Singleton<T> a friend if it is private).
template <typename T>
class Singleton {
 public:
  static T& Instance() {
    static T* instance = Create();
    return *instance;
  }

 protected:
  Singleton() = default;

 private:
  static T* Create() {
    T* created = new T();  // lives for the whole process, by design
    if constexpr (detail::HasOnInstance<T>) created->OnInstance();
    return created;
  }
};

}  // namespace mageborn
