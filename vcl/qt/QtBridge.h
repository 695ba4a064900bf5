#pragma once
// Conversions between the layer's strings and Qt's; both are UTF-16, so these
// are plain copies. Internal to the Qt widgetset and its tests.
#include <QString>

#include "vcl/System.h"

namespace Vcl {

inline QString ToQ(std::u16string_view s)
{
    return QString(reinterpret_cast<const QChar *>(s.data()), static_cast<qsizetype>(s.size()));
}

inline String FromQ(const QString &s)
{
    return String(reinterpret_cast<const char16_t *>(s.utf16()), static_cast<size_t>(s.size()));
}

}  // namespace Vcl
