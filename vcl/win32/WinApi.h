#pragma once
// The window-message vocabulary on Windows: the system's own declarations.
// HWND, SendMessageW, WM_VSCROLL, EM_*, SB_* and SW_* are exactly what the
// program's code names, and SendMessageW reaches the real controls.
//
// The widgetset library defines UNICODE, WIN32_LEAN_AND_MEAN and NOMINMAX
// for everything that links it, so every unit sees the same declarations.
#include <windows.h>
#include <shellapi.h>

// The system maps these names to their ...A or ...W function with a macro;
// the layer has functions of the same names (the form reader's class
// registry), which the macros would rename in some units and not in others.
#undef RegisterClass
