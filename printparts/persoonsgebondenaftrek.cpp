/*
 * Prints the sections on the personal deductions: the summary, maintenance payments, specific care
 * costs, the stay at home of disabled persons, study costs and the threshold income. The amounts
 * are read with Item() by calculation variant, person and item number, so the calculation must
 * have run before; the code here chooses lines, columns and rules. In variant 1 the persons are
 * calculated jointly and shared amounts stand under rv::Samen. Variant 0 supplies the full amounts
 * when an M form limits the deduction to the Dutch period. The output kind decides how much of the
 * calculation and which card tables appear.
 */
#include "printparts/persoonsgebondenaftrek.h"

#include "calc/aangiftegegevens.h"
#include "calc/aangiftetabellen.h"
#include "calc/fiscal/aftrekregels.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "calc/steps/kaarttotalenboeken.h"
#include "calc/steps/persoonsgebondenaftrek.h"
#include "calc/steps/studiejaren.h"
#include "foundation/datums.h"
#include "foundation/sofinummer.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/giften.h"
#include "printparts/inkomensecties.h"
#include "printparts/kaarttabel.h"
#include "printparts/rubriekenreeks.h"
#include "returndoc/alimentatieontvangers.h"
#include "returndoc/doostabel.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

namespace {

// Number for RubriekVlag; at 0 SchrijfOnderhoudsverplichtingen prints nothing.
constexpr int kVlagOnderhoud = 36;
// The box rows of maintenance from the calling row on.
constexpr int kOnderhoudsRijen = 7;

// In the care-costs section column 2 holds side calculations, column 3 the components and column 4
// the results.
int K(int n) { return AfdrukStaat().Kolom[static_cast<std::size_t>(n)]; }
QByteArray T(const QString& tekst) { return AfdrukDataTekst(tekst); }
bool MBiljet(int p) { return RekenToestand().IsMBiljet[p]; }
// Looked up per person, so the two persons need not have the same variant.
int Sectie(int p) { return RekenToestand().Berekeningsvariant[p]; }
QByteArray Datum(const QString& datum) { return T(DatumMetScheidingsteken(datum, u'-')); }

void KaartenVanCodes(int q, const QString& letters, std::initializer_list<const char*> codes)
{
    // The cards print in the order of the list.
    for (const char* code : codes) SchrijfKaartenVanCode(q, letters, QString::fromLatin1(code));
}

}  // namespace

void SchrijfPersoonsgebondenAftrek(int s, int p)
{
    const auto I = [s, p](int item) -> int64_t { return Item(s, p, item); };
    // Item 424 is the total deduction. At zero the whole summary is left out, headings included.
    if (I(424) == 0) return;
    const int k4 = K(4);
    SchrijfSubKop("Persoonsgebonden aftrek");
    SchrijfSectieKop("Persoonsgebonden aftrek");
    // The M form shows the components split by period, which SchrijfPeriodeRegel fetches itself
    // from the item number. The remainder of last year has no such split and stands in the total
    // column alone. Both branches list the same components in the same order, so a change to one
    // belongs in the other too.
    if (MBiljet(p)) {
        SchrijfPeriodeKop();
        SchrijfPeriodeRegel("Onderhoudsverplichtingen", s, p, 397);
        SchrijfPeriodeRegel("Uitgaven voor specifieke zorgkosten", s, p, 363);
        SchrijfPeriodeRegel("Tijdelijk verblijf thuis gehandicapten", s, p, 338);
        SchrijfPeriodeRegel("Studiekosten en scholingsuitgaven", s, p, 384);
        SchrijfPeriodeRegel("Giften", s, p, 392);
        SchrijfLabelBedragNietNul("Restant persoonsgebonden aftrek vorig jaar", k4, I(399));
        SchrijfPlusStreep(k4);
        // The total is read from item 424 and not added up here. A component line added above must
        // therefore also be part of 424, or the printed sum no longer tallies.
        SchrijfLabelBedrag("Persoonsgebonden aftrek", k4, I(424));
        SchrijfTotaalStreep(k4);
        if (s == 2) {
            VoegRegelToe("Aftrek over de buitenlandse periode is zonder kwalificeren als");
            VoegRegelToe("binnenlandse belastingplichtige veelal niet mogelijk.");
        }
    } else {
        SchrijfLabelBedragNietNul("Onderhoudsverplichtingen", k4, I(397));
        SchrijfLabelBedragNietNul("Uitgaven voor specifieke zorgkosten", k4, I(363));
        SchrijfLabelBedragNietNul("Uitgaven tijdelijk verblijf thuis gehandicapten", k4, I(338));
        SchrijfLabelBedragNietNul("Studiekosten en scholingsuitgaven", k4, I(384));
        SchrijfLabelBedragNietNul("Giften", k4, I(392));
        SchrijfLabelBedragNietNul("Restant persoonsgebonden aftrek vorig jaar", k4, I(399));
        SchrijfPlusStreep(k4);
        SchrijfLabelBedrag("Persoonsgebonden aftrek", k4, I(424));
        SchrijfTotaalStreep(k4);
    }
    LeegRegelBuffer();
}

void SchrijfOnderhoudsverplichtingen(int s, int p, int rij)
{
    // True when the M form's deduction differs from the full amount. Output kind 1 then skips the
    // section completely; the full print shows both amounts.
    const bool afwijkend = WijktAfInMVariant(p, s, 397);
    if (AfdrukSoort() == 1 && afwijkend) return;
    // In a joint calculation the cards of both persons count together, otherwise those of p. The
    // letters derived from this serve the totals here as well as the card tables at the end.
    const int q = s == 1 ? rv::Samen : p;
    const QString letters = KaartLetters(q, MBiljetKaartSoort(q), true);
    const auto C = [&letters](int code) -> int64_t { return TotaalCodeVoorLetters(letters, code); };
    // Counts the kinds of maintenance with an amount. Codes 1254, 1257 and 1258 together count as
    // one kind. With 1253 = 5000 and 1257 = 1200 soorten becomes 2 and the breakdown prints; with
    // 1257 alone it stays 1, so no breakdown is needed on that account.
    int soorten = 0;
    for (int code : {1253, 1161, 1255, 1256}) soorten += C(code) != 0 ? 1 : 0;
    const int64_t woning = C(1254) + (C(1257) != 0 ? 1 : 0) + (C(1258) != 0 ? 1 : 0);
    soorten += woning != 0 ? 1 : 0;
    const bool details = soorten > 1;
    const int ander = AnderePersoon(p);
    // There is a partner's share to subtract only in the joint variant, and only when that share
    // is not zero.
    const bool partner = s == 1 && Item(1, ander, 397) != 0;
    if (RubriekVlag(s, p, kVlagOnderhoud) == 0) return;
    const int k4 = K(4);
    if (AfdrukSoort() != 1) {
        SchrijfAlimentatieOntvanger(p);
        // With one kind and no partner's share there is nothing to add or divide, and the card
        // tables below show the payment by themselves.
        if (details || partner) {
            SchrijfSectieKop("Onderhoudsverplichtingen");
            SchrijfLabelBedragNietNul("Alimentatie betaald aan vroegere echtgenoot", k4, C(1253));
            SchrijfLabelBedragNietNul("Alimentatie betaald in vorm van woongenot", k4, C(1257));
            SchrijfLabelBedragNietNul("Alimentatie betaald in vorm van hypotheekrente", k4, C(1258));
            SchrijfLabelBedragNietNul("Alimentatie in de vorm van afkoopsom", k4, C(1254));
            SchrijfLabelBedragNietNul("Doorberekende bijstand", k4, C(1161));
            SchrijfLabelBedragNietNul("Betaalde pensioenpremie", k4, C(1256));
            SchrijfLabelBedragNietNul("Overige onderhoudsverplichtingen", k4, C(1255));
            if (details) SchrijfPlusStreep(k4);
            if (partner) {
                // The joint subtotal is needed only after several components; a single component
                // already shows that amount on its own line.
                if (details) SchrijfBedragOpKolom(k4, Item(s, rv::Samen, 397));
                SchrijfLabelBedrag("Deel partner", k4, Item(s, ander, 397));
                SchrijfMinStreep(k4);
            }
            // First the full amount from variant 0, then, below the explanatory line, the part for
            // the Dutch period from variant s.
            if (afwijkend) {
                SchrijfLabelBedragOfNihil("Onderhoudsverplichtingen", k4, Item(0, p, 397));
                VoegRegelToe("Waarvan aftrekbaar over Nederlandse periode");
            }
            SchrijfLabelBedragOfNihil("Onderhoudsverplichtingen", k4, Item(s, p, 397));
            if (AfdrukSoort() == 2) SchrijfTotaalStreep(k4);
            LeegRegelBuffer();
        }
    }
    // Rows count from 1 and the last one is included. With rij = 10 and 12 rows in the table, rows
    // 10, 11 and 12 print; the second test keeps the seven rows within the table.
    for (int i = rij; i < rij + kOnderhoudsRijen && i <= Doostabel().Aantal(); ++i)
        DrukKaartTabelStandaard(letters, Doostabel().Regel(i));
}

void SchrijfAlimentatieOntvanger(int p)
{
    constexpr int kolom = 30;
    // A person has two recipient slots, 0 and 1. An empty Gebruik marks a slot as unused, whatever
    // its other fields hold.
    for (int i = 0; i <= 1; ++i) {
        const TAlimentatieOntvanger& o = AlimentatieOntvanger(p, i);
        if (o.Gebruik.isEmpty()) continue;
        SchrijfSectieKop("Gegevens van degene aan wie alimentatie e.d. is betaald ");
        VoegLegeRegelToe();
        // simplified() also removes double blanks inside the text, so an empty Tussenvoegsel does
        // not leave a gap between initials and surname.
        const QString naam = (o.Voorletters + u' ' + o.Tussenvoegsel + u' ' + o.Achternaam).simplified();
        SchrijfLabelTekst("Voorletters(s) en naam", T(naam), kolom);
        SchrijfLabelTekst("Straat en huisnummer", T(o.Straat + u' ' + o.Huisnummer + u' ' + o.Toevoeging), kolom);
        SchrijfLabelTekst("Postcode en plaats  ", T(o.Postcode + QStringLiteral("  ") + o.Plaats), kolom);
        SchrijfLabelTekst("Geboortedatum       ", Datum(o.Geboortedatum), kolom);
        if (!o.BSN.isEmpty()) SchrijfLabelTekst("Burgerservicenummer", T(FormatteerBSN(o.BSN)), kolom);
        if (!o.Landcode.isEmpty()) SchrijfLabelTekst("Land               ", T(o.Landcode), kolom);
    }
}

void SchrijfZorgkostenRubriek(int p)
{
    const int s = Sectie(p);
    const int q = s == 1 ? rv::Samen : p;
    // Output kind 1 requires a deduction. The other kinds also accept expenses in item 357, so
    // that a calculation which ends at zero because of the threshold can still be shown.
    const bool zorg = AfdrukSoort() == 1 ? Item(s, p, 363) != 0 : (Item(s, p, 363) != 0 || Item(s, q, 357) != 0);
    if (zorg) SchrijfAftrekSpecifiekeZorgkosten(s, p, q);
    if (Item(s, p, 338) != 0) SchrijfVerblijfThuisGehandicapten(s, p, q);
}

QByteArray DrempelPercentageTekst(int s, int q)
{
    // The percentage is derived from the threshold income, item 420, and can thus differ by person
    // and variant.
    return "(" + QByteArray::number(InkomensKlasse(Item(s, q, 420))) + "% van drempelinkomen)";
}

void SchrijfAftrekSpecifiekeZorgkosten(int s, int p, int q)
{
    if (AfdrukSoort() == 1 && MBiljet(p) && s == 2) return;
    // The calculation is read from variant 1 or 0, never from 2: for s = 2 the full amounts of
    // variant 0 are shown first, and just the closing line reads the amount of s.
    const int f = s == 1 ? 1 : 0;
    const auto Q = [f, q](int item) -> int64_t { return Item(f, q, item); };
    // The caller may come here on account of a deduction in 363, but without expenses in 357 there
    // is no calculation to print.
    if (Q(357) == 0) return;
    const QString letters = KaartLetters(q, MBiljet(p) ? 12 : 0, true);
    const int k2 = K(2), k3 = K(3), k4 = K(4);
    SchrijfSectieKop("Aftrek specifieke zorgkosten");
    SchrijfLabelBedragNietNul("Voorgeschreven medicijnen", k3, Q(340));
    SchrijfLabelBedragNietNul("Hulpmiddelen", k3, Q(341));
    SchrijfLabelBedragNietNul("Uitgaven voor vervoer van een zieke of invalide", k3, Q(343));
    // Extra family help has a threshold of its own, worked out in column 2 with the result in
    // column 3. Expenses of 2000 and a threshold of 500 print as 2000, -500 and 1500, and the 1500
    // joins the components.
    if (Q(344) != 0) {
        SchrijfLabelBedrag("Totaal uitgaven voor extra gezinshulp", k2, Q(344));
        SchrijfLabelBedragOfNihil("Drempel " + DrempelPercentageTekst(f, q), k2, -Q(350));
        SchrijfMinStreep(k2);
        SchrijfLabelBedrag("Uitgaven voor extra gezinshulp", k3, Q(351));
    }
    SchrijfLabelBedragNietNul("Dieet op doktersvoorschrift", k3, Q(345));
    SchrijfLabelBedragNietNul("Extra uitgaven voor kleding of beddengoed", k3, Q(346));
    // The subtotal 359 is the base of the increase, so it must come before medical help (347) and
    // visiting costs (348), which are listed below it. Without an increase it is left out.
    if (Q(360) >= 1) {
        SchrijfPlusStreep(k3);
        SchrijfLabelBedrag("Grondslag verhoging specifieke zorgkosten", k3, Q(359));
    }
    SchrijfLabelBedragNietNul("Genees- en heelkundige hulp", k3, Q(347));
    SchrijfLabelBedragNietNul("Reiskosten ziekenbezoek", k3, Q(348));
    // With an increase and neither 347 nor 348, the subtotal would only repeat the base just
    // printed. Without an increase no subtotal has been printed yet, so this one always appears.
    if (Q(347) + Q(348) != 0 || Q(360) < 1) {
        SchrijfPlusStreep(k3);
        SchrijfLabelBedrag("Specifieke zorgkosten", k3, Q(358));
    }
    SchrijfLabelBedragOfNihil("Verhoging specifieke zorgkosten ", k3, Q(360));
    SchrijfPlusStreep(k3);
    SchrijfLabelBedrag("Totaal specifieke zorgkosten", k4, Q(361));
    // Stands in column 2 for information, outside the subtraction that runs in column 4.
    SchrijfLabelBedrag("Drempelinkomen uitgaven zorgkosten", k2, Q(420));
    SchrijfLabelBedrag("Drempel " + T(TekstDrempelZorgkosten(f, q)), k4, Q(362));
    SchrijfMinStreep(k4);
    const int ander = AnderePersoon(p);
    // Divides the joint deduction: with 900 jointly and 400 for the partner, the lines are 900 and
    // 400, and the closing line shows p's own 500.
    if (s == 1 && Item(f, ander, 363) != 0) {
        SchrijfBedragOpKolom(k4, Q(363));
        SchrijfLabelBedrag("Deel partner", k4, Item(f, ander, 363));
        SchrijfMinStreep(k4);
    }
    // For an M form the full amount of variant 0 goes first, so that the closing line can be read
    // as its Dutch part.
    if (WijktAfInMVariant(p, s, 363)) {
        SchrijfLabelBedragOfNihil("Totaal", k4, Item(0, p, 363));
        VoegRegelToe("Over Nederlandse periode:");
    }
    SchrijfLabelBedrag("Aftrek specifieke zorgkosten", k4, Item(s, p, 363));
    if (AfdrukSoort() == 2) SchrijfTotaalStreep(k4);
    LeegRegelBuffer();
    // The underlying cards accompany output kind 2 alone.
    if (AfdrukSoort() == 2)
        KaartenVanCodes(q, letters,
                        {"1430.10", "1430.15", "1430.25", "1430.30", "1430.35", "1430.40", "1430.50", "1430.55"});
}

void SchrijfVerblijfThuisGehandicapten(int s, int p, int q)
{
    const int f = s == 1 ? 1 : 0;
    const int ander = AnderePersoon(p);
    const int k4 = K(4);
    const char* kop = "Aftrek tijdelijk verblijf thuis ernstig gehandicapten van 21 jaar en ouder";
    // Only a partner's share that is not zero calls for this calculation; without it the cards at
    // the end tell the whole story.
    if (s == 1 && Item(f, ander, 338) != 0) {
        SchrijfSectieKop(kop);
        SchrijfLabelBedrag("Aftrek wegens verblijf en halen en brengen", k4, Item(f, q, 338));
        SchrijfLabelBedrag("Deel partner", k4, Item(f, ander, 338));
        SchrijfMinStreep(k4);
        SchrijfLabelBedrag("Aftrek wegens tijdelijk verblijf thuis gehandicapten", k4, Item(f, p, 338));
        if (AfdrukSoort() == 2) SchrijfTotaalStreep(k4);
        LeegRegelBuffer();
    }
    // Independent of the block above. It sets the full amount against the part for the Dutch
    // period under a heading of its own.
    if (WijktAfInMVariant(p, s, 338)) {
        SchrijfSectieKop(kop);
        SchrijfLabelBedragOfNihil("Totaal aftrek tijdelijk verblijf thuis gehandicapten ", k4, Item(0, p, 338));
        VoegRegelToe("Over Nederlandse periode:");
        SchrijfLabelBedrag("Aftrek wegens tijdelijk verblijf thuis gehandicapten", k4, Item(s, p, 338));
        LeegRegelBuffer();
    }
    // Not tied to the output kind, unlike the cards for the specific care costs.
    SchrijfKaartenVanCode(q, KaartLetters(q, MBiljet(p) ? 12 : 0, true), QStringLiteral("1433.00"));
}

void SchrijfVerdelingStudiekosten(int k, int p)
{
    const int s = Sectie(p);
    if (k == 1 && MBiljet(p) && s == 2) return;
    // Study costs are first calculated per person in variant 0 and divided afterwards. With k = 2
    // a calculation without a deduction prints too, provided item 383 is not zero.
    if (Item(0, p, 384) >= 1 || (k == 2 && Item(0, p, 383) != 0)) SchrijfAftrekStudiekosten(s, p, p, k);
    if (s != 1 || Item(1, p, 384) < 1) return;
    const int ander = AnderePersoon(p);
    // Passes the partner as f and keeps p, the person the print is for; that difference gives the
    // headings their "voor uw partner".
    if (Item(0, ander, 384) > 0) SchrijfAftrekStudiekosten(s, ander, p, k);
    // The division needs a share on both sides, as p's own share was tested above. A joint 1200
    // with 700 for the partner leaves 500 on the closing line.
    if (Item(1, ander, 384) >= 1) {
        const int k4 = K(4);
        SchrijfHoofdKop("Verdeling aftrek studiekosten fiscale jaarpartners");
        SchrijfLabelBedrag("Totaal gezamenlijke aftrek studiekosten", k4, Item(1, rv::Samen, 384));
        SchrijfLabelBedrag("Toegerekend aan partner", k4, Item(1, ander, 384));
        SchrijfMinStreep(k4);
        SchrijfLabelBedrag("Aftrek studiekosten", k4, Item(1, p, 384));
        SchrijfTotaalStreep(k4);
        LeegRegelBuffer();
    }
}

void SchrijfAftrekStudiekosten(int s, int f, int p, int k)
{
    // Reads f's full amounts from variant 0. Variant s is used solely for the part that falls in
    // the Dutch period.
    const auto F = [f](int item) -> int64_t { return Item(0, f, item); };
    const QByteArray achtervoegsel = f == p ? QByteArray() : QByteArray(" voor uw partner");
    const int k1 = K(1), k2 = K(2), k3 = K(3), k4 = K(4);
    SchrijfHoofdKop("Aftrek studiekosten en scholingsuitgaven" + achtervoegsel);
    SchrijfLabelBedragNietNul("Werkelijke kosten zonder studiefinanciering", k4, F(804));
    // The reimbursement is held as a positive amount and printed with a minus sign, because it
    // reduces the sum under the rule.
    SchrijfLabelBedragNietNul("Vergoeding scholingsuitgaven, niet studiefinanciering", k4, -F(805));
    SchrijfLabelBedragNietNul("Prestatiebeurs die definitief niet wordt omgezet in een gift", k4, F(809));
    SchrijfPlusStreep(k4);
    SchrijfBedragOpKolom(k4, F(382));
    SchrijfLabelBedrag("Drempel", k4, F(381));
    SchrijfMinStreep(k4);
    SchrijfLabelBedrag(("Aftrekbaar bedrag studiekosten" + achtervoegsel).left(70), k4, F(384));
    if (WijktAfInMVariant(f, s, 384)) {
        VoegRegelToe("Waarvan aftrekbaar over Nederlandse periode");
        SchrijfLabelBedrag("Aftrek studiekosten", k4, Item(s, f, 384));
    }
    SchrijfTotaalStreep(k4);
    if (PersoonAntwoord(f, pantw::JaNeeMaxStudie) == u"j")
        VoegRegelToe("N.B. Maximering aangezet");
    LeegRegelBuffer();
    if (F(804) + F(805) > 0) SchrijfKaartenVanCode(f, PersoonLetters(f), QStringLiteral("1440.30"));
    // Item 811 is the total of the performance grant that is not converted into a gift. Without it
    // both tables below are left out.
    if (F(811) != 0) {
        const ib::TRecordBytes& rijen = AangifteTabellen().Studiefinanciering;
        const ib::TRecordBytes& jaren = AangifteTabellen().Studiekosten;
        SchrijfHoofdKop("Opgave prestatiebeurs die definitief niet wordt omgezet in een gift");
        // Each person has a fixed number of rows, addressed by byte offset in the record. An
        // unused row has amount zero and is skipped by the NietNul routine, so no separate test is
        // needed.
        for (int r = 0; r < studie::Rijen; ++r) {
            const int off = studie::RijOffset(f, r);
            // Upper and lower case m both mean MBO; every other value, an empty one included,
            // prints as HBO/WO.
            const bool mbo = QChar(rijen.Byte(off + studie::Niveau)).toLower() == u'm';
            const QByteArray label = Datum(rijen.Tekst(off + studie::Begindatum, 20)) + "  _" +
                                     Datum(rijen.Tekst(off + studie::Einddatum, 20)) + "  _" +
                                     (mbo ? "MBO" : "HBO/WO");
            SchrijfLabelBedragNietNul(label, k3, rijen.Int32(off + studie::Bedrag));
        }
        SchrijfPlusStreep(k3);
        SchrijfBedragOpKolom(k3, F(811));
        SchrijfHoofdKop("Gegevens per studiejaar definitieve lening");
        const int b = AfdrukStaat().Bedraglengte;
        // The tilde separates the three headings. Each is right-aligned with the width of an
        // amount, so that it stands above the amounts printed at the same columns below.
        SchrijfKolomRegel("Forfait~Lening~Aftrekbaar",
                          KolomSpecRechts(k1, b) + KolomSpecRechts(k2, b) + KolomSpecRechts(k3, b));
        // Takes its rows from the other table, Studiekosten, with SlotOffset instead of RijOffset;
        // the offsets of the two tables must not be mixed.
        for (int r = 0; r < studie::Rijen; ++r) {
            const int off = studie::SlotOffset(f, r);
            SchrijfLabel3BedragenNietNul(T(jaren.Tekst(off + studie::SlotLabel, 9)), k1,
                                         jaren.Int32(off + studie::SlotForfait), jaren.Int32(off + studie::SlotLening),
                                         jaren.Int32(off + studie::SlotAftrekbaar));
        }
        SchrijfPlusStreep(k3);
        // Goes to column 4 because it is the same item 809 that the calculation above lists in
        // that column.
        SchrijfBedragOpKolom(k4, F(809));
        if (k == 2) SchrijfTotaalStreep(k4);
    }
    LeegRegelBuffer();
}

void SchrijfDrempelinkomen(int p)
{
    const int eigen = Sectie(p);
    // Variant 2 is replaced by variant 0, so the amounts shown are those for domestic tax
    // liability; the line printed for eigen == 2 tells the reader so.
    const int s = eigen == 2 ? 0 : eigen;
    // A joint calculation prints once, with the declarant, and includes the partner's income
    // there. The partner gets a section only when present and calculated separately.
    if (p == pr::Partner && (!RekenToestand().PartnerAanwezig || s == 1)) return;
    const int k4 = K(4);
    SchrijfSectieKop("Specifieke zorgkosten");
    if (s == 1) VoegRegelToe("Gezamenlijk");
    if (eigen == 2) VoegRegelToe("Indien gekozen wordt voor binnenlandse belastingplicht");
    VoegLegeRegelToe();
    SchrijfLabelBedrag("Drempelinkomen specifieke zorgkosten/giften", k4, Item(s, p, 420));
    // Threshold and increase are joint amounts in variant 1 and must be read under rv::Samen,
    // whereas the threshold income, item 420, is printed for each person separately.
    const int b = s == 1 ? rv::Samen : p;
    if (s == 1) {
        SchrijfLabelBedrag("Drempelinkomen partner specifieke zorgkosten/giften", k4, Item(s, pr::Partner, 420));
        SchrijfLabelBedrag("Gez. drempel specifieke zorgkosten", k4, Item(s, b, 362));
    } else {
        SchrijfLabelBedrag("Drempel specifieke zorgkosten", k4, Item(s, b, 362));
        SchrijfLabelBedragNietNul("Specifieke uitgaven totaal", k4, Item(s, b, 357));
    }
    // The base is of interest only when there really is an increase, so both lines depend on item
    // 360.
    if (Item(s, b, 360) > 0) {
        SchrijfLabelBedrag("Grondslag eventuele verhoging specifieke zorgkosten", k4, Item(s, b, 359));
        SchrijfLabelBedrag("Verhoging specifieke zorgkosten", k4, Item(s, b, 360));
    }
    LeegRegelBuffer();
}
