#pragma once
#include "tests/engine/scene/SpriteTestSupport.h"
#include "tests/support/RowNames.h"

#include "engine/graphics/WindowMessages.h"
#include "engine/gui/Button.h"
#include "engine/gui/Switch.h"
#include "engine/scene/GameNode.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace GuiTesting {

using Keys = std::vector<std::pair<std::string, std::string>>;

// Records the sounds a widget asks for and the clicks its handler gets.
struct Recorder {
    std::vector<std::string> sounds;
    int32_t clicks = 0;
    void* lastSender = nullptr;

    static int32_t OnClick(void* target, void* sender)
    {
        Recorder* recorder = static_cast<Recorder*>(target);
        ++recorder->clicks;
        recorder->lastSender = sender;
        return 7;
    }
};

// A widget whose sounds are written down, with the names they resolve to
// ("-" when nothing would play).
template <typename Base> class Recording : public Base {
public:
    Recording(const boost::shared_ptr<Qor2::PropertyNode>& node, Recorder* recorder)
        : Base(node)
        , m_Recorder(recorder)
    {
        this->SetMethod(recorder, Recorder::OnClick);
    }
    void PlaySound(const std::string& key) override
    {
        const std::string name = this->GetSoundName(key);
        m_Recorder->sounds.push_back(key + "=" + (name.empty() ? "-" : name));
    }

private:
    Recorder* m_Recorder;
};

// A widget of a 20 x 10 shape at (100, 50), with a picture of the given
// number of frames unless it is 0.
template <typename Widget> Widget* MakeWidget(Recorder* recorder, int32_t frames, const Keys& keys = {})
{
    auto* widget = new Recording<Widget>(SceneTesting::MakeDefinition("Button", keys), recorder);
    if (frames > 0)
        widget->SetResourceImage(SceneTesting::MakeFramesImage(frames, 20, 10));
    else
        widget->SetSize(20.0f, 10.0f);
    widget->SetPosition(100.0f, 50.0f);
    widget->UpdateMatrices();
    return widget;
}

inline Qor2::MouseMessageData Mouse(float x, float y, bool leftHeld = false)
{
    return Qor2::MouseMessageData(leftHeld ? Qor2::MouseMessageData::LeftButton : 0, x, y, false);
}

// A stroke as the window sends it: letters as the upper-case character.
inline Qor2::KeyboardMessageData Key(int32_t character, int32_t keyCode = 0)
{
    return Qor2::KeyboardMessageData(character, keyCode, false, 0, keyCode);
}

// Nodes made by a test are all gone at its end, the fixture's own included.
class NodeLeakFixture : public ::testing::Test {
protected:
    ~NodeLeakFixture() override { EXPECT_EQ(Qor2::GameNode::GetLiveCount(), m_NodesBefore) << "nodes leaked"; }

    int32_t m_NodesBefore = Qor2::GameNode::GetLiveCount();
};

// Sets the over, pressed and disabled bits to those of `state`.
inline void SetPointerState(Qor2::Button& button, int32_t state)
{
    for (const int32_t bit : { Qor2::Button::StateOver, Qor2::Button::StatePressed, Qor2::Button::StateDisabled })
        button.SetStateFlag(bit, (state & bit) != 0);
}

// A widget of `frames` frames in `state` should show frame `expected`.
struct FrameCase {
    int32_t frames;
    int32_t state;
    int32_t expected;
};

class FrameFixture : public NodeLeakFixture, public ::testing::WithParamInterface<FrameCase> { };

// "8 frames checked over" and the like.
inline std::string FrameRowName(const ::testing::TestParamInfo<FrameCase>& info)
{
    std::string text = std::to_string(info.param.frames) + " frames";
    const std::pair<int32_t, const char*> states[]
        = { { Qor2::Switch::StateChecked, " checked" }, { Qor2::Button::StateOver, " over" },
              { Qor2::Button::StatePressed, " pressed" }, { Qor2::Button::StateDisabled, " disabled" } };
    for (const auto& state : states) {
        if (info.param.state & state.first)
            text += state.second;
    }
    return TestSupport::RowName(info.index, text);
}

// Points inside and outside the widget made by MakeWidget.
constexpr float kInX = 105.0f;
constexpr float kInY = 55.0f;
constexpr float kOutX = 300.0f;
constexpr float kOutY = 300.0f;

} // namespace GuiTesting
