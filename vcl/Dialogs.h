#pragma once
#include "System.h"

namespace Vcl {

// Modal, centred on the screen: the text and one OK button, captioned with
// Application.Title. Returns when the user dismisses it.
void ShowMessage(const String &Msg);

// Modal error box centred on the screen: the text, an error icon and a single
// Close button, captioned with Application.Title.
void ShowErrorBox(const String &Msg);

// How the application object shows an exception: the message, an error icon
// and one OK button, captioned with Application.Title.
void ShowExceptionBox(const String &Msg);

}  // namespace Vcl
