#pragma once
// Intrusive reference counting. A new object starts with one reference owned by its creator;
// autorelease() hands that reference to the frame's pool, which drops it when the frame ends.
#include <cstdint>
#include <utility>

namespace sprig {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++references_; }
    void release();
    Ref* autorelease();
    unsigned referenceCount() const { return references_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    unsigned references_ = 1;
};

// Owning pointer for engine objects: retains on copy, releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { if (object_) object_->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { if (object_) object_->release(); }

    RefPtr& operator=(RefPtr other) noexcept { std::swap(object_, other.object_); return *this; }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const T* other) const { return object_ == other; }
    bool operator!=(const T* other) const { return object_ != other; }

private:
    T* object_ = nullptr;
};

// Wraps a freshly created object (reference count 1) without adding a reference.
template <class T>
RefPtr<T> adopt(T* object) {
    RefPtr<T> owner(object);
    if (object) object->release();
    return owner;
}

}  // namespace sprig
