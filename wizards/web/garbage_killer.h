// Objects that must live until the end of one wizard run (widened texts, prefixed addresses, the
// type table): kept by the run's killer and deleted, in the order kept, when the run ends.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace kvwiz {

class PrivateGarbage {
 public:
  virtual ~PrivateGarbage() = default;
};

// One wizard run's list; never shared between runs.
class GarbageKiller {
 public:
  GarbageKiller() = default;
  ~GarbageKiller() { Clear(); }
  GarbageKiller(const GarbageKiller&) = delete;
  GarbageKiller& operator=(const GarbageKiller&) = delete;

  // Keeps the object to the end of the run; answers it for use meanwhile.
  template <typename T>
  T* Keep(std::unique_ptr<T> object) {
    T* kept = object.get();
    m_objects.push_back(std::make_unique<Holder<T>>(std::move(object)));
    return kept;
  }
  size_t Count() const { return m_objects.size(); }
  // Deletes everything kept, first kept first.
  void Clear() {
    for (auto& object : m_objects) object.reset();
    m_objects.clear();
  }

 private:
  template <typename T>
  struct Holder : PrivateGarbage {
    explicit Holder(std::unique_ptr<T> object) : held(std::move(object)) {}
    std::unique_ptr<T> held;
  };
  std::vector<std::unique_ptr<PrivateGarbage>> m_objects;
};

}  // namespace kvwiz
