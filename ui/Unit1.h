#pragma once
// The main window of the reader.
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TForm1 : public Vcl::TForm {
public:
    Vcl::TImage *Image1 = nullptr;
    Vcl::TStatusBar *StatusBar1 = nullptr;
    Vcl::TButton *Button1 = nullptr;
    Vcl::TEdit *Edit_SoftVer = nullptr;
    Vcl::TButton *Button2 = nullptr;
    Vcl::TPageControl *PageControl1 = nullptr;
    Vcl::TTabSheet *TabSheet1 = nullptr;
    Vcl::TMemo *Memo1 = nullptr;
    Vcl::TTabSheet *TabSheet2 = nullptr;
    Vcl::TGroupBox *GroupBox1 = nullptr;
    Vcl::TListBox *ListBox1 = nullptr;
    Vcl::TGroupBox *GroupBox2 = nullptr;
    Vcl::TMemo *Memo2 = nullptr;

    void FormCreate(Vcl::TObject *Sender);
    void ListBox1Click(Vcl::TObject *Sender);
    void Button1Click(Vcl::TObject *Sender);
    void Button2Click(Vcl::TObject *Sender);

    explicit TForm1(Vcl::TComponent *Owner);

protected:
    std::map<std::string, Vcl::TFieldBinding> FieldTable() override;
    std::map<std::string, Vcl::TNotifyEvent> HandlerTable() override;
};

extern TForm1 *Form1;

// The program's identifier, carried in the update address: empty until the
// window is created, cleared when the program ends.
extern Vcl::String ExeFileName;

// The update page's address for a host (with an optional :port), the
// program's identifier and its version, run together as the page expects.
Vcl::String UpdateAddress(const Vcl::String &host, const Vcl::String &identifier, const Vcl::String &version);
