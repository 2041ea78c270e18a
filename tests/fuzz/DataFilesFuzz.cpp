#include "engine/core/FileArchive.h"
#include "engine/core/PropertyStore.h"
#include "engine/core/PropertyXmlReader.h"
#include "engine/core/ResourceData.h"
#include "engine/core/XmlParsing.h"
#include "engine/resources/ImageLoader.h"
#include "engine/resources/MaskData.h"
#include "platform/Log.h"
#include "tests/engine/core/DescribeProperty.h"
#include "tests/engine/graphics/RecordingRenderer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One scratch file per process, for the archive reader, which reads files.
// The path lives on the heap so the exit handler can still use it.
const std::string& ScratchArchivePath()
{
    static const std::string* const path = [] {
        const char* folder = std::getenv("TMPDIR");
        auto* pattern = new std::string(std::string(folder && *folder ? folder : "/tmp") + "/data-files-fuzz-XXXXXX");
        const int fd = ::mkstemp(pattern->data());
        if (fd >= 0)
            ::close(fd);
        return pattern;
    }();
    static const bool cleanup = std::atexit([] { ::unlink(path->c_str()); }) == 0;
    (void)cleanup;
    return *path;
}

// Whatever the direct reader takes, TinyXML's route reads to the same
// properties.
void CompareReaders(const std::string& bytes, bool condense)
{
    Qor2::PropertyStore direct;
    if (!Qor2::ReadPlainPropertyXml(bytes, condense, direct))
        return;
    Qor2::PropertyStore throughTinyXml;
    TiXmlDocument document;
    if (!Qor2::ParseXml(document, bytes, condense) || !throughTinyXml.ReadDocument(document)
        || PropertyTesting::Describe(direct) != PropertyTesting::Describe(throughTinyXml))
        std::abort();
}

void FuzzPropertyFile(const std::string& bytes)
{
    CompareReaders(bytes, true);
    CompareReaders(bytes, false);
    Qor2::PropertyStore store;
    if (!store.ParseText(bytes))
        return;
    // What was read must write, copy and read back without trouble.
    store.ApplySetup();
    const auto copy = store.Clone();
    Qor2::PropertyStore again;
    again.ParseText(store.ToXmlText());
}

void FuzzArchive(const std::string& bytes)
{
    const std::string& path = ScratchArchivePath();
    // A plain write: the fuzzer needs speed, not durability.
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file)
            return;
    }
    Qor2::FileArchive archive(Qor2::ARCHIVE_ZIP, path);
    std::string names[16];
    int count = 0;
    for (bool more = archive.FirstEntry(); more && count < 16; more = archive.NextEntry())
        names[count++] = archive.GetEntryInfo().name;
    for (int i = 0; i < count; ++i) {
        Qor2::MemoryBuffer buffer;
        if (archive.LoadEntry(names[i], buffer))
            FuzzPropertyFile(buffer.ToString());
    }
}

// Decodes the picture from memory, writes a block of it with a border into a
// texture as its rows are decoded, copies it again from the whole decoded
// picture and makes a hit mask of it.
void FuzzPicture(const uint8_t* data, size_t size)
{
    Qor2::ImageLoader loader("fuzz", data, static_cast<int64_t>(size));
    int32_t width = 0;
    int32_t height = 0;
    if (!loader.GetSize(width, height))
        return;
    const int32_t blockWidth = width < 64 ? width : 64;
    const int32_t blockHeight = height < 64 ? height : 64;
    GraphicsTesting::MemoryTexture texture("fuzz", 66, 66, 66, 66);
    std::vector<Qor2::ImageLoader::BlockCopy> blocks = { { 0, 0, blockWidth, blockHeight, &texture, 1, 1, false } };
    loader.CopyBlocksToImageData(blocks, true, false, 0, true);
    bool hasAlpha = false;
    loader.CopyToImageData(0, 0, blockWidth, blockHeight, texture, 1, 1, true, false, 0, hasAlpha, true);
    loader.CopyToImageData(0, 0, blockWidth, blockHeight, texture, 1, 1, true, true, 0xFFFFFF, hasAlpha, true);
    std::unique_ptr<Qor2::MaskData> mask(loader.CreateMaskData(Qor2::MASK_ALPHA));
    if (mask)
        mask->ConvertToBits(0.5f);
}

} // namespace

// Arbitrary bytes as a property file, as a zip archive and as a picture: none may crash,
// hang or leak, whatever the bytes are.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The log would only slow the fuzzer down.
    static const bool quiet = (Qor2::Platform::SetLogSink([](const std::string&) {}), true);
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    FuzzPropertyFile(bytes);
    FuzzArchive(bytes);
    FuzzPicture(data, size);
    return 0;
}
