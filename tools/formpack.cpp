// formpack: completes a form resource with the data kept beside it in files.
//
//   formpack <form.dfm> <output.dfm> <Object.Property=kind:path>...
//
// kinds:  lines:<file>  a UTF-8 text file, one string per line (Lines.Strings,
//                       Items.Strings)
//         png:<file>    a PNG picture (Picture.Data, with its graphic class)
//         string:<text> the text itself, as one string (the version the
//                       build is configured with, say)
//
// The texts and the banner stay readable files in the repository; the form
// the program reads carries them, so they reach the views when the window is
// created, as any other property does. The input is read with the program's
// own form reader first, so a broken form fails the build, not the start.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "vcl/FormText.h"
#include "vcl/System.h"

namespace {

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One string in the form's own notation: printable text between quotes,
// control characters as #n.
std::string Quote(const std::string &utf8)
{
    std::string out;
    bool open = false;
    for (unsigned char c : utf8) {
        if (c < 0x20 || c == 0x7F) {
            if (open) {
                out += '\'';
                open = false;
            }
            out += '#' + std::to_string(c);
            continue;
        }
        if (!open) {
            out += '\'';
            open = true;
        }
        if (c == '\'')
            out += "''";
        else
            out += static_cast<char>(c);
    }
    if (open)
        out += '\'';
    if (out.empty())
        out = "''";
    return out;
}

std::string LinesValue(const std::string &file, const std::string &indent)
{
    std::string text = ReadFile(file);
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    // A file saved with CR LF gives the same lines.
    const std::vector<std::string> lines = Vcl::SplitLines(text);
    std::string out = "(";
    for (const auto &l : lines)
        out += "\n" + indent + "  " + Quote(l);
    out += ")";
    return out;
}

std::string PngValue(const std::string &file, const std::string &indent)
{
    const std::string png = ReadFile(file);
    if (png.size() < 8 || png.compare(0, 8, "\x89PNG\r\n\x1A\n") != 0)
        throw std::runtime_error(file + " is not a PNG file");
    // The stored picture names its graphic class before the image itself.
    std::string data;
    data += static_cast<char>(9);
    data += "TPngImage";
    data += png;
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "{";
    for (size_t i = 0; i < data.size(); ++i) {
        if (i % 32 == 0)
            out += "\n" + indent + "  ";
        const auto b = static_cast<unsigned char>(data[i]);
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    out += "}";
    return out;
}

const Vcl::FormText::Object *Find(const Vcl::FormText::Object &o, const std::string &name)
{
    if (o.Name == name)
        return &o;
    for (const auto &c : o.Children)
        if (const auto *f = Find(c, name))
            return f;
    return nullptr;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::cerr << "usage: formpack <form.dfm> <output.dfm> <Object.Property=kind:path>...\n";
        return 2;
    }
    try {
        const std::string form = ReadFile(argv[1]);
        const Vcl::FormText::Object root = Vcl::FormText::Parse(form);

        // Split the form into lines so each property goes in right after
        // the header line of its object.
        const std::vector<std::string> lines = Vcl::SplitLines(form);
        std::map<int, std::vector<std::string>> inserts;  // after line n (1-based)
        for (int i = 3; i < argc; ++i) {
            const std::string arg = argv[i];
            const auto eq = arg.find('='), dot = arg.find('.'), colon = arg.find(':', eq == std::string::npos ? 0 : eq);
            if (eq == std::string::npos || dot == std::string::npos || dot > eq || colon == std::string::npos)
                throw std::runtime_error("bad argument: " + arg);
            const std::string object = arg.substr(0, dot), property = arg.substr(dot + 1, eq - dot - 1);
            const std::string kind = arg.substr(eq + 1, colon - eq - 1), path = arg.substr(colon + 1);
            const auto *o = Find(root, object);
            if (!o)
                throw std::runtime_error("no object " + object + " in " + argv[1]);
            for (const auto &p : o->Properties)
                if (p.Name == property)
                    throw std::runtime_error(object + "." + property + " is already set in " + argv[1]);
            const std::string &header = lines.at(static_cast<size_t>(o->Line - 1));
            const std::string indent(header.find_first_not_of(' ') + 2, ' ');
            std::string value;
            if (kind == "lines")
                value = LinesValue(path, indent);
            else if (kind == "png")
                value = PngValue(path, indent);
            else if (kind == "string")
                value = Quote(path);
            else
                throw std::runtime_error("unknown kind " + kind);
            inserts[o->Line].push_back(indent + property + " = " + value);
        }
        std::string out;
        for (size_t n = 0; n < lines.size(); ++n) {
            out += lines[n] + "\n";
            if (const auto it = inserts.find(static_cast<int>(n + 1)); it != inserts.end())
                for (const auto &s : it->second)
                    out += s + "\n";
        }
        Vcl::FormText::Parse(out);  // what the program will read must read
        std::ofstream o(argv[2], std::ios::binary);
        o << out;
        if (!o)
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const Vcl::FormText::EParserError &e) {
        std::cerr << argv[1] << ":" << e.what() << "\n";
        return 1;
    } catch (const std::exception &e) {
        std::cerr << "formpack: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
