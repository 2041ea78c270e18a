#include "engine/core/PropertyStore.h"
#include "platform/FileSystem.h"

#include <benchmark/benchmark.h>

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

void BM_ParsePropertyText(benchmark::State& state)
{
    const std::string& text = PropertyFileText();
    for (auto _ : state) {
        Qor2::PropertyStore store;
        store.SetCondenseWhiteSpace(false);
        benchmark::DoNotOptimize(store.ParseText(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParsePropertyText)->Unit(benchmark::kMillisecond);

void BM_LoadPropertyFile(benchmark::State& state)
{
    const std::string& text = PropertyFileText();
    char folder[] = "/tmp/property-bench-XXXXXX";
    if (!::mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/definitions.xml";
    Qor2::Platform::WriteFileAtomically(path, text);
    for (auto _ : state) {
        Qor2::PropertyStore store(path);
        store.SetArchiveMode(Qor2::ARCHIVE_FILE);
        benchmark::DoNotOptimize(store.Load());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    Qor2::Platform::DeleteFile(path);
    Qor2::Platform::DeleteEmptyFolder(folder);
}
BENCHMARK(BM_LoadPropertyFile)->Unit(benchmark::kMillisecond);

void BM_SavePropertyFile(benchmark::State& state)
{
    Qor2::PropertyStore source;
    source.ParseText(PropertyFileText());
    for (auto _ : state)
        benchmark::DoNotOptimize(source.ToXmlText());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(PropertyFileText().size()));
}
BENCHMARK(BM_SavePropertyFile)->Unit(benchmark::kMillisecond);

} // namespace
