#include "WinApi.h"

#include <unordered_set>

#include "QtControls.h"

namespace Vcl::QtWS {

static std::unordered_set<const TWinControl *> &LiveHandles()
{
    // Never destroyed: controls freed while the program ends still leave it.
    static auto *live = new std::unordered_set<const TWinControl *>;
    return *live;
}

void RegisterHandle(TWinControl *control)
{
    LiveHandles().insert(control);
}

void UnregisterHandle(TWinControl *control)
{
    LiveHandles().erase(control);
}

}  // namespace Vcl::QtWS

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    // The handle is the control itself; only a live one is asked.
    auto *c = reinterpret_cast<Vcl::TWinControl *>(hWnd);
    if (!Vcl::QtWS::LiveHandles().count(c))
        return 0;
    return c->WndProc(Msg, wParam, lParam);
}
