#pragma once
// PoolObject: the mark every pooled object carries, its slot in its pool and an optional
// lifetime after which it gives itself back. IPoolObject: an optional hook on a pooled object
// for being handed out and taken back.

#include <string>

#include "engine/core/component.h"

namespace ZarnPlugin {

class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual void PoolBeginPlay() = 0;
    virtual void PoolEndPlay() = 0;
};

class PoolObject : public engine::Component {
public:
    std::string PoolTag;
    int PoolID = 0;
    float ActivationTime = 0;  // time since the scene loaded when last activated
    float Lifetime = -1;       // above 0: given back after this many scaled seconds
    float Timer = 0;

    void Init(std::string tag, int id);
    // A lifetime given once the object is out of the pool.
    void SetLifetime(float seconds);
    // "{0} {1} Time: {2}": tag, id and activation time.
    [[nodiscard]] std::string ToString() const;

    void OnEnable() override;
    void Update() override;
};

}  // namespace ZarnPlugin
