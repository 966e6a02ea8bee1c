#pragma once

// Shared set-up of the print-content tests: the print parts' fixture with
// the page headers of this folder registered, the start-up columns, no left
// margin, the office's name not above the headers, and a declarant and a
// partner with name, personal number and place.

#include "print/tests/onderdeeltestbasis.h"

#include "calc/rekenvariabelen.h"
#include "foundation/cp1252.h"
#include "foundation/kantooridentiteit.h"
#include "print/afdrukregels.h"
#include "printparts/koplabels.h"
#include "printparts/paginakop.h"
#include "printparts/taalmodus.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonveldnamen.h"

class PrintInhoudTestBasis : public OnderdeelTestBasis {
protected:
    void SetUp() override
    {
        OnderdeelTestBasis::SetUp();
        ResetRekenGegevens();
        ResetOndernemingen();
        WisKantoorIdentiteit();
        ZetEngelsUit();
        InitControlelijstAfdruk();
        OnderdeelDiensten().paginaKop = &BouwPaginaKop;
        OnderdeelDiensten().zetEngelsAan = &ZetEngelsAan;
        OnderdeelDiensten().zetEngelsUit = &ZetEngelsUit;
        AfdrukInstellingen().LinkerM = 0;
        AfdrukInstellingen().KantNaamErboven = 0;
        ZetPersoon(pr::Aangever, "J.P.", "", "Jansen", "123456782", "Brussel", "België");
        ZetPersoon(pr::Partner, "A.", "de", "Vries", "111222333", "Utrecht", "");
    }
    void TearDown() override
    {
        ZetEngelsUit();
        WisKantoorIdentiteit();
        ResetOndernemingen();
        ResetRekenGegevens();
        OnderdeelTestBasis::TearDown();
    }

    static void ZetPersoon(int p, const char* voorletters, const char* tussenvoegsel, const char* achternaam,
                           const char* bsn, const char* plaats, const char* land)
    {
        ZetPersoonVeld(p, pveld::p_voorvoegsels, QString::fromUtf8(voorletters));
        ZetPersoonVeld(p, pveld::p_tussenvoegsels, QString::fromUtf8(tussenvoegsel));
        ZetPersoonVeld(p, pveld::P_Achternaam, QString::fromUtf8(achternaam));
        ZetPersoonVeld(p, pveld::P_Sofi, QString::fromUtf8(bsn));
        ZetPersoonVeld(p, pveld::P_Plaats, QString::fromUtf8(plaats));
        ZetPersoonVeld(p, pveld::P_Land, QString::fromUtf8(land));
    }

    // The visible text of a print line, blanks included.
    static QString Zichtbaar(const QByteArray& regel)
    {
        QByteArray uit;
        for (char c : regel)
            if (IsZichtbaar(c)) uit += c;
        return ib::VanCp1252(uit);
    }

    // The visible text of the preview's lines, trailing blanks removed.
    static QStringList VoorbeeldTekst()
    {
        QStringList regels;
        for (const QByteArray& r : AfdrukStaat().VoorbeeldRegels) {
            QString z = Zichtbaar(r);
            while (z.endsWith(u' ')) z.chop(1);
            regels << z;
        }
        return regels;
    }

    // The visible text of the header lines.
    static QStringList KopRegels()
    {
        const TAfdrukStaat& s = AfdrukStaat();
        QStringList regels;
        for (int i = 0; i < s.KopAantal; ++i) regels << Zichtbaar(s.PaginaKop[static_cast<std::size_t>(i)]);
        return regels;
    }
};
