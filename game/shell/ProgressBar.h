#pragma once
#include "engine/core/RefCount.h"
#include "engine/scene/GameNode.h"
#include "game/scriptkit/CheckedRef.h"

#include <cstdint>
#include <string>

namespace Qor2 {
class Sprite;
}

// A value between 0 and 1 shown as a bar: a node whose children are centred
// sprites, the back picture first. The bar draws nothing itself; each kind
// redraws its sprites in UpdateBar when the progress changes. Day scripts make
// them.
class ProgressBar : public Qor2::GameNode, public virtual ScriptTracked {
public:
    enum eOrientation : int32_t {
        HORIZONTAL = 0,
        VERTICAL = 1,
    };

    ProgressBar();
    ~ProgressBar() override;

    // Redraws the bar for the current progress.
    virtual void UpdateBar();

    // A change of 0.001 or less is ignored. The value is kept as given and
    // drawn clamped to 0..1.
    void SetProgress(float progress);
    float GetProgress() const { return m_Progress; }
    void SetOrientation(eOrientation orientation);
    eOrientation GetOrientation() const { return m_Orientation; }
    bool IsHorizontal() const { return m_Orientation == HORIZONTAL; }
    bool IsVertical() const { return m_Orientation == VERTICAL; }
    Qor2::Sprite* GetBack() const { return m_Back.Get(); }
    void SetBackImage(const std::string& name, const std::string& section);

protected:
    // The progress as drawn.
    float GetClampedProgress() const;
    // A centred sprite without a picture, appended as the bar's last child.
    Qor2::SmartPtr<Qor2::Sprite> AddPart();
    // Gives the part the picture, then redraws: a new picture changes what
    // the progress covers.
    void SetPartImage(Qor2::Sprite& part, const std::string& name, const std::string& section);

private:
    float m_Progress = 0.0f;
    eOrientation m_Orientation = HORIZONTAL;
    Qor2::SmartPtr<Qor2::Sprite> m_Back;
};

// Shows the part of the fill picture the progress covers: from the left edge
// when horizontal, from the bottom edge when vertical.
class FillProgressBar : public ProgressBar {
public:
    FillProgressBar();
    ~FillProgressBar() override;

    void UpdateBar() override;

    Qor2::Sprite* GetFill() const { return m_Fill.Get(); }
    void SetFillImage(const std::string& name, const std::string& section);

private:
    Qor2::SmartPtr<Qor2::Sprite> m_Fill;
};

// Moves a cursor sprite from the minimum to the maximum coordinate (x when
// horizontal, y when vertical) as the progress goes from 0 to 1.
class CursorProgressBar : public ProgressBar {
public:
    CursorProgressBar();
    ~CursorProgressBar() override;

    void UpdateBar() override;

    Qor2::Sprite* GetCursor() const { return m_Cursor.Get(); }
    void SetCursorImage(const std::string& name, const std::string& section);
    void SetMin(float minimum);
    void SetMax(float maximum);
    float GetMin() const { return m_Min; }
    float GetMax() const { return m_Max; }

private:
    Qor2::SmartPtr<Qor2::Sprite> m_Cursor;
    float m_Min = 0.0f;
    float m_Max = 0.0f;
};

// A cursor bar with one more sprite on top, the counter, on which scripts
// show whatever they count.
class CounterCursorProgressBar : public CursorProgressBar {
public:
    CounterCursorProgressBar();
    ~CounterCursorProgressBar() override;

    Qor2::Sprite* GetCounter() const { return m_Counter.Get(); }
    void SetCounterImage(const std::string& name, const std::string& section);

private:
    Qor2::SmartPtr<Qor2::Sprite> m_Counter;
};
