#pragma once
// Conversions between the layer's values and Qt's: strings (both UTF-16, so
// plain copies), pictures and fonts. Internal to the Qt widgetset; tests
// reach the last two through QtAccess.h.
#include <QString>

#include "vcl/Graphics.h"
#include "vcl/PngImage.h"
#include "vcl/System.h"

class QFont;
class QImage;

namespace Vcl::QtWS {

inline QString ToQ(std::u16string_view s)
{
    return QString(reinterpret_cast<const QChar *>(s.data()), static_cast<qsizetype>(s.size()));
}

inline String FromQ(const QString &s)
{
    return String(reinterpret_cast<const char16_t *>(s.utf16()), static_cast<size_t>(s.size()));
}

// A copy of the picture's pixels (defined in QtExtCtrls.cpp).
QImage ToQImage(const PngImage::Image &picture);
// The font as Qt draws it, with the Windows family names mapped to installed
// families that have Simplified Chinese glyph forms (defined in QtFonts.cpp,
// beside the table of those families).
QFont ToQFont(const TFont &font);

}  // namespace Vcl::QtWS
