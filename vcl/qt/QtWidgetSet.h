#pragma once
// The Qt widgetset as a whole: everything the layer asks of the toolkit
// (TWidgetSet) and the table of its adapter factories, one per control kind.
// Internal to the Qt widgetset.
#include "vcl/WSForms.h"

namespace Vcl::QtWS {

class TQtWidgetSet final : public TWidgetSet {
public:
    void InitProcess(int &argc, char **argv) override;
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

    std::optional<std::string> CheckStyle(const StyleFile::Style &style) override;
    void ApplyStyle(const StyleFile::Style *style) override;

    void SetDesktopFileName(const String &id) override;
    bool OpenUrl(const String &url) override;
    bool DecodeImage(std::string_view bytes, PngImage::Image &out) override;
    String ClipboardText() override;
    void SetClipboardText(const String &text) override;

    // The factories, one per control kind, each defined in the file of its
    // kind (QtForms.cpp, QtStdCtrls.cpp, QtMemo.cpp, ...).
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
    bool ownsToolkit_ = false;
};

}  // namespace Vcl::QtWS
