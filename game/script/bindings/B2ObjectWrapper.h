#pragma once
#include "game/script/ScriptWrapped.h"
#include "game/world/B2Object.h"

#include <string>

// An object (or appliance) of a script class: its hooks go to the script's
// functions. Its highlight comes only when a script asks for one.
template <class Game> class ScriptWrappedObject : public ScriptWrapped<Game> {
public:
    ScriptWrappedObject() = default;

    void CreateHighlight() override
    {
        this->VoidHook("createHighlight", [this] { Game::CreateHighlight(); });
    }
    std::string CalcImageName(const std::string& name) override
    {
        return this->TextHook(
            "calcImageName", [this, &name] { return Game::CalcImageName(name); }, name);
    }
    void OnPlace() override
    {
        this->VoidHook("onPlace", [this] { Game::OnPlace(); });
    }
};

using B2ObjectWrapper = ScriptWrappedObject<B2Object>;
