#pragma once
#include "game/world/ActorTask.h"

class Product;

// The heroine's work on a product: it takes one waiting click off the
// product, lets the product set the work's time and scales that time by the
// bought preparation upgrade (a few products of the last restaurant keep
// theirs).
class ProductTask : public ActorTask {
public:
    explicit ProductTask(Product* product);

    bool Start() override;
    // The product, for every task hook: the refusal hook may turn down the
    // work on one product and not on another.
    std::optional<ScriptArgument> GetHookTarget(TaskHook hook) const override;

    Product* GetProduct() const { return m_Product; }

private:
    Product* m_Product;
};
