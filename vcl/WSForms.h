#pragma once
// The widgetset's side of forms and of the application: the form's window,
// and TWidgetSet, everything the layer asks of the toolkit as a whole (the
// message loop, message boxes, embedded resources, the look, opening
// addresses) plus a factory per control kind.
//
// Exactly one widgetset is linked into a program; WidgetSet() is defined by
// it. Every member is pure virtual, as in WSControls.h.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Dialogs.h"
#include "Forms.h"
#include "PngImage.h"
#include "StyleFile.h"
#include "WSControls.h"

namespace Vcl {

class TWSForm : public TWSWinControl {
public:
    virtual void SetCaption(const String &caption) = 0;
    // The frame: bsSingle is a fixed size and has no maximize box, whatever
    // the icons say; a dialog or tool window frame has neither box.
    virtual void SetBorder(TFormBorderStyle style, int borderIcons) = 0;
    // Shows the window, raised and active. placement says where it goes
    // first: the screen's centre for the centring positions, the form's
    // Left and Top for poDesigned; any other value leaves it where the
    // system or the last showing put it.
    virtual void Show(TPosition placement) = 0;
    // Closes the window the way the user's close does; a close that goes
    // through is reported with TForm::WSClosed.
    virtual void Close() = 0;
    virtual bool Showing() const = 0;
    // The order Tab walks the form's controls in: every tab stop of the
    // whole tree, in order. Hidden and disabled controls are skipped while
    // tabbing, so the chain holds them too.
    virtual void SetTabChain(const std::vector<TWSWinControl *> &chain) = 0;
};

// The modeless find dialog: on Windows the system's own, elsewhere a window
// of the same shape. "Find next" is reported through TFindDialog::WSFind
// with the text and options as the user left them, the dialog's closing
// through TFindDialog::WSClosed.
class TWSFindDialog {
public:
    virtual ~TWSFindDialog() = default;
    // Shows the dialog owned by the form's window with the text and options
    // given (or brings it forward, as it is, when it shows) and returns at
    // once. An empty title leaves the dialog's own caption.
    virtual void Show(TWSForm *owner, const String &text, TFindOptions options, const String &title) = 0;
    virtual void SetTitle(const String &title) = 0;
    virtual void Close() = 0;
    virtual bool Showing() const = 0;
};

// The kinds of message box the layer shows, all modal and centred on the
// screen, captioned with the title given.
enum class TBoxKind {
    Message,    // the text and one OK button
    Error,      // an error icon, the text and one Close button
    Exception,  // an error icon, the text and one OK button
};

class TWidgetSet {
public:
    virtual ~TWidgetSet() = default;

    // The runtime's start, before the program's first statement: keeps the
    // command line for the toolkit and makes sure there is a display to
    // talk to; without one it prints a line on stderr and ends the process
    // with status 1.
    virtual void InitProcess(int &argc, char **argv) = 0;
    // Starts the toolkit (or adopts the one that exists), with the Windows
    // font names mapped and the program's icon set.
    virtual void Initialize() = 0;
    // Runs the message loop until Terminate.
    virtual void Run() = 0;
    virtual void Terminate() = 0;
    virtual void ProcessMessages() = 0;
    // The full path of the running executable.
    virtual String ExeName() const = 0;
    // Whether Initialize started the toolkit itself (rather than adopting
    // one a test made); only then does Finalize end it, after the
    // application has freed its forms.
    virtual bool OwnsToolkit() const = 0;
    virtual void Finalize() = 0;

    virtual void ShowBox(TBoxKind kind, const String &text, const String &caption) = 0;
    // A line for the person running the program (stderr or the debugger).
    virtual void Warn(const std::string &utf8) = 0;

    // The resources embedded in the program: one by type and name, and
    // the names of every one of a type. The form resources are type
    // "RCDATA", named after the form's class in upper case; the styles
    // "VCLSTYLE"; the program's icon "ICON".
    virtual std::optional<std::string> Resource(std::string_view type, std::string_view name) = 0;
    virtual std::vector<std::string> ResourceNames(std::string_view type) = 0;
    // How a person finds the resource, for messages about it.
    virtual std::string ResourceOrigin(std::string_view type, std::string_view name) = 0;

    // Why this widgetset cannot show a style (a palette role it does not
    // know, say), or nothing when it can.
    virtual std::optional<std::string> CheckStyle(const StyleFile::Style &style) = 0;
    // Makes the style the look of every window, open or still to come;
    // nullptr gives back the toolkit's own look.
    virtual void ApplyStyle(const StyleFile::Style *style) = 0;

    // The id of the program's desktop entry, which names its icon.
    virtual void SetDesktopFileName(const String &id) = 0;
    // Starts the user's browser on an address already checked to be http or
    // https; returns whether it could be started.
    virtual bool OpenUrl(const String &url) = 0;
    // Decodes a picture the layer's own PNG decoder does not read
    // (interlaced or 16-bit); false when the toolkit cannot either.
    virtual bool DecodeImage(std::string_view bytes, PngImage::Image &out) = 0;

    // The clipboard's text (empty when it holds none), and text put on it
    // in place of what it held.
    virtual String ClipboardText() = 0;
    virtual void SetClipboardText(const String &text) = 0;

    virtual std::unique_ptr<TWSForm> CreateForm(TForm *form) = 0;
    virtual std::unique_ptr<TWSButton> CreateButton(TButton *button) = 0;
    virtual std::unique_ptr<TWSEdit> CreateEdit(TEdit *edit) = 0;
    virtual std::unique_ptr<TWSGroupBox> CreateGroupBox(TGroupBox *box) = 0;
    virtual std::unique_ptr<TWSMemo> CreateMemo(TMemo *memo) = 0;
    virtual std::unique_ptr<TWSListBox> CreateListBox(TListBox *list) = 0;
    virtual std::unique_ptr<TWSTabSheet> CreateTabSheet(TTabSheet *sheet) = 0;
    virtual std::unique_ptr<TWSPageControl> CreatePageControl(TPageControl *pages) = 0;
    virtual std::unique_ptr<TWSStatusBar> CreateStatusBar(TStatusBar *bar) = 0;
    virtual std::unique_ptr<TWSImage> CreateImage(TImage *image) = 0;
    virtual std::unique_ptr<TWSFindDialog> CreateFindDialog(TFindDialog *dialog) = 0;
};

// The widgetset linked into the program.
TWidgetSet &WidgetSet();

}  // namespace Vcl
