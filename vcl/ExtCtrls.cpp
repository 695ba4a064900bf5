#include "ExtCtrls.h"

#include <QLabel>
#include <QImage>
#include <QPixmap>

#include "PngImage.h"

namespace Vcl {

TImage::TImage(TComponent *AOwner) : TControl(AOwner)
{
    PlaceAt(0, 0, 105, 105);
    auto *l = new QLabel;
    l->setFocusPolicy(Qt::NoFocus);
    AttachWidget(l, "TImage");
    UpdateAlignment();
}

QImage TImage::DecodePng(const std::vector<std::uint8_t> &png)
{
    try {
        const auto img = PngImage::Decode(std::string_view(reinterpret_cast<const char *>(png.data()), png.size()));
        return QImage(reinterpret_cast<const uchar *>(img.Argb.data()), img.Width, img.Height,
                      QImage::Format_ARGB32)
            .copy();
    } catch (const PngImage::EPngError &) {
        // An interlaced or 16-bit picture: the toolkit's reader knows those.
        QImage img;
        if (!img.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"))
            throw Exception(u"Invalid PNG image data");
        return img;
    }
}

void TImage::LoadPng(const std::vector<std::uint8_t> &png)
{
    QPixmap pm = QPixmap::fromImage(DecodePng(png));
    auto *l = static_cast<QLabel *>(Widget());
    // Drawn at its own size in logical pixels, as on the platform.
    pm.setDevicePixelRatio(1.0);
    l->setPixmap(pm);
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

int TImage::PictureWidth() const
{
    return static_cast<QLabel *>(Widget())->pixmap().width();
}

int TImage::PictureHeight() const
{
    return static_cast<QLabel *>(Widget())->pixmap().height();
}

void TImage::SetCenter(bool v)
{
    center_ = v;
    UpdateAlignment();
}

void TImage::SetStretch(bool v)
{
    stretch_ = v;
    static_cast<QLabel *>(Widget())->setScaledContents(v);
}

void TImage::UpdateAlignment()
{
    static_cast<QLabel *>(Widget())->setAlignment(center_ ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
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
    } else if (p.Name == "Center") SetCenter(r.Boolean(p.Val));
    else if (p.Name == "Stretch") SetStretch(r.Boolean(p.Val));
    else if (p.Name == "Proportional" || p.Name == "Transparent") r.Boolean(p.Val);
    else return TControl::ReadProperty(r, p);
    return true;
}

}  // namespace Vcl
