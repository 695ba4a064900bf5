#pragma once
// Pictures stored as PNG, decoded with zlib alone. The toolkit's own reader
// would first load every image-format plugin it has, which costs start-up
// time for a picture whose format is known.
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Vcl::PngImage {

class EPngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Image {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Argb;  // 0xAARRGGBB, row by row, not premultiplied
};

// Decodes 8-bit greyscale, RGB, palette (with transparency), grey+alpha and
// RGBA images without interlacing; anything else, or a damaged file, throws.
Image Decode(std::string_view png);

}  // namespace Vcl::PngImage
