#pragma once
// NativeArray: a contiguous, growable array of plain values whose storage its owner creates
// and releases explicitly (Create / Release), like a native allocation outside the managed
// heap. Clear keeps the storage, so an array refilled after every change allocates only when
// it has to grow. Using an array that is not created is a programming error.

#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

namespace turnery {

template <typename T>
class NativeArray {
    static_assert(std::is_trivially_copyable_v<T>, "NativeArray holds plain values only");

public:
    NativeArray() = default;
    ~NativeArray() { Release(); }
    NativeArray(const NativeArray&) = delete;
    NativeArray& operator=(const NativeArray&) = delete;
    NativeArray(NativeArray&& other) noexcept { *this = std::move(other); }
    NativeArray& operator=(NativeArray&& other) noexcept {
        if (this != &other) {
            Release();
            data_ = std::exchange(other.data_, nullptr);
            count_ = std::exchange(other.count_, 0);
            capacity_ = std::exchange(other.capacity_, 0);
            created_ = std::exchange(other.created_, false);
        }
        return *this;
    }

    /// Allocates the storage, with room for `capacity` elements before the first growth.
    void Create(std::size_t capacity = 16) {
        assert(!created_);
        created_ = true;
        count_ = 0;
        Reserve(capacity);
    }

    /// Frees the storage; the array is then not created. Safe to call when not created.
    void Release() {
        std::free(data_);
        data_ = nullptr;
        count_ = 0;
        capacity_ = 0;
        created_ = false;
    }

    bool IsCreated() const { return created_; }

    void Append(const T& value) {
        assert(created_);
        if (count_ == capacity_) Reserve(capacity_ == 0 ? 16 : capacity_ * 2);
        data_[count_++] = value;
    }

    /// Empties the array and keeps its storage.
    void Clear() { count_ = 0; }

    /// Makes room for at least `capacity` elements.
    void Reserve(std::size_t capacity) {
        assert(created_);
        if (capacity <= capacity_) return;
        void* grown = std::realloc(data_, capacity * sizeof(T));
        if (grown == nullptr) throw std::bad_alloc();
        data_ = static_cast<T*>(grown);
        capacity_ = capacity;
    }

    std::size_t Count() const { return count_; }
    std::size_t Capacity() const { return capacity_; }
    bool Empty() const { return count_ == 0; }

    T& operator[](std::size_t i) {
        assert(i < count_);
        return data_[i];
    }
    const T& operator[](std::size_t i) const {
        assert(i < count_);
        return data_[i];
    }

    T* Data() { return data_; }
    const T* Data() const { return data_; }
    std::span<const T> View() const { return {data_, count_}; }
    T* begin() { return data_; }
    T* end() { return data_ + count_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + count_; }

private:
    T* data_ = nullptr;
    std::size_t count_ = 0;
    std::size_t capacity_ = 0;
    bool created_ = false;
};

}  // namespace turnery
