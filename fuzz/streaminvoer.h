#pragma once

// The input shaping of the stream targets, so that short inputs reach deep
// into a valid document: the first byte of an input chooses how the rest is
// used:
//   0: the rest is the whole stream;
//   1: four bytes give an offset into the valid stream, the rest overwrites
//      the stream from there;
//   2: four bytes give the length at which the valid stream is cut, the rest
//      is appended.

#include "foundation/recordbytes.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>

inline QByteArray StreamInvoer(const uint8_t* data, size_t size, const QByteArray& geldig)
{
    if (size == 0) return {};
    const char* rest = reinterpret_cast<const char*>(data) + 1;
    qsizetype restGrootte = static_cast<qsizetype>(size) - 1;
    const uint8_t soort = data[0] % 3;
    if (soort == 0 || restGrootte < 4) return QByteArray(rest, restGrootte);
    const qsizetype positie = static_cast<uint32_t>(ib::LeesInt32(rest)) % (geldig.size() + 1);
    rest += 4;
    restGrootte -= 4;
    QByteArray invoer = soort == 1 ? geldig : geldig.left(positie);
    if (soort == 1)
        invoer.replace(positie, std::min(restGrootte, invoer.size() - positie), QByteArray(rest, restGrootte));
    else
        invoer.append(rest, restGrootte);
    return invoer;
}
