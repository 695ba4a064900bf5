#include "ShellApi.h"

#include <algorithm>

#include "WSForms.h"
#include "WinConstants.h"

namespace Vcl {

static bool WidgetSetOpen(const String &url)
{
    return WidgetSet().OpenUrl(url);
}

static TUrlOpener &Opener()
{
    static TUrlOpener opener = WidgetSetOpen;
    return opener;
}

TUrlOpener SetUrlOpener(TUrlOpener opener)
{
    TUrlOpener previous = std::move(Opener());
    Opener() = opener ? std::move(opener) : TUrlOpener(WidgetSetOpen);
    return previous;
}

static HINSTANCE Result(INT_PTR code)
{
    return reinterpret_cast<HINSTANCE>(code);
}

static bool IsWebAddress(std::u16string_view s)
{
    const auto starts = [&](std::u16string_view prefix) {
        if (s.size() <= prefix.size())
            return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            char16_t c = s[i];
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c - u'A' + u'a');
            if (c != prefix[i])
                return false;
        }
        return true;
    };
    return starts(u"http://") || starts(u"https://");
}

HINSTANCE ShellExecuteW(HWND, const char16_t *lpOperation, const char16_t *lpFile, const char16_t *, const char16_t *,
                        int)
{
    try {
        if (!lpFile)
            return Result(ERROR_FILE_NOT_FOUND);
        const std::u16string_view op = lpOperation ? std::u16string_view(lpOperation) : std::u16string_view();
        if (!op.empty() && op != u"open")
            return Result(SE_ERR_NOASSOC);
        const std::u16string_view file(lpFile);
        if (!IsWebAddress(file))
            return Result(SE_ERR_NOASSOC);
        // A control character has no place in an address given to a browser.
        if (std::any_of(file.begin(), file.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; }))
            return Result(SE_ERR_NOASSOC);
        return Result(Opener()(String(file)) ? 42 : ERROR_FILE_NOT_FOUND);
    } catch (...) {
        return Result(SE_ERR_ACCESSDENIED);
    }
}

}  // namespace Vcl
