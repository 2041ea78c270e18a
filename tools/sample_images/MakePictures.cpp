/*
 * Draws the pictures that lists ask for, encodes them to files and writes the resource description
 * that names them. MakePictures compares a fingerprint of an entry and the code behind it with the
 * record of made files, and queues the entries that are not current. A few threads take queued
 * entries through DrawSheet and Encode to a written file, sharing a counter, the text painter and
 * a locked problem list. They are joined before Declare adds the entries to the description,
 * redrawn or not, and before the problems are printed. DescribeStyles stands apart and turns the
 * option tables into help text.
 */
#include "tools/sample_images/MakePictures.h"

#include "tools/art_lists/Outputs.h"
#include "tools/sample_images/PictureEntry.h"
#include "tools/sample_images/PictureWriter.h"
#include "tools/sample_images/Styles.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

namespace SamplePictures {
namespace {

const char* const kTool = "make_sample_images";
// Drawing threads; the machine is shared with the compilers.
constexpr unsigned kMostThreads = 4;

// Frames fill the sheet row by row: with 4 columns, frame 5 lands in column 5 % 4 = 1 and row 5 /
// 4 = 1. Each is drawn on a canvas of its own and then copied, so a style works in frame
// coordinates and cannot paint over a neighbour. Cells from entry.frames on stay as the new sheet
// left them.
Canvas DrawSheet(const PictureEntry& entry, TextPainter& text)
{
    Canvas sheet(entry.width * entry.columns, entry.height * entry.rows);
    for (int index = 0; index < entry.frames; ++index) {
        Canvas frame(entry.width, entry.height);
        entry.style->draw(frame, FrameInfo { entry, index, text });
        sheet.Copy(frame, (index % entry.columns) * entry.width, (index / entry.columns) * entry.height);
    }
    return sheet;
}

// Pixels are read as 0xAARRGGBB. On failure the result is empty; problem is set when the reason is
// known, and MakePictures reports empty bytes without a reason as an encoding failure.
std::vector<uint8_t> Encode(const PictureEntry& entry, const Canvas& sheet, std::string& problem)
{
    const int width = sheet.Width();
    const int height = sheet.Height();
    switch (entry.GetEncoding()) {
    case Encoding::Rgba:
        return SampleImages::EncodePng(SampleImages::MakeRgbaPicture(width, height, sheet.Pixels()));
    // A grey picture stores the alpha channel and ignores the colour, so a mask shows the
    // drawing's shape: 0xFF202020 and 0xFFFFFFFF both become 255.
    case Encoding::Grey: {
        SampleImages::PngPicture grey;
        grey.width = width;
        grey.height = height;
        grey.colorType = SampleImages::PNG_GREY;
        for (uint32_t pixel : sheet.Pixels())
            grey.rows.push_back(static_cast<uint8_t>(pixel >> 24));
        return SampleImages::EncodePng(grey);
    }
    // Alpha is dropped here, and the three samples go in as red, green, blue to match the 3 passed
    // to EncodeJpeg.
    case Encoding::Jpeg: {
        std::vector<uint8_t> samples;
        for (uint32_t pixel : sheet.Pixels()) {
            samples.push_back(static_cast<uint8_t>(pixel >> 16));
            samples.push_back(static_cast<uint8_t>(pixel >> 8));
            samples.push_back(static_cast<uint8_t>(pixel));
        }
        return SampleImages::EncodeJpeg(width, height, 3, samples, 85);
    }
    // Colours are numbered in the order they first appear, so the sheet's first pixel decides
    // which colour is entry 0 and thereby transparent. The key is the whole pixel with its alpha,
    // but the palette stores just red, green and blue: two pixels that differ in alpha alone take
    // two entries of the same colour.
    case Encoding::Palette: {
        SampleImages::PngPicture indexed;
        indexed.width = width;
        indexed.height = height;
        indexed.colorType = SampleImages::PNG_PALETTE;
        // The first colour's entry is transparent in a transparency chunk.
        indexed.paletteAlpha = { 0 };
        std::map<uint32_t, uint8_t> entries;
        for (uint32_t pixel : sheet.Pixels()) {
            auto found = entries.find(pixel);
            if (found == entries.end()) {
                // Tested before a new colour goes in, so the largest index given out is 255 and
                // fits the uint8_t.
                if (entries.size() == 256) {
                    problem = "more than 256 colours for a palette picture";
                    return {};
                }
                found = entries.emplace(pixel, static_cast<uint8_t>(entries.size())).first;
                indexed.palette.push_back(static_cast<uint8_t>(pixel >> 16));
                indexed.palette.push_back(static_cast<uint8_t>(pixel >> 8));
                indexed.palette.push_back(static_cast<uint8_t>(pixel));
            }
            indexed.rows.push_back(found->second);
        }
        return SampleImages::EncodePng(indexed);
    }
    }
    return {};
}

// What every picture depends on: the code outside the style families, and
// the icons, which other families draw too.
uint64_t SharedCode(const std::map<std::string, uint64_t>& code)
{
    // Each file's name and fingerprint are hashed with the previous result as seed, so the value
    // depends on the order of the files; the map's sorting keeps that order the same from run to
    // run.
    uint64_t shared = ArtLists::Fingerprint("");
    for (const auto& file : code) {
        bool family = false;
        for (const Style& style : AllStyles())
            family = family || (file.first == style.source && file.first != "StylesIcons.cpp");
        if (!family)
            shared = ArtLists::Fingerprint(file.first + std::to_string(file.second), shared);
    }
    return shared;
}

// Describes the grid with as few attributes as will do: a single frame gets none, 4x1 gets
// columncount 4, and a full 4x2 gets columncount 4 and rowcount 2. A 4x2 grid with 7 frames gets
// framecount 7 and rowcount 2; the columns still follow from these, because ReadBase accepts a
// frame count only if frames / rows, rounded up, equals the columns.
ArtLists::Description::Attributes GridAttributes(const PictureEntry& entry)
{
    ArtLists::Description::Attributes attributes;
    if (entry.rows == 1) {
        if (entry.columns > 1)
            attributes.push_back({ "columncount", std::to_string(entry.columns) });
        if (entry.frames < entry.columns)
            attributes.push_back({ "framecount", std::to_string(entry.frames) });
    } else if (entry.frames == entry.columns * entry.rows) {
        attributes.push_back({ "columncount", std::to_string(entry.columns) });
        attributes.push_back({ "rowcount", std::to_string(entry.rows) });
    } else {
        attributes.push_back({ "framecount", std::to_string(entry.frames) });
        attributes.push_back({ "rowcount", std::to_string(entry.rows) });
    }
    return attributes;
}

// Masks return early, since grid, padding and texture attributes belong to "Image" entries. A
// FileOnly picture is drawn like the others but left out of the description.
void Declare(const PictureEntry& entry, const std::string& prefix, ArtLists::Description& description)
{
    const std::string file = prefix + "/" + entry.RelativePath();
    ArtLists::Description::Attributes attributes;
    switch (entry.declared) {
    case Declared::FileOnly:
        return;
    case Declared::BitMask:
        description.Add(entry.section, "Mask", entry.name,
            { { "bitmask", file }, { "hitmaskthreshold", entry.Text("threshold") } });
        return;
    // The threshold is written just when the line gives one, unlike for a bit mask, which also
    // takes the style's default.
    case Declared::AlphaMask:
        attributes.push_back({ "alphamask", file });
        if (entry.line.options.count("threshold") != 0)
            attributes.push_back({ "hitmaskthreshold", entry.Text("threshold") });
        description.Add(entry.section, "Mask", entry.name, attributes);
        return;
    case Declared::Image:
        attributes.push_back({ "file", file });
        // The ".png" can be fixed here because ReadPictureEntries accepts as a mask only a grey
        // picture of the same section, and RelativePath gives ".jpg" to Jpeg pictures alone.
        if (!entry.Text("mask").empty())
            attributes.push_back({ "mask", prefix + "/" + entry.section + "/" + entry.Text("mask") + ".png" });
        break;
    case Declared::AlphaImage:
        attributes.push_back({ "mask", file });
        break;
    }
    for (const auto& grid : GridAttributes(entry))
        attributes.push_back(grid);
    if (entry.line.options.count("padding") != 0)
        attributes.push_back({ "padding", entry.Flag("padding") ? "true" : "false" });
    // Each frame gets a texture of its own unless the line says otherwise.
    // Drawing a frame of a shared sheet reads a slice of every row of it (a
    // 48-pixel frame of an eight-frame walk takes 192 bytes of each
    // 1536-byte row), and a frame drawn between two pixels shows the edge of
    // the frame beside it.
    const bool asked = entry.line.options.count("separateframes") != 0;
    const bool separate = asked ? entry.Flag("separateframes") : entry.frames > 1;
    // An explicit "no" is written out as "false"; a single frame with no such option gets no
    // attribute.
    if (asked || separate)
        attributes.push_back({ "separateframes", separate ? "true" : "false" });
    description.Add(entry.section, "Image", entry.name, attributes);
}

} // namespace

// Problems in the lists or a face that cannot be opened end the run before anything is drawn. A
// picture that fails later does not stop the others: its problem is collected, the description is
// still written, and the result is false.
bool MakePictures(const PictureJob& job)
{
    ArtLists::Problems problems;
    const std::vector<ArtLists::Line> lines = ArtLists::ReadLists(job.listFolder, ".pictures", problems);
    const std::vector<PictureEntry> entries = ReadPictureEntries(lines, problems);
    if (!problems.Empty()) {
        problems.Print(kTool);
        return false;
    }
    const std::unique_ptr<TextPainter> text = TextPainter::Open(job.faceFile);
    if (!text) {
        std::fprintf(stderr, "%s: error: cannot open the TrueType face %s\n", kTool, job.faceFile.c_str());
        return false;
    }

    ArtLists::MadeFiles made(job.imageFolder);
    // A picture is redrawn when its entry, the shared code or its style's
    // family changed (any code, for a style that borrows others').
    const std::map<std::string, uint64_t> code = ArtLists::CodeFingerprints(job.codeFolders);
    const uint64_t shared = SharedCode(code);
    const uint64_t everything = ArtLists::CodeFingerprint(job.codeFolders);
    // These point into entries, which is const and so keeps its elements in place while the
    // threads run.
    std::vector<const PictureEntry*> toDraw;
    for (const PictureEntry& entry : entries) {
        const auto family = code.find(entry.style->source);
        // With a family's own fingerprint on top of the shared one, a change in one style's source
        // redraws that family and the styles that borrow. A source not found in the code folders
        // counts as an empty string.
        const uint64_t seed = entry.style->borrows
            ? everything
            : ArtLists::Fingerprint(family == code.end() ? std::string() : std::to_string(family->second), shared);
        // The path of the face is hashed too, so choosing another face redraws every picture.
        const uint64_t fingerprint = ArtLists::Fingerprint(entry.Signature() + "|" + job.faceFile, seed);
        if (!made.IsCurrent(entry.RelativePath(), fingerprint))
            toDraw.push_back(&entry);
        made.Keep(entry.RelativePath(), fingerprint);
    }

    std::atomic<size_t> next { 0 };
    std::mutex problemLock;
    // Run by several threads at once. The atomic next++ gives each index to one thread, so slow
    // pictures do not hold up a fixed share of the list, and a thread ends when its index passes
    // the end.
    const auto work = [&] {
        for (size_t i = next++; i < toDraw.size(); i = next++) {
            const PictureEntry& entry = *toDraw[i];
            std::string problem;
            const std::vector<uint8_t> bytes = Encode(entry, DrawSheet(entry, *text), problem);
            const std::string path = job.imageFolder + "/" + entry.RelativePath();
            if (problem.empty() && bytes.empty())
                problem = "the picture could not be encoded";
            // The tests run left to right: nothing is written after an encoding problem, and the
            // section's folder is made before the file in it.
            if (problem.empty()
                && (!ArtLists::MakeFolders(job.imageFolder + "/" + entry.section)
                    || !SampleImages::WriteFileBytes(path, bytes)))
                problem = "cannot write " + path;
            if (!problem.empty()) {
                // problem belongs to this thread, but problems is shared by them all, so adding to
                // it needs the lock.
                std::lock_guard<std::mutex> lock(problemLock);
                problems.Add(entry.line, entry.name + ": " + problem);
            }
        }
    };
    // hardware_concurrency may return 0 and toDraw may be empty; the outer max still leaves one
    // thread. With 8 cores and 3 pictures the result is 3.
    const unsigned threads = std::max(
        1u, std::min({ kMostThreads, std::thread::hardware_concurrency(), static_cast<unsigned>(toDraw.size()) }));
    std::vector<std::thread> workers;
    // Counting starts at 1 because the calling thread does a share of the work itself.
    for (unsigned i = 1; i < threads; ++i)
        workers.emplace_back(work);
    work();
    // The threads use local variables by reference, so they must end before this function returns;
    // from here on problems is read without the lock.
    for (std::thread& worker : workers)
        worker.join();

    ArtLists::Description description;
    for (const PictureEntry& entry : entries)
        Declare(entry, job.imagePrefix, description);
    if (!ArtLists::WriteTextIfChanged(job.descriptionFile, description.Text(kTool)))
        problems.Add("cannot write " + job.descriptionFile);
    if (!made.Save())
        problems.Add("cannot write the record of made files in " + job.imageFolder);
    if (!problems.Empty()) {
        problems.Print(kTool);
        return false;
    }
    if (!toDraw.empty())
        std::printf("%s: drew %zu of %zu pictures\n", kTool, toDraw.size(), entries.size());
    return true;
}

std::string DescribeStyles()
{
    std::string text;
    // A Choice option shows its choices after the "=" and its default in brackets, such as
    // "key=a|b  (default a)". Other types show the default, or "..." if there is none, with the
    // help text in brackets.
    const auto options = [&](const std::vector<OptionRule>& rules) {
        for (const OptionRule& rule : rules) {
            text += "    " + std::string(rule.key) + "=";
            text += rule.type == OptionType::Choice  ? std::string(rule.help)
                : std::string(rule.fallback).empty() ? "..."
                                                     : rule.fallback;
            if (rule.type != OptionType::Choice && *rule.help)
                text += "  (" + std::string(rule.help) + ")";
            else if (rule.type == OptionType::Choice && *rule.fallback)
                text += "  (default " + std::string(rule.fallback) + ")";
            text += "\n";
        }
    };
    for (const Style& style : AllStyles()) {
        text += std::string(style.name) + ": " + style.summary + "\n";
        options(style.options);
    }
    text += "every style:\n";
    options(CommonOptions());
    return text;
}

} // namespace SamplePictures
