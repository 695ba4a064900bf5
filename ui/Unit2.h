#pragma once
// The entry window: a filter over every entry of the three volumes; the
// entry chosen is shown in the main window's content view.
#include <vector>

#include "content/Entries.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TForm2 : public Vcl::TForm {
public:
    Vcl::TEdit *Edit1 = nullptr;
    Vcl::TListBox *ListBox1 = nullptr;

    void Edit1Change(Vcl::TObject *Sender);
    void ListBox1DblClick(Vcl::TObject *Sender);
    void FormKeyDown(Vcl::TObject *Sender, WORD &Key, Vcl::TShiftState Shift);

    explicit TForm2(Vcl::TComponent *Owner);

    // Shows the window over the entries as the text holds them now, the
    // filter empty and every entry listed.
    void ShowEntries(std::vector<Content::Entry> entries);

protected:
    std::map<std::string, Vcl::TFieldBinding> FieldTable() override;
    std::map<std::string, Vcl::TNotifyEvent> HandlerTable() override;

private:
    // Closes the window and shows the entry listed at index, if any.
    void Choose(int index);

    std::vector<Content::Entry> entries_;
    // The entries listed, as indices into entries_.
    std::vector<int> shown_;
};

extern TForm2 *Form2;
