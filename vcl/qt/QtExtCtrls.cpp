// Pictures over a Qt label.
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "QtControls.h"
#include "QtWidgetSet.h"

namespace Vcl::QtWS {

QImage ToQImage(const PngImage::Image &picture)
{
    return QImage(reinterpret_cast<const uchar *>(picture.Argb.data()), picture.Width, picture.Height,
                  QImage::Format_ARGB32)
        .copy();
}

namespace {

class QtImage : public QtControl<TWSImage> {
public:
    explicit QtImage(TImage *) : QtControl(new QLabel, "TImage") { Label()->setFocusPolicy(Qt::NoFocus); }
    QLabel *Label() const { return static_cast<QLabel *>(Widget()); }

    void SetPicture(const PngImage::Image &picture) override
    {
        QPixmap pm = QPixmap::fromImage(ToQImage(picture));
        // Drawn at its own size in logical pixels, as on the platform.
        pm.setDevicePixelRatio(1.0);
        Label()->setPixmap(pm);
    }
    void SetCenter(bool center) override
    {
        Label()->setAlignment(center ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    }
    void SetStretch(bool stretch) override { Label()->setScaledContents(stretch); }
};

}  // namespace

std::unique_ptr<TWSImage> TQtWidgetSet::CreateImage(TImage *image)
{
    return std::make_unique<QtImage>(image);
}

}  // namespace Vcl::QtWS
