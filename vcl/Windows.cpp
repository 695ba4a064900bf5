#include "Windows.h"

#include "Controls.h"

namespace Vcl {

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (auto *c = TWinControl::FromHandle(hWnd))
        return c->WndProc(Msg, wParam, lParam);
    return 0;
}

}  // namespace Vcl
