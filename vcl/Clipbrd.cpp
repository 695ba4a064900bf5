#include "Clipbrd.h"

#include "WSForms.h"

namespace Vcl {

String TClipboard::AsText() const
{
    return WidgetSet().ClipboardText();
}

void TClipboard::SetAsText(const String &text)
{
    WidgetSet().SetClipboardText(text);
}

TClipboard *Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}

}  // namespace Vcl
