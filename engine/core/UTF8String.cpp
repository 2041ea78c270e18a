#include "engine/core/UTF8String.h"

#include "engine/core/NumberText.h"

#include <algorithm>
#include <vector>

namespace Qor2 {
namespace {

bool IsContinuationByte(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0xBF;
}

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

uint32_t DecodeAt(const std::string& text, int32_t position)
{
    if (position < 0 || position >= static_cast<int32_t>(text.size()))
        return 0;
    auto byteAt = [&](int32_t offset) -> uint32_t {
        return static_cast<unsigned char>(text[static_cast<size_t>(position) + static_cast<size_t>(offset)]);
    };
    const uint32_t lead = byteAt(0);
    const int32_t length = UTF8String::CharByteLength(static_cast<unsigned char>(lead));
    // A sequence cut short by the end of the text is its lead byte alone, so a
    // stray Latin-1 letter at the end still reads as that letter.
    if (static_cast<size_t>(position) + static_cast<size_t>(length) > text.size())
        return lead;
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
    if (AtEnd())
        return;
    const int32_t step = CharByteLength(static_cast<unsigned char>((*m_Text)[static_cast<size_t>(m_BytePosition)]));
    // A sequence cut short by the end of the text ends there.
    m_BytePosition = std::min(m_BytePosition + step, static_cast<int32_t>(m_Text->size()));
    ++m_Index;
    m_CodePoint = DecodeAt(*m_Text, m_BytePosition);
}

UTF8String::UTF8String(const std::string& text)
    : m_Text(text)
    , m_Dirty(!m_Text.empty())
{
}

UTF8String::UTF8String(std::string&& text)
    : m_Text(std::move(text))
    , m_Dirty(!m_Text.empty())
{
}

UTF8String::UTF8String(const char* text)
    : m_Text(text ? text : "")
    , m_Dirty(true)
{
}

int32_t UTF8String::Length() const
{
    if (m_Dirty) {
        m_Length = static_cast<int32_t>(std::count_if(
            m_Text.begin(), m_Text.end(), [](char c) { return !IsContinuationByte(static_cast<unsigned char>(c)); }));
        m_Dirty = false;
    }
    return m_Length;
}

int32_t UTF8String::ByteOffset(int32_t index) const
{
    if (index < 0)
        return -1;
    int32_t seen = 0;
    for (size_t i = 0; i < m_Text.size(); ++i) {
        if (IsContinuationByte(static_cast<unsigned char>(m_Text[i])))
            continue;
        if (seen == index)
            return static_cast<int32_t>(i);
        ++seen;
    }
    return -1;
}

int32_t UTF8String::CharIndex(int32_t byteOffset) const
{
    if (byteOffset < 0)
        return -1;
    const size_t end = std::min(static_cast<size_t>(byteOffset), m_Text.size());
    return static_cast<int32_t>(std::count_if(m_Text.begin(), m_Text.begin() + static_cast<std::ptrdiff_t>(end),
        [](char c) { return !IsContinuationByte(static_cast<unsigned char>(c)); }));
}

int32_t UTF8String::PrevCharStart(int32_t byteOffset) const
{
    int32_t position = std::min(byteOffset, ByteLength());
    while (--position >= 0) {
        if (!IsContinuationByte(static_cast<unsigned char>(m_Text[static_cast<size_t>(position)])))
            return position;
    }
    return -1;
}

uint32_t UTF8String::CodePointAt(int32_t byteOffset) const
{
    return DecodeAt(m_Text, byteOffset);
}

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
    if (startIndex >= Length())
        return -1;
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
    const int32_t to = start + count == length ? ByteLength() : ByteOffset(start + count);
    m_Text.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    MarkChanged();
}

void UTF8String::Insert(int32_t index, const std::string& text)
{
    if (text.empty())
        return;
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
    if (Qor2::ReplaceAll(from, m_Text, to))
        MarkChanged();
}

void UTF8String::Trim(const std::string& set, bool bothEnds)
{
    const std::vector<uint32_t> trimmed = CodePointsOf(UTF8String(set));
    int32_t keepFrom = -1;
    int32_t keepTo = -1; // byte position behind the last kept code point
    for (Iterator it = IteratorAt(0); !it.AtEnd();) {
        const bool inSet = Contains(trimmed, it.GetCodePoint());
        const int32_t position = it.GetBytePosition();
        it.Next();
        if (inSet)
            continue;
        if (keepFrom < 0)
            keepFrom = position;
        keepTo = it.GetBytePosition();
    }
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
    static const std::string kWhiteSpace = std::string(" \t") + CodePointToUtf8(0x2002) + CodePointToUtf8(0x00A0);
    Trim(kWhiteSpace, bothEnds);
}

void UTF8String::Split(const std::string& separator, QorVector<UTF8String>& pieces, bool keepEmpty) const
{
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
    static const uint32_t kDashes[] = { 45, 1418, 1470, 6150, 8208, 8209, 8210, 8211, 8212, 8213, 11799, 11802, 12316,
        12336, 12448, 65073, 65074, 65112, 65123, 65293 };
    return std::find(std::begin(kDashes), std::end(kDashes), codePoint) != std::end(kDashes);
}

} // namespace Qor2
