/*
 * Entries sit in an inline array until it fills, then move to a heap buffer that doubles when
 * full; a push_back that grows invalidates earlier iterators and references.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

namespace Engine {

// A list of pointers that keeps its first N entries inline, so an object with a few
// components costs no extra allocation.
template <class T, size_t N>
class SmallList {
public:
    SmallList() = default;
    // A member-wise copy would leave data_ pointing into the other list's storage.
    SmallList(const SmallList&) = delete;
    SmallList& operator=(const SmallList&) = delete;
    ~SmallList() {
        if (data_ != inline_) delete[] data_;
    }

    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    T& back() { return data_[size_ - 1]; }

    // Taken by value, so pushing an element of this same list survives Grow freeing its buffer.
    void push_back(T value) {
        if (size_ == capacity_) Grow();
        data_[size_++] = value;
    }
    // Needs a non-empty list: size_ is unsigned and would wrap.
    void pop_back() { --size_; }
    void clear() { size_ = 0; }
    // Keeps the order; afterwards `at` points at the following entry, or end().
    void erase(T* at) {
        std::move(at + 1, end(), at);
        --size_;
    }

private:
    void Grow() {
        const size_t capacity = capacity_ * 2;
        T* bigger = new T[capacity];
        std::copy(begin(), end(), bigger);
        if (data_ != inline_) delete[] data_;
        data_ = bigger;
        capacity_ = capacity;
    }

    T inline_[N];
    T* data_ = inline_;
    size_t size_ = 0;
    size_t capacity_ = N;
};

}  // namespace Engine
