#pragma once
#include "tools/sample_images/Canvas.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// Writes short texts (labels, names in small print) on pictures with a
// TrueType face. Safe to share between drawing threads.
namespace SamplePictures {

class TextPainter {
public:
    // Empty when the face cannot be opened.
    static std::unique_ptr<TextPainter> Open(const std::string& facePath);
    ~TextPainter();

    // The text centred on (centreX, centreY), as large as fits the box
    // (at most `largest` pixels high), with a dark outline when asked.
    void Centred(Canvas& canvas, const std::string& text, double centreX, double centreY, double boxWidth,
        double boxHeight, int largest, uint32_t color, uint32_t outline = 0);
    // The text's width in pixels at that size.
    int Width(const std::string& text, int pixelSize);

private:
    struct Glyph {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        int advance = 0;
        std::vector<uint8_t> coverage;
    };
    TextPainter() = default;
    const Glyph& GlyphOf(uint32_t codePoint, int pixelSize);
    int Measure(const std::vector<uint32_t>& text, int pixelSize);

    struct Library;
    std::unique_ptr<Library> m_Library;
    std::mutex m_Mutex;
    std::map<std::pair<uint32_t, int>, Glyph> m_Glyphs;
};

// The code points of UTF-8 text (bytes that are no valid UTF-8 stand for
// themselves).
std::vector<uint32_t> DecodeUtf8(const std::string& text);

} // namespace SamplePictures
