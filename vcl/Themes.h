#pragma once
// The style manager: the styles the program carries and the one in use.
#include <string>
#include <string_view>
#include <vector>

#include "StyleFile.h"
#include "System.h"

namespace Vcl {

class TStyleManager {
public:
    TStyleManager() = delete;

    // The look a program has before it sets a style: the toolkit's own.
    // It is always there, and setting it by name gives the look back.
    static inline const String SystemStyleName = u"Windows";

    // Looks Name up among the registered styles, ignoring case, and makes it
    // the look of every window, open or still to come. When no style has that
    // name nothing changes; with ShowErrorDialog the user is told in a modal
    // error box "Style '<Name>' not found".
    static bool TrySetStyle(const String &Name, bool ShowErrorDialog = true);

    // Registers every style embedded in the program (resources of type
    // VCLSTYLE). One that does not read as a style is skipped with one line
    // on stderr naming it.
    // Lookups register the embedded styles themselves if nobody did before;
    // calling it again rescans without duplicating anything.
    static void RegisterStyleResources();

    // The same for a folder of style files; returns how many were registered.
    static int RegisterStyleFolder(const String &Folder);

    // Registers one style file; Origin names it in the stderr line if it is
    // skipped. A file from an origin registered before replaces that entry;
    // a name already taken by another origin is skipped.
    static bool LoadFromBytes(std::string_view Bytes, const std::string &Origin);

    // SystemStyleName first, then the registered styles in registration order.
    static std::vector<String> StyleNames();

    // The name of the style in use, SystemStyleName until one is set.
    static String ActiveStyleName();

    // The roles of [Look] of the style in use (their defaults for the
    // system look), which both widgetsets draw by and the page control lays
    // its pages out by.
    static const StyleFile::LookRoles &ActiveLook();
};

}  // namespace Vcl
