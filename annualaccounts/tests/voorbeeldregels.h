#pragma once

// The visible lines of the print preview, trailing blanks removed and empty
// lines left out, as the statement and card-listing tests compare them; and
// the lines one content routine prints as a job of its own.

#include "foundation/cp1252.h"
#include "print/afdrukjob.h"
#include "print/afdrukstaat.h"
#include "print/afdrukregels.h"
#include "print/tests/afdruktestbasis.h"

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

// The visible lines of the content printed as a screen job of its own, on
// the fixed test page; the print state is restored afterwards.
inline QStringList AfgedruktAlsVoorbeeld(const TInhoudRoutine& inhoud)
{
    ZetTestMeetbron();
    TAfdrukStaat& s = AfdrukStaat();
    s.Linkermarge.clear();
    s.UitvoerSoort = TUitvoerSoort::Scherm;
    s.VoorbeeldInLijst = true;
    s.VoorbeeldOpnieuw = true;
    DrukAf(inhoud);
    QStringList regels = ZichtbareVoorbeeldRegels();
    RegistreerMeetbron({});
    HerstelAfdrukStaat();
    return regels;
}
