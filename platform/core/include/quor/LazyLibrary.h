// Binding to a toolkit library by its Windows file name, loaded on the first call of any function
// declared against it and kept loaded for the life of the process. "TAVO32.DLL" is looked up as
// "libtavo32.so" by the dynamic loader's ordinary search (LD_LIBRARY_PATH, the run path of the
// object that holds this code, the system cache). When $QUOR_LIBRARY_DIR is set, the library is
// taken from that folder alone.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

namespace quor {

// "TAVO32.DLL" -> "libtavo32.so"; a name without ".dll" gets the same treatment.
std::string sharedObjectName(std::string_view windowsFileName);

class LazyLibrary {
  public:
    explicit LazyLibrary(std::string windowsFileName);
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;
    ~LazyLibrary() = default; // kept loaded: never closed

    const std::string& fileName() const noexcept { return windowsFileName_; }

    // The address of an exported function. Loads the library first if it is not loaded yet.
    // Throws RuntimeError 53 when the library cannot be loaded, 453 when the entry is missing.
    void* resolve(const char* entryName);

  private:
    void* handle();

    std::string windowsFileName_;
    std::mutex mutex_;
    void* handle_ = nullptr;
};

template <class Signature> class LazyFunction;

// A function declared against a library, resolved on its first call and remembered after that.
// A failed resolution is not remembered: the next call tries again.
template <class R, class... Args> class LazyFunction<R(Args...)> {
  public:
    using Pointer = R (*)(Args...);

    LazyFunction(LazyLibrary& library, const char* entryName) : library_(library), entryName_(entryName) {}

    R operator()(Args... args) const { return pointer()(args...); }

    Pointer pointer() const {
        Pointer fn = fn_.load(std::memory_order_acquire);
        if (fn == nullptr) {
            fn = reinterpret_cast<Pointer>(library_.resolve(entryName_));
            fn_.store(fn, std::memory_order_release);
        }
        return fn;
    }

    const char* name() const noexcept { return entryName_; }

  private:
    LazyLibrary& library_;
    const char* entryName_;
    mutable std::atomic<Pointer> fn_{nullptr};
};

} // namespace quor
