#pragma once
// The look of a style file through Qt. Internal to the Qt widgetset.
#include <optional>
#include <string>

#include "vcl/StyleFile.h"

namespace Vcl::QtWS {

std::optional<std::string> CheckStyle(const StyleFile::Style &style);
// nullptr gives back the toolkit's own look.
void ApplyStyle(const StyleFile::Style *style);

}  // namespace Vcl::QtWS
