#pragma once
// Forms and the application object.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Controls.h"

namespace Vcl {

class TWSForm;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};

class TForm : public TWinControl {
public:
    explicit TForm(TComponent *AOwner);
    ~TForm() override;
    TWSForm *WS() const;
    // Every form that exists, whoever owns it, in the order made.
    static const std::vector<TForm *> &Forms();

    void SetCaption(const String &s) override;
    void SetClientWidth(int w);
    void SetClientHeight(int h);
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle s);
    int BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(int icons);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    int PixelsPerInch() const { return pixelsPerInch_; }
    int TextHeight() const { return textHeight_; }

    void Show();
    void Close();
    bool Showing() const;
    // Hands the widgetset the order Tab walks the controls in, from the
    // tab orders of the whole tree.
    void UpdateTabChain();

    // The window was closed, by the user or by Close (called by the
    // widgetset): closing the main form ends the program.
    void WSClosed();
    // Ctrl+Tab or Ctrl+PgDn (forward), Ctrl+Shift+Tab or Ctrl+PgUp, pressed
    // anywhere in the form (called by the widgetset): the page control
    // holding the focus, else the form's first one that shows, goes to its
    // next or previous page. Returns whether a page control took the keys.
    bool WSPageKey(bool goForward);

    // With KeyPreview the form's OnKeyDown sees every key pressed in the
    // form, and in the windows it owns, before the control with the focus.
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool v) { keyPreview_ = v; }
    TKeyEvent OnKeyDown;
    // The wheel turned over the form or one of its controls.
    TMouseWheelEvent OnMouseWheel;
    // A key pressed anywhere in the form (called by the widgetset before the
    // control sees it): true when the form's handler used it up.
    bool WSKeyDown(WORD key, TShiftState shift);
    // The wheel turned over the form (called by the widgetset before the
    // control under the pointer scrolls): true when the handler used it up.
    bool WSMouseWheel(TShiftState shift, int delta);

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

    // Runs OnCreate once the form is complete, as the platform does after
    // the constructor; the application object calls it.
    virtual void AfterConstruction();

    bool ReadProperty(TReader &reader, const FormText::Property &prop) override;
    void Loaded() override;

protected:
    // Reads the form's resource (named after its class, upper case) into
    // this form: its controls into the fields, its events to the handlers.
    void InitInheritedComponent(const std::string &resourceName);
    // Reads a form from text, for forms not embedded as a resource.
    void ReadFormText(std::string_view utf8);
    virtual std::map<std::string, TFieldBinding> FieldTable() { return {}; }
    virtual std::map<std::string, TNotifyEvent> HandlerTable() { return {}; }

    template <class T>
    static std::pair<const std::string, TFieldBinding> Field(const char *name, T *&field)
    {
        return {name, TFieldBinding{[&field](TComponent *c) {
                    field = dynamic_cast<T *>(c);
                    return field != nullptr;
                }}};
    }
    template <class F>
    std::pair<const std::string, TNotifyEvent> Handler(const char *name, void (F::*method)(TObject *))
    {
        F *self = static_cast<F *>(this);
        return {name, [self, method](TObject *sender) { (self->*method)(sender); }};
    }

    void TabChainChanged() override;

private:
    void ApplyBorder();
    void ScaleForScreen();

    TFormBorderStyle borderStyle_ = bsSizeable;
    int borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TPosition position_ = poDefaultPosOnly;
    int pixelsPerInch_ = 96;
    int textHeight_ = 13;
    bool created_ = false;
    bool positioned_ = false;
    // While the form's text is read the chain is built once, at the end.
    bool reading_ = false;
    bool keyPreview_ = false;
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Starts the widgetset (or adopts the toolkit that runs), registers the
    // control classes and the embedded styles.
    void Initialize();
    bool MainFormOnTaskBar = false;

    template <class T>
    void CreateForm(T *&reference)
    {
        T *form = new T(this);
        reference = form;
        if (!mainForm_)
            mainForm_ = form;
        form->AfterConstruction();
    }

    // Shows the main form and runs the message loop until it closes.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ProcessMessages();

    TForm *MainForm() const { return mainForm_; }
    const String &Title() const { return title_; }
    void SetTitle(const String &t) { title_ = t; }
    String ExeName() const;
    // The id of the program's desktop entry, which names its icon.
    void SetDesktopFileName(const String &id);

    // Shows what an event handler let escape, and lets the program go on.
    void HandleException(const std::exception &e);
    void HandleUnknownException();
    // Code run when the program ends, after the message loop: the units'
    // finalization sections, last registered first.
    void AddFinalization(std::function<void()> fn);
    void RunFinalization();
    // Frees every form the application owns.
    void DestroyForms();

private:
    friend class TForm;
    TForm *mainForm_ = nullptr;
    String title_;
    bool terminated_ = false;
    bool initialized_ = false;
    std::vector<std::function<void()>> finalization_;
};

extern TApplication *Application;

// The runtime's own start, before the program's first statement: keeps the
// command line for the toolkit and makes sure there is a display to talk to;
// without one it prints a line on stderr and ends the process with status 1.
void InitProcess(int &argc, char **argv);

}  // namespace Vcl
