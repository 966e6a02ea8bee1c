#pragma once

// A picture for the RTF letters of tests: a PNG or JPEG of one colour, as
// the hexadecimal digits a "\pngblip" or "\jpegblip" carries.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace ibtest {

inline QByteArray BeeldHex(const QColor& kleur, int breedte, int hoogte, const char* formaat)
{
    QImage beeld(breedte, hoogte, QImage::Format_RGB32);
    beeld.fill(kleur);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    beeld.save(&buffer, formaat);
    return bytes.toHex();
}

inline QByteArray PngHex(const QColor& kleur, int breedte, int hoogte) { return BeeldHex(kleur, breedte, hoogte, "PNG"); }

// The same picture as a JPEG ("\jpegblip").
inline QByteArray JpegHex(const QColor& kleur, int breedte, int hoogte) { return BeeldHex(kleur, breedte, hoogte, "JPG"); }

}  // namespace ibtest
