#pragma once
// Pictures.
#include <cstdint>
#include <vector>

#include "Controls.h"
#include "PngImage.h"

namespace Vcl {

class TWSImage;

class TImage : public TControl {
public:
    explicit TImage(TComponent *AOwner);
    TWSImage *WS() const;
    // Loads a picture from its stored form: the graphic class's name as a
    // length-prefixed string, then the image file itself (PNG).
    void LoadPictureData(const std::vector<std::uint8_t> &data);
    void LoadPng(const std::vector<std::uint8_t> &png);
    // A PNG file's pixels: our decoder's where it reads the file, the
    // widgetset's for what it does not (interlaced or 16-bit).
    static PngImage::Image DecodePng(const std::vector<std::uint8_t> &png);
    int PictureWidth() const { return picture_.Width; }
    int PictureHeight() const { return picture_.Height; }
    bool Center() const { return center_; }
    void SetCenter(bool v);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v);
    bool ReadProperty(TReader &reader, const FormText::Property &prop) override;

private:
    PngImage::Image picture_;
    bool center_ = false;
    bool stretch_ = false;
};

}  // namespace Vcl
