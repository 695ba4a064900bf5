#pragma once
// The window-message vocabulary the program speaks: window handles,
// SendMessageW and the WM_, EM_, SB_ and SW_ names. On Windows these are the
// system's own declarations; elsewhere the widgetset declares the same names
// with the same values and meanings, in the global namespace as the system
// does, so that the program's code reads the same on both.
#if defined(ZELV_WIDGETSET_WIN32)
#include "win32/WinApi.h"
#elif defined(ZELV_WIDGETSET_QT)
#include "qt/WinApi.h"
#else
#error "No widgetset chosen: configure with -DZELV_WIDGETSET=qt or win32"
#endif
