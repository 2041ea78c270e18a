/*
 * A header-only font for tests that reports fixed metrics and draws nothing, so layout code can
 * run without a picture or a font file. Width queries are answered from the character positions,
 * so widths and positions rest on the same arithmetic.
 */
#pragma once
#include "engine/resources/Font.h"

#include <boost/make_shared.hpp>

namespace StyledTextTesting {

// A font of fixed cells: every character advances 10 pixels and lines are 16
// pixels high, so the tests can state positions in round numbers.
class CellFont : public Qor2::Font {
public:
    static constexpr float kAdvance = 10.0f;
    static constexpr float kHeight = 16.0f;

    void DrawText(Qor2::Graphics&, const Qor2::FontLineList&) override { }

    float GetTextWidth(
        const Qor2::UTF8String& text, float charSpacing, int32_t measure, int32_t start, int32_t count) const override
    {
        Qor2::FontCharPositions positions;
        GetCharPositions(text, positions, charSpacing, start, count);
        return positions.GetLargest(measure);
    }

    void GetCharPositions(const Qor2::UTF8String& text, Qor2::FontCharPositions& positions, float charSpacing,
        int32_t start, int32_t count) const override
    {
        const int32_t length = text.Length();
        if (start < 0)
            start = 0;
        // A negative count means up to the end of the text, and a range that runs past the end is
        // cut: on 5 characters, start 3 and count 10 cover 3 and 4.
        const int32_t end = count < 0 || start + count > length ? length : start + count;
        for (int32_t index = start; index < end; ++index) {
            // Positions count from the beginning of the text, not from start: without extra
            // spacing, character 3 begins at 30 even when it is the first one asked for.
            const float left = index * (kAdvance + charSpacing);
            positions.Add(
                Qor2::FontCharPosition(left, 0.0f, left + kAdvance, left + kAdvance + charSpacing, left + kAdvance));
        }
    }

    bool HasChar(uint32_t) const override { return true; }
    bool IsFlagSet() const override { return true; }
    void SetFlag(bool) override { }
    bool IsSecondFlagSet() const override { return false; }
    float GetHeight() const override { return kHeight; }
    float GetBaseline() const override { return 12.0f; }
    float GetCharSpacing() const override { return 0.0f; }
    float GetLineHeight() const override { return kHeight; }
    Qor2::Color GetLastLayerColor() const override { return Qor2::Color(1.0f, 0.0f, 0.0f, 0.0f); }
    bool HasFullColorPicture() const override { return false; }
    int32_t GetLayerCount() const override { return 1; }
    float GetPadding() const override { return 0.0f; }
};

} // namespace StyledTextTesting
