#pragma once
// The main window of the reader.
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TForm1 : public Vcl::TForm {
public:
    // The controls the form declares (ui/Unit1.dfm), by what each is to the user.
    Vcl::TImage *Image1 = nullptr;              // the banner across the top: the work's title as a picture
    Vcl::TStatusBar *StatusBar1 = nullptr;      // the strip along the bottom edge, one empty panel
    Vcl::TButton *Button1 = nullptr;            // 退出: ends the program
    Vcl::TEdit *Edit_SoftVer = nullptr;         // hidden: the version shown in the caption and sent to the update page
    Vcl::TButton *Button2 = nullptr;            // 软件更新: opens the update page in the browser
    Vcl::TPageControl *PageControl1 = nullptr;  // the two pages, switched by their tabs or Ctrl+Tab
    Vcl::TTabSheet *TabSheet1 = nullptr;        // "Zelv简介", the page the window opens on
    Vcl::TMemo *Memo1 = nullptr;                // the introduction to read
    Vcl::TTabSheet *TabSheet2 = nullptr;        // "Zelv内容", the text with its volume list
    Vcl::TGroupBox *GroupBox1 = nullptr;        // frames the volume list
    Vcl::TListBox *ListBox1 = nullptr;          // the three volumes: choosing one jumps the text to its heading
    Vcl::TGroupBox *GroupBox2 = nullptr;        // frames the text
    Vcl::TMemo *Memo2 = nullptr;                // the whole work to read, editable as the user likes

    void FormCreate(Vcl::TObject *Sender);     // sets the caption and the identifier
    void ListBox1Click(Vcl::TObject *Sender);  // the volume the user chose: brings its heading to the top
    void Button1Click(Vcl::TObject *Sender);   // 退出
    void Button2Click(Vcl::TObject *Sender);   // 软件更新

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
