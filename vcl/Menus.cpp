#include "Menus.h"

#include "WinConstants.h"

namespace Vcl {

TShortCut ShortCut(WORD key, TShiftState shift)
{
    TShortCut s = key & 0xFF;
    if (shift & ssShift)
        s |= scShift;
    if (shift & ssCtrl)
        s |= scCtrl;
    if (shift & ssAlt)
        s |= scAlt;
    return s;
}

String ShortCutToText(TShortCut shortCut)
{
    const WORD key = shortCut & 0xFF;
    String name;
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        name = String(1, static_cast<char16_t>(key));
    else if (key >= VK_F1 && key < VK_F1 + 24)
        name = u"F" + Utf8ToString(std::to_string(key - VK_F1 + 1));
    else if (key == VK_OEM_PLUS || key == VK_ADD)
        name = u"+";
    else if (key == VK_OEM_MINUS || key == VK_SUBTRACT)
        name = u"-";
    else if (key == VK_LEFT)
        name = u"Left";
    else if (key == VK_RIGHT)
        name = u"Right";
    else if (key == VK_RETURN)
        name = u"Enter";
    else if (key == VK_ESCAPE)
        name = u"Esc";
    else if (key == VK_TAB)
        name = u"Tab";
    else if (key == VK_PRIOR)
        name = u"PgUp";
    else if (key == VK_NEXT)
        name = u"PgDn";
    else
        return String();
    String out;
    if (shortCut & scCtrl)
        out += u"Ctrl+";
    if (shortCut & scShift)
        out += u"Shift+";
    if (shortCut & scAlt)
        out += u"Alt+";
    return out + name;
}

TMenuItem *TPopupMenu::Add(const String &caption, TShortCut shortCut, TNotifyEvent onClick)
{
    auto *item = new TMenuItem(this);
    item->Caption = caption;
    item->ShortCut = shortCut;
    item->OnClick = std::move(onClick);
    items_.push_back(item);
    return item;
}

}  // namespace Vcl
