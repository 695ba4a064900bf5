/*
 * Ties a form's widget, its form text and the widgetset's callbacks together. The constructor
 * creates the window and adds the form to a process-wide list in creation order; the destructor
 * removes it again. A form is filled by reading text: FormText::Parse builds a tree, and a TReader
 * binds it to the field and handler tables a derived form supplies. Loaded then scales the form,
 * applies the border and builds the tab chain once. Key, wheel, page-key and close notifications
 * come back from the widgetset; exceptions from the handlers are passed to Application rather than
 * into the widgetset.
 */
#include "Forms.h"

#include <algorithm>

#include "ComCtrls.h"
#include "WSForms.h"

namespace Vcl {

// ---- TForm

namespace {

// Entries are added only by a constructor that finished and removed by the destructor, so the list
// holds live forms in the order they were made.
std::vector<TForm *> &LiveForms()
{
    static std::vector<TForm *> forms;
    return forms;
}

}  // namespace

const std::vector<TForm *> &TForm::Forms()
{
    return LiveForms();
}

TForm::TForm(TComponent *AOwner) : TWinControl(AOwner)
{
    AttachWidget(WidgetSet().CreateForm(this));
    // The platform's default form font.
    TFont f;
    f.Name = u"Tahoma";
    f.Height = -11;
    SetFont(f);
    ApplyBorder();
    // Last: a constructor that throws leaves no form behind to be found.
    LiveForms().push_back(this);
}

TWSForm *TForm::WS() const
{
    return static_cast<TWSForm *>(TControl::WS());
}

TForm::~TForm()
{
    // Removing the form before OnDestroy runs means a handler that walks Forms() no longer finds
    // the form being destroyed.
    std::erase(LiveForms(), this);
    InvokeEvent(OnDestroy, this);
    // Clearing the pointer keeps MainForm() from returning a form that no longer exists.
    if (Application->mainForm_ == this)
        Application->mainForm_ = nullptr;
    // Controls go before the window that holds their widgets.
    DestroyComponents();
}

void TForm::SetCaption(const String &s)
{
    TWinControl::SetCaption(s);
    WS()->SetCaption(s);
}

void TForm::SetClientWidth(int w)
{
    SetBounds(Left(), Top(), w, Height());
}

void TForm::SetClientHeight(int h)
{
    SetBounds(Left(), Top(), Width(), h);
}

void TForm::ApplyBorder()
{
    WS()->SetBorder(borderStyle_, borderIcons_);
}

void TForm::SetBorderStyle(TFormBorderStyle s)
{
    borderStyle_ = s;
    ApplyBorder();
}

void TForm::SetBorderIcons(int icons)
{
    borderIcons_ = icons;
    ApplyBorder();
}

bool TForm::Showing() const
{
    return WS()->Showing();
}

// For example, with Position poScreenCenter the first Show centres the window; every later Show
// passes poDefault.
void TForm::Show()
{
    // The position applies to the first showing; later ones leave the
    // window where the user put it.
    const TPosition placement = positioned_ ? poDefault : position_;
    positioned_ = true;
    SetVisible(true);
    WS()->Show(placement);
}

void TForm::Close()
{
    WS()->Close();
}

// Closing any other form leaves the program running.
void TForm::WSClosed()
{
    // Closing the main form ends the program, as on the platform.
    if (Application->MainForm() == this)
        Application->Terminate();
}

// Two searches: first, from each owned control that has the focus, up through its parents to the
// nearest page control; failing that, the first owned page control that can take the focus. A
// disabled target returns false, so the keys go on to the control.
bool TForm::WSPageKey(bool goForward)
{
    TPageControl *target = nullptr;
    for (int i = 0; i < ComponentCount() && !target; ++i)
        if (auto *c = dynamic_cast<TWinControl *>(Components(i)); c && c->Focused())
            for (TWinControl *p = c; p && !target; p = p->Parent())
                target = dynamic_cast<TPageControl *>(p);
    for (int i = 0; i < ComponentCount() && !target; ++i)
        if (auto *pc = dynamic_cast<TPageControl *>(Components(i)); pc && pc->CanFocus())
            target = pc;
    if (!target || !target->Enabled())
        return false;
    target->SelectNextPage(goForward);
    return true;
}

// While the text is being read, rebuilding is left to Loaded, which builds the chain once.
void TForm::TabChainChanged()
{
    if (!reading_)
        UpdateTabChain();
}

// The handler receives a copy of the key and consumes it by setting it to 0; a handler that throws
// before doing so leaves the key unconsumed.
bool TForm::WSKeyDown(WORD key, TShiftState shift)
{
    if (!keyPreview_ || !OnKeyDown)
        return false;
    WORD k = key;
    try {
        OnKeyDown(this, k, shift);
    } catch (const std::exception &e) {
        Application->HandleException(e);
    } catch (...) {
        Application->HandleUnknownException();
    }
    return k == 0;
}

// If the handler throws before setting handled, it stays false and the control under the pointer
// scrolls.
bool TForm::WSMouseWheel(TShiftState shift, int delta)
{
    if (!OnMouseWheel)
        return false;
    bool handled = false;
    try {
        OnMouseWheel(this, shift, delta, handled);
    } catch (const std::exception &e) {
        Application->HandleException(e);
    } catch (...) {
        Application->HandleUnknownException();
    }
    return handled;
}

void TForm::UpdateTabChain()
{
    std::vector<TWinControl *> controls;
    CollectTabChain(controls);
    std::vector<TWSWinControl *> chain;
    for (auto *c : controls)
        chain.push_back(c->WS());
    WS()->SetTabChain(chain);
}

// The flag makes OnCreate run at most once, however often this is called.
void TForm::AfterConstruction()
{
    if (created_)
        return;
    created_ = true;
    InvokeEvent(OnCreate, this);
}

void TForm::InitInheritedComponent(const std::string &resourceName)
{
    const auto bytes = WidgetSet().Resource("RCDATA", resourceName);
    if (!bytes)
        throw Exception("Resource " + resourceName + " not found");
    ReadFormText(*bytes);
}

// reading_ is cleared on the error path too, so later changes to the tab order rebuild the chain
// again after a failed read.
void TForm::ReadFormText(std::string_view utf8)
{
    RegisterStandardClasses();
    const FormText::Object tree = FormText::Parse(utf8);
    const auto fields = FieldTable();
    const auto handlers = HandlerTable();
    TReader reader(this, fields, handlers);
    reading_ = true;
    try {
        reader.ReadRoot(tree);
    } catch (...) {
        reading_ = false;
        throw;
    }
    reading_ = false;
}

// For example, at 120 pixels per inch a width of 500 becomes 500*96/120 = 400, and a font height
// of -11 becomes -1056/120, which integer division truncates to -8. Setting pixelsPerInch_ to 96
// afterwards makes a second call do nothing, and the check for values of zero or less keeps the
// division from dividing by zero.
void TForm::ScaleForScreen()
{
    // A form designed at another resolution is scaled to 96 pixels per
    // inch, the layer's logical pixels; the widgetset scales those to the
    // screen.
    if (pixelsPerInch_ == 96 || pixelsPerInch_ <= 0)
        return;
    const auto scale = [this](int v) { return v * 96 / pixelsPerInch_; };
    // Only components the form owns are scaled. Controls with ParentFont keep their font
    // untouched, and the form's own position is not scaled, only its size.
    std::vector<TControl *> all;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto *c = dynamic_cast<TControl *>(Components(i)))
            all.push_back(c);
    for (auto *c : all) {
        c->PlaceAt(scale(c->Left()), scale(c->Top()), scale(c->Width()), scale(c->Height()));
        if (!c->ParentFont()) {
            TFont f = c->Font();
            f.Height = scale(f.Height);
            c->SetFont(f);
        }
    }
    TFont f = Font();
    f.Height = scale(f.Height);
    SetFont(f);
    PlaceAt(Left(), Top(), scale(Width()), scale(Height()));
    pixelsPerInch_ = 96;
}

// Scaling and the border come before Realign, so alignment works on the final sizes. reading_ is
// cleared before UpdateTabChain, so the chain is built now.
void TForm::Loaded()
{
    TWinControl::Loaded();
    ScaleForScreen();
    ApplyBorder();
    Realign();
    reading_ = false;
    UpdateTabChain();
}

// Returns true for a name handled here; any other name goes to TWinControl.
bool TForm::ReadProperty(TReader &r, const FormText::Property &p)
{
    static const std::map<std::string, TFormBorderStyle> borders = {
        {"bsNone", bsNone},     {"bsSingle", bsSingle},         {"bsSizeable", bsSizeable},
        {"bsDialog", bsDialog}, {"bsToolWindow", bsToolWindow}, {"bsSizeToolWin", bsSizeToolWin}};
    static const std::map<std::string, TPosition> positions = {{"poDesigned", poDesigned},
                                                               {"poDefault", poDefault},
                                                               {"poDefaultPosOnly", poDefaultPosOnly},
                                                               {"poDefaultSizeOnly", poDefaultSizeOnly},
                                                               {"poScreenCenter", poScreenCenter},
                                                               {"poDesktopCenter", poDesktopCenter},
                                                               {"poMainFormCenter", poMainFormCenter},
                                                               {"poOwnerFormCenter", poOwnerFormCenter}};
    const auto &n = p.Name;
    if (n == "ClientWidth")
        PlaceAt(Left(), Top(), r.Int(p.Val), Height());
    else if (n == "ClientHeight")
        PlaceAt(Left(), Top(), Width(), r.Int(p.Val));
    else if (n == "BorderStyle")
        borderStyle_ = r.Enum(p.Val, borders);
    else if (n == "BorderIcons") {
        int icons = 0;
        // Any name other than the first three maps to biHelp, so the list given to SetOf and this
        // chain must name the same values; for example, biSystemMenu and biHelp give 1|8 = 9.
        for (const auto &s : r.SetOf(p.Val, {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}))
            icons |= s == "biSystemMenu" ? biSystemMenu
                     : s == "biMinimize" ? biMinimize
                     : s == "biMaximize" ? biMaximize
                                         : biHelp;
        borderIcons_ = icons;
    } else if (n == "Position")
        position_ = r.Enum(p.Val, positions);
    else if (n == "PixelsPerInch")
        pixelsPerInch_ = r.Int(p.Val);
    else if (n == "TextHeight")
        textHeight_ = r.Int(p.Val);
    else if (n == "KeyPreview")
        keyPreview_ = r.Boolean(p.Val);
    else if (n == "OnCreate")
        OnCreate = r.Event(p.Val);
    else if (n == "OnDestroy")
        OnDestroy = r.Event(p.Val);
    else if (n == "OldCreateOrder" || n == "Scaled")
        r.Boolean(p.Val);  // creation order and scaling are fixed here
    else if (n == "Visible") {
        // A form shows when the program shows it, not when it is read.
        r.Boolean(p.Val);
    } else
        return TWinControl::ReadProperty(r, p);
    return true;
}

}  // namespace Vcl
