// A flag that one thread writes while others read it: read and written
// whole, and copied with the record that holds it like a plain bool.
#pragma once

#include <atomic>

namespace camera {

class CSharedFlag {
public:
    CSharedFlag(bool value = false) noexcept : value_(value) {}
    CSharedFlag(const CSharedFlag& other) noexcept : value_(other.value_.load()) {}
    CSharedFlag& operator=(const CSharedFlag& other) noexcept {
        value_.store(other.value_.load());
        return *this;
    }
    CSharedFlag& operator=(bool value) noexcept {
        value_.store(value);
        return *this;
    }
    operator bool() const noexcept { return value_.load(); }

private:
    std::atomic<bool> value_;
};

}  // namespace camera
