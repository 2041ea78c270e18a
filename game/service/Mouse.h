#pragma once
#include "engine/core/RefCount.h"
#include "game/service/Decoration.h"

#include <cstdint>
#include <string>

namespace Qor2 {
class Image;
class Sprite;
} // namespace Qor2

// The day's mouse. While the day runs it peeps out now and then: it comes
// out, stays a while and hides again. A click while it is out (or on its
// way in or out) catches it: a little money with a floating message, and
// the day's mouse is recorded in the player's trophies for good, so it
// never shows on that day again. Its animations are child sprites with
// their own modifier chains.
class Mouse : public Decoration {
public:
    enum State : int32_t {
        STATE_HIDDEN = 0,
        STATE_APPEARING = 1,
        STATE_OUT = 2,
        STATE_DISAPPEARING = 3,
        STATE_HIT = 4,
        STATE_GONE = 5,
    };

    explicit Mouse(const boost::shared_ptr<Qor2::PropertyNode>& node);
    ~Mouse() override;

    // Only its timers, and only while the day runs without a cut-scene.
    void Update(int32_t elapsedMs) override;
    bool OnClick() override;

    // The animation's picture: the restaurant's own, else the scene's, else
    // the plain mouse's of the scene.
    boost::shared_ptr<Qor2::Image> FindImage(const std::string& animation) const;
    // The text with every "%" replaced by the reward.
    static std::string FoundMessage(std::string text, int32_t reward);

    State GetMouseState() const { return m_MouseState; }
    int32_t GetMouseTimer() const { return m_MouseTimer; }
    const std::string& GetMouseBaseName() const { return m_MouseBaseName; }
    Qor2::Sprite* GetMouseAnim() const { return m_MouseAnim.Get(); }

    // The most draws of the first wait; the last one stands.
    static constexpr int32_t kFirstWaitDraws = 100;

    class _Factory : public Qor2::Factory {
    public:
        Qor2::BaseObject* Create(boost::shared_ptr<Qor2::PropertyNode> node) override;
    };

private:
    void DrawFirstWait();
    void StartAnimation(const std::string& animation);
    void Appear();
    void Disappear();
    void OnAppeared();
    void OnDisappeared();
    void OnHitDone();
    void DropAnimation();
    void SetHighlightOn(bool on);
    static int32_t DrawWait();

    int32_t m_MouseTimer = INT32_MAX;
    bool m_MouseStarted = false;
    State m_MouseState = STATE_HIDDEN;
    Qor2::SmartPtr<Qor2::Sprite> m_MouseAnim;
    std::string m_MouseBaseName;
    std::string m_MouseSection = "scenegame";
};
