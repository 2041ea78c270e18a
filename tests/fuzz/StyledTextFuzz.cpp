#include "engine/core/RefCount.h"
#include "engine/gui/LabelStyle.h"
#include "platform/Log.h"
#include "tests/engine/gui/StyledTextTestFont.h"

#include <boost/make_shared.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

// Arbitrary bytes as the mark-up of a styled label, laid out with every wrap
// style in a narrow and in a wide box. None may crash, hang or leak, or ask
// for unbounded memory, whatever the bytes are.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Qor2::Platform::SetLogSink([](const std::string&) {}), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const int32_t wrapStyle :
        { Qor2::LABEL_WRAP_AUTOWIDTH, Qor2::LABEL_WRAP_WORDWRAP, Qor2::LABEL_WRAP_TRUNCATE }) {
        for (const float width : { 25.0f, 400.0f }) {
            Qor2::SmartPtr<Qor2::LabelStyle> label(new Qor2::LabelStyle(boost::shared_ptr<Qor2::PropertyNode>()));
            label->GetStyleState().font = boost::make_shared<StyledTextTesting::CellFont>();
            label->GetStyleState().wrapStyle = wrapStyle;
            label->SetWidth(width);
            label->SetText(text);
        }
    }
    return 0;
}
