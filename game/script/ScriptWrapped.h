#pragma once
#include "game/script/ScriptWrapper.h"
#include "game/world/ActorTask.h"

#include <cstdint>
#include <utility>

class GridNode;

// The hooks every script-built sprite shares: its click, its frame, its
// creation and the work that tasks do on it. Each goes to the script's
// function of that name when the script class defines one, else to the
// game class's own operation (never a further override).
template <class Game> class ScriptWrapped : public Game, public ScriptWrapper {
public:
    template <class... Args>
    explicit ScriptWrapped(Args&&... args)
        : Game(std::forward<Args>(args)...)
    {
    }

    // A script's "onClick" handles the click.
    bool OnClick() override
    {
        bool handled = true;
        VoidHook("onClick", [this, &handled] { handled = Game::OnClick(); });
        return handled;
    }
    void OnTick(int32_t elapsedMs) override
    {
        VoidHook(
            "onTick", [this, elapsedMs] { Game::OnTick(elapsedMs); }, elapsedMs);
    }
    void OnCreate() override
    {
        VoidHook("onCreate", [this] { Game::OnCreate(); });
    }
    bool OnWorkStart(ActorTask* task) override
    {
        return BoolHook(
            "onWorkStart", [this, task] { return Game::OnWorkStart(task); }, MakeCheckedRef(task));
    }
    bool OnWorkUpdate(ActorTask* task, int32_t elapsedMs) override
    {
        return BoolHook(
            "onWorkUpdate", [this, task, elapsedMs] { return Game::OnWorkUpdate(task, elapsedMs); },
            MakeCheckedRef(task), elapsedMs);
    }
    void OnWorkComplete(ActorTask* task) override
    {
        VoidHook(
            "onWorkComplete", [this, task] { Game::OnWorkComplete(task); }, MakeCheckedRef(task));
    }
    bool OnWorkClick(ActorTask* task) override
    {
        return BoolHook(
            "onWorkClick", [this, task] { return Game::OnWorkClick(task); }, MakeCheckedRef(task));
    }
    GridNode* GetWorkNode() override
    {
        return NodeHook("getWorkNode", [this] { return Game::GetWorkNode(); });
    }
};
