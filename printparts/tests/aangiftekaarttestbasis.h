#pragma once

// Shared set-up of the tests of the return form's income and later
// sections: the section fixture with the income sections registered, the
// box table and card store, and helpers for flags, items, cards and the
// printed headings and amounts.

#include "aangiftesectietestbasis.h"

#include "calc/leningenenaandelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/eigenwoningleningen.h"
#include "printparts/aangifteinkomensecties.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"

#include <initializer_list>
#include <utility>

class AangifteKaartTestBasis : public AangifteSectieTestBasis {
protected:
    void SetUp() override
    {
        AangifteSectieTestBasis::SetUp();
        ResetAangifteRubrieken();
        ResetLeningenEnAandelen();
        BouwDoostabel();
        Kaartenbak().Maak();
        AfdrukInstellingen().ValSymAfdruk = 0;  // no currency sign before the amounts
        RegistreerAangifteInkomenSecties();
    }
    void TearDown() override
    {
        ResetKaartenbak();
        ResetDoostabel();
        ResetLeningenEnAandelen();
        ResetAangifteRubrieken();
        AangifteSectieTestBasis::TearDown();
    }

    static void Vlag(int vlag, int blok = 0, int sectie = 0) { RubriekVlag(sectie, blok, vlag) = 1; }
    static void Items(std::initializer_list<std::pair<int, int32_t>> items, int blok = 0, int sectie = 0)
    {
        for (const auto& [n, v] : items) Item(sectie, blok, n) = v;
    }
    static void Kaart(const char* code, const char* tekst, const char* tekst2, const char* periode2,
                      std::initializer_list<std::pair<int, int32_t>> bedragen)
    {
        TKaartenbak& bak = Kaartenbak();
        const int slot = bak.VolgendeVrij();
        TKaart& k = bak.Kaart(slot);
        LeegKaart(k);
        k.ZetCode(QString::fromLatin1(code));
        k.ZetLetter(QStringLiteral("A"));
        k.ZetOmschrijving(QString::fromUtf8(tekst));
        k.ZetOmschrijving2(QString::fromUtf8(tekst2));
        k.ZetPeriode2(QString::fromLatin1(periode2));
        for (const auto& [i, v] : bedragen) k.ZetBedrag(i, v);
        bak.ZetStatus(slot, 1);
        bak.ZetVolgendeVrij(slot + 1);
    }
    // The headings: lines that start with a question number.
    static QStringList Koppen(const QStringList& regels)
    {
        return regels.filter(QRegularExpression(QStringLiteral("^\\d+ [A-Z]")));
    }
    static bool Bevat(const QStringList& regels, const QString& tekst)
    {
        for (const QString& r : regels)
            if (r.contains(tekst)) return true;
        return false;
    }
    // The label of a line and the amount at the end.
    static QString Bedrag(const QStringList& regels, const QString& begin)
    {
        return Regel(regels, begin).mid(begin.size()).trimmed().split(u' ').last();
    }
};
