#pragma once
#include "engine/gui/Label.h"
#include "engine/resources/BitmapFont.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <initializer_list>

namespace LabelTesting {

constexpr uint32_t kEllipsis = 0x2026;

// A monospaced font whose measures are easy to follow: every glyph is
// 10 x 10 and advances 10, so a text of n characters is 10n wide. The
// ellipsis is left out on request; "?" never has a glyph.
inline boost::shared_ptr<Qor2::BitmapFont> MakeGridFont(bool withEllipsis = true)
{
    auto font = boost::make_shared<Qor2::BitmapFont>();
    auto add = [&](uint32_t c) {
        Qor2::FontGlyph& glyph = font->EditGlyph(c);
        glyph.size = Qor2::Point_t<float>(10.0f, 10.0f);
        glyph.advance = 10.0f;
    };
    for (uint32_t c = 'a'; c <= 'z'; ++c)
        add(c);
    for (uint32_t c = 'A'; c <= 'Z'; ++c)
        add(c);
    for (uint32_t c = '0'; c <= '9'; ++c)
        add(c);
    for (uint32_t c : { uint32_t(' '), uint32_t('-'), uint32_t('.'), 0xA0u })
        add(c);
    if (withEllipsis)
        add(kEllipsis);
    font->FinishGlyphs();
    return font;
}

inline Qor2::UTF8String Text(std::initializer_list<uint32_t> codePoints)
{
    Qor2::UTF8String text;
    for (uint32_t c : codePoints)
        text.AppendCodePoint(c);
    return text;
}

} // namespace LabelTesting
