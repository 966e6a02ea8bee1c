/*
 * Writes the personal-data part of the print. SchrijfPersoonlijk drives it: the declarant's block,
 * the situation with the partner, the partner's own block when there is one, the youngest child,
 * the notes and the signatory, with the user's page texts in between. DrukPersoonGegevens writes
 * one person's block and is used for both persons. Values are read by person and number from the
 * stored fields, answers and input variables, and the small line helpers place them behind their
 * labels at the first print column. The page texts come from a callback that must be registered
 * beforehand; without it they are left out.
 */
#include "printparts/persoonlijk.h"

#include "annualaccounts/ondernemingsrecord.h"
#include "calc/aangiftegegevens.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "foundation/datums.h"
#include "foundation/getallen.h"
#include "foundation/kantooridentiteit.h"
#include "foundation/sofinummer.h"
#include "print/afdrukjob.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "printparts/invoerkaarten.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonpaginas.h"
#include "returndoc/persoonrecords.h"

#include <QFileInfo>

#include <array>
#include <utility>

namespace {

// The partner situation codes 0..4 and their texts.
constexpr std::array<const char*, 5> kPartnerSituatieTeksten = {
    "******", "Heel 2021 getrouwd", "Deel 2021 getrouwd", "Samenwonend met ongetrouwd persoon", "Alleenstaand"};

// An item number for Item(). The value 2 in a person's calculation variant makes
// SchrijfPersoonlijk print the lines about the formal partner check.
constexpr int kItemFormelePartnercontrole = 467;
// This and the next three are numbers into Invoervariabelen(), read through InvoerVan. They are
// not field numbers for Veld.
constexpr int kInvoerTijdgebruik = 6364;  // milliseconds of data entry
constexpr int kInvoerLeeftijdKind = 6020;
constexpr int kInvoerOndertekenaar = 6022;
constexpr int kInvoerFactuurbedrag = 6037;

TPaginaTekstBron& PaginaTekstBron()
{
    // Built on the first call, so registering does not depend on the order in which static objects
    // of other source files are initialised. Until then the function is empty, which
    // DrukPaginaTekst tests.
    static TPaginaTekstBron bron;
    return bron;
}

QByteArray Data(const QString& tekst) { return AfdrukDataTekst(tekst); }
// A label of this file (UTF-8 source) as print text.
QByteArray L(const char* tekst) { return AfdrukDataTekst(QString::fromUtf8(tekst)); }
// Read again for every line, so a changed column layout in the print state takes effect at the
// next line.
int Kolom1() { return AfdrukStaat().Kolom[1]; }

QString Veld(int persoon, int n) { return PersoonVeld(persoon, n); }
// The answers count from 1: answer k is field 12000 + k.
QString Antw(int persoon, int k) { return PersoonAntwoord(persoon, pr::EerstePersoonAntwoord + k - 1); }
// Also counts from 1: AangifteAntw(22) reads EersteAlgemeenAntwoord + 21. These answers belong to
// the return as a whole, so there is no person argument.
QString AangifteAntw(int k) { return AlgemeenAntwoord(pr::EersteAlgemeenAntwoord + k - 1); }
// Only a lower-case "j" counts as yes; an empty answer is therefore no.
bool IsJa(const QString& antwoord) { return antwoord == QStringLiteral("j"); }
QString Datum(const QString& tekst) { return DatumMetScheidingsteken(tekst, u'-'); }
int32_t InvoerVan(int persoon, int n) { return Invoervariabelen()(persoon, n); }

// Holds a character above blank.
bool HeeftTekst(const QString& tekst)
{
    // Stricter than isEmpty(): a field holding nothing but blanks or control characters counts as
    // having no text.
    for (QChar c : tekst)
        if (c.unicode() > u' ') return true;
    return false;
}

// The label must already be print text, as L() delivers it; the value is converted here, so
// callers pass raw field text.
void Regel(const QByteArray& label, const QString& waarde) { SchrijfLabelTekst(label, Data(waarde), Kolom1()); }
// The caller's value expression is evaluated even when vlag is false, so it must cope with empty
// fields.
void RegelAls(const QByteArray& label, const QString& waarde, bool vlag)
{
    if (vlag) Regel(label, waarde);
}
// Tests isEmpty(), so a value of blanks still prints. Use RegelAls with HeeftTekst where blanks
// should not count.
void RegelGevuld(const QByteArray& label, const QString& waarde) { RegelAls(label, waarde, !waarde.isEmpty()); }
void Leeg() { VoegLegeRegelToe(); }
void Los(const QString& tekst) { VoegRegelToe(Data(tekst)); }

bool PartnerAanwezig() { return RekenToestand().PartnerAanwezig; }

void DrukBuitenlandseSituatie(int p)
{
    // Only for a person who claims qualifying foreign tax liability: cards
    // of a qualifying foreign period. The calculation's flag of that name
    // holds for every resident too.
    if (!KwalificerendBuitenlands(p)) return;
    const TRekenToestand& t = RekenToestand();
    SchrijfHoofdKop(L("Buitenlandse situatie"));
    Regel(L("Nationaliteit"), Veld(p, 10156));
    // Country and period are paired by position: i = 2 combines field 10153 with 10161. A pair is
    // skipped only when both are empty, so a half-filled pair prints both of its lines.
    for (int i = 0; i < 4; ++i) {
        const QString land = Veld(p, 10151 + i);
        const QString periode = Veld(p, 10159 + i);
        if (land.isEmpty() && periode.isEmpty()) continue;
        Regel(L("Woonland "), land);
        Regel(L("Periode "), periode);
    }
    // The migration date and the periods derived from it are shown for an M form only; the entered
    // period and the one used in the calculation follow for every person who gets this section.
    if (t.IsMBiljet[p]) {
        Regel(L("Datum migratie"), DatumOfVraagtekens(Veld(p, 10155)));
        // The answer is held for the declarant only and shown for either person.
        Regel(L("Emigratie/Immigratie"), MigratieSoortTekst(Antw(pr::Aangever, 80)));
        Regel(L("Nederlandse periode (uit migratiedatum)"), Veld(p, 10050));
        Regel(L("Buitenlandse periode"), Veld(p, 10051));
    }
    Regel(L("Nederlandse periode (ingevuld) "), Veld(p, 10015));
    Regel(L("Nederlandse periode (voor berekening) "), Veld(p, 10013));
    Regel(L("Belastingplichtig buitenl."), JaNeeOfPuntjes(Antw(p, 81)));
    Regel(L("Keus binnenlandse bel.plicht"), JaNeeOfPuntjes(Antw(p, 79)));
    Regel(L("In België/Aruba/Antillen (non-discriminatie) "), JaNeeOfPuntjes(Antw(p, 77)));
    const QString prorata = BerekeningsvariantGegevens().ProrataTekst[p];
    if (!prorata.isEmpty()) Los(prorata);
}

void DrukVerzendgegevens()
{
    const THuidigKantoor& kantoor = HuidigKantoor();
    const THuidigeGebruiker& g1 = HuidigeGebruiker(0);
    const THuidigeGebruiker& g2 = HuidigeGebruiker(1);
    // The second user's data go before the first user's, decided separately for name and
    // telephone, so the two can come from different users.
    const QString contact = g2.Naam.isEmpty() ? g1.Naam : g2.Naam;
    const QString telefoon = g2.TelefoonNr.isEmpty() ? g1.TelefoonNr : g2.TelefoonNr;
    const QString& becon = kantoor.BECONnr;
    const QString& verzendbecon = g2.KantoorBECONnr;
    // Without content there is no heading. Past this test at least one line prints: a Verzendbecon
    // equal to the Beconnummer is suppressed below, but then the Beconnummer itself is filled.
    if (becon.isEmpty() && contact.isEmpty() && telefoon.isEmpty() && verzendbecon.isEmpty() &&
        kantoor.KoepelOrganisatie.isEmpty())
        return;
    SchrijfHoofdKop(L("Verzendgegevens"));
    RegelGevuld(L("Beconnummer"), becon);
    RegelGevuld(L("Contactpersoon"), contact);
    RegelGevuld(L("Telefoon"), telefoon);
    RegelAls(L("Verzendbecon"), verzendbecon, !verzendbecon.isEmpty() && verzendbecon != becon);
    RegelGevuld(L("Koepelorganisatie"), kantoor.KoepelOrganisatie);
    LeegRegelBuffer();
}

void DrukOverig(int p)
{
    SchrijfHoofdKop(L("Overig"));
    Regel(L("Eenheid belastingdienst"), Veld(p, 10053));
    RegelGevuld(L("Type klant"), Antw(p, 33).toUpper());
    Regel(L("Team/dossiernummer"), Veld(p, 10054));
    // HeeftTekst instead of RegelGevuld: a field with blanks alone gives no line here.
    RegelAls(L("Behandeld door "), Veld(p, 10058), HeeftTekst(Veld(p, 10058)));
    RegelAls(L("Datum afmelden uitstel"), Veld(p, 10080), HeeftTekst(Veld(p, 10080)));
    const int32_t factuur = InvoerVan(p, kInvoerFactuurbedrag);
    // Zero means no line; a negative amount does print.
    RegelAls(L("Factuurbedrag  "), IntNaarTekstPunten(factuur, 6), factuur != 0);
    if (IsJa(Antw(p, 37))) Los(QStringLiteral("* Rekeningnummer biljet wijkt af"));
    LeegRegelBuffer();
}

// The enterprises of the person (owner p or both), when the current
// enterprise has annual accounts: name, annual-accounts file and where it is kept.
void DrukOndernemingen(int p)
{
    TOndernemingen& lijst = Ondernemingen();
    // The index must be tested first, because HuidigeOnderneming() is asked for only when there is
    // a current enterprise. The test concerns the current enterprise, while the loop then covers
    // the whole list.
    if (lijst.HuidigeIndex() < 0 || !HeeftJaarstuk(lijst.HuidigeOnderneming())) return;
    for (int i = 0; i < lijst.Aantal(); ++i) {
        const TOnderneming& o = lijst.Onderneming(i);
        // Owner 2 stands for both persons, so a joint enterprise appears in the declarant's block
        // and again in the partner's.
        if (o.Eigenaar() != p && o.Eigenaar() != 2) continue;
        SchrijfHoofdKop(L("Gegevens onderneming"));
        Regel(L("Naam onderneming"), o.Naam());
        const QString bestand = o.Link.Tekst(olr::Bestandsnaam, 40);
        // "*" means that the annual accounts have no file name of their own. The name is then that
        // of the open return, a dot and the accounts extension; mid(1) drops the extension's first
        // character because the dot is added here.
        if (bestand != QLatin1String("*"))
            Regel(L("Bestandsnaam jaarstukken"), bestand);
        else
            Regel(L("Bestandsnaam jaarstukken "),
                  QFileInfo(OpenAangifteNaam()).fileName() + u'.' + JaarstukExtensie().mid(1));
        Regel(L("Opslaggebied jaarstukken"),
              o.Link.Byte(olr::EigenMap) != 0 ? o.Link.Tekst(olr::Map, 128) : QStringLiteral("(bij aangifte)"));
    }
}

}  // namespace

// A later registration replaces the earlier one, and registering an empty function turns the page
// texts off.
void RegistreerPaginaTekstBron(TPaginaTekstBron bron) { PaginaTekstBron() = std::move(bron); }

// Any other answer, including an empty one, gives "Geen".
QString TelefoonSoortTekst(const QString& a)
{
    if (a == QStringLiteral("w")) return QStringLiteral("Werk nummer");
    if (a == QStringLiteral("t")) return QStringLiteral("Thuis nummer");
    if (a == QStringLiteral("m")) return QStringLiteral("Mobiel nummer");
    return QStringLiteral("Geen");
}

// The known texts begin with a blank because DrukPersoonGegevens puts the answer in capitals
// before them: "w" becomes "W winstaangifte". An empty answer leaves just "Geen".
QString AangifteSoortTekst(const QString& a)
{
    if (a == QStringLiteral("p")) return QStringLiteral(" particulier");
    if (a == QStringLiteral("w")) return QStringLiteral(" winstaangifte");
    if (a == QStringLiteral("c")) return QStringLiteral(" woonachtig in buitenland");
    if (a == QStringLiteral("m")) return QStringLiteral(" migratie");
    if (a == QStringLiteral("f")) return QStringLiteral(" overlijden");
    return QStringLiteral("Geen");
}

QString MigratieSoortTekst(const QString& a)
{
    if (a == QStringLiteral("e")) return QStringLiteral("Emigratie");
    if (a == QStringLiteral("i")) return QStringLiteral("Immigratie");
    return QStringLiteral("????");
}

// Keeps an unanswered question apart from a no: anything but "j" or "n" prints as dots.
QString JaNeeOfPuntjes(const QString& a)
{
    if (a == QStringLiteral("j")) return QStringLiteral("Ja");
    if (a == QStringLiteral("n")) return QStringLiteral("Nee");
    return QStringLiteral("...");
}

QString KindSoortTekst(const QString& a)
{
    if (a == QStringLiteral("j")) return QStringLiteral("Zelfde kind");
    if (a == QStringLiteral("a")) return QStringLiteral("Ander kind");
    if (a == QStringLiteral("g")) return QStringLiteral("Geen kind");
    return QStringLiteral("...");
}

QString DatumOfVraagtekens(const QString& datum)
{
    // Only the first eight characters are taken as the date; whatever follows them in the field is
    // dropped.
    return datum.isEmpty() ? QStringLiteral("????") : Datum(datum.left(8));
}

void DrukPaginaTekst(const QString& scherm, const QString& pagina)
{
    // No source or no list prints nothing at all. A list that exists but is empty still gives the
    // blank line below.
    if (!PaginaTekstBron()) return;
    const QStringList* lijst = PaginaTekstBron()(scherm, pagina);
    if (!lijst) return;
    QList<QByteArray> teksten;
    for (const QString& t : *lijst) teksten << Data(t);
    Leeg();
    DrukTekstregels(teksten);
}

namespace {
// The texts attached to a page of the person screen.
void DrukPersoonPaginaTekst(int pagina)
{
    // The page number indexes Namen without a range check, so pass one of the persoonpagina
    // constants.
    DrukPaginaTekst(QLatin1String(persoonpagina::Scherm), QLatin1String(persoonpagina::Namen[static_cast<std::size_t>(pagina)]));
}
}  // namespace

void DrukPersoonGegevens(int p)
{
    SchrijfHoofdKop(L("Personalia"));
    Regel(L("Klantnummer"), Veld(p, 10055));
    Regel(L("Naam"), PersoonNaam(p));
    Regel(L("Adres "), PersoonAdres(p));
    // The address can be held under the other person. Place, country and country code must
    // therefore be read from a, while telephone and e-mail remain p's own.
    const int a = AdresPersoon(p);
    Regel(L("Plaats "), Veld(a, 10026) + u' ' + Veld(a, 10023));
    RegelGevuld(L("Land"), Veld(a, 10111));
    RegelGevuld(L("Landcode"), Veld(a, 10137));

    Regel(L("Telefoon thuis"), Veld(p, 10024));
    Regel(L("Telefoon werk"), Veld(p, 10025));
    Regel(L("Mobiel"), Veld(p, 10117));
    Regel(L("Vermeld in aangifte"), TelefoonSoortTekst(Antw(p, 8)));
    Regel(L("E-mail"), Veld(p, 10083));
    Leeg();
    Regel(L("Rekening"), Veld(p, 10060));
    Regel(L("Geslacht"), Antw(p, 7).toUpper());
    Leeg();

    const QString geboren = Veld(p, 10027);
    Regel(L("Geboortedatum"), Datum(geboren));
    // A birth date on 1 January with answer 32 set to yes marks an unknown day and month. The
    // field "01011950" then becomes "0000" + "1950", so "00001950" is shown as the date that is
    // sent.
    if (geboren.startsWith(QStringLiteral("0101")) && IsJa(Antw(p, 32)))
        Los(QStringLiteral("Geboortedatum = onbekend, verzonden wordt ") + Datum(QStringLiteral("0000") + geboren.mid(4)));
    // An empty field must stay empty instead of passing through Datum, so that RegelGevuld drops
    // the line.
    RegelGevuld(L("Overleden"), Veld(p, 10020).isEmpty() ? QString() : Datum(Veld(p, 10020)));
    Regel(L("Burgerservicenummer"), FormatteerBSN(Veld(p, 10028)));
    Regel(L("Soort aangifte"), Antw(p, 10).toUpper() + AangifteSoortTekst(Antw(p, 10)));

    DrukBuitenlandseSituatie(p);
    DrukVerzendgegevens();
    DrukOverig(p);

    // Printed for a yes only, which is why the text is the fixed JaNeeTekst(true).
    if (IsJa(Antw(p, 59))) {
        Regel(L("Partiële buitenl.bel.plicht?"), QString::fromLatin1(JaNeeTekst(true)));
        if (!Veld(p, 10179).isEmpty()) Regel(L("Datum begin "), Datum(Veld(p, 10179)));
        if (!Veld(p, 10180).isEmpty()) Regel(L("Datum einde "), Datum(Veld(p, 10180)));
    }
    if (IsJa(Antw(p, 20))) Los(QStringLiteral("* Gekozen voor negeren verplichte aanslag (art. 9.4 lid 3a)"));
    if (IsJa(Antw(p, 42))) Los(QStringLiteral("* Gekoppeld met uitstelregeling"));
    DrukPersoonPaginaTekst(p == pr::Aangever ? persoonpagina::Aangever : persoonpagina::Partner);
    DrukOndernemingen(p);
}

void DrukOndertekenaar()
{
    // The signatory's fields are held under the declarant, also when it is the partner's input
    // variable that opens the block below.
    const int d = pr::Aangever;
    if (!Veld(d, 10058).isEmpty()) {
        Leeg();
        Regel(L("Behandeld door"), Veld(d, 10058));
    }
    if (InvoerVan(pr::Aangever, kInvoerOndertekenaar) != 0 || InvoerVan(pr::Partner, kInvoerOndertekenaar) != 0) {
        SchrijfHoofdKop(L("Ondertekenaar F-biljet"));
        // Joins the name parts without stray blanks at the ends. With 10124 "X", 10121 "A", 10122
        // empty, 10123 "de" and 10125 "B", midden is "de", rest is "A de B" and the line shows "X
        // A de B".
        const QString midden = (Veld(d, 10122) + u' ' + Veld(d, 10123)).trimmed();
        const QString rest = (Veld(d, 10121) + u' ' + midden + u' ' + Veld(d, 10125)).trimmed();
        Regel(L("Naam"), Veld(d, 10124).trimmed() + u' ' + rest);
        Regel(L("Geslacht (m/v) "), Antw(d, 29));
        Leeg();
        Regel(L("Telefoon (thuis) "), Veld(d, 10126));
        Regel(L("Telefoon (werk) "), Veld(d, 10127));
        Regel(L("Telefoon (mobiel) "), Veld(d, 10128));
        Regel(L("Vermeld in aangifte"), TelefoonSoortTekst(Antw(d, 108)));
        RegelGevuld(L("Fax"), Veld(d, 10129));
        Leeg();
        Regel(L("E-mailadres "), Veld(d, 10130));
        Regel(L("Adres "), Veld(d, 10131) + QStringLiteral("  ") + Veld(d, 10132) + Veld(d, 10133));
        Regel(L("Postcode/Woonplaats "),
              Veld(d, 10134) + QStringLiteral("  ") + Veld(d, 10135) + QStringLiteral("  ") + Veld(d, 10139));
    }
    // Outside the block above, so the text attached to this page prints even when no signatory is
    // shown.
    DrukPersoonPaginaTekst(persoonpagina::Vertegenwoordiger);
    LeegRegelBuffer();
}

void DrukJongsteKind(int p)
{
    // Initials or a birth date alone are enough to print the child.
    if (!HeeftTekst(Veld(p, 10037) + Veld(p, 10038))) return;
    SchrijfHoofdKop(L("Gegevens jongste kind"));
    Regel(L("Voorletters"), Veld(p, 10037));
    Regel(L("Geboortedatum"), Datum(Veld(p, 10038)));
    // The age is taken from the input variables and not worked out from the birth date above.
    Regel(L("Leeftijd op 1-1-2021"), QString::number(InvoerVan(p, kInvoerLeeftijdKind)));
    LeegRegelBuffer();
}

void SchrijfPersoonlijk()
{
    const TBerekeningsvariantGegevens& g = BerekeningsvariantGegevens();
    const bool partner = PartnerAanwezig();

    VoegRegelToe(L("Aangever"));
    VoegRegelToe(MaakScheidingsLijn());
    DrukPersoonGegevens(pr::Aangever);

    SchrijfHoofdKop(L("Standaardgegevens"));
    QString uren, minuten;
    // Uses the declarant's counter for the whole return; 5400000 milliseconds are 1 hour and 30
    // minutes.
    MsNaarUrenMinuten(InvoerVan(pr::Aangever, kInvoerTijdgebruik), uren, minuten);
    Regel(L("Tijdgebruik gegevensinvoer"), uren + QStringLiteral(" uur ") + minuten + QStringLiteral(" minuten"));
    const QFileInfo bestand(OpenAangifteNaam());
    Regel(L("Bestandsnaam"), bestand.fileName());
    Regel(L("Opslaggebied "), bestand.path());

    SchrijfHoofdKop(L("Fiscale partnersituatie"));
    // An unknown code, such as 5, becomes 0 and prints as "******". The corrected value is also
    // used for the tests below, so such a code prints no address or condition line.
    const uint32_t situatie = g.HuwelijkseSituatie < kPartnerSituatieTeksten.size() ? g.HuwelijkseSituatie : 0;
    Regel(L("Situatie "), QString::fromUtf8(kPartnerSituatieTeksten[situatie]));
    if (situatie == 2 || situatie == 3) {
        const QString& k = g.WoonadresKeuze;
        // An empty or unknown choice gives nullptr, and the line is then left out.
        const char* adres = k == QStringLiteral("a")   ? "Heel jaar op zelfde adres ingeschreven"
                            : k == QStringLiteral("b") ? "6 maanden of meer op zelfde adres ingeschreven"
                            : k == QStringLiteral("c") ? "Minder dan 6 maanden op zelfde adres ingeschreven"
                            : k == QStringLiteral("d") ? "Niet op zelfde adres ingeschreven"
                                                       : nullptr;
        if (adres) Regel(L("Gezamenlijk woonadres in 2021"), QString::fromUtf8(adres));
    }
    if (situatie == 3)
        Regel(L("Gelden partnervoorwaarde(n)?"), QString::fromLatin1(JaNeeTekst(IsJa(g.PartnervoorwaardenGelden))));
    // Follows the partner flag of the calculation, not the situation code printed above.
    Los(partner ? FiscaalPartnerschapTekst() : QStringLiteral("Geen fiscale partner"));
    DrukPersoonPaginaTekst(persoonpagina::Situatie);
    LeegRegelBuffer();

    if (partner) {
        Leeg();
        Los(PartnerSoortTekst(g.PartnerSoort));
        VoegRegelToe(MaakScheidingsLijn());
        DrukPersoonGegevens(pr::Partner);
        Leeg();
        const auto& leeftijd = Codetotalen().Leeftijd;
        // Strictly below 21: at 20 the line can print, at 21 it cannot. Index 0 is the declarant
        // and 1 the partner.
        if (leeftijd[0] < 21 && IsJa(Antw(pr::Aangever, 69)))
            Los(QStringLiteral("De aangever werd meer dan 6 mnd door ouders onderhouden."));
        if (leeftijd[1] < 21 && IsJa(Antw(pr::Partner, 69)))
            Los(QStringLiteral("De partner werd meer dan 6 mnd door ouders onderhouden."));
        LeegRegelBuffer();
    }

    DrukJongsteKind(pr::Aangever);
    if (partner) {
        Los(QStringLiteral("Geldt een (eventueel) kind ook"));
        Regel(L("voor de deeljaarpartner?"), KindSoortTekst(AangifteAntw(22)));
        // Only "a", another child, calls for the partner's own child data; for "j" the child
        // printed above applies to both.
        if (AangifteAntw(22) == QStringLiteral("a")) DrukJongsteKind(pr::Partner);
    }
    const TRekenToestand& t = RekenToestand();
    // Store is tested first, so Item() is not consulted without calculation data. Each person is
    // looked up in his or her own calculation variant.
    if (RekenGegevens().Store && (Item(t.Berekeningsvariant[0], 0, kItemFormelePartnercontrole) == 2 ||
        Item(t.Berekeningsvariant[1], 1, kItemFormelePartnercontrole) == 2)) {
        Los(QStringLiteral("Toepassen formele partnercontrole"));
        Regel(L("ink.af.combinatiekorting?"), JaNeeOfPuntjes(AangifteAntw(17)));
    }
    LeegRegelBuffer();
    DrukPersoonPaginaTekst(persoonpagina::Kind);

    // The notes print when any of the ten note lines of either person holds
    // text, so that notes in the second five lines alone are not lost.
    bool notities = false;
    // Covers 10084 to 10088 and 10181 to 10185 for both persons, twenty fields in all. The
    // printing loop below must run over the same ranges.
    for (int eerste : {10084, 10181})
        for (int p : {pr::Aangever, pr::Partner})
            for (int n = eerste; n < eerste + 5; ++n) notities = notities || HeeftTekst(Veld(p, n));
    if (notities) {
        SchrijfHoofdKop(L("Aantekeningen"));
        // Prints the first five lines of the declarant, then of the partner, and after that the
        // second five of each. Empty lines are not filtered out here.
        for (int eerste : {10084, 10181})
            for (int p : {pr::Aangever, pr::Partner})
                for (int n = eerste; n < eerste + 5; ++n) Los(Veld(p, n));
        LeegRegelBuffer();
    }
    DrukPersoonPaginaTekst(persoonpagina::Buitenland);

    // With an M form for either person the line prints even when the period is empty; otherwise
    // only when it is filled.
    if (partner && (t.IsMBiljet[0] || t.IsMBiljet[1] || !Veld(pr::Aangever, 10016).isEmpty()))
        Regel(L("Periode huwelijk/samenwonen"), Veld(pr::Aangever, 10016));
    DrukPersoonPaginaTekst(persoonpagina::BijzonderePartnersituatie);
    DrukOndertekenaar();
    DrukPersoonPaginaTekst(persoonpagina::Dossier);
    LeegRegelBuffer();
}

// One job for the declarant suffices, since SchrijfPersoonlijk prints the partner's data as well.
void DrukPersoonlijk() { DrukOnderdeel(pr::Aangever, onderdeel::Persoonlijk); }
