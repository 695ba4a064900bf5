// Styles read from a folder of files. Kept apart from the rest of the style
// manager: a program that uses only the styles it carries then links no file
// system or stream code, which the static C++ runtime of the Windows build
// would otherwise bring in with its whole locale machinery.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "StyleFile.h"
#include "Themes.h"
#include "WSForms.h"

namespace Vcl {
namespace {

void Skip(const std::string &origin, const std::string &why)
{
    WidgetSet().Warn("Style " + origin + " skipped: " + why);
}

}  // namespace

int TStyleManager::RegisterStyleFolder(const String &Folder)
{
    namespace fs = std::filesystem;
    const fs::path dir(StringToUtf8(Folder));
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            files.push_back(it->path());
    std::sort(files.begin(), files.end());
    int registered = 0;
    for (const fs::path &path : files) {
        const std::string origin = path.string();
        // A style file is a compressed text of at most MaxTextSize; a file
        // much larger than that is not one, and is not worth reading.
        const auto size = fs::file_size(path, ec);
        if (!ec && size > StyleFile::MaxTextSize + 64 * 1024) {
            Skip(origin, "the file is too large to be a style");
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Skip(origin, "the file cannot be opened");
            continue;
        }
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (LoadFromBytes(bytes, origin))
            ++registered;
    }
    return registered;
}

}  // namespace Vcl
