#pragma once
#include "engine/scene/InputHandler.h"
#include "engine/scene/InputListener.h"
#include "engine/graphics/WindowMessages.h"
#include "engine/scene/GameNode.h"
#include "tests/engine/graphics/WindowTestSupport.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace InputTesting {

// Writes every offer it gets into a shared log as "<name> <kind>" (mouse
// offers with the position) and consumes the kinds it is told to.
class LoggingListener : public Qor2::iInputListener {
public:
    LoggingListener(std::string name, std::vector<std::string>* log)
        : m_Name(std::move(name))
        , m_Log(log)
    {
    }

    bool OnMouseMove(const Qor2::MouseMessageData* data) override { return Mouse("move", data); }
    bool OnMouseDown(const Qor2::MouseMessageData* data) override { return Mouse("down", data); }
    bool OnMouseUp(const Qor2::MouseMessageData* data) override { return Mouse("up", data); }
    bool OnRightDown(const Qor2::MouseMessageData* data) override { return Mouse("right down", data); }
    bool OnMouseWheel(const Qor2::ScrollMessageData*) override { return Offer("wheel"); }
    bool OnKeyDown(const Qor2::KeyboardMessageData*) override { return Offer("key down"); }
    bool OnChar(const Qor2::KeyboardMessageData* data) override
    {
        return Offer("char " + std::string(1, static_cast<char>(data ? data->GetCharacter() : '?')));
    }
    void CancelInput() override
    {
        ++cancels;
        if (logCancels)
            m_Log->push_back(m_Name + " cancel");
    }

    std::set<std::string> consumes;
    // Runs for every offer, before the answer is given.
    std::function<void(const std::string&)> onOffer;
    int32_t cancels = 0;
    bool logCancels = false;
    bool logPositions = false;

private:
    bool Mouse(const std::string& kind, const Qor2::MouseMessageData* data)
    {
        if (data && logPositions)
            return Offer(kind,
                " " + std::to_string(static_cast<int>(data->x)) + "," + std::to_string(static_cast<int>(data->y)));
        return Offer(kind);
    }
    bool Offer(const std::string& kind, const std::string& detail = std::string())
    {
        m_Log->push_back(m_Name + " " + kind + detail);
        if (onOffer)
            onOffer(kind);
        return consumes.count(kind) > 0;
    }

    std::string m_Name;
    std::vector<std::string>* m_Log;
};

// A node of the tree that takes input.
class ListenerNode : public Qor2::GameNode, public LoggingListener {
public:
    ListenerNode(const std::string& name, std::vector<std::string>* log, bool* destroyed = nullptr)
        : Qor2::GameNode(name)
        , LoggingListener(name, log)
        , m_Destroyed(destroyed)
    {
    }
    ~ListenerNode() override
    {
        if (m_Destroyed)
            *m_Destroyed = true;
    }

private:
    bool* m_Destroyed;
};

// An 800 x 600 window on the dummy driver, a node tree and an input handler
// on the application's bus, held by the application as its handler.
class InputFixture : public WindowTests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        m_Root = new Qor2::GameNode("root");
        m_Handler = boost::make_shared<Qor2::InputHandler>(m_Window, m_Root.Get(), "Input test");
        m_Application->HoldInputHandler(m_Handler);
        m_Application->GetMessageSender()->AddListener(m_Handler);
    }

    void TearDown() override
    {
        m_Root = nullptr;
        m_Application->HoldInputHandler(nullptr);
        m_Handler.reset();
        WindowFixture::TearDown();
    }

    ListenerNode* AddListener(Qor2::GameNode* parent, const std::string& name, bool* destroyed = nullptr)
    {
        auto* node = new ListenerNode(name, &m_Log, destroyed);
        parent->AddChild(node);
        return node;
    }

    // The window's pending events become messages, then one frame of input.
    void Frame(int32_t elapsedMs = 16)
    {
        Pump();
        m_Handler->Update(elapsedMs);
    }

    void Click(int x, int y)
    {
        PushButton(true, SDL_BUTTON_LEFT, x, y);
        PushButton(false, SDL_BUTTON_LEFT, x, y);
    }

    std::vector<std::string> m_Log;
    Qor2::SmartPtr<Qor2::GameNode> m_Root;
    boost::shared_ptr<Qor2::InputHandler> m_Handler;
};

} // namespace InputTesting
