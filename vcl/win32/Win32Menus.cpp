// The views' context menu. The edit control builds its menu itself and
// offers no way to add to it, so the same menu is built here from the
// system's own resource (its items in the user's language), with the
// states the control gives them and the program's items below.
#include <windows.h>

#include <map>

#include "Win32Controls.h"
#include "vcl/Menus.h"

namespace Vcl::Win32WS {
namespace {

constexpr UINT kFirstItem = 0x7000;

HMENU LoadEditMenu()
{
    HMODULE user = GetModuleHandleW(L"user32.dll");
    if (!user)
        return nullptr;
    // Named in some of the system's builds, numbered in others.
    if (HMENU m = LoadMenuW(user, L"EDITMENU"))
        return m;
    return LoadMenuW(user, MAKEINTRESOURCEW(1));
}

bool ClipboardHasText()
{
    return IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT);
}

}  // namespace

bool ShowViewMenu(HWND edit, TMemo *memo, LPARAM at)
{
    TPopupMenu *extra = memo ? memo->PopupMenu() : nullptr;
    if (!extra)
        return false;
    HMENU resource = LoadEditMenu();
    HMENU menu = resource ? GetSubMenu(resource, 0) : nullptr;
    if (!menu) {
        if (resource)
            DestroyMenu(resource);
        return false;
    }
    extra->WSPopup();
    if (GetFocus() != edit)
        ::SetFocus(edit);

    // The states the control itself gives its items.
    DWORD s = 0, e = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    const bool selected = s != e;
    const bool writable = !(GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY);
    const int length = GetWindowTextLengthW(edit);
    const auto enable = [menu](UINT id, bool on) {
        EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    const bool canUndo = writable && SendMessageW(edit, EM_CANUNDO, 0, 0);
    enable(EM_UNDO, canUndo);
    enable(WM_UNDO, canUndo);
    enable(WM_CUT, selected && writable);
    enable(WM_COPY, selected);
    enable(WM_PASTE, writable && ClipboardHasText());
    enable(WM_CLEAR, selected && writable);
    enable(EM_SETSEL, length > 0 && !(s == 0 && static_cast<int>(e) == length));

    std::map<UINT, TMenuItem *> items;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    UINT id = kFirstItem;
    for (TMenuItem *item : extra->Items()) {
        if (item->IsLine()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        // The menu sets what follows a tab in its shortcut column.
        String text = item->Caption;
        if (const String keys = ShortCutToText(item->ShortCut); !keys.empty())
            text += u"\t" + keys;
        AppendMenuW(menu, MF_STRING | (item->Enabled ? MF_ENABLED : MF_GRAYED), id, W(text));
        items[id++] = item;
    }

    POINT p{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    if (at == -1) {
        // From the keyboard: at the caret, as the control puts its own.
        GetCaretPos(&p);
        ClientToScreen(edit, &p);
    }
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, p.x, p.y, 0, edit, nullptr));
    DestroyMenu(resource);

    if (const auto it = items.find(chosen); it != items.end()) {
        it->second->Click();
        return true;
    }
    switch (chosen) {
    case EM_UNDO:
    case WM_UNDO: SendMessageW(edit, WM_UNDO, 0, 0); break;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR: SendMessageW(edit, chosen, 0, 0); break;
    case EM_SETSEL: SendMessageW(edit, EM_SETSEL, 0, -1); break;
    default: break;
    }
    return true;
}

}  // namespace Vcl::Win32WS
