#pragma once
// The handle and message types the layer's interfaces name (a control's
// window handle, its window procedure, ShellExecuteW's result), declared
// exactly as the system declares them for 64-bit Windows with strict
// handles, so that the two declarations agree in a unit that sees both. The
// components see these and nothing more of the system; the program's whole
// window-message vocabulary is Windows.h.
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#error "The layer's message types match the system's 64-bit declarations only"
#endif

struct HWND__;
typedef HWND__ *HWND;
struct HINSTANCE__;
typedef HINSTANCE__ *HINSTANCE;  // ShellExecuteW's result: above 32 on success
typedef unsigned int UINT;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef std::intptr_t INT_PTR;
typedef unsigned short WORD;
