/*
 * Builds the header lines that are repeated on the pages of each print part. BouwPaginaKop clears
 * the old header, resets the labels to Dutch and picks the layout for the part; small helpers then
 * add finished lines one by one. Those lines copy the labels and the line width as they are at
 * that moment, so language, output kind and Regellengte must be settled before the first line is
 * added. Some layouts also set in the shared print state whether the first page shows the header.
 */
#include "printparts/paginakop.h"

#include "calc/rekenvariabelen.h"
#include "foundation/belastingjaar.h"
#include "foundation/datums.h"
#include "foundation/kantooridentiteit.h"
#include "foundation/sofinummer.h"
#include "foundation/tekstfuncties.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/koplabels.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"

namespace {

QByteArray Tekst(const QString& tekst) { return AfdrukDataTekst(tekst); }
QByteArray L(const QByteArray& tekst, int breedte) { return LinksUitlijnen(tekst, breedte); }
QByteArray R(const QByteArray& tekst, int breedte) { return RechtsUitlijnen(tekst, breedte); }
int Lengte(const QByteArray& tekst) { return static_cast<int>(tekst.size()); }

int W() { return AfdrukStaat().Regellengte; }
QString Jaar() { return Belastingjaar().JaarTekst; }
bool KantNaamErboven() { return AfdrukInstellingen().KantNaamErboven != 0; }
// The default name a new database gives its first office is no name to print.
QByteArray Kantoornaam() { return Tekst(KantoornaamOmTeTonen(HuidigKantoor().Naam)); }
QByteArray Kantoornaam2() { return Tekst(HuidigKantoor().Naam2); }
QByteArray Naam(int persoon) { return Tekst(PersoonNaam(persoon)); }
QString Bsn(int persoon) { return PersoonVeld(persoon, pveld::P_Sofi); }

void Kop(const QByteArray& regel) { VoegKopRegelToe(regel); }
void Streep() { Kop(MaakScheidingsLijn()); }

void DatumRegel()
{
    // The widths add up to the full line: with 77 positions and the Dutch label of 9, the parts
    // are 14, 54 and 9. The longer German label (10) makes the date part one shorter, so the page
    // number keeps its place at the right edge.
    const int b = Koplabels().BladLabelLengte;
    Kop(L("Datum", 14) + L(Tekst(QStringLiteral(": ") + DatumMetScheidingsteken(Vandaag(), u'-')), W() - b - 14) +
        Koplabels().BladLabel);
}

void JaarRegel(const QString& titel)
{
    // 14 and 10 positions are taken by the label and the year, which leaves the title 77 - 24 = 53
    // at the standard width.
    Kop(L("Fiscaal jaar", 14) + L(Tekst(QStringLiteral(": ") + Jaar()), 10) + R(Tekst(titel), W() - 24));
}

void BladRegel(const QByteArray& tekst)
{
    // An empty text is allowed and gives a line with just the page label at the right.
    Kop(L(tekst, W() - Koplabels().BladLabelLengte) + Koplabels().BladLabel);
}

// The name with the personal number in full.
void NaamNummerRegel(int persoon)
{
    Kop(L(Naam(persoon), 40) + R(Tekst(Koplabels().NummerLabel + QStringLiteral(": ") + FormatteerBSN(Bsn(persoon))),
                                 W() - 40));
}

// The label and the personal number of the title headers, its first six digits masked.
QByteArray GemaskeerdNummer(int persoon)
{
    // The number is masked first and formatted afterwards, so MaskeerBSN works on the number as it
    // is stored.
    return Tekst(Koplabels().NummerLabel + QStringLiteral(": ") + FormatteerBSN(MaskeerBSN(Bsn(persoon))));
}

void DatumJaarStreep(const QString& titel)
{
    DatumRegel();
    JaarRegel(titel);
    Streep();
}

QString OndernemingNaam()
{
    TOndernemingen& lijst = Ondernemingen();
    // A negative index means that no enterprise is current; the name is then empty and the list
    // isn't asked for one.
    return lijst.HuidigeIndex() >= 0 ? lijst.HuidigeOnderneming().Naam() : QString();
}

// The headers of the annual accounts with the return (parts 19 and 22).
void JaarstukkenKop(const QString& titel, int persoon)
{
    Kop(CentreerTekst(Tekst(titel)));
    Kop(QByteArray());
    Kop(Naam(persoon));
    // The index counts from 0 and the printed sequence number from 1.
    BladRegel(Tekst(QStringLiteral("Burgerservicenummer en volgnummer onderneming : ") + FormatteerBSN(Bsn(persoon)) +
                    QStringLiteral("  ") + QString::number(Ondernemingen().HuidigeIndex() + 1)));
    Streep();
}

// The send report: with the address in the header it shows on the first
// page too, otherwise only from the second page on.
void VerzendverslagKop(int persoon)
{
    // The labels are switched before any line is made, because a line already added keeps the text
    // it was built with.
    if (AlgemeenAntwoord(aantw::antw_BiljetPrint) == QLatin1String("e")) ZetEngelsKoplabels();
    TAfdrukStaat& s = AfdrukStaat();
    if (PersoonAntwoord(pr::Aangever, pantw::JN_AdresInHeader) != QLatin1String("j")) {
        // The flag is shared print state, so both branches set it; otherwise the choice made for
        // an earlier print would carry over.
        s.KopOpEerstePagina = false;
        NaamNummerRegel(persoon);
        BladRegel(QByteArray());
        return;
    }
    s.KopOpEerstePagina = true;
    if (!KantNaamErboven()) {
        NaamNummerRegel(persoon);
    } else {
        const QByteArray naam = Naam(persoon);
        // The name gets its own length plus three blanks and the office the rest: a name of 20
        // characters takes 23 positions and leaves 54 of 77.
        Kop(L(naam, Lengte(naam) + 3) + R(Kantoornaam(), W() - Lengte(naam) - 3));
        Kop(L(Tekst(Koplabels().NummerLabel + QStringLiteral(": ") + FormatteerBSN(Bsn(persoon))), 30) +
            R(Kantoornaam2(), W() - 30));
    }
    Kop(Tekst(PersoonAdres(persoon)));
    BladRegel(Tekst(WoonplaatsEnLand(persoon)));
}

void JaarrapportKop()
{
    const QByteArray titel = Tekst(RapportTitel());
    const int n = Lengte(titel);
    if (KantNaamErboven()) {
        Kop(L(titel, n) + R(Kantoornaam(), W() - n));
        Kop(L(QByteArray(), W() - 50) + R(Kantoornaam2(), 50));
    } else {
        // Without the office name two lines are still written, the second one blank, so the header
        // is equally high in both settings.
        Kop(L(titel, n) + R(QByteArray(), W() - n));
        Kop(L(QByteArray(), 40) + R(QByteArray(), W() - 40));
    }
    BladRegel(Tekst(OndernemingNaam()));
    Streep();
}

void TitelKop(int onderdeel, int persoon, const QString& titel)
{
    const QByteArray t = Tekst(titel.left(79));
    // The office name goes above the title only for the parts from Rapport up to AanslagenDuits.
    // This is a range test on part numbers, so a part numbered between them takes this layout as
    // well.
    if (KantNaamErboven() && onderdeel >= onderdeel::Rapport && onderdeel <= onderdeel::AanslagenDuits) {
        Kop(R(Kantoornaam(), W()));
        Kop(L(t, Lengte(t) + 2) + R(Kantoornaam2(), W() - Lengte(t) - 2));
    } else if (t.startsWith('\\')) {
        // A leading backslash in the title asks for the left margin instead of the centre; the
        // sign itself is not printed.
        Kop(t.mid(1));
    } else {
        Kop(CentreerTekst(t));
    }
    Kop(QByteArray());
    // A long name is cut so that the number keeps its full width.
    const QByteArray nummer = GemaskeerdNummer(persoon);
    // A number text of 32 characters, label included, leaves the name 45 of 77 positions. If the
    // number alone fills the line, qMax keeps the length at 0 and the name disappears.
    const QByteArray naam = Naam(persoon).left(qMax(0, W() - Lengte(nummer)));
    Kop(L(naam, Lengte(naam)) + R(nummer, W() - Lengte(naam)));
    BladRegel(Tekst(WoonplaatsEnLand(persoon)));
    Streep();
}

// Differs from TitelKop in having no page label, no office name and a fixed 40 positions for the
// name.
void TitelKopZonderBlad(int persoon, const QString& titel)
{
    Kop(CentreerTekst(Tekst(titel)));
    Kop(QByteArray());
    Kop(L(Naam(persoon), 40) + R(GemaskeerdNummer(persoon), W() - 40));
    Kop(Tekst(WoonplaatsEnLand(persoon)));
    Streep();
}

}  // namespace

void SchrijfTitelKop(const QString& titel)
{
    // Part and person come from the print control, so this can be called only while that part is
    // being printed for that person. The lines are added to the header without clearing what is
    // there.
    TitelKop(OnderdeelStaat().AfdrukOnderdeel, OnderdeelStaat().AfdrukPersoon, titel);
}

void SchrijfTitelKopZonderBlad(const QString& titel) { TitelKopZonderBlad(OnderdeelStaat().AfdrukPersoon, titel); }

QString WoonplaatsEnLand(int persoon)
{
    // Place and country are read from the person whose address applies, who may be someone other
    // than the person asked for. Without a country no blank is added behind the place.
    const int adres = AdresPersoon(persoon);
    const QString plaats = PersoonVeld(adres, pveld::P_Plaats);
    const QString land = PersoonVeld(adres, pveld::P_Land);
    return land.isEmpty() ? plaats : plaats + u' ' + land;
}

QString RapportTitel()
{
    const QString naam = AfdrukInstellingen().RKopVB.trimmed();
    // A title of only blanks counts as not filled in and gets the default text; the year follows
    // in both cases.
    if (naam.isEmpty()) return QStringLiteral("Rapport jaarrekening ") + Jaar();
    return naam + u' ' + Jaar();
}

void BouwPaginaKop(int onderdeel, int persoon)
{
    WisPaginaKop();
    // This undoes the English or German labels of an earlier part, and lays out the page label
    // anew for the current output kind. The cases that need another language switch after this
    // point.
    ZetNederlandseKoplabels();
    const QString jaar = Jaar();
    switch (onderdeel) {
    case onderdeel::Persoonlijk: DatumJaarStreep(QStringLiteral("Overzicht clientgegevens")); break;
    case onderdeel::InvoerAangifte:
        DatumJaarStreep(QStringLiteral("Overzicht aangiftegegevens"));
        // With a fiscal partner both names and both masked numbers share a line, so the header has
        // the same number of lines with and without a partner.
        if (RekenToestand().FiscalePartnerStatus != 0) {
            Kop(L("Clientnamen", 14) +
                Tekst(QStringLiteral(": ") + PersoonNaam(pr::Aangever) + QStringLiteral(", ") + PersoonNaam(pr::Partner)));
            Kop(L("BSN", 14) + Tekst(QStringLiteral(": ") + MaskeerBSN(Bsn(pr::Aangever)) + QStringLiteral(", ") +
                                     MaskeerBSN(Bsn(pr::Partner))));
        } else {
            Kop(L("Clientnaam", 14) + Tekst(QStringLiteral(": ") + PersoonNaam(pr::Aangever)));
            Kop(L("BSN", 14) + Tekst(QStringLiteral(": ") + MaskeerBSN(Bsn(pr::Aangever))));
        }
        break;
    case onderdeel::Notities:
        BladRegel(Tekst(QStringLiteral("Notities bij ") + GeefBestandsnaam(OpenAangifteNaam())));
        Streep();
        break;
    case onderdeel::Aandachtspunten:
        DatumJaarStreep(QStringLiteral("Tips en waarschuwingen"));
        Kop(L("Clientnaam", 14) + L(Tekst(QStringLiteral(": ") + PersoonNaam(pr::Aangever)), 40));
        break;
    case onderdeel::Aangifte:
    case onderdeel::AangifteEngels:
        // The form's first page carries the person's data already.
        AfdrukStaat().KopOpEerstePagina = false;
        // This comes before NaamNummerRegel, since that line copies the number label.
        if (onderdeel == onderdeel::AangifteEngels) ZetEngelsKoplabels();
        NaamNummerRegel(persoon);
        BladRegel(QByteArray());
        break;
    case onderdeel::Specificaties:
        TitelKop(onderdeel, persoon, QStringLiteral("Specificaties bij de elektronische aangifte ") + jaar);
        break;
    case onderdeel::Verzendverslag: VerzendverslagKop(persoon); break;
    case onderdeel::Rapport: TitelKop(onderdeel, persoon, AfdrukInstellingen().RKopIB); break;
    case onderdeel::Aanslagen:
        TitelKop(onderdeel, persoon, QStringLiteral("Berekening inkomstenbelasting en premieheffing ") + jaar);
        break;
    case onderdeel::AanslagenEngels:
        // TitelKop uses both the number label and the page label, so the switch of language has to
        // precede it; the German case below works likewise.
        ZetEngelsKoplabels();
        TitelKop(onderdeel, persoon,
                 QStringLiteral("Calculation of personal income tax and national social security premiums ") + jaar);
        break;
    case onderdeel::AanslagenDuits:
        ZetDuitsKoplabels();
        TitelKop(onderdeel, persoon, QStringLiteral("Berechnung Einkommen und Steuer ") + jaar);
        break;
    case onderdeel::Vermogensvergelijking:
        TitelKop(onderdeel, persoon, QStringLiteral("Vermogensvergelijking ") + jaar);
        break;
    case onderdeel::Middeling: TitelKopZonderBlad(persoon, QStringLiteral("Middeling-berekening")); break;
    case onderdeel::Investeringen:
        TitelKop(onderdeel, persoon, QStringLiteral("Specificatie investeringsaftrek ") + jaar);
        break;
    case onderdeel::Desinvesteringen:
        TitelKop(onderdeel, persoon, QStringLiteral("Specificatie desinvesteringsbijtelling ") + jaar);
        break;
    case onderdeel::Indicatie: TitelKopZonderBlad(persoon, AfdrukOnderdeelNaam(onderdeel, false)); break;
    case onderdeel::JaarstukkenBijAangifte:
        JaarstukkenKop(QStringLiteral("Jaarstukken bij de elektronische aangifte: Balans en resultatenrekening ") + jaar,
                       persoon);
        break;
    case onderdeel::InvoerJaarstukken:
        DatumJaarStreep(QStringLiteral("Invoer balans"));
        Kop(L("Clientnaam", 14) + Tekst(QStringLiteral(": ") + PersoonNaam(persoon)));
        // The number is printed in full here, unlike in the header of the return's input print.
        Kop(L("BSN", 14) + Tekst(QStringLiteral(": ") + FormatteerBSN(Bsn(persoon))));
        break;
    case onderdeel::BtwBerekening:
        // The office lines fill the last 50 positions; without them a single empty line takes
        // their place.
        if (KantNaamErboven()) {
            Kop(L(QByteArray(), W() - 50) + R(Kantoornaam(), 50));
            Kop(L(QByteArray(), W() - 50) + R(Kantoornaam2(), 50));
        } else {
            Kop(QByteArray());
        }
        Kop(Tekst(OndernemingNaam()));
        Streep();
        break;
    case onderdeel::Jaarstukken:
        JaarstukkenKop(QStringLiteral("Jaarstukken: Balans en resultatenrekening ") + jaar, persoon);
        break;
    case onderdeel::Jaarrapport: JaarrapportKop(); break;
    // The only header line of this part is the page label at the right edge.
    case 24: BladRegel(QByteArray()); break;
    default: break;  // the letters (12, 13) and parts 25 and 26 have no header lines
    }
}
