// The PNG decoder on arbitrary bytes: it either decodes or throws EPngError;
// a decoded image has exactly its width times height pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "vcl/PngImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        const auto img = Vcl::PngImage::Decode(std::string_view(reinterpret_cast<const char *>(data), size));
        if (img.Width <= 0 || img.Height <= 0 || img.Argb.size() != std::size_t(img.Width) * std::size_t(img.Height))
            std::abort();
    } catch (const Vcl::PngImage::EPngError &) {}
    return 0;
}
