#pragma once
// Opening documents and addresses with the user's default handler.
#include <functional>

#include "System.h"
#include "WinTypes.h"

namespace Vcl {

// Opens an http or https address in the user's default browser, through the
// widgetset (on Windows the system's ShellExecuteW). Any other kind of file
// or address, or one holding a control character, is refused with
// SE_ERR_NOASSOC before anything is started. Never throws. The strings are
// the layer's UTF-16, so a call with String::c_str() picks this one even
// where the system's ShellExecuteW, which takes wchar_t, is declared too.
HINSTANCE ShellExecuteW(HWND hwnd, const char16_t *lpOperation, const char16_t *lpFile, const char16_t *lpParameters,
                        const char16_t *lpDirectory, int nShowCmd);

// What actually opens an address; returns whether it could be started. The
// default is the widgetset's (on Linux xdg-open with the address as its one
// argument, detached and without a shell). Tests put their own in its place;
// returns the previous one, nullptr puts the default back.
using TUrlOpener = std::function<bool(const String &url)>;
TUrlOpener SetUrlOpener(TUrlOpener opener);

}  // namespace Vcl
