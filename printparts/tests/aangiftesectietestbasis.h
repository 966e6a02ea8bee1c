#pragma once

// Shared set-up of the tests of the return form's sections: the print
// content fixture with the form's content routine and its opening sections
// registered, a declarant with name, personal number, birth date and
// signature, and the visible lines of one printed form.

#include "printinhoudtestbasis.h"

#include "calc/rekenvariabelen.h"
#include "calc/steps/rekenvragen.h"
#include "print/afdrukonderdelen.h"
#include "print/blokbuffer.h"
#include "printparts/aangiftepartner.h"
#include "printparts/aangiftepersoon.h"
#include "printparts/aangifteprint.h"
#include "printparts/aangiftesecties.h"

#include <QRegularExpression>

#include <ostream>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class AangifteSectieTestBasis : public PrintInhoudTestBasis {
protected:
    void SetUp() override
    {
        PrintInhoudTestBasis::SetUp();
        HerstelAangifteSecties();
        ResetPersoonTekstTabellen();
        MaakRekenvariabelen();
        OnderdeelDiensten().inhoud[onderdeel::Aangifte] = &SchrijfAangifte;
        RegistreerAangiftePersoonSecties();
        RegistreerAangiftePartnerSecties();
        AangifteTekst(0, at::Naam) = QStringLiteral("J.P. Jansen");
        AangifteTekst(0, at::BSN) = QStringLiteral("123456782");
        AangifteTekst(0, at::Geboortedatum) = QStringLiteral("01021960");
        AangifteTekst(0, at::DatumOndertekening) = QStringLiteral("01-04-2022");
        AangifteTekst(0, at::PlaatsOndertekening) = QStringLiteral("Utrecht");
    }
    void TearDown() override
    {
        HerstelAangifteSecties();
        ResetPersoonTekstTabellen();
        PrintInhoudTestBasis::TearDown();
    }

    // The visible lines of the declarant's form of kind k after the page
    // header, trailing blanks removed.
    QStringList Regels(int biljet, int onderdeelNr = onderdeel::Aangifte)
    {
        Item(0, 0, 674) = biljet;
        ZetVoorbeeldJob();
        DrukOnderdeel(pr::Aangever, onderdeelNr);
        QStringList regels = VoorbeeldTekst();
        const qsizetype titel = regels.indexOf(QRegularExpression(QStringLiteral("^(Inkomstenbelasting|Income subject).*")));
        return titel < 0 ? regels : regels.mid(titel);
    }
    static QString Regel(const QStringList& regels, const QString& begin)
    {
        for (const QString& r : regels)
            if (r.startsWith(begin)) return r;
        return {};
    }
    static bool Heeft(const QStringList& regels, const QString& begin) { return !Regel(regels, begin).isEmpty(); }
};
