#pragma once
// The window-message vocabulary where the system has none: the names, values
// and meanings of the Windows declarations the program uses, in the global
// namespace as there. Messages reach the layer's controls through
// SendMessageW, which the Qt widgetset defines.
#include "vcl/WinConstants.h"
#include "vcl/WinTypes.h"

// Delivers the message to the control behind the handle and returns its
// answer; a handle that names no live control yields 0.
LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
