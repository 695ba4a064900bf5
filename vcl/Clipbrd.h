#pragma once
// The system's clipboard.
#include "System.h"

namespace Vcl {

class TClipboard {
public:
    // The clipboard's text, empty when it holds none.
    String AsText() const;
    // Puts the text on the clipboard in place of what it held.
    void SetAsText(const String &text);
};

TClipboard *Clipboard();

}  // namespace Vcl
