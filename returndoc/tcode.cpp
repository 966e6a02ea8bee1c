/*
 * Turns box rows into column headings, code descriptions and navigation entries; period headings
 * are read from the open return at each call, so they follow its current period.
 */
#include "returndoc/tcode.h"

#include "returndoc/persoonrecords.h"

namespace {

QString TotNul(const QString& tekst)
{
    const qsizetype nul = tekst.indexOf(QChar(u'\0'));
    return nul < 0 ? tekst : tekst.left(nul);
}

}  // namespace

QString TKolomKop::Tekst() const
{
    switch (verwijzing) {
    case PeriodeBegin:
        return TotNul(PersoonGegevens().PeriodeBegin.Tekst());
    case PeriodeEinde:
        return TotNul(PersoonGegevens().PeriodeEinde.Tekst());
    case Vast:
        break;
    }
    return vast;
}

void InitCode(TCode& regel)
{
    regel = TCode{};
    regel.AlmanakVerwijzing = QString(QChar(u'\0'));
    regel.SchermNummer = 100;
    regel.InElektronischeAangifte = 1;
}

QString CodeOmschrijving(const TCode& regel)
{
    // A code of 7 characters plus two blanks fills the 9 exactly; shorter codes are not padded.
    return (regel.KorteCode + QStringLiteral("  ")).left(9) + regel.Titel;
}

void VulTocRec(const TCode& regel, int pagina, TTocRec& rec)
{
    // Clearing first drops warnings and the Zelf pointer left from earlier use.
    rec = TTocRec{};
    rec.Titel = regel.KorteTitel.isEmpty() ? regel.Titel : regel.KorteTitel;
    rec.CodeTekst = CodeOmschrijving(regel);
    rec.Niveau = regel.Niveau;
    rec.PaginaIndex = pagina;
    rec.Trefwoorden = regel.Zoekwoorden;
    rec.Verwijzing = regel.KorteCode;
}
