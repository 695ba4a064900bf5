#include "PngImage.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace Vcl::PngImage {

namespace {

std::uint32_t Be32(const unsigned char *p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

int Paeth(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace

Image Decode(std::string_view data)
{
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto *p = reinterpret_cast<const unsigned char *>(data.data());
    const auto *end = p + data.size();
    if (data.size() < 8 || std::memcmp(p, kSignature, 8) != 0)
        throw EPngError("not a PNG image");
    p += 8;

    std::uint32_t width = 0, height = 0;
    int colourType = -1;
    std::vector<unsigned char> idat;
    std::array<std::uint32_t, 256> palette{};
    size_t paletteSize = 0;
    bool seenEnd = false;
    while (!seenEnd) {
        if (end - p < 12)
            throw EPngError("PNG image is truncated");
        const std::uint32_t length = Be32(p);
        if (length > std::uint32_t(end - p) - 12)
            throw EPngError("PNG chunk runs past the end");
        const unsigned char *type = p + 4, *body = p + 8;
        const std::uint32_t crc = Be32(body + length);
        if (crc32(crc32(0, nullptr, 0), type, length + 4) != crc)
            throw EPngError("PNG chunk is damaged");
        const std::string_view name(reinterpret_cast<const char *>(type), 4);
        if (name == "IHDR") {
            if (length != 13)
                throw EPngError("bad PNG header");
            width = Be32(body);
            height = Be32(body + 4);
            const int depth = body[8];
            colourType = body[9];
            if (depth != 8 || body[10] != 0 || body[11] != 0 || body[12] != 0)
                throw EPngError("PNG form not supported (depth, compression, filter or interlace)");
            if (colourType != 0 && colourType != 2 && colourType != 3 && colourType != 4 && colourType != 6)
                throw EPngError("bad PNG colour type");
            if (width == 0 || height == 0 || std::uint64_t(width) * height > (std::uint64_t(1) << 24))
                throw EPngError("PNG size out of range");
        } else if (name == "PLTE") {
            if (length % 3 != 0 || length / 3 > 256)
                throw EPngError("bad PNG palette");
            paletteSize = length / 3;
            for (size_t i = 0; i < paletteSize; ++i)
                palette[i] = 0xFF000000u | std::uint32_t(body[3 * i]) << 16 | std::uint32_t(body[3 * i + 1]) << 8
                             | body[3 * i + 2];
        } else if (name == "tRNS") {
            if (colourType == 3) {
                for (size_t i = 0; i < length && i < paletteSize; ++i)
                    palette[i] = (palette[i] & 0x00FFFFFFu) | std::uint32_t(body[i]) << 24;
            }
        } else if (name == "IDAT") {
            idat.insert(idat.end(), body, body + length);
        } else if (name == "IEND") {
            seenEnd = true;
        } else if (!(type[0] & 0x20)) {
            throw EPngError("PNG chunk needed but not known");
        }
        p = body + length + 4;
    }
    if (colourType < 0 || idat.empty())
        throw EPngError("PNG image without header or data");
    if (colourType == 3 && paletteSize == 0)
        throw EPngError("PNG palette image without palette");

    static constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
    const size_t bpp = size_t(kChannels[colourType]);
    const size_t stride = size_t(width) * bpp;
    std::vector<unsigned char> raw((stride + 1) * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, idat.data(), static_cast<uLong>(idat.size())) != Z_OK || rawSize != raw.size())
        throw EPngError("PNG image data does not inflate to its size");

    // Undo the row filters in place, each row against the one above.
    for (size_t y = 0; y < height; ++y) {
        unsigned char *row = &raw[y * (stride + 1)];
        const unsigned char *prev = y ? &raw[(y - 1) * (stride + 1) + 1] : nullptr;
        const int filter = row[0];
        unsigned char *cur = row + 1;
        // One loop per filter: the choice is per row, not per byte.
        switch (filter) {
        case 0: break;
        case 1:
            for (size_t i = bpp; i < stride; ++i)
                cur[i] = static_cast<unsigned char>(cur[i] + cur[i - bpp]);
            break;
        case 2:
            if (prev)
                for (size_t i = 0; i < stride; ++i)
                    cur[i] = static_cast<unsigned char>(cur[i] + prev[i]);
            break;
        // The first pixel has nothing to its left and the first row nothing
        // above: those are taken as zero, which Average and Paeth reduce to
        // simpler sums, so the loop over the rest of the row needs no tests.
        case 3:
            if (!prev) {
                for (size_t i = bpp; i < stride; ++i)
                    cur[i] = static_cast<unsigned char>(cur[i] + cur[i - bpp] / 2);
                break;
            }
            for (size_t i = 0; i < bpp && i < stride; ++i)
                cur[i] = static_cast<unsigned char>(cur[i] + prev[i] / 2);
            for (size_t i = bpp; i < stride; ++i)
                cur[i] = static_cast<unsigned char>(cur[i] + (cur[i - bpp] + prev[i]) / 2);
            break;
        case 4:
            if (!prev) {
                for (size_t i = bpp; i < stride; ++i)
                    cur[i] = static_cast<unsigned char>(cur[i] + cur[i - bpp]);
                break;
            }
            for (size_t i = 0; i < bpp && i < stride; ++i)
                cur[i] = static_cast<unsigned char>(cur[i] + prev[i]);
            for (size_t i = bpp; i < stride; ++i)
                cur[i] = static_cast<unsigned char>(cur[i] + Paeth(cur[i - bpp], prev[i], prev[i - bpp]));
            break;
        default: throw EPngError("bad PNG row filter");
        }
    }

    Image img;
    img.Width = int(width);
    img.Height = int(height);
    img.Argb.resize(size_t(width) * height);
    for (size_t y = 0; y < height; ++y) {
        const unsigned char *s = &raw[y * (stride + 1) + 1];
        std::uint32_t *d = &img.Argb[y * width];
        switch (colourType) {
        case 0:
            for (size_t x = 0; x < width; ++x)
                d[x] = 0xFF000000u | s[x] * 0x010101u;
            break;
        case 2:
            for (size_t x = 0; x < width; ++x, s += 3)
                d[x] = 0xFF000000u | std::uint32_t(s[0]) << 16 | std::uint32_t(s[1]) << 8 | s[2];
            break;
        case 3:
            for (size_t x = 0; x < width; ++x) {
                if (s[x] >= paletteSize)
                    throw EPngError("PNG pixel outside its palette");
                d[x] = palette[s[x]];
            }
            break;
        case 4:
            for (size_t x = 0; x < width; ++x, s += 2)
                d[x] = std::uint32_t(s[1]) << 24 | s[0] * 0x010101u;
            break;
        default:
            for (size_t x = 0; x < width; ++x, s += 4)
                d[x] = std::uint32_t(s[3]) << 24 | std::uint32_t(s[0]) << 16 | std::uint32_t(s[1]) << 8 | s[2];
            break;
        }
    }
    return img;
}

}  // namespace Vcl::PngImage
