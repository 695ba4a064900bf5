#pragma once
// The volume lookup: choosing a volume in the list brings its heading to the
// top of the content view with the volume's title selected.
//
// It is written against the few operations it needs, so that it runs on the
// program's controls and, in tests, on recording stand-ins alike:
//   list:  ItemIndex(), Items()->Get(i)
//   view:  Text(), Handle(), SetSelStart(n), SetSelLength(n), SetFocus()
//   SendMessageW(handle, msg, wparam, lparam), the system's or the layer's
//   message: a callable taking the text of a message box
#include "vcl/System.h"
#include "vcl/Windows.h"

namespace Content {

// The text every volume lookup reports when its entry is nowhere in the view.
inline constexpr char16_t kNotFound[] = u"找不到";

template <class List, class View, class Message>
void JumpToVolume(const List &list, View &view, Message &&showMessage)
{
    const int index = list.ItemIndex();
    if (index < 0)
        return;  // nothing chosen: nothing to look for
    const Vcl::String entry = list.Items()->Get(index);
    // A plain search over the whole text as the view holds it now, with any
    // edits the user made; positions count CR LF as two.
    const int found = Vcl::Pos(entry, view.Text());
    if (found == 0) {
        showMessage(Vcl::String(kNotFound));
        return;
    }
    // Scrolling to the end first makes the caret scroll that follows move the
    // view back up, so the heading line comes to rest on the top line.
    SendMessageW(view.Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    view.SetSelStart(found - 1);
    view.SetSelLength(static_cast<int>(entry.size()));
    // The view shows its selection only while it has the focus.
    view.SetFocus();
}

}  // namespace Content
