#ifndef VORDANE_PLATFORM_PDF_LOAD_ONCE_H_
#define VORDANE_PLATFORM_PDF_LOAD_ONCE_H_

#include <memory>
#include <string>

namespace vordane {

// What `load(reason)` gives the first time it is asked for, kept for the
// whole run (never freed; threads that ask at once wait for the one load):
// the value, or null with `load`'s reason in `error`. Each call site, with
// its own lambda, has its own value.
template <typename T, typename Load>
const T* LoadOnceForTheRun(const Load& load, std::string& error) {
  struct Loaded {
    const T* value = nullptr;
    std::string error;
  };
  static const Loaded loaded = [&load] {
    Loaded result;
    std::unique_ptr<T> value = load(result.error);
    result.value = value.release();
    return result;
  }();
  if (loaded.value == nullptr) error = loaded.error;
  return loaded.value;
}

}  // namespace vordane

#endif  // VORDANE_PLATFORM_PDF_LOAD_ONCE_H_
