#include "Dialogs.h"

#include "Forms.h"
#include "WSForms.h"

namespace Vcl {

void ShowMessage(const String &Msg)
{
    WidgetSet().ShowBox(TBoxKind::Message, Msg, Application->Title());
}

void ShowErrorBox(const String &Msg)
{
    WidgetSet().ShowBox(TBoxKind::Error, Msg, Application->Title());
}

void ShowExceptionBox(const String &Msg)
{
    WidgetSet().ShowBox(TBoxKind::Exception, Msg, Application->Title());
}

}  // namespace Vcl

namespace Vcl {

TFindDialog::TFindDialog(TComponent *AOwner) : TComponent(AOwner) {}

TFindDialog::~TFindDialog() = default;

TForm *TFindDialog::OwnerForm() const
{
    for (TComponent *c = Owner(); c; c = c->Owner())
        if (auto *form = dynamic_cast<TForm *>(c))
            return form;
    return Application->MainForm();
}

void TFindDialog::SetTitle(const String &title)
{
    title_ = title;
    if (ws_)
        ws_->SetTitle(title);
}

bool TFindDialog::Execute()
{
    TForm *owner = OwnerForm();
    if (!ws_)
        ws_ = WidgetSet().CreateFindDialog(this);
    ws_->Show(owner ? owner->WS() : nullptr, findText_, options_, title_);
    return true;
}

void TFindDialog::CloseDialog()
{
    if (ws_)
        ws_->Close();
}

bool TFindDialog::Showing() const
{
    return ws_ && ws_->Showing();
}

void TFindDialog::WSFind(const String &text, TFindOptions options)
{
    findText_ = text;
    options_ = options | frFindNext;
    InvokeEvent(OnFind, this);
}

void TFindDialog::WSClosed()
{
    options_ &= ~frFindNext;
    InvokeEvent(OnClose, this);
}

}  // namespace Vcl
