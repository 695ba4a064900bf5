#include "Dialogs.h"

#include "Forms.h"
#include "WSForms.h"

namespace Vcl {

void ShowMessage(const String &Msg)
{
    WidgetSet().ShowBox(TBoxKind::Message, Msg, Application->Title());
}

void ShowErrorBox(const String &Msg)
{
    WidgetSet().ShowBox(TBoxKind::Error, Msg, Application->Title());
}

void ShowExceptionBox(const String &Msg)
{
    WidgetSet().ShowBox(TBoxKind::Exception, Msg, Application->Title());
}

}  // namespace Vcl
