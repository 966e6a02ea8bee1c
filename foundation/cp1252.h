#pragma once

// Windows-1252, the single-byte text encoding of every stored file, stream
// and record of the program. Not Latin-1: 0x80 is the euro sign and
// 0x80-0x9F hold typographic characters.

#include <QByteArray>
#include <QString>

namespace ib {

char16_t Cp1252NaarUnicode(unsigned char b);

QString VanCp1252(const QByteArray& bytes);
QString VanCp1252(const char* bytes, qsizetype lengte);

// Characters that Windows-1252 cannot hold become '?', one per code point.
QByteArray NaarCp1252(const QString& tekst);
// The same into a buffer: at most `max` bytes are written; returns how many.
qsizetype NaarCp1252(QStringView tekst, char* uit, qsizetype max);

bool IsCp1252Teken(QChar c);

}  // namespace ib
