#include "Unit2.h"

#include <algorithm>

#include "Unit1.h"
#include "vcl/Windows.h"

using namespace Vcl;

TForm2 *Form2 = nullptr;

TForm2::TForm2(TComponent *Owner) : TForm(Owner)
{
    InitInheritedComponent("TFORM2");
    Edit1->SetAccessibleName(u"筛选条目");
    ListBox1->SetAccessibleName(u"条目");
    OnKeyDown = [this](TObject *sender, WORD &key, TShiftState shift) { FormKeyDown(sender, key, shift); };
}

std::map<std::string, TFieldBinding> TForm2::FieldTable()
{
    return {Field("Edit1", Edit1), Field("ListBox1", ListBox1)};
}

std::map<std::string, TNotifyEvent> TForm2::HandlerTable()
{
    return {Handler("Edit1Change", &TForm2::Edit1Change), Handler("ListBox1DblClick", &TForm2::ListBox1DblClick)};
}

void TForm2::ShowEntries(std::vector<Content::Entry> entries)
{
    entries_ = std::move(entries);
    shown_.clear();
    Edit1->SetText(String());
    Edit1Change(Edit1);
    Show();
    Edit1->SetFocus();
}

void TForm2::Edit1Change(TObject *)
{
    shown_ = Content::FilterEntries(entries_, Edit1->Text());
    std::vector<String> lines;
    lines.reserve(shown_.size());
    for (const int i : shown_)
        lines.push_back(entries_[static_cast<size_t>(i)].display);
    ListBox1->Items()->SetStrings(lines);
    // The first match is the one Enter takes.
    ListBox1->SetItemIndex(shown_.empty() ? -1 : 0);
}

void TForm2::ListBox1DblClick(TObject *)
{
    Choose(ListBox1->ItemIndex());
}

void TForm2::FormKeyDown(TObject *, WORD &Key, TShiftState Shift)
{
    if (Shift & (ssCtrl | ssAlt))
        return;
    const int n = static_cast<int>(shown_.size());
    if (Key == VK_RETURN) {
        Choose(ListBox1->ItemIndex());
    } else if (Key == VK_ESCAPE) {
        Close();
    } else if ((Key == VK_DOWN || Key == VK_UP) && Edit1->Focused() && n > 0) {
        // The arrows walk the list while the typing goes on in the filter.
        const int at = ListBox1->ItemIndex();
        ListBox1->SetItemIndex(std::clamp(at + (Key == VK_DOWN ? 1 : -1), 0, n - 1));
    } else {
        return;
    }
    Key = 0;
}

void TForm2::Choose(int index)
{
    if (index < 0 || index >= static_cast<int>(shown_.size()))
        return;
    const Content::Entry entry = entries_[static_cast<size_t>(shown_[static_cast<size_t>(index)])];
    Close();
    Form1->GoToEntry(entry);
}
