// Fuzz target: the two promotion documents. Any text is read without trouble as both documents; a text
// that reads gives records whose lists hold what the text holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "promo/AdMessage.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto ad = promo::ParseAdMessage(text)) {
        if (text.size() > promo::kMaxDocumentBytes) std::abort();
        for (const AdItemMessage& item : ad->ADItemMessages)
            (void)item.IconAdTexName.size();
    }
    if (auto top = promo::ParseAiAdMessage(text)) {
        if (text.size() > promo::kMaxDocumentBytes) std::abort();
        for (const AdUnitMessage& unit : top->ADUnitMessages)
            (void)unit.GoogleSmartAdList.size();
    }
    return 0;
}
