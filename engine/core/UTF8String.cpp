/*
 * Stores text as UTF-8 bytes and lets callers address it by code point. An index is turned into a
 * byte offset by walking from the start, so indexed access takes time in proportion to the text;
 * Length keeps its count until m_Dirty asks for a new one, and edits call MarkChanged once m_Text
 * has changed. The walks accept malformed bytes and step over them by one shared rule. IsValidUtf8
 * and ToValidUtf8 are stricter and rest on MeasureWellFormed instead.
 */
#include "engine/core/UTF8String.h"

#include "engine/core/NumberText.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Qor2 {
namespace {

bool IsContinuationByte(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0xBF;
}

// An entry's place in the result is its code-point index, which FindLastOf relies on.
std::vector<uint32_t> CodePointsOf(const UTF8String& text)
{
    std::vector<uint32_t> codePoints;
    for (UTF8String::Iterator it = text.IteratorAt(0); !it.AtEnd(); it.Next())
        codePoints.push_back(it.GetCodePoint());
    return codePoints;
}

bool Contains(const std::vector<uint32_t>& set, uint32_t codePoint)
{
    return std::find(set.begin(), set.end(), codePoint) != set.end();
}

// One past the sequence that starts at the position: the lead byte and as
// many of the continuation bytes it announces as follow it. Every walk of the
// text steps by this one rule, so lengths, offsets and the iterator agree on
// any bytes.
size_t SequenceEnd(const std::string& text, size_t position)
{
    // The position must lie inside the text. For the bytes E2 82 41 three are wanted but 41 is no
    // continuation byte, so the step covers two bytes, and DecodeAt reads them as 0xE2.
    const size_t wanted = static_cast<size_t>(UTF8String::CharByteLength(static_cast<unsigned char>(text[position])));
    size_t end = position + 1;
    while (end < text.size() && end - position < wanted && IsContinuationByte(static_cast<unsigned char>(text[end])))
        ++end;
    return end;
}

uint32_t DecodeAt(const std::string& text, int32_t position)
{
    // 0 is also what a NUL byte in the text decodes to, so loops test AtEnd and not the code
    // point.
    if (position < 0 || position >= static_cast<int32_t>(text.size()))
        return 0;
    const size_t start = static_cast<size_t>(position);
    // Goes through unsigned char, because a signed char would spread its sign into the upper bits.
    auto byteAt = [&](size_t offset) -> uint32_t { return static_cast<unsigned char>(text[start + offset]); };
    const uint32_t lead = byteAt(0);
    const size_t length = static_cast<size_t>(UTF8String::CharByteLength(static_cast<unsigned char>(lead)));
    // A sequence cut short is its lead byte alone, so a stray Latin-1 letter
    // still reads as that letter.
    if (SequenceEnd(text, start) - start != length)
        return lead;
    // The lead byte gives its low bits and each continuation byte six more: E2 82 AC becomes
    // 0x2000 | 0x80 | 0x2C = 0x20AC. Only the structure is checked here, so ED A0 80 reads as
    // 0xD800 although MeasureWellFormed refuses it.
    switch (length) {
    case 2:
        return ((lead & 0x1F) << 6) | (byteAt(1) & 0x3F);
    case 3:
        return ((lead & 0x0F) << 12) | ((byteAt(1) & 0x3F) << 6) | (byteAt(2) & 0x3F);
    case 4:
        return ((lead & 0x07) << 18) | ((byteAt(1) & 0x3F) << 12) | ((byteAt(2) & 0x3F) << 6) | (byteAt(3) & 0x3F);
    default:
        return lead;
    }
}

} // namespace

// Keeps a pointer to the string, which must outlive the iterator and stay unchanged while it is
// used. The index is taken as given, so the caller must pass the one that belongs to the byte
// position.
UTF8String::Iterator::Iterator(const std::string* text, int32_t bytePosition, int32_t index)
    : m_Text(text)
    , m_BytePosition(bytePosition)
    , m_Index(index)
    , m_CodePoint(DecodeAt(*text, bytePosition))
{
}

bool UTF8String::Iterator::AtEnd() const
{
    return m_BytePosition >= static_cast<int32_t>(m_Text->size());
}

void UTF8String::Iterator::Next()
{
    // Stepping at the end changes nothing, so the index never runs past the number of code points.
    if (AtEnd())
        return;
    m_BytePosition = NextCharStart(*m_Text, m_BytePosition);
    ++m_Index;
    m_CodePoint = DecodeAt(*m_Text, m_BytePosition);
}

UTF8String::UTF8String(const std::string& text)
    : m_Text(text)
    , m_Dirty(!m_Text.empty())
{
}

// The flag is worked out from m_Text because the argument has been moved from by then; m_Text must
// therefore be declared before m_Dirty.
UTF8String::UTF8String(std::string&& text)
    : m_Text(std::move(text))
    , m_Dirty(!m_Text.empty())
{
}

// A null pointer gives an empty text.
UTF8String::UTF8String(const char* text)
    : m_Text(text ? text : "")
    , m_Dirty(true)
{
}

int32_t UTF8String::Length() const
{
    // A const call may write m_Length and m_Dirty here.
    if (m_Dirty) {
        m_Length = CharIndex(ByteLength());
        m_Dirty = false;
    }
    return m_Length;
}

// An index equal to the length also gives -1, so callers that need the end of the text use
// ByteLength instead.
int32_t UTF8String::ByteOffset(int32_t index) const
{
    if (index < 0)
        return -1;
    int32_t seen = 0;
    for (int32_t position = 0; position < ByteLength(); position = NextCharStart(m_Text, position)) {
        if (seen++ == index)
            return position;
    }
    return -1;
}

// Counts the characters that start before the offset, so an offset inside a character includes it:
// in E2 82 AC, offsets 1 and 3 both give 1. Offsets past the end give the full length.
int32_t UTF8String::CharIndex(int32_t byteOffset) const
{
    if (byteOffset < 0)
        return -1;
    const int32_t end = std::min(byteOffset, ByteLength());
    int32_t count = 0;
    for (int32_t position = 0; position < end; position = NextCharStart(m_Text, position))
        ++count;
    return count;
}

// Walks from the front because stepping back over continuation bytes would disagree with the
// forward rule on malformed text. An offset inside a character gives that character's start; with
// nothing before the offset the result is -1.
int32_t UTF8String::PrevCharStart(int32_t byteOffset) const
{
    const int32_t end = std::min(byteOffset, ByteLength());
    int32_t last = -1;
    for (int32_t position = 0; position < end; position = NextCharStart(m_Text, position))
        last = position;
    return last;
}

uint32_t UTF8String::CodePointAt(int32_t byteOffset) const
{
    return DecodeAt(m_Text, byteOffset);
}

// Tells only what the lead byte announces; SequenceEnd checks what follows. ASCII, stray
// continuation bytes and bytes that cannot lead a sequence (C0, C1, F5 and up) count as one.
int32_t UTF8String::CharByteLength(unsigned char leadByte)
{
    if (leadByte >= 0xC2 && leadByte <= 0xDF)
        return 2;
    if (leadByte >= 0xE0 && leadByte <= 0xEF)
        return 3;
    if (leadByte >= 0xF0 && leadByte <= 0xF4)
        return 4;
    return 1;
}

int32_t UTF8String::NextCharStart(const std::string& text, int32_t bytePosition)
{
    if (bytePosition < 0)
        return 0;
    if (bytePosition >= static_cast<int32_t>(text.size()))
        return static_cast<int32_t>(text.size());
    // Moves on by at least one byte, which is what ends the loops built on this method.
    return static_cast<int32_t>(SequenceEnd(text, static_cast<size_t>(bytePosition)));
}

// A negative index gives the first character, one past the end an iterator at the end.
UTF8String::Iterator UTF8String::IteratorAt(int32_t index) const
{
    Iterator it(&m_Text, 0, 0);
    for (int32_t step = 0; step < index && !it.AtEnd(); ++step)
        it.Next();
    return it;
}

int32_t UTF8String::FindCodePoint(uint32_t codePoint) const
{
    for (Iterator it = IteratorAt(0); !it.AtEnd(); it.Next()) {
        if (it.GetCodePoint() == codePoint)
            return it.GetIndex();
    }
    return -1;
}

int32_t UTF8String::Find(const std::string& text, int32_t startIndex) const
{
    if (startIndex < 0)
        startIndex = 0;
    // Also keeps ByteOffset from returning -1, which would turn into a huge size below.
    if (startIndex >= Length())
        return -1;
    // The search runs on bytes and the hit is converted back: in "äb", "b" is found at byte 2 and
    // reported as index 1.
    const size_t found = m_Text.find(text, static_cast<size_t>(ByteOffset(startIndex)));
    return found == std::string::npos ? -1 : CharIndex(static_cast<int32_t>(found));
}

int32_t UTF8String::FindWordSeparator(int32_t startIndex) const
{
    for (Iterator it = IteratorAt(std::max(startIndex, 0)); !it.AtEnd(); it.Next()) {
        const uint32_t c = it.GetCodePoint();
        if (c == '\t' || c == '.' || c == ',' || c == ' ')
            return it.GetIndex();
    }
    return -1;
}

int32_t UTF8String::FindLastOf(int32_t startIndex, const std::string& set) const
{
    const std::vector<uint32_t> wanted = CodePointsOf(UTF8String(set));
    const std::vector<uint32_t> codePoints = CodePointsOf(*this);
    int32_t index = static_cast<int32_t>(codePoints.size()) - 1;
    // A negative start, or one past the last character, searches from the end of the text.
    if (startIndex >= 0 && startIndex < index)
        index = startIndex;
    for (; index >= 0; --index) {
        if (Contains(wanted, codePoints[static_cast<size_t>(index)]))
            return index;
    }
    return -1;
}

namespace {

// Clamps a code-point range to the text; false when nothing is left.
bool ClampRange(int32_t length, int32_t& start, int32_t& count)
{
    // 64 bits, because start + count can overflow when a caller passes a huge count to mean the
    // rest. With length 5, start -2 and count 4 become 0 and 2; start 3 with INT32_MAX becomes 3
    // and 2; start 7 leaves nothing, and the arguments stay as they were.
    int64_t s = start;
    int64_t n = count;
    if (s < 0) {
        n += s;
        s = 0;
    }
    if (s + n > length)
        n = length - s;
    if (n <= 0)
        return false;
    start = static_cast<int32_t>(s);
    count = static_cast<int32_t>(n);
    return true;
}

} // namespace

void UTF8String::Erase(int32_t start, int32_t count)
{
    const int32_t length = Length();
    if (!ClampRange(length, start, count))
        return;
    const int32_t from = ByteOffset(start);
    // ByteOffset has no answer for the end of the text, so a range that reaches it takes
    // ByteLength. In "aäb", erasing one character at index 1 removes bytes 1 to 3.
    const int32_t to = start + count == length ? ByteLength() : ByteOffset(start + count);
    m_Text.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    MarkChanged();
}

void UTF8String::Insert(int32_t index, const std::string& text)
{
    if (text.empty())
        return;
    // Positions outside the text are clamped: zero or less inserts in front, the length or more
    // appends.
    const int32_t at = index <= 0 ? 0 : (index >= Length() ? ByteLength() : ByteOffset(index));
    m_Text.insert(static_cast<size_t>(at), text);
    MarkChanged();
}

UTF8String UTF8String::Substring(int32_t start, int32_t count) const
{
    const int32_t length = Length();
    if (!ClampRange(length, start, count))
        return UTF8String();
    const int32_t from = ByteOffset(start);
    const int32_t to = start + count == length ? ByteLength() : ByteOffset(start + count);
    return UTF8String(m_Text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

void UTF8String::ReplaceAll(const std::string& from, const std::string& to)
{
    // The qualifier is needed: the plain name would find this method and not the free function.
    if (Qor2::ReplaceAll(from, m_Text, to))
        MarkChanged();
}

// One pass notes where the first character outside the set begins and where the last one ends. For
// "  äb " and a set holding a space these are bytes 2 and 5. If only the front is trimmed, the end
// goes back to the full length.
void UTF8String::Trim(const std::string& set, bool bothEnds)
{
    const std::vector<uint32_t> trimmed = CodePointsOf(UTF8String(set));
    int32_t keepFrom = -1;
    int32_t keepTo = -1; // byte position behind the last kept code point
    for (Iterator it = IteratorAt(0); !it.AtEnd();) {
        const bool inSet = Contains(trimmed, it.GetCodePoint());
        const int32_t position = it.GetBytePosition();
        // Step first, so that the iterator's position is the end of the character just tested.
        it.Next();
        if (inSet)
            continue;
        if (keepFrom < 0)
            keepFrom = position;
        keepTo = it.GetBytePosition();
    }
    // Nothing but characters of the set: the text becomes empty, even when only the front was to
    // be trimmed.
    if (keepFrom < 0) {
        if (!m_Text.empty()) {
            m_Text.clear();
            MarkChanged();
        }
        return;
    }
    if (!bothEnds)
        keepTo = ByteLength();
    if (keepFrom == 0 && keepTo == ByteLength())
        return;
    m_Text = m_Text.substr(static_cast<size_t>(keepFrom), static_cast<size_t>(keepTo - keepFrom));
    MarkChanged();
}

void UTF8String::TrimWhiteSpace(bool bothEnds)
{
    // Space, tab, en space and no-break space; line breaks are not in the set and stay.
    static const std::string kWhiteSpace = std::string(" \t") + CodePointToUtf8(0x2002) + CodePointToUtf8(0x00A0);
    Trim(kWhiteSpace, bothEnds);
}

// Adds to pieces without emptying it first. With keepEmpty "a,,b," splits at "," into "a", "" and
// "b", without it into "a" and "b"; a separator at the very end adds no empty piece in either
// case.
void UTF8String::Split(const std::string& separator, QorVector<UTF8String>& pieces, bool keepEmpty) const
{
    // An empty separator would be found at the same position again and again, and the loop below
    // would not end.
    if (separator.empty()) {
        if (!m_Text.empty())
            pieces.PushBack(*this);
        return;
    }
    size_t position = 0;
    while (position < m_Text.size()) {
        const size_t found = m_Text.find(separator, position);
        if (found == std::string::npos)
            break;
        if (found > position || keepEmpty)
            pieces.PushBack(UTF8String(m_Text.substr(position, found - position)));
        position = found + separator.size();
    }
    if (position < m_Text.size())
        pieces.PushBack(UTF8String(m_Text.substr(position)));
}

void UTF8String::AppendCodePoint(uint32_t codePoint)
{
    Append(CodePointToUtf8(codePoint));
}

// A cut-off lead byte at the end and continuation bytes at the front of the new text can join: C3
// followed by A4 is one character, so the two lengths cannot simply be added.
void UTF8String::Append(const std::string& text)
{
    if (text.empty())
        return;
    m_Text += text;
    MarkChanged();
}

UTF8String UTF8String::Concat(const std::string& first, const std::string& second)
{
    return UTF8String(first + second);
}

UTF8String UTF8String::ConcatPrefix(const char* first, const UTF8String& second)
{
    return UTF8String(std::string(first ? first : "") + second.m_Text);
}

UTF8String UTF8String::ConcatCString(const char* first, const std::string& second)
{
    return Concat(first ? first : "", second);
}

UTF8String UTF8String::ConcatStrings(const std::string& first, const UTF8String& second)
{
    return Concat(UTF8String(first).m_Text, second.m_Text);
}

namespace {

// The length of the well-formed sequence at the position, or, for an
// ill-formed one, minus the length of its maximal ill-formed subpart (at
// least one byte).
int32_t MeasureWellFormed(const unsigned char* bytes, size_t available)
{
    // Reads the first byte unasked, so at least one must be available.
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return 1;
    int32_t length = 0;
    // The allowed range of the second byte. The narrower limits below shut out overlong forms
    // (after E0 and F0), surrogates (after ED) and values above 0x10FFFF (after F4).
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return -1;
    }
    for (int32_t i = 1; i < length; ++i) {
        // The bytes accepted so far form the bad part: E2 82 41 gives -2, and ED A0 80 gives -1
        // because A0 is above 9F.
        if (static_cast<size_t>(i) >= available || bytes[i] < low || bytes[i] > high)
            return -i;
        // The special limits hold for the second byte only.
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

} // namespace

bool IsValidUtf8(const std::string& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    for (size_t at = 0; at < size;) {
        // Plain ASCII, eight bytes at a time: whole data files are checked.
        while (at + sizeof(uint64_t) <= size) {
            uint64_t word = 0;
            // Copied, because the position need not be aligned for a 64-bit read.
            std::memcpy(&word, bytes + at, sizeof word);
            // The mask picks the top bit of each byte; one that is set means a byte outside ASCII
            // somewhere in the word.
            if (word & 0x8080808080808080u)
                break;
            at += sizeof word;
        }
        // The fast loop can stop exactly at the end, where there is no byte left to measure.
        if (at == size)
            break;
        const int32_t length = MeasureWellFormed(bytes + at, size - at);
        if (length < 0)
            return false;
        at += static_cast<size_t>(length);
    }
    return true;
}

std::string ToValidUtf8(const std::string& text, int32_t* replaced)
{
    // Set to zero before the early return, so valid text reports no replacements.
    if (replaced)
        *replaced = 0;
    if (IsValidUtf8(text))
        return text;
    static const std::string kReplacement = "\xEF\xBF\xBD";
    std::string valid;
    valid.reserve(text.size() + 8);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t at = 0; at < text.size();) {
        const int32_t length = MeasureWellFormed(bytes + at, text.size() - at);
        if (length > 0) {
            valid.append(text, at, static_cast<size_t>(length));
            at += static_cast<size_t>(length);
            continue;
        }
        // One U+FFFD for each bad part: E2 82 41 becomes one and then "A", while ED A0 80 becomes
        // three.
        valid += kReplacement;
        at += static_cast<size_t>(-length);
        if (replaced)
            ++*replaced;
    }
    return valid;
}

// The inverse of DecodeAt for well-formed characters: 0xA0 becomes C2 A0. Surrogates and values
// from 0x110000 to 0x1FFFFF are encoded without a check; anything larger gives an empty string, so
// AppendCodePoint then adds nothing.
std::string CodePointToUtf8(uint32_t codePoint)
{
    std::string bytes;
    auto put = [&](uint32_t byte) { bytes += static_cast<char>(byte); };
    if (codePoint <= 0x7F) {
        put(codePoint);
    } else if (codePoint <= 0x7FF) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint <= 0xFFFF) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint <= 0x1FFFFF) {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
    return bytes;
}

bool IsDashPunctuation(uint32_t codePoint)
{
    // Decimal code points, 45 being the ASCII hyphen. The search is linear, so new entries may
    // stand anywhere.
    static const uint32_t kDashes[] = { 45, 1418, 1470, 6150, 8208, 8209, 8210, 8211, 8212, 8213, 11799, 11802, 12316,
        12336, 12448, 65073, 65074, 65112, 65123, 65293 };
    return std::find(std::begin(kDashes), std::end(kDashes), codePoint) != std::end(kDashes);
}

} // namespace Qor2
