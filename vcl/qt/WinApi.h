#pragma once
// The window-message vocabulary where the system has none: the names, values
// and meanings of the Windows declarations the program uses, in the global
// namespace as there. Messages reach the layer's controls through
// SendMessageW, which the Qt widgetset defines.
#include <cstdint>

struct HWND__;
typedef HWND__ *HWND;
struct HINSTANCE__;
typedef HINSTANCE__ *HINSTANCE;  // ShellExecuteW's result: above 32 on success
typedef unsigned int UINT;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef std::intptr_t INT_PTR;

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

// Delivers the message to the control behind the handle and returns its
// answer; a handle that names no live control yields 0.
LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
