#include "Unit1.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "BuildValues.h"
#include "Unit2.h"
#include "content/Find.h"
#include "content/VolumeLookup.h"
#include "vcl/Clipbrd.h"
#include "vcl/Dialogs.h"
#include "vcl/ShellApi.h"
#include "vcl/Windows.h"

using namespace Vcl;

TForm1 *Form1 = nullptr;
String ExeFileName;

String UpdateAddress(const String &host, const String &identifier, const String &version)
{
    return u"http://" + host + u"/?v=" + identifier + version;
}

TForm1::TForm1(TComponent *Owner) : TForm(Owner)
{
    // This unit's finalization: the identifier goes when the program ends.
    static const bool finalization = [] {
        Application->AddFinalization([] { ExeFileName.clear(); });
        return true;
    }();
    (void)finalization;

    InitInheritedComponent("TFORM1");

    // Names a screen reader announces; the views have no caption of their own.
    Memo1->SetAccessibleName(u"Zelv简介");
    Memo2->SetAccessibleName(u"Zelv正文");
    ListBox1->SetAccessibleName(u"Zelv卷目");
    // The banner is a picture of words; a screen reader reads them from here.
    Image1->SetAccessibleName(u"食疗古籍 • 上中下三卷 • 今人校订本");
    // The desktop entry's id, so the desktop finds the window's icon.
    Application->SetDesktopFileName(Utf8ToString(ZELV_APP_ID));

    designedHeight_[0] = Memo1->Font().Height;
    designedHeight_[1] = Memo2->Font().Height;
    // The tools' keys work from every control of the window.
    SetKeyPreview(true);
    OnKeyDown = [this](TObject *sender, WORD &key, TShiftState shift) { FormKeyDown(sender, key, shift); };
    OnMouseWheel = [this](TObject *sender, TShiftState shift, int delta, bool &handled) {
        FormMouseWheel(sender, shift, delta, handled);
    };
    // Below the views' own editing items, the tools with their keys.
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->Add(u"查找…", ShortCut('F', ssCtrl), [this](TObject *) { OpenFind(); });
    PopupMenu1->Add(u"查找下一个", ShortCut(VK_F3, 0), [this](TObject *) { FindNext(true); });
    PopupMenu1->Add(u"转到条目…", ShortCut('G', ssCtrl), [this](TObject *) { OpenEntries(); });
    TMenuItem *copy =
        PopupMenu1->Add(u"复制并注明出处", ShortCut('C', ssCtrl | ssShift), [this](TObject *) { CopyWithCitation(); });
    PopupMenu1->Add(u"-", 0, nullptr);
    PopupMenu1->Add(u"放大", ShortCut(VK_OEM_PLUS, ssCtrl), [this](TObject *) { Zoom(1); });
    PopupMenu1->Add(u"缩小", ShortCut(VK_OEM_MINUS, ssCtrl), [this](TObject *) { Zoom(-1); });
    PopupMenu1->Add(u"原始大小", ShortCut('0', ssCtrl), [this](TObject *) { Zoom(0); });
    PopupMenu1->OnPopup = [this, copy](TObject *) { copy->Enabled = ActiveView()->SelLength() > 0; };
    Memo1->SetPopupMenu(PopupMenu1);
    Memo2->SetPopupMenu(PopupMenu1);
    // The volume lookup stays as it is; the place it leaves is kept first,
    // for Alt+Left.
    ListBox1->OnClick = [this, lookup = ListBox1->OnClick](TObject *sender) {
        RecordJump();
        lookup(sender);
    };
}

std::map<std::string, TFieldBinding> TForm1::FieldTable()
{
    return {Field("Image1", Image1),       Field("StatusBar1", StatusBar1),
            Field("Button1", Button1),     Field("Edit_SoftVer", Edit_SoftVer),
            Field("Button2", Button2),     Field("PageControl1", PageControl1),
            Field("TabSheet1", TabSheet1), Field("Memo1", Memo1),
            Field("TabSheet2", TabSheet2), Field("GroupBox1", GroupBox1),
            Field("ListBox1", ListBox1),   Field("GroupBox2", GroupBox2),
            Field("Memo2", Memo2)};
}

std::map<std::string, TNotifyEvent> TForm1::HandlerTable()
{
    return {Handler("FormCreate", &TForm1::FormCreate), Handler("ListBox1Click", &TForm1::ListBox1Click),
            Handler("Button1Click", &TForm1::Button1Click), Handler("Button2Click", &TForm1::Button2Click)};
}

void TForm1::FormCreate(TObject *)
{
    ExeFileName = u"Zelv";
    const String version = Edit_SoftVer->Text();
    SetCaption(u"中医Zelv" + version);
}

void TForm1::ListBox1Click(TObject *)
{
    Content::JumpToVolume(*ListBox1, *Memo2, [](const String &text) { ShowMessage(text); });
}

void TForm1::Button1Click(TObject *)
{
    Close();
}

void TForm1::Button2Click(TObject *)
{
    const String version = Edit_SoftVer->Text();
    const String address = UpdateAddress(Utf8ToString(ZELV_UPDATE_HOST), ExeFileName, version);
    ShellExecuteW(Handle(), nullptr, address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// ---- the reader's tools

namespace {

// The zoom steps, in percent of the designed size, as readers know them.
constexpr int kZoomSteps[] = {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
constexpr int kDesignedStep = 5;
constexpr int kLastStep = static_cast<int>(std::size(kZoomSteps)) - 1;

bool IsKey(WORD key, std::initializer_list<WORD> keys)
{
    for (const WORD k : keys)
        if (key == k)
            return true;
    return false;
}

}  // namespace

void TForm1::FormKeyDown(TObject *, WORD &Key, TShiftState Shift)
{
    const bool ctrl = Shift & ssCtrl, shift = Shift & ssShift, alt = Shift & ssAlt;
    if (ctrl && !alt && !shift && Key == 'F')
        OpenFind();
    else if (!ctrl && !alt && Key == VK_F3)
        FindNext(!shift);
    else if (ctrl && !alt && !shift && Key == 'G')
        OpenEntries();
    else if (alt && !ctrl && !shift && Key == VK_LEFT)
        GoBack();
    else if (alt && !ctrl && !shift && Key == VK_RIGHT)
        GoForward();
    else if (ctrl && shift && !alt && Key == 'C')
        CopyWithCitation();
    // Ctrl+= and Ctrl++ are one key, with Shift or without.
    else if (ctrl && !alt && IsKey(Key, {VK_OEM_PLUS, VK_ADD}))
        Zoom(1);
    else if (ctrl && !alt && IsKey(Key, {VK_OEM_MINUS, VK_SUBTRACT}))
        Zoom(-1);
    else if (ctrl && !alt && !shift && IsKey(Key, {'0', VK_NUMPAD0}))
        Zoom(0);
    else if (!ctrl && !alt && !shift && Key == VK_F1)
        ShowKeys();
    else
        return;
    Key = 0;
}

void TForm1::FormMouseWheel(TObject *, TShiftState Shift, int WheelDelta, bool &Handled)
{
    if (!(Shift & ssCtrl))
        return;
    Handled = true;
    // A fine-grained wheel turns in parts of a notch; a step is a notch.
    wheel_ += WheelDelta;
    while (wheel_ >= WHEEL_DELTA) {
        wheel_ -= WHEEL_DELTA;
        Zoom(1);
    }
    while (wheel_ <= -WHEEL_DELTA) {
        wheel_ += WHEEL_DELTA;
        Zoom(-1);
    }
}

TMemo *TForm1::ActiveView() const
{
    return PageControl1->ActivePage() == TabSheet1 ? Memo1 : Memo2;
}

void TForm1::ShowPageOf(TMemo *view)
{
    PageControl1->SetActivePage(view == Memo1 ? TabSheet1 : TabSheet2);
}

Content::Place TForm1::Here() const
{
    TMemo *view = ActiveView();
    Content::Place p;
    p.page = PageControl1->ActivePageIndex();
    // The top line is kept as the character on it, which a zoom between
    // leaves on the top line.
    p.topLine = view->TopChar();
    p.selStart = view->SelStart();
    p.selLength = view->SelLength();
    return p;
}

void TForm1::Restore(const Content::Place &place)
{
    PageControl1->SetActivePageIndex(place.page);
    TMemo *view = ActiveView();
    view->SetSelStart(place.selStart);
    view->SetSelLength(place.selLength);
    view->SetTopChar(place.topLine);
    view->SetFocus();
}

void TForm1::RecordJump()
{
    history_.Jumped(Here());
}

void TForm1::GoBack()
{
    if (const auto place = history_.Back(Here()))
        Restore(*place);
}

void TForm1::GoForward()
{
    if (const auto place = history_.Forward(Here()))
        Restore(*place);
}

void TForm1::ShowOnTopLine(TMemo *view, int start, int length)
{
    ShowPageOf(view);
    SendMessageW(view->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    view->SetSelStart(start);
    view->SetSelLength(length);
    view->SetFocus();
}

void TForm1::OpenFind()
{
    if (!FindDialog1) {
        FindDialog1 = new TFindDialog(this);
        // Chinese has no words to match whole; case matters for Latin letters only.
        FindDialog1->SetOptions(frDown | frHideWholeWord);
        FindDialog1->SetTitle(u"查找");
        FindDialog1->OnFind = [this](TObject *sender) { FindDialog1Find(sender); };
        FindDialog1->OnClose = [this](TObject *sender) { FindDialog1Close(sender); };
    }
    if (!FindDialog1->Showing()) {
        FindDialog1->SetTitle(u"查找");
        // The hits show in the views while the find window has the focus.
        Memo1->SetHideSelection(false);
        Memo2->SetHideSelection(false);
    }
    FindDialog1->Execute();
}

void TForm1::FindDialog1Find(TObject *)
{
    FindNext(FindDialog1->Options() & frDown);
}

void TForm1::FindDialog1Close(TObject *)
{
    Memo1->SetHideSelection(true);
    Memo2->SetHideSelection(true);
    ActiveView()->SetFocus();
}

void TForm1::SetFindCaption(int hit, int hits)
{
    if (!FindDialog1)
        return;
    if (hits > 0)
        FindDialog1->SetTitle(u"查找 " + Utf8ToString(std::to_string(hit + 1) + "/" + std::to_string(hits)));
    else
        FindDialog1->SetTitle(u"查找");
}

void TForm1::FindNext(bool forward)
{
    if (!FindDialog1 || FindDialog1->FindText().empty()) {
        OpenFind();
        return;
    }
    TMemo *view = ActiveView();
    const String text = view->Text();
    const auto hits = Content::FindAll(text, FindDialog1->FindText(), FindDialog1->Options() & frMatchCase);
    const int i = Content::NextHit(hits, view->SelStart(), view->SelLength(), forward);
    if (i < 0) {
        SetFindCaption(-1, 0);
        ShowMessage(Content::kNotFound);
        // The user goes on typing in the find window, which the box took
        // the activation from.
        if (FindDialog1->Showing())
            FindDialog1->Execute();
        return;
    }
    RecordJump();
    // A hit comes into view the least way, as the edit control scrolls
    // its caret; the find window keeps the focus while it shows.
    view->SetSelStart(hits[static_cast<size_t>(i)].start);
    view->SetSelLength(hits[static_cast<size_t>(i)].Length());
    SetFindCaption(i, static_cast<int>(hits.size()));
    if (!FindDialog1->Showing())
        view->SetFocus();
}

void TForm1::OpenEntries()
{
    if (!Form2)
        Application->CreateForm(Form2);
    Form2->ShowEntries(Content::ReadEntries(Memo2->Text()));
}

void TForm1::GoToEntry(const Content::Entry &entry)
{
    const int at = Content::LocateEntry(Memo2->Text(), entry);
    if (at < 0) {
        ShowMessage(Content::kNotFound);
        return;
    }
    RecordJump();
    ShowOnTopLine(Memo2, at, entry.nameLength);
}

void TForm1::Zoom(int step)
{
    TMemo *view = ActiveView();
    int &at = zoom_[view == Memo1 ? 0 : 1];
    const int target = step == 0 ? 0 : std::clamp(at + step, -kDesignedStep, kLastStep - kDesignedStep);
    if (target == at)
        return;
    TFont font = view->Font();
    const int designed = designedHeight_[view == Memo1 ? 0 : 1];
    font.Height = (designed * kZoomSteps[kDesignedStep + target] - 50) / 100;
    at = target;
    // The character on the top line stays there; the selection and the
    // window are not touched.
    const int top = view->TopChar();
    view->SetFont(font);
    view->SetTopChar(top);
}

void TForm1::CopyWithCitation()
{
    TMemo *view = ActiveView();
    const String selected = view->SelText();
    if (selected.empty())
        return;
    const String title = Content::BookTitle(ListBox1->Items()->Get(0));
    const String cite =
        view == Memo2 ? Content::Citation(view->Text(), view->SelStart(), title) : Content::IntroductionCitation(title);
    Clipboard()->SetAsText(selected + u"\r\n" + cite);
}

void TForm1::ShowKeys()
{
    ShowMessage(u"Ctrl+F\t查找…\r\n"
                u"F3\t查找下一个\r\n"
                u"Shift+F3\t查找上一个\r\n"
                u"Ctrl+G\t转到条目…\r\n"
                u"Alt+←\t后退\r\n"
                u"Alt+→\t前进\r\n"
                u"Ctrl+Shift+C\t复制并注明出处\r\n"
                u"Ctrl++ / Ctrl+滚轮\t放大\r\n"
                u"Ctrl+-\t缩小\r\n"
                u"Ctrl+0\t原始大小\r\n"
                u"Ctrl+Tab / Ctrl+PgDn\t下一页\r\n"
                u"Ctrl+Shift+Tab / Ctrl+PgUp\t上一页\r\n"
                u"Tab / Shift+Tab\t下一个 / 上一个控件\r\n"
                u"F1\t按键一览");
}
