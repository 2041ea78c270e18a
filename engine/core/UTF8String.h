#pragma once
#include "engine/core/QorVector.h"

#include <cstdint>
#include <string>

namespace Qor2 {

// A UTF-8 byte string with positions counted in code points. Malformed input
// is never rejected: it is walked by one fixed byte rule (NextCharStart), so
// every byte sequence has a defined length, offsets and code points, and the
// iterator agrees with all of them.
class UTF8String {
public:
    // Walks the text a sequence at a time (see NextCharStart).
    class Iterator {
    public:
        Iterator(const std::string* text, int32_t bytePosition, int32_t index);

        // Moves to the next code point; does nothing at the end.
        void Next();
        bool AtEnd() const;

        int32_t GetBytePosition() const { return m_BytePosition; }
        int32_t GetIndex() const { return m_Index; }
        // The code point at the position; 0 at the end.
        uint32_t GetCodePoint() const { return m_CodePoint; }

    private:
        const std::string* m_Text;
        int32_t m_BytePosition;
        int32_t m_Index;
        uint32_t m_CodePoint;
    };

    UTF8String() = default;
    UTF8String(const std::string& text);
    UTF8String(std::string&& text);
    UTF8String(const char* text);

    const std::string& GetString() const { return m_Text; }
    const char* c_str() const { return m_Text.c_str(); }
    int32_t ByteLength() const { return static_cast<int32_t>(m_Text.size()); }
    bool IsEmpty() const { return m_Text.empty(); }
    operator const std::string&() const { return m_Text; }

    bool operator==(const UTF8String& other) const { return m_Text == other.m_Text; }
    bool operator!=(const UTF8String& other) const { return m_Text != other.m_Text; }

    // Number of sequences; cached.
    int32_t Length() const;
    // Byte offset of the index-th sequence; -1 when the index is not below the length.
    int32_t ByteOffset(int32_t index) const;
    // Number of sequences that start before the byte offset; -1 for -1.
    int32_t CharIndex(int32_t byteOffset) const;
    // The start of the last sequence that starts before the byte offset (-1
    // when there is none).
    int32_t PrevCharStart(int32_t byteOffset) const;
    // The code point whose sequence begins at the byte offset; 0 past the end.
    // A sequence cut short (by the end or by a byte that is no continuation)
    // reads as its lead byte.
    uint32_t CodePointAt(int32_t byteOffset) const;
    // Bytes of the sequence that a lead byte announces (1 to 4).
    static int32_t CharByteLength(unsigned char leadByte);
    // Where the sequence after the one at the byte position starts: past the
    // lead byte and as many of its announced continuation bytes (0x80..0xBF)
    // as follow it. A stray continuation byte is a sequence of its own.
    static int32_t NextCharStart(const std::string& text, int32_t bytePosition);

    // An iterator standing after index steps from the start.
    Iterator IteratorAt(int32_t index) const;

    int32_t FindCodePoint(uint32_t codePoint) const;
    int32_t Find(const std::string& text, int32_t startIndex = 0) const;
    // First tab, ".", "," or space from the start index; -1 when none.
    int32_t FindWordSeparator(int32_t startIndex) const;
    // Searching backwards from the start index (-1: the last code point), the
    // first code point that occurs in the set; -1 when none.
    int32_t FindLastOf(int32_t startIndex, const std::string& set) const;

    void Erase(int32_t start, int32_t count);
    // Before the character at index; appended when the index is at or past the end.
    void Insert(int32_t index, const std::string& text);
    UTF8String Substring(int32_t start, int32_t count) const;
    // Replaces every occurrence; an empty pattern replaces nothing.
    void ReplaceAll(const std::string& from, const std::string& to);
    void Trim(const std::string& set, bool bothEnds);
    void TrimWhiteSpace(bool bothEnds);
    void Split(const std::string& separator, QorVector<UTF8String>& pieces, bool keepEmpty) const;

    // Appends the UTF-8 form of the code point (nothing above 0x1FFFFF).
    void AppendCodePoint(uint32_t codePoint);
    void Append(const std::string& text);

    static UTF8String Concat(const std::string& first, const std::string& second);
    static UTF8String ConcatPrefix(const char* first, const UTF8String& second);
    static UTF8String ConcatCString(const char* first, const std::string& second);
    static UTF8String ConcatStrings(const std::string& first, const UTF8String& second);

private:
    void MarkChanged() { m_Dirty = true; }

    std::string m_Text;
    mutable bool m_Dirty = false;
    mutable int32_t m_Length = 0;
};

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points above U+10FFFF).
bool IsValidUtf8(const std::string& text);

// The text with every ill-formed part replaced by U+FFFD, one per maximal
// ill-formed subpart as Unicode recommends; valid text comes back unchanged.
// The number of replacements goes to `replaced` when it is given.
std::string ToValidUtf8(const std::string& text, int32_t* replaced = nullptr);

// The UTF-8 bytes of a code point; empty above 0x1FFFFF. Not validated:
// surrogates and values up to 0x1FFFFF are encoded like any other.
std::string CodePointToUtf8(uint32_t codePoint);

// The UTF-8 bytes of the full lower-case form of a code point; the code point
// itself when it has none; empty for 0.
std::string ToLowerCase(uint32_t codePoint);

// Dash punctuation, where word wrapping may break a line.
bool IsDashPunctuation(uint32_t codePoint);

} // namespace Qor2
