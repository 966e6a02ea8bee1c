/*
 * Prints the personal special-situation sections of a tax return: separated private wealth,
 * deviating premium duty, employment in Belgium, revision interest, and the private use of
 * business cars and premises. Flags, items, input fields and answers decide which sections and
 * rows appear; amounts are read from stored results, with no totals added up here. Rows of
 * repeating data go through one shared specification table: VerzamelSpecificaties fills it and
 * SpecificatieRegels reads it, so rows must be printed before the next collection. Lines gather in
 * a shared line buffer that the sections empty with LeegRegelBuffer before the next block starts.
 */
#include "printparts/bijzonderesituaties.h"

#include "calc/aangiftegegevens.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/aangifterubrieken.h"
#include "foundation/datums.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "foundation/getallen.h"
#include "print/blokbuffer.h"
#include "printparts/inkomensecties.h"
#include "printparts/invoerkaarten.h"
#include "printparts/kaarttabel.h"
#include "printparts/rubriekenreeks.h"
#include "returndoc/biljetantwoorden.h"
#include "returndoc/doostabel.h"
#include "returndoc/persoonrecords.h"
#include "xbrl/specificatieregels.h"

namespace {

// The kVlag numbers are looked up through Vlag, where a nonzero value counts as set. APV and
// revision interest are read in section 0, the other two in the section being printed.
constexpr int kVlagAPV = 52;
constexpr int kVlagRevisierente = 54;
constexpr int kVlagBelgischeLoondienst = 57;
constexpr int kVlagAfwijkendePremieplicht = 61;
// Answers of the return form kept for the calculation.
constexpr int kAntwAlgemeneCompensatie = 2;
constexpr int kAntwBijzondereCompensatie = 4;
constexpr int kAntwAPV = 5;
constexpr int kAntwWerkgeverBelgie = 16;
// Person answers of the business car.
constexpr int kAntwAutoAanwezig = 18;
// Matters only after the presence question is answered "j"; without a "j" here the car table and
// the special situations are left out.
constexpr int kAntwAutoPrive = 19;
constexpr int kLimiet = 99;
// Items 683 and 684: not insured the whole year, or part of it.
constexpr int kNietVerzekerd = 1;
// Only this value makes the insured period print. Items 683 and 684 are tested separately, so one
// insurance can cover part of the year while the other is absent all year.
constexpr int kDeelVanHetJaar = 2;

// Looks the column up at each call, so it follows the current print state. The index is not
// checked here.
int K(int n) { return AfdrukStaat().Kolom[static_cast<std::size_t>(n)]; }
// Decodes the literal as UTF-8 first, which texts such as "privégebruik" need; plain ASCII labels
// go to the print functions directly.
QByteArray T(const char* tekst) { return AfdrukDataTekst(QString::fromUtf8(tekst)); }
QByteArray T(const QString& tekst) { return AfdrukDataTekst(tekst); }
int64_t In(int p, int n) { return Invoervariabelen()(p, n); }
bool Vlag(int s, int p, int vlag) { return RubriekVlag(s, p, vlag) != 0; }
// Only an exact "j" counts as yes, so an empty answer prints the same as a no.
bool Biljetantwoord(int p, int n) { return BiljetAntwoord(p, n) == u"j"; }
// The answers count from 1: answer k is field 12000 + k.
bool Antwoord(int p, int k) { return PersoonAntwoord(p, pr::EerstePersoonAntwoord + k - 1) == u"j"; }
// Converts before padding, so the width applies to the print text and not to the Unicode string.
QByteArray Links(const QString& tekst, int breedte) { return MaakLinksVeld(T(tekst), breedte); }
QString MetStreepjes(const QString& datum) { return DatumMetScheidingsteken(datum, u'-'); }
// A stored "ddmm" as "dd-mm".
QByteArray DagMaand(const QString& ddmm)
{
    // "0103" becomes "01-03"; a text of any other length, including an empty one, passes
    // unchanged.
    return T(ddmm.size() == 4 ? ddmm.left(2) + u'-' + ddmm.mid(2) : ddmm);
}

// Combines two sources: the opening question is the answer of person p, while the APV rows and the
// box amounts belong to d, which in section 1 is the joint record.
void SchrijfAfgezonderdVermogen(int s, int p)
{
    const int d = s == 1 ? rv::Samen : p;
    SchrijfSectieKop("Afgezonderd particulier vermogen");
    VoegRegelToe("Had u, uw fiscale partner of minderjarige kinderen");
    SchrijfLabelTekst("vermogen ondergebracht in een afgezonderd particulier vermogen?",
                      JaNeeTekst(Biljetantwoord(p, kAntwAPV)), K(4));
    VerzamelSpecificaties(d, 0, 137, QStringLiteral("3805.00"), kLimiet, srmodus::Fout, false, QString(), 0);
    const TSpecificatieRegels& regels = SpecificatieRegels();
    for (int i = 1; i <= regels.AantalSpecificatieRegels; ++i) {
        const TSpecRegel& r = regels.Regel(i);
        // A row without a name is skipped whole, including the blank line that separates the
        // entries.
        if (r.T(1).isEmpty()) continue;
        SchrijfLabelTekst("Naam van het APV", T(r.T(1)), 36);
        if (!r.T(4).isEmpty()) SchrijfLabelTekst("Rechtsvorm", T(r.T(4)), 36);
        SchrijfLabelTekst("Land van vestiging van het APV", T(r.T(2)), 36);
        SchrijfLabelTekst("Betaalt het APV ten minste 10% belasting over de winst?", JaNeeTekst(r.T(3) == u"j"),
                          K(4));
        VoegLegeRegelToe();
    }
    VoegRegelToe("Het vermogen in het APV");
    static constexpr struct {
        const char* label;
        int item;
    } kRegels[] = {{"Box 1: inkomen uit werk en woning", 178},
                   {"Box 2: voordeel uit aanmerkelijk belang", 179},
                   {"Box 2: waarde op 1 januari 2021", 180},
                   {"Box 3: waarde op 1 januari 2021", 181},
                   {"Waarde eigen vermogen op 1 januari 2021", 182},
                   {"Waarde incourante bezittingen op 1 januari 2021", 183},
                   {"Waarde courante bezittingen op 1 januari 2021", 201}};
    for (const auto& r : kRegels) SchrijfLabelBedragNietNul(r.label, K(3), Item(s, d, r.item));
    LeegRegelBuffer();
    // The buffer is emptied first because the series is printed on its own. With calculation
    // variant 1 for this person, the same code range follows for the other person.
    SchrijfRubriekenReeks(2, p, QStringLiteral("3810.00"), QStringLiteral("3815.00"));
    if (RekenToestand().Berekeningsvariant[p] == 1)
        SchrijfRubriekenReeks(2, AnderePersoon(p), QStringLiteral("3810.00"), QStringLiteral("3815.00"));
}

// Prints the insured periods, then the premium income corrections, and closes with the card table
// of code 4020.00 if that code is found.
void SchrijfAfwijkendePremieplicht(int s, int p)
{
    const auto I = [s, p](int item) -> int64_t { return Item(s, p, item); };
    const TPremiePeriodeRecord& periode = RekenGegevens().Zij.PremiePeriodes[p];
    SchrijfSectieKop("Afwijkende premieplicht");
    if (I(683) == kNietVerzekerd) VoegRegelToe("Heel 2021 niet verzekerd voor AOW/Anw");
    if (I(683) == kDeelVanHetJaar)
        VoegRegelToe("Periode verzekerd voor AOW/Anw           _" + DagMaand(periode.Begin1) + " t/m  " +
                     DagMaand(periode.Eind1));
    if (I(684) == kNietVerzekerd) VoegRegelToe("Heel 2021 niet verzekerd voor WLZ/Zvw");
    if (I(684) == kDeelVanHetJaar) {
        VoegRegelToe("Periode verzekerd voor WLZ/Zvw           _" + DagMaand(periode.Begin2) + " t/m  " +
                     DagMaand(periode.Eind2));
        VoegLegeRegelToe();
    }
    // A value of 1 in item 682 suppresses the three amounts below; the period lines above print
    // regardless.
    if (I(682) != 1) {
        if (I(681) != 0) {
            VoegRegelToe("Inkomen over de periode dat u wel verzekerd was voor");
            VoegRegelToe("de volksverzekeringen, maar waarover in Nederland");
            SchrijfLabelBedrag("geen premie verschuldigd is (correctie premie-inkomen)", K(4), I(681));
        }
        if (I(680) != 0) {
            VoegRegelToe("Inkomen over de periode dat u niet verzekerd was");
            SchrijfLabelBedrag("voor de volksverzekeringen (vermindering premie-inkomen)", K(4), I(680));
        }
        if (I(608) != 0) {
            VoegRegelToe("Vrijgesteld inkomen internationale organisatie waarover premies");
            SchrijfLabelBedrag("volksverzekeringen verschuldigd is", K(4), I(608));
        }
    }
    LeegRegelBuffer();
    const int index = ZoekCodeIndex(QStringLiteral("4020.00"));
    // An index of zero or less means there is no table row for the code, so Doostabel is not read
    // then.
    if (index > 0) DrukKaartTabelStandaard(PersoonLetters(p), Doostabel().Regel(index));
}

void SchrijfBelgischeLoondienst(int s, int p)
{
    SchrijfSectieKop("Als u in Belgie in loondienst werkte");
    SchrijfLabelTekst("In aanmerking algemene compensatieregeling?", JaNeeTekst(Biljetantwoord(p, kAntwAlgemeneCompensatie)),
                      K(3));
    SchrijfLabelTekst("In aanmerking bijzondere compensatieregeling?",
                      JaNeeTekst(Biljetantwoord(p, kAntwBijzondereCompensatie)), K(3));
    SchrijfLabelTekst("Veranderd van werkgever in Belgie? ", JaNeeTekst(Biljetantwoord(p, kAntwWerkgeverBelgie)), K(3));
    SchrijfLabelBedrag("Saldo personenbelasting en bedrijfsvoorheffing", K(4), Item(s, p, 589));
    LeegRegelBuffer();
}

// Collects the car rows into the shared table and returns their number. SchrijfAutoTabel reads
// those same rows, so it has to run before anything else is collected.
int AantalAutoRegels(int p)
{
    return VerzamelSpecificaties(p, static_cast<int>(In(p, 6113)), 127, QStringLiteral("0820.10"), kLimiet,
                                 srmodus::Fout, false, QString(), MBiljetKaartSoort(p));
}

QByteArray Periode(const TSpecRegel& r) { return MaakLinksVeld(T(r.T(2)) + "-" + T(r.T(3)), 20); }

// Chooses one of three layouts. Print kind 1 gives one line per car with the kilometre record;
// otherwise field 6113 below 1 gives catalogue value and kilometres, and from 1 up the addition
// with its percentage. Only the last layout closes with a total rule.
void SchrijfAutoTabel(int p, int aantal)
{
    const int k2 = K(2), k4 = K(4);
    const TSpecificatieRegels& regels = SpecificatieRegels();
    if (AfdrukSoort() == 1) {
        SchrijfLabel3Waarden("Kenteken _Periode            _Km admin.", "Catalogus", k2, "Eigen", "Bedrag");
        SchrijfLabel3Waarden(AfdrukSpaties(20), "waarde", k2, "rekening", "");
        for (int i = 1; i <= aantal; ++i) {
            const TSpecRegel& r = regels.Regel(i);
            SchrijfLabel3Bedragen(Links(r.T(4), 10) + Periode(r) + JaNeeTekst(r.T(5) == u"j"), k2, r.B(1), r.B(3),
                                  r.B(9));
            if (r.B(11) > 0) VoegRegelToe("Niet in verzending (incompleet ingevuld)");
        }
        return;
    }
    if (In(p, 6113) < 1) {
        SchrijfLabelWaarde("", "Catalogus", k2);
        SchrijfLabelWaarde("", "waarde", k2);
        for (int i = 1; i <= aantal; ++i) {
            const TSpecRegel& r = regels.Regel(i);
            SchrijfLabelBedrag(Links(r.T(4), 10) + T(r.T(1)), k2, r.B(1));
            VoegRegelToe(AfdrukSpaties(10) + Periode(r) + KmTekst(r.B(2)));
        }
        return;
    }
    SchrijfLabel3Waarden("", "Catalogus", k2, "Eigen", "Bijtelling");
    SchrijfLabel3Waarden(AfdrukSpaties(15), "waarde", k2, "rekening", "");
    for (int i = 1; i <= aantal; ++i) {
        const TSpecRegel& r = regels.Regel(i);
        SchrijfLabel3Bedragen(Links(r.T(4), 10) + T(r.T(1)), k2, r.B(1), r.B(3), r.B(9));
        VoegRegelToe(AfdrukSpaties(10) + Periode(r) + PercentageTekst(r.B(10), r.B(12) != 0));
    }
    // One car needs no sum, as its own line shows the amount. With more cars the sum comes from
    // field 6114 and is not added up from the rows.
    if (aantal > 1) {
        SchrijfPlusStreep(k4);
        SchrijfBedragOpKolom(k4, In(p, 6114));
    }
    SchrijfTotaalStreep(k4);
}

}  // namespace

// Returns the street line and the place line. No space is put before the suffix: "Dorpsstraat",
// "12" and "a" give "Dorpsstraat 12a". Trimming removes the outer spaces left by empty parts, so a
// fully empty address gives two empty lines.
std::pair<QString, QString> MaakAdresRegels(const QString& straat, const QString& huisnummer,
                                            const QString& toevoeging, const QString& postcode, const QString& plaats,
                                            const QString& land)
{
    return {(straat + u' ' + huisnummer + toevoeging).trimmed(), (postcode + u' ' + plaats + u' ' + land).trimmed()};
}

// Zero and negative distances give an empty text, so the car line then ends after the period;
// 12500 gives "12500 km", without a thousands separator.
QByteArray KmTekst(int64_t km) { return km <= 0 ? QByteArray() : QByteArray::number(static_cast<qlonglong>(km)) + " km"; }

// For 22 this gives "  (22%)", with two leading spaces to set it off from the period. A fixed
// addition has no percentage to show and gives an empty text.
QByteArray PercentageTekst(int64_t percentage, bool vast)
{
    if (vast) return {};
    return "  (" + QByteArray::number(static_cast<qlonglong>(percentage)) + "%)";
}

// Prints the group heading once and then the sections whose flag is set. Item 401 can call for the
// heading without any of those flags, which is why the line count is checked at the end.
void SchrijfBijzondereSituaties(int s, int p)
{
    const bool apv = Vlag(0, p, kVlagAPV);
    const bool premieplicht = Vlag(s, p, kVlagAfwijkendePremieplicht);
    const bool belgie = Vlag(s, p, kVlagBelgischeLoondienst);
    if (apv || premieplicht || belgie || Item(0, p, 401) != 0) SchrijfSubKop("Bijzondere situaties");
    if (apv) SchrijfAfgezonderdVermogen(s, p);
    if (premieplicht) SchrijfAfwijkendePremieplicht(s, p);
    if (belgie) SchrijfBelgischeLoondienst(s, p);
    // Only print kind 2 includes the revision interest from here, and SchrijfRevisierente tests
    // its own flag and writes its own heading.
    if (AfdrukSoort() == 2) SchrijfRevisierente(p);
    // A heading without content does not print.
    if (AfdrukStaat().RegelAantal < 4) WisRegelBuffer();
}

// Prints up to two groups, the payments within ten years and those with 20% interest, and adds a
// grand total only when several kinds occur together.
void SchrijfRevisierente(int p)
{
    if (!Vlag(0, p, kVlagRevisierente)) return;
    const int k3 = K(3), k4 = K(4);
    const auto C = [p](int code) -> int64_t { return cTotS(p, code); };
    SchrijfSubKop("Revisierente");
    if (In(p, 6568) != 0) {
        SchrijfSectieKop("Uitkeringen binnen 10 jaar");
        SchrijfLabel2Waarden("Uitkering               _Polisdatum  _Uitkeerdatum", "Bedrag", k3, "Rente");
        for (int i = 0; i <= 2; ++i) {
            // The fields run in parallel triplets. For i = 1 the description is 10142, the dates
            // are 10145 and 10148, the amount is 6563 and the interest 6566. A payment without
            // interest is left out.
            if (In(p, 6565 + i) == 0) continue;
            const QByteArray label = Links(PersoonVeld(p, 10141 + i), 25) +
                                     Links(MetStreepjes(PersoonVeld(p, 10144 + i)), 14) +
                                     T(MetStreepjes(PersoonVeld(p, 10147 + i)));
            SchrijfLabel2Bedragen(label, k3, In(p, 6562 + i), In(p, 6565 + i));
        }
        SchrijfLabel2BedragenNietNul("Overige revisierente", k3, In(p, 6549), In(p, 6577));
        SchrijfPlusStrepen2(k3, k4);
        // Field 6568 is both the interest total shown here and the test for printing this whole
        // group.
        SchrijfLabel2Bedragen("", k3, In(p, 6573), In(p, 6568));
    }
    if (C(1124) + C(1127) != 0) {
        SchrijfSectieKop("Uitkeringen met 20% revisierente");
        SchrijfLabel2Waarden("", "Uitkering", k3, "Rente");
        SchrijfLabel2BedragenNietNul("Afkoopsommen lijfrenten onder loonbelasting", k3, C(1123), C(1124));
        SchrijfLabel2BedragenNietNul("Afkoopsommen lijfrenten niet onder loonbelasting", k3, C(1129), C(1127));
    }
    // Counts the kinds that carry interest. With 500 in field 6568, 200 in code 1124 and nothing
    // in 1127 the count is 2 and items 790 and 791 print as grand total; a single kind would only
    // repeat its own amounts.
    const int soorten = (In(p, 6568) != 0 ? 1 : 0) + (C(1124) != 0 ? 1 : 0) + (C(1127) != 0 ? 1 : 0);
    if (soorten >= 2) {
        SchrijfPlusStrepen2(k3, k4);
        SchrijfLabel2Bedragen("", k3, Item(0, p, 790), Item(0, p, 791));
    }
    SchrijfTotaalStreep(k4);
    LeegRegelBuffer();
}

// Prints the premium duty as entered, not as calculated. Once one of the tested values is filled,
// the three period lines print even when their texts are empty, while zero amounts stay away.
void SchrijfPremieplichtInvoer(int p)
{
    // Code total 1193: the deviating premium liability was answered.
    const bool ingevuld = cTotS(p, 1193) == 1 || In(p, 6116) + In(p, 6147) + In(p, 6561) != 0 ||
                          Item(0, p, 683) != 0 || Item(0, p, 684) != 0;
    if (!ingevuld) return;
    const int k4 = K(4);
    VoegLegeRegelToe();
    SchrijfSectieKop("Bijzondere premieplicht");
    SchrijfLabelBedragNietNul("Premievrij inkomen tijdens geen premieplicht", k4, In(p, 6116));
    SchrijfLabelBedragNietNul("Correctie premie-inkomen tijdens premieplicht", k4, In(p, 6147));
    SchrijfLabelBedragNietNul("Verhoging premie-inkomen i.v.m. vrijgesteld inkomen", k4, In(p, 6561));
    VoegRegelToe("Periode AOW/Anw-Plicht " + T(PersoonVeld(p, 10109)));
    VoegRegelToe("Periode WLZ/Zvw-Plicht " + T(PersoonVeld(p, 10110)));
    VoegRegelToe("Periode vrijstelling Zvw als militair " + T(PersoonVeld(p, 10112)));
    // The residence-country factor of the long-term care insurance.
    const long double woonland = RekenGegevens().Extended.Woonlandfactor(p, 0);
    // The factor is a floating-point value, so it is compared with a small threshold instead of
    // zero. It prints only for qualifying foreign taxpayers.
    if (KwalificerendBuitenlands(p) && woonland > 0.001L)
        VoegRegelToe("Woonlandfactor WLZ" + T(RealNaarTekstSep(3, u',', woonland)));
    LeegRegelBuffer();
}

// Prints the two car questions, then the car table, then the special situations. Nothing prints
// unless the first question was answered "j".
void SchrijfPriveGebruikAuto(int pb)
{
    // Keeps the low seven bits as the person number: 0x81 gives person 1. The bit above them is
    // not used here.
    const int p = pb & 0x7F;
    if (!Antwoord(p, kAntwAutoAanwezig)) return;
    const int k4 = K(4);
    SchrijfSectieKop(T("Specificatie privégebruik auto onderneming"));
    VoegRegelToe(T("Waren er in het jaar waarover u aangifte doet één of meer (bestel)auto's in uw"));
    // The answer is fixed at yes because any other answer has already left the function.
    SchrijfLabelTekst("onderneming aanwezig? (bijvoorbeeld in eigendom, lease, huur)", JaNeeTekst(true), k4);
    VoegLegeRegelToe();
    VoegRegelToe("Stonden deze (bestel)auto's in het jaar waarover u aangifte doet");
    SchrijfLabelTekst(T("ook voor privéritten ter beschikking?"), JaNeeTekst(Antwoord(p, kAntwAutoPrive)), k4);
    // The input print shows the two questions only.
    if (AfdrukSoort() == 4 || !Antwoord(p, kAntwAutoPrive)) {
        LeegRegelBuffer();
        return;
    }
    const int aantal = AantalAutoRegels(p);
    if (aantal > 0) {
        VoegLegeRegelToe();
        SchrijfAutoTabel(p, aantal);
    }
    LeegRegelBuffer();
    // Code total 1021 decides whether this section prints. The new collection replaces the car
    // rows, which are finished by now.
    if (cTotS(p, 1021) != 0) {
        SchrijfSectieKop(T("Bijzondere situaties privé-voordeel"));
        const int n = VerzamelSpecificaties(p, 0, 3, QStringLiteral("0820.20"), kLimiet, srmodus::Fout, false,
                                            QString(), MBiljetKaartSoort(p));
        for (int i = 1; i <= n; ++i) {
            const TSpecRegel& r = SpecificatieRegels().Regel(i);
            SchrijfLabelBedrag(T(r.T(1)), k4, r.B(3));
        }
        // The sum appears only below two or more rows and is the same code total that opened the
        // section.
        if (n > 1) {
            SchrijfPlusStreep(k4);
            SchrijfBedragOpKolom(k4, cTotS(p, 1021));
        }
        if (AfdrukSoort() == 2) SchrijfTotaalStreep(k4);
        LeegRegelBuffer();
    }
    LeegRegelBuffer();
}

// Prints for each premises row with a value the address, a description, and the value with its
// addition. Without collected rows, or when KolomGevuld(1) is false, not even the heading appears.
void SchrijfWonenInBedrijfspand(int pb)
{
    const int p = pb & 0x7F;
    const int n = VerzamelSpecificaties(p, 0, 115, QStringLiteral("0820.40"), kLimiet, srmodus::Fout, false, QString(),
                                        MBiljetKaartSoort(p));
    if (n == 0 || !KolomGevuld(1)) return;
    const int k2 = K(2), k3 = K(3), k4 = K(4);
    SchrijfSectieKop("Bijtelling wegens wonen in bedrijfspand");
    for (int i = 1; i <= n; ++i) {
        const TSpecRegel& r = SpecificatieRegels().Regel(i);
        if (r.B(1) == 0) continue;
        const auto [eerste, tweede] = MaakAdresRegels(r.T(5), r.T(6), r.T(7), r.T(8), r.T(9), r.T(10));
        QByteArray omschrijving = T(r.T(2));
        if (r.T(3) == u"2020") omschrijving += " (2020)";
        SchrijfLabelTekst(T(eerste), omschrijving, k2);
        VoegRegelToe(T(tweede));
        // A positive B(4) marks a value not set under the WOZ, which changes only the label.
        QByteArray label = r.B(4) > 0 ? QByteArray("Waarde (geen WOZ-vastgesteld)") : QByteArray("WOZ-waarde");
        label += " en bijtelling ";
        // The percentage shows only when it differs from 100: a B(2) of 50 ends the label with
        // "(50%)", while a full addition needs no remark.
        if (r.B(2) != 100) label += " (" + QByteArray::number(r.B(2)) + "%)";
        SchrijfLabel2Bedragen(label, k3, r.B(1), r.B(3));
    }
    if (n > 1) {
        SchrijfPlusStreep(k4);
        SchrijfBedragOpKolom(k4, cTotS(p, 1192));
    }
    // The closing total rule belongs to print kind 2 only; the sum above it does not depend on the
    // print kind.
    if (AfdrukSoort() == 2) SchrijfTotaalStreep(k4);
    LeegRegelBuffer();
}
