#pragma once
// Object: a named thing with a liveness the engine controls. Ref<T>: a weak handle that reads
// as null as soon as its object is destroyed, even while the memory still lives to the end of
// the frame. T may be an interface of an object (found by cross-cast), so a part can be held by
// what the holder asks of it.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

struct ObjectLife {
    Object* object = nullptr;
    bool alive = true;   // false once Destroy was called
    bool freed = false;  // the memory is gone
};

class Object {
public:
    std::string name;

    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once Destroy has been asked for, before the end-of-frame teardown.
    [[nodiscard]] bool IsDestroyed() const noexcept { return !life->alive; }
    [[nodiscard]] const std::shared_ptr<ObjectLife>& Life() const noexcept { return life; }
    [[nodiscard]] std::uint64_t GetInstanceID() const noexcept { return instanceId; }

private:
    std::shared_ptr<ObjectLife> life;
    std::uint64_t instanceId;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                        // NOLINT: implicit, like a null handle
    Ref(T* p) : life(LifeOf(p)), ptr(life ? p : nullptr) {}  // NOLINT
    Ref(T& p) : Ref(&p) {}                        // NOLINT
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    [[nodiscard]] T* Get() const noexcept { return life && life->alive ? ptr : nullptr; }
    // Still reaches a destroyed object until its memory goes at the end of that frame: for the
    // undo work of a scene being torn down.
    [[nodiscard]] T* GetUnfreed() const noexcept { return life && !life->freed ? ptr : nullptr; }
    // The object behind the handle as another of its classes (the component behind an
    // interface), while it is alive.
    template <class C>
    [[nodiscard]] C* As() const {
        return Get() ? dynamic_cast<C*>(life->object) : nullptr;
    }
    T* operator->() const noexcept { return Get(); }
    T& operator*() const noexcept { return *Get(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    void Reset() noexcept {
        life.reset();
        ptr = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }

    // The raw pointer even after destruction; only for identity (never dereference it).
    [[nodiscard]] const void* Identity() const noexcept { return ptr; }

private:
    static std::shared_ptr<ObjectLife> LifeOf(T* p) {
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return p->Life();
        } else {
            static_assert(std::is_polymorphic_v<T>, "Ref<T> needs an Object or an interface of one");
            const auto* object = dynamic_cast<const Object*>(p);
            return object ? object->Life() : nullptr;
        }
    }

    std::shared_ptr<ObjectLife> life;
    T* ptr = nullptr;
};

// The engine's "destroyed object is null" test for a raw pointer.
inline bool IsAlive(const Object* o) noexcept { return o && !o->IsDestroyed(); }

}  // namespace engine
