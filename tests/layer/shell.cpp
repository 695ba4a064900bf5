// Opening addresses: only web addresses reach the opener, exactly as given
// and as one argument; an opener that fails is reported, never thrown.
#include "Fixtures.h"

#include <stdexcept>

#include "vcl/ShellApi.h"
#include "vcl/Windows.h"

using namespace Vcl;

TEST_SUITE("shell") {

TEST_CASE("ShellExecuteW opens web addresses only")
{
    // Each case pairs the path given to ShellExecuteW with whether it must reach the opener. The
    // shell-character case must still open, and it must arrive unchanged as one string.
    struct Case {
        const char *name;
        String file;
        bool opened;
    };
    const Case cases[] = {
        {"http", u"http://zelv.example/?v=Zelv1.01", true},
        {"https in upper case", u"HTTPS://zelv.example/", true},
        {"with shell characters", u"http://h/?v=$(touch x);`id`", true},
        {"a file path", u"/etc/passwd", false},
        {"a file address", u"file:///etc/passwd", false},
        {"another scheme", u"javascript:alert(1)", false},
        {"the scheme alone", u"http://", false},
        {"a line break", u"http://h/\nrm", false},
    };
    for (const Case &c : cases) {
        INFO(std::string(c.name));
        std::vector<String> seen;
        // A recording opener replaces the installed one for each case. Returning true stands for
        // an opener that started. The previous opener is put back right after the call, so later
        // cases and other suites see the program's own.
        const TUrlOpener previous = SetUrlOpener([&](const String &url) {
            seen.push_back(url);
            return true;
        });
        const HINSTANCE r = ShellExecuteW(nullptr, nullptr, c.file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        SetUrlOpener(previous);
        // ShellExecuteW reports success as a value above 32 and failure as 32 or less, so this
        // comparison turns the handle into opened or not opened.
        CHECK((reinterpret_cast<INT_PTR>(r) > 32) == c.opened);
        // Exactly as given, as one argument.
        CHECK(seen == (c.opened ? std::vector<String>{c.file} : std::vector<String>{}));
    }
}

TEST_CASE("an opener that cannot start is reported without throwing")
{
    // This opener throws. The call must turn the exception into a failure result of 32 or less
    // instead of letting it escape. The opener set next returns false, and that must give the same
    // kind of result.
    const TUrlOpener previous = SetUrlOpener([](const String &) -> bool { throw std::runtime_error("no"); });
    CHECK(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, nullptr, u"http://x/", nullptr, nullptr, SW_SHOWNORMAL))
          <= 32);
    SetUrlOpener([](const String &) { return false; });
    CHECK(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, nullptr, u"http://x/", nullptr, nullptr, SW_SHOWNORMAL))
          <= 32);
    SetUrlOpener(previous);
}

}  // TEST_SUITE("shell")
