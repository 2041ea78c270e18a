// Property files: a generated 1 MB definitions file parsed into a property
// store against TinyXML parsing the same text with the store's own settings,
// then loaded from disk and written back.
#include "PairTiming.h"
#include "engine/core/PropertyStore.h"
#include "platform/FileSystem.h"

#include <tinyxml.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// About 1 MB of the kind of data the game reads: definitions with attribute
// keys, typed values, text children and vectors.
std::string MakePropertyFile(size_t targetSize)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Definitions>\n";
    for (int i = 0; text.size() < targetSize; ++i) {
        const std::string n = std::to_string(i);
        text += "  <Sprite id=\"sprite" + n + "\" x=\"" + n + "\" y=\"12\" anchor=\"center\" image=\"img" + n
            + "\" section=\"level\">\n"
              "    <Integer id=\"layer\" value=\"3\"/>\n"
              "    <Float id=\"alpha\">0.75</Float>\n"
              "    <String id=\"caption\">Table number "
            + n
            + "</String>\n"
              "    <Vector id=\"frames\"><Frame index=\"0\" time=\"100\"/><Frame index=\"1\" time=\"120\"/></Vector>\n"
              "  </Sprite>\n";
    }
    return text + "</Definitions>\n";
}

const std::string& PropertyFileText()
{
    static const std::string text = MakePropertyFile(1 << 20);
    return text;
}

bool ParseIntoStore(const std::string& text)
{
    Qor2::PropertyStore store;
    store.SetCondenseWhiteSpace(false);
    return store.ParseText(text);
}

// TinyXML with the settings the store parses with: white space kept, no
// row and column counting (tab size 0), the text read as UTF-8.
bool ParsePlainDocument(const std::string& text)
{
    TiXmlBase::SetCondenseWhiteSpace(false);
    TiXmlDocument document;
    document.SetTabSize(0);
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !document.Error();
}

// A file on disk for the load; removed at the end.
class DiskCopy {
public:
    explicit DiskCopy(const std::string& text)
    {
        char folder[] = "/tmp/property-bench-XXXXXX";
        if (::mkdtemp(folder))
            m_Folder = folder;
        m_Path = m_Folder + "/definitions.xml";
        Qor2::Platform::WriteFileAtomically(m_Path, text);
    }
    ~DiskCopy()
    {
        Qor2::Platform::DeleteFile(m_Path);
        Qor2::Platform::DeleteEmptyFolder(m_Folder);
    }
    const std::string& GetPath() const { return m_Path; }

private:
    std::string m_Folder;
    std::string m_Path;
};

bool LoadFromDisk(const std::string& path)
{
    Qor2::PropertyStore store(path);
    store.SetArchiveMode(Qor2::ARCHIVE_FILE);
    return store.Load();
}

} // namespace

int main()
{
    const std::string& text = PropertyFileText();
    if (!ParseIntoStore(text) || !ParsePlainDocument(text)) {
        std::printf("the generated file does not parse\n");
        return 1;
    }
    const double megabytes = static_cast<double>(text.size()) / 1e6;
    const PairTiming::Result parse
        = PairTiming::Measure([&] { ParseIntoStore(text); }, [&] { ParsePlainDocument(text); });
    std::printf("  parse into a store: %.1f MB/s, TinyXML alone: %.1f MB/s\n", megabytes / (parse.oursMs / 1e3),
        megabytes / (parse.peerMs / 1e3));
    PairTiming::Print("property file parse", "TinyXML parse", parse);

    const DiskCopy disk(text);
    Qor2::PropertyStore source;
    source.ParseText(text);
    // Two of our own operations timed side by side; no peer here.
    const PairTiming::Result loadAndWrite
        = PairTiming::Measure([&] { LoadFromDisk(disk.GetPath()); }, [&] { source.ToXmlText(); });
    std::printf("  load from disk: %.1f MB/s, write back to text: %.1f MB/s\n", megabytes / (loadAndWrite.oursMs / 1e3),
        megabytes / (loadAndWrite.peerMs / 1e3));
    return 0;
}
