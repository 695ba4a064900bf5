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

// Character sets of a font, as a form names them.
constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;
constexpr int GB2312_CHARSET = 134;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;

constexpr long ERROR_FILE_NOT_FOUND = 2;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_NOASSOC = 31;
