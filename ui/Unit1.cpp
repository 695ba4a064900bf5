#include "Unit1.h"

#include <cstdlib>

#include "BuildValues.h"
#include "content/VolumeLookup.h"
#include "vcl/Dialogs.h"
#include "vcl/ShellApi.h"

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
}

std::map<std::string, TFieldBinding> TForm1::FieldTable()
{
    return {Field("Image1", Image1),         Field("StatusBar1", StatusBar1), Field("Button1", Button1),
            Field("Edit_SoftVer", Edit_SoftVer), Field("Button2", Button2),   Field("PageControl1", PageControl1),
            Field("TabSheet1", TabSheet1),   Field("Memo1", Memo1),           Field("TabSheet2", TabSheet2),
            Field("GroupBox1", GroupBox1),   Field("ListBox1", ListBox1),     Field("GroupBox2", GroupBox2),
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
