// Feeds arbitrary bytes to the style file reader, which runs on every
// embedded style at start-up: it may reject them, never crash or hang on
// them. The same bytes also go to the text parser directly, since random
// bytes rarely get through zlib's checksum to reach it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "vcl/StyleFile.h"

namespace {

// Whatever reads must write back and read again unchanged; otherwise the
// packer could embed a style the program reads differently. Its sheet must
// take the values of the roles it names: the reader has checked them all.
void CheckRoundTrip(const Vcl::StyleFile::Style &style)
{
    if (!(Vcl::StyleFile::Read(Vcl::StyleFile::Write(style)) == style))
        std::abort();
    try {
        (void)Vcl::StyleFile::ExpandStyleSheet(style);
    } catch (const Vcl::StyleFile::EStyleFileError &) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    try {
        CheckRoundTrip(Vcl::StyleFile::Read(bytes));
    } catch (const Vcl::StyleFile::EStyleFileError &) {}
    try {
        CheckRoundTrip(Vcl::StyleFile::Parse(bytes));
    } catch (const Vcl::StyleFile::EStyleFileError &) {}
    return 0;
}
