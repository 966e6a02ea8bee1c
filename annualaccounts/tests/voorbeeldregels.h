#pragma once

// The visible lines of the print preview, trailing blanks removed and empty
// lines left out, as the statement and card-listing tests compare them.

#include "foundation/cp1252.h"
#include "print/afdrukstaat.h"
#include "print/afdrukregels.h"

#include <QStringList>

inline QStringList ZichtbareVoorbeeldRegels()
{
    QStringList regels;
    for (const QByteArray& r : AfdrukStaat().VoorbeeldRegels) {
        QByteArray zichtbaar;
        for (char c : r)
            if (IsZichtbaar(c)) zichtbaar += c;
        QString z = ib::VanCp1252(zichtbaar);
        while (z.endsWith(u' ')) z.chop(1);
        if (!z.trimmed().isEmpty()) regels << z;
    }
    return regels;
}
