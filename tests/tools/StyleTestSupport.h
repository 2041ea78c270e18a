#pragma once
#include "tests/tools/ToolsTestSupport.h"
#include "tools/sample_images/PictureEntry.h"
#include "tools/sample_images/Styles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ToolsTesting {

// Reads picture list lines as the tool does and draws their frames.
class StyleDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Text = SamplePictures::TextPainter::Open(SampleFace());
        ASSERT_TRUE(m_Text);
    }

    // The pictures of the lines; the list must read without a problem.
    std::vector<SamplePictures::PictureEntry> Read(const std::string& lines)
    {
        ArtLists::Problems problems;
        std::vector<SamplePictures::PictureEntry> entries = SamplePictures::ReadPictureEntries(
            ArtLists::ParseList("test.pictures", lines + "\n", problems), problems);
        EXPECT_TRUE(problems.Empty()) << lines << "\n" << problems.Messages()[0];
        return entries;
    }

    // The picture of a single line; an empty entry when it does not read.
    SamplePictures::PictureEntry ReadOne(const std::string& line)
    {
        const std::vector<SamplePictures::PictureEntry> entries = Read(line);
        EXPECT_EQ(entries.size(), 1u) << line;
        return entries.size() == 1 ? entries[0] : SamplePictures::PictureEntry {};
    }

    SamplePictures::Canvas Frame(const SamplePictures::PictureEntry& entry, int index = 0)
    {
        SamplePictures::Canvas frame(std::max(1, entry.width), std::max(1, entry.height));
        if (entry.style)
            entry.style->draw(frame, SamplePictures::FrameInfo { entry, index, *m_Text });
        return frame;
    }

private:
    std::unique_ptr<SamplePictures::TextPainter> m_Text;
};

inline bool Solid(const SamplePictures::Canvas& frame, int x, int y)
{
    return (frame.At(x, y) >> 24) > 128;
}

inline int SolidPixels(const SamplePictures::Canvas& frame)
{
    int solid = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x)
            solid += Solid(frame, x, y);
    }
    return solid;
}

// The first and the last row with a solid pixel; -1, -1 for none.
inline std::pair<int, int> SolidRows(const SamplePictures::Canvas& frame)
{
    std::pair<int, int> rows { -1, -1 };
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            if (Solid(frame, x, y)) {
                rows.first = rows.first < 0 ? y : rows.first;
                rows.second = y;
                break;
            }
        }
    }
    return rows;
}

} // namespace ToolsTesting
