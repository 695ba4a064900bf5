// The class registry's table: every control class a form resource may name.
// A new control is one line here.
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"

namespace Vcl {

void RegisterStandardClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterClass("TButton", [](TComponent *o) { return new TButton(o); });
    RegisterClass("TEdit", [](TComponent *o) { return new TEdit(o); });
    RegisterClass("TMemo", [](TComponent *o) { return new TMemo(o); });
    RegisterClass("TListBox", [](TComponent *o) { return new TListBox(o); });
    RegisterClass("TGroupBox", [](TComponent *o) { return new TGroupBox(o); });
    RegisterClass("TPageControl", [](TComponent *o) { return new TPageControl(o); });
    RegisterClass("TTabSheet", [](TComponent *o) { return new TTabSheet(o); });
    RegisterClass("TStatusBar", [](TComponent *o) { return new TStatusBar(o); });
    RegisterClass("TImage", [](TComponent *o) { return new TImage(o); });
}

}  // namespace Vcl
