/*
 * Packs small pictures with their borders into shared textures. Bind finds or reuses a picture's
 * room and leaves its page bound; Write then copies into whatever 2D texture is bound, so it has
 * to follow Bind for the same place, and FrameOf gives the matching texture coordinates. Places
 * hold the atlas weakly, so either may go first.
 */
#include "engine/graphics/PictureAtlasOpenGL.h"

#include "engine/graphics/ImageDataOpenGL.h"

#include <GL/glew.h>

#include <algorithm>

namespace Qor2 {

bool AtlasPlaceOpenGL::IsIn(const PictureAtlasOpenGL& atlas) const
{
    // A place that was never filled, or whose atlas is gone, locks to null and is in no atlas.
    return m_Atlas.lock().get() == &atlas;
}

void AtlasPlaceOpenGL::Leave()
{
    if (const boost::shared_ptr<PictureAtlasOpenGL> atlas = m_Atlas.lock())
        atlas->GiveBack(m_Page, m_Room);
    m_Atlas.reset();
}

PictureAtlasOpenGL::PictureAtlasOpenGL(const boost::weak_ptr<void>& context)
    : m_Context(context)
{
}

PictureAtlasOpenGL::~PictureAtlasOpenGL()
{
    for (const Page& page : m_Pages)
        DeletePictureTexture(page.name, m_Context);
}

bool PictureAtlasOpenGL::Bind(AtlasPlaceOpenGL& place, int32_t width, int32_t height, bool nearest, bool& fresh)
{
    fresh = !place.IsIn(*this);
    if (fresh && !FindRoom(place, width, height))
        return false;
    Page& page = m_Pages[place.m_Page];
    glBindTexture(GL_TEXTURE_2D, page.name);
    SampleBoundTexture(nearest, page.nearest);
    return true;
}

bool PictureAtlasOpenGL::FindRoom(AtlasPlaceOpenGL& place, int32_t width, int32_t height)
{
    if (width < 1 || height < 1 || width > kMostSide || height > kMostSide)
        return false;
    // An old room is given back before the search, so after a failure the place holds none.
    place.Leave();
    // One texel of border all round.
    for (size_t i = 0; i <= m_Pages.size() && i < static_cast<size_t>(kMostPages); ++i) {
        // One step past the existing pages a new page is made and tried at once; when kMostPages
        // exist the loop ends before this and the picture is refused.
        if (i == m_Pages.size()) {
            m_Pages.push_back(Page { NewPictureTexture(), AtlasShelves(kPageSize), false });
            DefinePictureTexture(kPageSize, kPageSize, nullptr);
        }
        if (const std::optional<AtlasShelves::Room> room = m_Pages[i].shelves.Take(width + 2, height + 2)) {
            place.m_Atlas = shared_from_this();
            // An index, because the vector of pages may move its entries as it grows; pages are
            // only appended, so it stays right.
            place.m_Page = i;
            place.m_Room = *room;
            return true;
        }
    }
    return false;
}

void PictureAtlasOpenGL::GiveBack(size_t page, const AtlasShelves::Room& room)
{
    if (page < m_Pages.size())
        m_Pages[page].shelves.GiveBack(room);
}

void PictureAtlasOpenGL::Write(const AtlasPlaceOpenGL& place, const uint32_t* texels, int32_t rowLength)
{
    const AtlasShelves::Room& room = place.m_Room;
    // Relies on the room being exactly the size asked for in FindRoom, the picture plus two.
    const int32_t width = room.width - 2;
    const int32_t height = room.height - 2;
    m_Bordered.resize(static_cast<size_t>(room.width) * static_cast<size_t>(room.height));
    for (int32_t y = 0; y < room.height; ++y) {
        // Clamping repeats the first and last rows: a picture 4 high is written as rows 0, 0, 1,
        // 2, 3, 3.
        const uint32_t* source = texels + static_cast<size_t>(std::clamp(y - 1, 0, height - 1)) * rowLength;
        uint32_t* row = &m_Bordered[static_cast<size_t>(y) * static_cast<size_t>(room.width)];
        row[0] = source[0];
        std::copy_n(source, width, row + 1);
        row[width + 1] = source[width - 1];
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, room.x, room.y, room.width, room.height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
        m_Bordered.data());
}

TexelFrame PictureAtlasOpenGL::FrameOf(const AtlasPlaceOpenGL& place) const
{
    constexpr float kAcross = 1.0f / static_cast<float>(kPageSize);
    // Skips the border: with the room at x = 100, texel 0 begins at 101 / 2048.
    return TexelFrame { static_cast<float>(place.m_Room.x + 1), static_cast<float>(place.m_Room.y + 1), kAcross,
        kAcross };
}

} // namespace Qor2
