#include "WinApi.h"

#include "vcl/Controls.h"

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (auto *c = Vcl::TWinControl::FromHandle(hWnd))
        return c->WndProc(Msg, wParam, lParam);
    return 0;
}
