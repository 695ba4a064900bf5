#pragma once
// Opening documents and addresses with the user's default handler.
#include <cstdint>
#include <functional>

#include "System.h"
#include "Windows.h"

namespace Vcl {

using HINSTANCE = std::intptr_t;  // above 32 on success, an error code otherwise
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr HINSTANCE ERROR_FILE_NOT_FOUND = 2;
constexpr HINSTANCE SE_ERR_ACCESSDENIED = 5;
constexpr HINSTANCE SE_ERR_NOASSOC = 31;

// Opens an http or https address in the user's default browser. Any other
// kind of file or address is refused with SE_ERR_NOASSOC. Never throws.
HINSTANCE ShellExecuteW(HWND hwnd, const char16_t *lpOperation, const char16_t *lpFile,
                        const char16_t *lpParameters, const char16_t *lpDirectory, int nShowCmd);

// What actually opens an address; returns whether it could be started. The
// default runs xdg-open with the address as its one argument, detached and
// without a shell. Tests put their own in its place; returns the previous.
using TUrlOpener = std::function<bool(const String &url)>;
TUrlOpener SetUrlOpener(TUrlOpener opener);

}  // namespace Vcl
