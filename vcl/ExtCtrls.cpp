#include "ExtCtrls.h"

#include <string_view>

#include "WSForms.h"

namespace Vcl {

TImage::TImage(TComponent *AOwner) : TControl(AOwner)
{
    PlaceAt(0, 0, 105, 105);
    AttachWidget(WidgetSet().CreateImage(this));
    WS()->SetCenter(center_);
}

TWSImage *TImage::WS() const
{
    return static_cast<TWSImage *>(TControl::WS());
}

PngImage::Image TImage::DecodePng(const std::vector<std::uint8_t> &png)
{
    const std::string_view bytes(reinterpret_cast<const char *>(png.data()), png.size());
    try {
        return PngImage::Decode(bytes);
    } catch (const PngImage::EPngError &) {
        PngImage::Image img;
        if (!WidgetSet().DecodeImage(bytes, img))
            throw Exception(u"Invalid PNG image data");
        return img;
    }
}

void TImage::LoadPng(const std::vector<std::uint8_t> &png)
{
    picture_ = DecodePng(png);
    WS()->SetPicture(picture_);
}

void TImage::LoadPictureData(const std::vector<std::uint8_t> &data)
{
    if (data.empty() || data[0] + 1u > data.size())
        throw Exception(u"Picture data without a graphic class");
    const std::string cls(data.begin() + 1, data.begin() + 1 + data[0]);
    if (cls != "TPngImage" && cls != "TPNGObject")
        throw Exception("Unsupported graphic class " + cls);
    LoadPng(std::vector<std::uint8_t>(data.begin() + 1 + data[0], data.end()));
}

void TImage::SetCenter(bool v)
{
    center_ = v;
    WS()->SetCenter(v);
}

void TImage::SetStretch(bool v)
{
    stretch_ = v;
    WS()->SetStretch(v);
}

bool TImage::ReadProperty(TReader &r, const FormText::Property &p)
{
    if (p.Name == "Picture.Data") {
        if (p.Val.Kind != FormText::ValueKind::Binary)
            r.Error("binary data expected", p.Val);
        try {
            LoadPictureData(p.Val.Binary);
        } catch (const Exception &e) {
            r.Error(e.what(), p.Val);
        }
    } else if (p.Name == "Center")
        SetCenter(r.Boolean(p.Val));
    else if (p.Name == "Stretch")
        SetStretch(r.Boolean(p.Val));
    else if (p.Name == "Proportional" || p.Name == "Transparent")
        r.Boolean(p.Val);
    else
        return TControl::ReadProperty(r, p);
    return true;
}

}  // namespace Vcl
