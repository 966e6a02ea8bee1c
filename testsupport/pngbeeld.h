#pragma once

// A picture for the RTF letters of tests: a PNG of one colour, as the
// hexadecimal digits a "\pngblip" carries.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace ibtest {

inline QByteArray PngHex(const QColor& kleur, int breedte, int hoogte)
{
    QImage beeld(breedte, hoogte, QImage::Format_RGB32);
    beeld.fill(kleur);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    beeld.save(&buffer, "PNG");
    return png.toHex();
}

}  // namespace ibtest
