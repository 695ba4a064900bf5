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

#include <memory>

#include "Classes.h"

namespace Vcl {

class TWSFindDialog;
class TForm;

// The find dialog's options, as the platform's find dialog has them.
using TFindOptions = unsigned;
inline constexpr TFindOptions frDown = 0x1, frFindNext = 0x2, frHideMatchCase = 0x4, frHideWholeWord = 0x8,
                              frHideUpDown = 0x10, frMatchCase = 0x20, frDisableMatchCase = 0x40,
                              frDisableUpDown = 0x80, frDisableWholeWord = 0x100, frWholeWord = 0x200;

// The modeless find dialog: the text to find, up or down, match case, find
// next and cancel. Execute shows it and returns at once; each "find next"
// runs OnFind with FindText and Options as the user left them. Nothing of
// the dialog's window exists before the first Execute.
class TFindDialog : public TComponent {
public:
    explicit TFindDialog(TComponent *AOwner);
    ~TFindDialog() override;

    const String &FindText() const { return findText_; }
    void SetFindText(const String &text) { findText_ = text; }
    TFindOptions Options() const { return options_; }
    void SetOptions(TFindOptions options) { options_ = options; }
    // The dialog's caption; empty leaves the system's own.
    const String &Title() const { return title_; }
    void SetTitle(const String &title);

    // Shows the dialog over the form that owns the component (else the main
    // form), or brings it forward when it already shows. Returns true.
    bool Execute();
    // Closes the dialog; it can be executed again.
    void CloseDialog();
    bool Showing() const;

    TNotifyEvent OnFind;
    TNotifyEvent OnClose;

    // The user asked for the next hit (called by the widgetset).
    void WSFind(const String &text, TFindOptions options);
    // The dialog was closed by the user or by CloseDialog (called by the widgetset).
    void WSClosed();

private:
    TForm *OwnerForm() const;
    std::unique_ptr<TWSFindDialog> ws_;
    String findText_;
    String title_;
    TFindOptions options_ = frDown;
};

}  // namespace Vcl
