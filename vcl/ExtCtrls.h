#pragma once
// Pictures.
#include <cstdint>
#include <vector>

#include "Controls.h"

class QImage;

namespace Vcl {

class TImage : public TControl {
public:
    explicit TImage(TComponent *AOwner);
    // Loads a picture from its stored form: the graphic class's name as a
    // length-prefixed string, then the image file itself (PNG).
    void LoadPictureData(const std::vector<std::uint8_t> &data);
    void LoadPng(const std::vector<std::uint8_t> &png);
    // The picture as the toolkit's image, decoded without the toolkit's
    // image plugins where the PNG allows it.
    static QImage DecodePng(const std::vector<std::uint8_t> &png);
    int PictureWidth() const;
    int PictureHeight() const;
    bool Center() const { return center_; }
    void SetCenter(bool v);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v);
    bool ReadProperty(TReader &reader, const FormText::Property &prop) override;

private:
    void UpdateAlignment();
    bool center_ = false;
    bool stretch_ = false;
};

}  // namespace Vcl
