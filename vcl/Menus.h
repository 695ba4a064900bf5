#pragma once
// Menus: the items a control's context menu shows, with their shortcuts.
#include <memory>
#include <vector>

#include "Classes.h"
#include "Controls.h"

namespace Vcl {

// A key with its modifiers, as menus show it: the virtual-key code in the
// low byte, the modifiers above.
using TShortCut = WORD;
inline constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;

TShortCut ShortCut(WORD key, TShiftState shift);
// The shortcut as menus write it: "Ctrl+F", "F3", "Ctrl+Shift+C", "Ctrl++".
String ShortCutToText(TShortCut shortCut);

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent *AOwner) : TComponent(AOwner) {}

    // "-" makes the item a separator line.
    String Caption;
    // Shown beside the caption; the form's key handling acts on it, the
    // menu only names it.
    TShortCut ShortCut = 0;
    bool Enabled = true;
    TNotifyEvent OnClick;

    bool IsLine() const { return Caption == u"-"; }
    // The user chose the item (called by the widgetset).
    void Click() { InvokeEvent(OnClick, this); }
};

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent *AOwner) : TComponent(AOwner) {}

    // Adds an item owned by the menu.
    TMenuItem *Add(const String &caption, TShortCut shortCut, TNotifyEvent onClick);
    const std::vector<TMenuItem *> &Items() const { return items_; }

    // Runs before the menu shows, for items that depend on the moment.
    TNotifyEvent OnPopup;
    // Called by the widgetset just before it shows the items.
    void WSPopup() { InvokeEvent(OnPopup, this); }

private:
    std::vector<TMenuItem *> items_;
};

}  // namespace Vcl
