/*
 * Loads resources from plain files and from zip archives, clear and scrambled, and checks that
 * they give the same bytes or fail alike. The tests write their data into the fixture's folder,
 * hand an archive to the application, and then load through LoadResourceData or on the archive
 * object itself. Order matters for the default name: data.dat has to exist before a FileArchive is
 * constructed with an empty name.
 */
#include "engine/core/FileArchive.h"

#include "engine/core/PropertyStore.h"
#include "engine/core/ResourceData.h"
#include "engine/core/ScrambledFile.h"
#include "tests/engine/core/DataFilesFixture.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <thread>
#include <utility>
#include <vector>

using namespace Qor2;
using DataFilesTesting::DataFilesFixture;

namespace {

struct ZipEntry {
    std::string name;
    std::string bytes;
};

// Writes a zip file; stored entries keep their bytes as they are in the file,
// so a test can damage them.
void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries, bool compress = true)
{
    // A failed ASSERT leaves only this function, not the test that called it; the test carries on,
    // already marked as failed.
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const ZipEntry& entry : entries) {
        ASSERT_EQ(zipOpenNewFileInZip(zip, entry.name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                      compress ? Z_DEFLATED : 0, compress ? Z_DEFAULT_COMPRESSION : 0),
            ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    // Closing writes the central directory at the end of the file. Without it no reader finds the
    // entries.
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// Takes its argument by value and scrambles that copy in place, so kLevel stays readable for the
// comparisons.
std::string Scrambled(std::string bytes)
{
    ScrambleBuffer(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int64_t>(bytes.size()));
    return bytes;
}

// Turns a failed load into a marker text, so one string comparison covers both the result and the
// bytes.
std::string Load(const std::string& path, int32_t mode)
{
    MemoryBuffer buffer;
    return LoadResourceData(path, buffer, mode) ? buffer.ToString() : std::string("<failed>");
}

const std::string kLevel = "<root><Integer id=\"day\">3</Integer><String id=\"name\">Diner</String></root>";

class FileArchiveTest : public DataFilesFixture {
protected:
    // The archive as the "filearchive" command makes it, held by the
    // application.
    boost::shared_ptr<FileArchive> UseArchive(const std::string& name, int32_t mode = ARCHIVE_FILE)
    {
        auto archive = boost::make_shared<FileArchive>(mode, name);
        m_Application->SetFileArchive(archive);
        return archive;
    }
};

} // namespace

TEST_F(FileArchiveTest, EveryModeLoadsTheSameBytes)
{
    TestSupport::WriteTextFile(PathOf("levels/Level1.xml"), kLevel);
    TestSupport::WriteTextFile(PathOf("levels/Level1.xml.!"), Scrambled(kLevel));
    // The entry names differ in case from the requested paths, so the zip lookups pass only if
    // they ignore case. Scrambled copies carry the extra suffix ".!".
    WriteZip(PathOf("data.dat"), { { "LEVELS/level1.XML", kLevel }, { "Levels/LEVEL1.xml.!", Scrambled(kLevel) } });
    UseArchive("");

    struct ModeCase {
        int32_t mode;
        const char* path;
    };
    // The plain file cases spell the path as it was written, since a file system may distinguish
    // case. The last case adds "./" and a backslash, which the zip lookup has to reduce to
    // levels/level1.xml before it can match.
    const ModeCase cases[] = { { ARCHIVE_FILE, "levels/Level1.xml" }, { ARCHIVE_DEFAULT, "levels/Level1.xml" },
        { ARCHIVE_ZIP, "levels/level1.xml" }, { ARCHIVE_ENCRYPT_FILE, "levels/Level1.xml" },
        { ARCHIVE_ENCRYPT_ZIP, "./levels\\Level1.xml" } };
    for (const ModeCase& c : cases)
        EXPECT_EQ(Load(c.path, c.mode), kLevel) << "mode " << c.mode << " path " << c.path;

    // A store reads through the same routine in the zip modes.
    PropertyStore store;
    ASSERT_TRUE(store.LoadFile("Levels/Level1.XML", ARCHIVE_ENCRYPT_ZIP));
    EXPECT_EQ(store.GetPropertyString("name"), "Diner");
}

TEST_F(FileArchiveTest, TheArchiveNameDefaultsToDataDatInTheCurrentFolder)
{
    {
        // Constructed while data.dat does not exist yet: the name stays empty and the mode stays a
        // file mode.
        FileArchive none(ARCHIVE_FILE, "");
        EXPECT_EQ(none.GetArchiveName(), "");
        EXPECT_EQ(none.GetArchiveMode(), ARCHIVE_FILE);
        EXPECT_FALSE(none.LocateEntry("anything"));
    }
    WriteZip(PathOf("data.dat"), { { "a.txt", "a" } });
    // With data.dat present the empty name resolves to it, and the mode moves from the file kind
    // to the zip kind while staying scrambled.
    FileArchive found(ARCHIVE_ENCRYPT_FILE, "");
    EXPECT_EQ(found.GetArchiveName(), "data.dat");
    EXPECT_EQ(found.GetArchiveMode(), ARCHIVE_ENCRYPT_ZIP);
    EXPECT_FALSE(found.IsOpen()) << "opened on the first lookup, not before";
    EXPECT_TRUE(found.LocateEntry("A.TXT"));
    EXPECT_TRUE(found.IsOpen());
    EXPECT_EQ(found.GetEntryInfo().name, "a.txt");
    EXPECT_EQ(found.GetEntryInfo().uncompressedSize, 1u);
}

TEST_F(FileArchiveTest, MissingOrCorruptArchivesFailCleanly)
{
    UseArchive("");
    EXPECT_EQ(Load("x.xml", ARCHIVE_ZIP), "<failed>") << "no data.dat at all";

    // Begins with a zip entry's signature but has no central directory, so opening it as an
    // archive fails.
    TestSupport::WriteTextFile(PathOf("broken.dat"), "PK\x03\x04 this is not really a zip file");
    auto archive = UseArchive("broken.dat");
    EXPECT_EQ(Load("x.xml", ARCHIVE_ZIP), "<failed>");
    // IsOpen tells here that an open was tried, not that there are entries: FirstEntry still
    // fails.
    EXPECT_TRUE(archive->IsOpen()) << "a failed open is not retried on every lookup";
    EXPECT_FALSE(archive->FirstEntry());

    PropertyStore store;
    EXPECT_FALSE(store.LoadFile("x.xml", ARCHIVE_ZIP));
    // The logged name is the requested path, not that of the archive.
    EXPECT_TRUE(LogContains("The ZIP file 'x.xml' wasn't found.\n"));

    m_Application->SetFileArchive(nullptr);
    EXPECT_EQ(Load("x.xml", ARCHIVE_ZIP), "<failed>") << "no archive service";
}

TEST_F(FileArchiveTest, ADamagedEntryFailsAndTheNextLookupReopens)
{
    // A run of 4000 equal letters is easy to find in the raw archive, provided it is stored and
    // not deflated.
    const std::string bytes(4000, 'q');
    WriteZip(PathOf("stored.dat"), { { "good.txt", "fine" }, { "bad.txt", bytes } }, false);
    std::string zip;
    ASSERT_TRUE(Platform::ReadWholeFile(PathOf("stored.dat"), zip));
    const size_t at = zip.find(bytes);
    ASSERT_NE(at, std::string::npos);
    // Byte 100 of the run lies inside the entry's data, so headers and sizes still agree and only
    // the checksum fails.
    zip[at + 100] = 'Z';
    TestSupport::WriteTextFile(PathOf("stored.dat"), zip);

    auto archive = UseArchive("stored.dat");
    MemoryBuffer buffer;
    // A size of 3 beforehand shows whether the failed load touched the buffer.
    buffer.Allocate(3);
    EXPECT_FALSE(archive->LoadEntry("bad.txt", buffer));
    EXPECT_EQ(buffer.GetSize(), 3) << "the buffer is left as it was";
    EXPECT_FALSE(archive->IsOpen()) << "a CRC error closes the archive";
    EXPECT_TRUE(archive->LoadEntry("good.txt", buffer));
    EXPECT_EQ(buffer.ToString(), "fine");
}

TEST_F(FileArchiveTest, OpeningAMissingEntryNeverGivesThePreviousOne)
{
    WriteZip(PathOf("data.dat"), { { "first.txt", "first" } });
    auto archive = UseArchive("data.dat");
    // Leaves the archive positioned on first.txt, the entry a careless open of second.txt would
    // return.
    ASSERT_TRUE(archive->LocateEntry("first.txt"));
    EXPECT_FALSE(archive->OpenEntry("second.txt"));
    EXPECT_FALSE(archive->IsEntryOpen());
    MemoryBuffer buffer;
    // With no entry open, ReadAll reports a negative result and leaves the buffer empty.
    EXPECT_LT(archive->ReadAll(buffer), 0);
    EXPECT_EQ(buffer.GetSize(), 0);
}

TEST_F(FileArchiveTest, EntriesCanBeWalkedAndReadByteByByte)
{
    WriteZip(PathOf("data.dat"), { { "one", "1" }, { "two", "22" } });
    auto archive = UseArchive("data.dat");
    std::vector<std::string> names;
    for (bool more = archive->FirstEntry(); more; more = archive->NextEntry())
        names.push_back(archive->GetEntryInfo().name);
    EXPECT_EQ(names, (std::vector<std::string> { "one", "two" }));

    // Opening by name works after the walk has run off the end, as it does not depend on the
    // current position.
    ASSERT_TRUE(archive->OpenEntry("TWO"));
    EXPECT_EQ(archive->ReadByte(), '2');
    EXPECT_FALSE(archive->AtEnd());
    EXPECT_EQ(archive->ReadByte(), '2');
    // The end is reported as soon as the second of the two bytes is read, with no further read
    // needed.
    EXPECT_TRUE(archive->AtEnd());
    EXPECT_TRUE(archive->CloseCurrentEntry());
}

TEST_F(FileArchiveTest, EmptyAndUnreadablePlainFilesFail)
{
    // An existing file of zero bytes counts as a failed load, not as empty text.
    TestSupport::WriteTextFile(PathOf("empty.xml"), "");
    EXPECT_EQ(Load(PathOf("empty.xml"), ARCHIVE_FILE), "<failed>");
    EXPECT_EQ(Load(m_Folder, ARCHIVE_FILE), "<failed>") << "a folder is not a file";
    EXPECT_EQ(Load(PathOf("missing.xml"), ARCHIVE_ENCRYPT_FILE), "<failed>");
}

TEST_F(FileArchiveTest, TheDefaultModeChangesOnlyOnceTheApplicationHoldsAnArchive)
{
    WriteZip(PathOf("data.dat"), { { "a", "a" } });
    auto first = UseArchive("", ARCHIVE_ENCRYPT_FILE);
    EXPECT_EQ(g_DefaultArchiveMode, ARCHIVE_FILE) << "made before the application held it";

    // Now the application holds the first archive, so constructing another one switches the global
    // default.
    auto second = boost::make_shared<FileArchive>(ARCHIVE_ENCRYPT_FILE, "");
    EXPECT_EQ(g_DefaultArchiveMode, ARCHIVE_ENCRYPT_ZIP);
    // The reset happens although the first archive is still alive and held.
    second.reset();
    EXPECT_EQ(g_DefaultArchiveMode, ARCHIVE_FILE) << "a destroyed archive resets it";
}

TEST_F(FileArchiveTest, TwoThreadsReadEntriesAtOnce)
{
    std::vector<ZipEntry> entries;
    // Entries differ in letter and length, such as 5000 times 'a' for entry 0 and 5300 times 'd'
    // for entry 3, so bytes from the wrong entry are noticed.
    for (int i = 0; i < 8; ++i)
        entries.push_back({ "entry" + std::to_string(i), std::string(5000 + i * 100, static_cast<char>('a' + i)) });
    WriteZip(PathOf("data.dat"), entries);
    UseArchive("data.dat");

    auto reader = [&entries](int offset, int& mismatches) {
        for (int round = 0; round < 200; ++round) {
            // The offsets 0 and 3 keep the threads on different entries in equal rounds: in round
            // 6 they ask for entries 6 and 1.
            const ZipEntry& entry = entries[static_cast<size_t>((round + offset) % 8)];
            if (Load(entry.name, ARCHIVE_ZIP) != entry.bytes)
                ++mismatches;
        }
    };
    // Each thread counts in its own variable, and both are read only after the joins, so no lock
    // is needed.
    int mismatchesA = 0;
    int mismatchesB = 0;
    std::thread a(reader, 0, std::ref(mismatchesA));
    std::thread b(reader, 3, std::ref(mismatchesB));
    a.join();
    b.join();
    EXPECT_EQ(mismatchesA + mismatchesB, 0);
}
