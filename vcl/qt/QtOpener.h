#pragma once
// Opening an address in the user's browser with xdg-open, and hearing back
// when that fails. Internal to the Qt widgetset.
#include <QString>
#include <functional>

namespace Vcl::QtWS {

// Starts xdg-open with the address as its one argument: no shell, not
// waited for, left running when the program ends. Returns false when it
// cannot be started at all; when it starts but ends reporting failure (no
// browser, no handler), onFailure runs later from the event loop.
bool StartXdgOpen(const QString &url, std::function<void()> onFailure);

// The text of the box that says an address could not be opened, in the
// user's language, with the address on a line of its own to copy.
QString CannotOpenText(const QString &url);

}  // namespace Vcl::QtWS
