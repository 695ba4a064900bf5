#pragma once
// The values of the system's names the components' own code answers to or
// returns: the memo's messages, scroll codes, show codes, the shell's error
// codes and the character sets a form names, with the system's names and
// values, in the global namespace as there. Included by the components'
// implementations and by the Qt widgetset's vocabulary; a unit that sees
// <windows.h> has these from there and must not include this as well.
#if defined(WM_VSCROLL)
#error "WinConstants.h repeats <windows.h>: include one of the two"
#endif

#include "WinTypes.h"

constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_LINEINDEX = 0x00BB;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_LINEFROMCHAR = 0x00C9;
constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;

constexpr int SB_LINEUP = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;

// Virtual-key codes, as key events and menus name the keys.
constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_TAB = 0x09;
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_SPACE = 0x20;
constexpr WORD VK_PRIOR = 0x21;
constexpr WORD VK_NEXT = 0x22;
constexpr WORD VK_END = 0x23;
constexpr WORD VK_HOME = 0x24;
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
constexpr WORD VK_DELETE = 0x2E;
constexpr WORD VK_NUMPAD0 = 0x60;
constexpr WORD VK_ADD = 0x6B;
constexpr WORD VK_SUBTRACT = 0x6D;
constexpr WORD VK_F1 = 0x70;
constexpr WORD VK_F3 = 0x72;
constexpr WORD VK_OEM_PLUS = 0xBB;
constexpr WORD VK_OEM_MINUS = 0xBD;
constexpr int WHEEL_DELTA = 120;

// Character sets of a font, as a form names them.
constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;
constexpr int GB2312_CHARSET = 134;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;

constexpr long ERROR_FILE_NOT_FOUND = 2;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_NOASSOC = 31;
