#pragma once
// The main window of the reader.
#include "content/Entries.h"
#include "content/History.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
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

    // The reader's tools. The find dialog and the entry window are made on
    // first use; the views' menu items are plain objects.
    Vcl::TFindDialog *FindDialog1 = nullptr;
    Vcl::TPopupMenu *PopupMenu1 = nullptr;

    void FormKeyDown(Vcl::TObject *Sender, WORD &Key, Vcl::TShiftState Shift);
    void FormMouseWheel(Vcl::TObject *Sender, Vcl::TShiftState Shift, int WheelDelta, bool &Handled);
    void FindDialog1Find(Vcl::TObject *Sender);
    void FindDialog1Close(Vcl::TObject *Sender);

    // The view of the page that shows: the introduction's or the content's.
    Vcl::TMemo *ActiveView() const;
    void OpenFind();
    // The next (or previous) hit of the find window's text in the view
    // showing, round the ends; the find window opens when it has none.
    void FindNext(bool forward);
    void OpenEntries();
    // Brings the entry's name line to the top line of the content view with
    // the name selected, as the volume lookup brings a volume's heading.
    void GoToEntry(const Content::Entry &entry);
    void GoBack();
    void GoForward();
    // One zoom step in (+1), out (-1), or back to the designed size (0).
    void Zoom(int step);
    void CopyWithCitation();
    void ShowKeys();

protected:
    std::map<std::string, Vcl::TFieldBinding> FieldTable() override;
    std::map<std::string, Vcl::TNotifyEvent> HandlerTable() override;

private:
    // Where the reader stands, and going back there.
    Content::Place Here() const;
    void Restore(const Content::Place &place);
    // Every jump (a volume, an entry, a find hit) goes through here, so
    // that back and forward know them all: the place before it is kept.
    void RecordJump();
    // The volume lookup's way of showing a place: to the end, then the
    // selection, which brings its line up to the top line; focus in the view.
    void ShowOnTopLine(Vcl::TMemo *view, int start, int length);
    void ShowPageOf(Vcl::TMemo *view);
    void SetFindCaption(int hit, int hits);

    Content::History history_;
    // The zoom step of each view (0: the designed size), and the wheel's
    // turn not yet made a step.
    int zoom_[2] = {0, 0};
    int designedHeight_[2] = {0, 0};
    int wheel_ = 0;
};

extern TForm1 *Form1;

// The program's identifier, carried in the update address: empty until the
// window is created, cleared when the program ends.
extern Vcl::String ExeFileName;

// The update page's address for a host (with an optional :port), the
// program's identifier and its version, run together as the page expects.
Vcl::String UpdateAddress(const Vcl::String &host, const Vcl::String &identifier, const Vcl::String &version);
