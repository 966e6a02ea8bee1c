#include "screens/aandeelhoudingrij.h"

#include "calc/steps/eigenwoningleningen.h"
#include "foundation/recordbytes.h"
#include "foundation/sofinummer.h"

bool IsGeldigeRsin(const QString& rsin)
{
    const QString tekst = rsin.trimmed();
    if (tekst.isEmpty()) return true;
    // Digits, grouped as the user likes with blanks or dots.
    for (const QChar c : tekst)
        if ((c < u'0' || c > u'9') && c != u' ' && c != u'.') return false;
    return IsGeldigElfproefNummer(tekst);
}

QString AandeelhoudingVerzendTekst(const ib::TRecordBytes& rij)
{
    // The filed instance lists the holdings whose company name is filled.
    if (rij.Tekst(lr::Vennootschap, lr::VennootschapLengte).isEmpty()) return {};
    if (!IsGeldigeRsin(rij.Tekst(lr::Rsin, lr::RsinLengte))) return QStringLiteral("Incorrect RSIN");
    return QStringLiteral("In verzending");
}
