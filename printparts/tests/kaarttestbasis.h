#pragma once

// Shared set-up of the print tests that print box cards: the box table
// built, an empty card store, cards added one by one, and the visible lines
// a print call leaves.

#include "printinhoudtestbasis.h"

#include "calc/aangiftetabellen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "print/afdrukjob.h"
#include "print/blokbuffer.h"
#include "printparts/kaarttabel.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class KaartTestBasis : public PrintInhoudTestBasis {
protected:
    void SetUp() override
    {
        PrintInhoudTestBasis::SetUp();
        BouwDoostabel();
        Kaartenbak().Maak();
        AfdrukInstellingen().ValSymAfdruk = 0;
    }
    void TearDown() override
    {
        ResetKaartenbak();
        ResetDoostabel();
        PrintInhoudTestBasis::TearDown();
    }

    struct TKaartInhoud {
        const char* code;
        const char* letter;
        const char* tekst;
        const char* tekst2;
        const char* soort;
        std::vector<std::pair<int, int32_t>> bedragen;
    };
    static void Kaart(const TKaartInhoud& k)
    {
        TKaartenbak& bak = Kaartenbak();
        const int slot = bak.VolgendeVrij();
        TKaart& kaart = bak.Kaart(slot);
        LeegKaart(kaart);
        kaart.ZetCode(QString::fromLatin1(k.code));
        kaart.ZetLetter(QString::fromLatin1(k.letter));
        kaart.ZetOmschrijving(QString::fromLatin1(k.tekst));
        kaart.ZetOmschrijving2(QString::fromLatin1(k.tekst2));
        kaart.ZetIndicator(QString::fromLatin1(k.soort));
        for (const auto& [i, v] : k.bedragen) kaart.ZetBedrag(i, v);
        bak.ZetStatus(slot, 1);
        bak.ZetVolgendeVrij(slot + 1);
    }

    // The visible lines that the content prints in one job, trailing blanks
    // removed; empty lines are kept only when asked.
    static QStringList Afdruk(const std::function<void()>& inhoud, bool legeRegels = false)
    {
        ZetVoorbeeldJob();
        WinPrinterCalc();  // the print settings' left margin of 0
        DrukAf([&] {
            inhoud();
            LeegRegelBuffer();
        });
        QStringList regels;
        for (const QByteArray& r : AfdrukStaat().VoorbeeldRegels) {
            QString z = Zichtbaar(r);
            while (z.endsWith(u' ')) z.chop(1);
            if (legeRegels || !z.isEmpty()) regels << z;
        }
        return regels;
    }
};

// An amount field of 11 positions at the column, after `voor` characters.
inline QString Bedrag(int kolom, qsizetype voor, const QString& bedrag)
{
    return QString(kolom - 1 - voor, u' ') + bedrag.rightJustified(11);
}

// The card tests that also print the box sections: the calculation's
// variables made, the box sections and the tables of the return empty, and
// the print kind back to 0 afterwards.
class RubriekTestBasis : public KaartTestBasis {
protected:
    void SetUp() override
    {
        KaartTestBasis::SetUp();
        MaakRekenvariabelen();
        ResetAangifteRubrieken();
        ResetAangifteTabellen();
    }
    void TearDown() override
    {
        AfdrukSoort() = 0;
        ResetAangifteTabellen();
        ResetAangifteRubrieken();
        KaartTestBasis::TearDown();
    }
};
