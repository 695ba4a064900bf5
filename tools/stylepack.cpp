// Packs a readable style source into the style file the program embeds:
//
//   stylepack <source.style> <output>
//
// The source is checked with the same parser the style manager uses at
// start-up, so a mistake in it fails the build with its line number instead
// of leaving the program without its look.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "vcl/StyleFile.h"

namespace {

bool ReadWhole(const std::filesystem::path &path, std::string &out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes beside the target and renames, so an interrupted build never leaves
// a half-written style that a later build would take as up to date.
bool WriteWhole(const std::filesystem::path &path, const std::string &data)
{
    auto temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(data.data(), static_cast<std::streamsize>(data.size())) || !out.flush())
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: stylepack <source.style> <output>\n";
        return 2;
    }
    const std::filesystem::path source = argv[1], output = argv[2];
    std::string text;
    if (!ReadWhole(source, text)) {
        std::cerr << source.string() << ": cannot read the file\n";
        return 1;
    }
    try {
        const auto style = Vcl::StyleFile::Parse(text);
        const std::string packed = Vcl::StyleFile::Write(style);
        // What we embed must be what the program will accept.
        if (!(Vcl::StyleFile::Read(packed) == style)) {
            std::cerr << source.string() << ": the packed style does not read back the same\n";
            return 1;
        }
        if (!WriteWhole(output, packed)) {
            std::cerr << output.string() << ": cannot write the file\n";
            return 1;
        }
    } catch (const Vcl::StyleFile::EStyleFileError &e) {
        // file:line: message, the form editors and build logs link to.
        std::string what = e.what();
        if (what.starts_with("line "))
            what = what.substr(5);
        else
            what = " " + what;
        std::cerr << source.string() << ":" << what << "\n";
        return 1;
    }
    return 0;
}
