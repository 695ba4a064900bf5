#pragma once
// The Win32 widgetset as a whole: everything the layer asks of the system
// (TWidgetSet) and the table of its adapter factories, one per control kind.
// Internal to the Win32 widgetset.
#include <windows.h>

#include "vcl/WSForms.h"

namespace Vcl::Win32WS {

class TWin32WidgetSet final : public TWidgetSet {
public:
    void InitProcess(int &, char **) override;
    void Initialize() override;
    void Run() override;
    void Terminate() override;
    void ProcessMessages() override;
    String ExeName() const override;
    bool OwnsToolkit() const override;
    void Finalize() override;

    void ShowBox(TBoxKind kind, const String &text, const String &caption) override;
    void Warn(const std::string &utf8) override;

    std::optional<std::string> Resource(std::string_view type, std::string_view name) override;
    std::string ResourceOrigin(std::string_view type, std::string_view name) override;
    std::vector<std::string> ResourceNames(std::string_view type) override;

    std::optional<std::string> CheckStyle(const StyleFile::Style &) override;
    void ApplyStyle(const StyleFile::Style *style) override;

    void SetDesktopFileName(const String &id) override;
    bool OpenUrl(const String &url) override;
    bool DecodeImage(std::string_view, PngImage::Image &) override;
    String ClipboardText() override;
    void SetClipboardText(const String &text) override;

    // The factories, one per control kind, each defined in the file of its
    // kind (Win32Forms.cpp, Win32StdCtrls.cpp, Win32Memo.cpp, ...).
    std::unique_ptr<TWSForm> CreateForm(TForm *form) override;
    std::unique_ptr<TWSButton> CreateButton(TButton *button) override;
    std::unique_ptr<TWSEdit> CreateEdit(TEdit *edit) override;
    std::unique_ptr<TWSGroupBox> CreateGroupBox(TGroupBox *box) override;
    std::unique_ptr<TWSMemo> CreateMemo(TMemo *memo) override;
    std::unique_ptr<TWSListBox> CreateListBox(TListBox *list) override;
    std::unique_ptr<TWSTabSheet> CreateTabSheet(TTabSheet *sheet) override;
    std::unique_ptr<TWSPageControl> CreatePageControl(TPageControl *pages) override;
    std::unique_ptr<TWSStatusBar> CreateStatusBar(TStatusBar *bar) override;
    std::unique_ptr<TWSImage> CreateImage(TImage *image) override;
    std::unique_ptr<TWSFindDialog> CreateFindDialog(TFindDialog *dialog) override;

private:
    static void Dispatch(MSG &msg);
    static BOOL CALLBACK RefreshTree(HWND h, LPARAM);
    static BOOL CALLBACK RefreshChild(HWND h, LPARAM);

    bool initialized_ = false;
    bool terminated_ = false;
};

}  // namespace Vcl::Win32WS
