/*
 * Prints the separated private assets, dividend tax, revision interest and the income to be
 * preserved, which has a variant per form kind. A section is guarded by a flag or, for the C and M
 * forms' preserved income, by its amounts; after that come heading, rows and one flush. The
 * private assets and the M form's insurers go through the shared specification table: a collecting
 * call fills it and a row routine reads it back, so nothing may refill the table between those
 * steps.
 */
#include "printparts/aangifteconserveren.h"

#include "calc/aangiftegegevens.h"
#include "calc/rekenvariabelen.h"
#include "print/afdrukregels.h"
#include "print/blokbuffer.h"
#include "printparts/aangiftepersoon.h"
#include "printparts/aangiftesecties.h"
#include "printparts/aangiftevraagnummers.h"
#include "printparts/kaartregels.h"
#include "printparts/taalmodus.h"
#include "returndoc/biljetantwoorden.h"
#include "returndoc/doostabel.h"
#include "xbrl/specificatieregels.h"

#include <QString>

namespace {

using ak::Kolom3;
using ak::Kolom4;

// Numbers for AangifteVlag. Flag 55 guards the general and the F variant of the preserved income;
// the C and M variants test their amounts instead.
constexpr int kVlagAPV = 52;
constexpr int kVlagDividend = 53;
constexpr int kVlagRevisierente = 54;
constexpr int kVlagTeConserveren = 55;
// This one is read through BiljetAntwoord, so it belongs to a different series from the flags
// above.
constexpr int kAntwAPV = 5;
// Column for the texts and the first yes/no answer of the separated assets, shared so that they
// line up.
constexpr int kAPVKolom = 38;
constexpr int kLimiet = 99;

// Heading texts shared by the four variants of the income to be preserved.
const char* const kKopNL = " Te conserveren inkomen";
const char* const kKopEN = " Income to be preserved";

QByteArray Veld(const QString& tekst, int breedte) { return MaakGearceerdVeld(AfdrukDataTekst(tekst), breedte); }

void APVRegel(const char* nl, const char* en, const QString& tekst, int breedte)
{
    SchrijfLabelTekst(AangifteTekst(nl, en), Veld(tekst, breedte), kAPVKolom);
}

// The year is glued directly to the label, so a label has to end in a space: " _Box 3: value on 1
// January " becomes "... 1 January 2021".
QByteArray MetJaar(const char* nl, const char* en) { return AangifteTekst(nl, en) + "2021"; }

// Prints one group of rows per collected specification line. The caller must have filled the table
// for the right person or couple, since this routine reads whatever is there.
void SchrijfAPVRijen()
{
    const TSpecificatieRegels& regels = SpecificatieRegels();
    for (int i = 1; i <= regels.AantalSpecificatieRegels; ++i) {
        const TSpecRegel& r = regels.Regel(i);
        // The name decides whether a line counts: without it the whole group is skipped, even if
        // other fields are filled.
        if (r.T(1).isEmpty()) continue;
        APVRegel(" _Naam van het APV", " _Name of the SPA", r.T(1), 40);
        // The legal form is optional and its row is left out when empty; the country row is
        // printed in any case.
        if (!r.T(4).isEmpty()) APVRegel(" _Rechtsvorm", " _Legal form", r.T(4), 40);
        APVRegel(" _Landcode van vestigingsland van APV", " _Countrycode of establishment", r.T(2), 10);
        const bool onderneming = r.B(10) == 1;
        SchrijfJaNeeVraag(AangifteTekst("b_Is de APV een onderneming?", "b_Is the SPA an enterprise?"), onderneming,
                          kAPVKolom);
        // Questions c and d concern enterprises, so for other assets the group ends after b.
        if (onderneming) {
            SchrijfJaNeeVraag(AangifteTekst("c_Moest deze onderneming winstbelasting betalen?",
                                            "c_Did the enterprise have to pay tax on profit?"),
                              r.T(3) == u"j", Kolom4);
            APVRegel("d_Activiteiten onderneming", "d_Activities of the enterprise", r.T(5), 40);
        }
        VoegLegeRegelToe();
    }
}

// Closes a sentence that the caller has begun: the lines before it carry no amount, and this last
// line shows the single figure for dividend tax and tax on games of chance together.
void SchrijfGokRegel(int32_t bedrag)
{
    SchrijfAangifteBedrag(" _en te verrekenen Nederlandse kansspelbelasting",
                          " _and Dutch tax on game of chance to be settled", bedrag);
}

// An optional middle line of the same sentence. It has to stand between the dividend line and
// SchrijfGokRegel to read correctly.
void SchrijfAandelenRegel()
{
    SchrijfAangifteRegel(" _op aandelen in uw onderneming of aanmerkelijk belang in Nederland",
                         " _on shares in your business or substantial interest in the Netherlands");
}

}  // namespace

// The letters are those explained in the Dutch text of the M form: E for own management, W for
// market value and P for premiums paid. Another kind gives an empty letter, so the field in the
// row stays blank.
QByteArray PensioenSoortLetter(int soort)
{
    switch (soort) {
    case 1: return "E";
    case 2: return "W";
    case 3: return "P";
    default: return {};
    }
}

// Prints those collected lines that belong to one question. The table must already be filled and
// the count must come from that same collection, because lines are addressed from 1 up to it. The
// heading is printed even when no line matches.
void SchrijfVerzekeraarRegels(const QString& letter, int aantal)
{
    SchrijfAangifteRegel(" _Naam verzekeraar                   _Polisnummer  ",
                         " _Name of the insurance company      _Policy number");
    const QString l = letter.left(1);
    for (int i = 1; i <= aantal; ++i) {
        const TSpecRegel& r = SpecificatieRegels().Regel(i);
        // The third text of a line holds the question letter. With lines marked a, c, a, a call
        // for "a" prints the first and third, and a call for "b" prints none.
        if (r.T(3) != l) continue;
        // The field widths follow the heading above. The kind letter gets a space in front to sit
        // in the middle of its three positions.
        SchrijfLabelGearceerdBedrag(" _" + Veld(r.T(1), 33) + "  _" + Veld(r.T(2), 22) + " _" +
                                        MaakGearceerdVeld(' ' + PensioenSoortLetter(r.B(3)), 3),
                                    Kolom4, r.B(1));
    }
}

// The flag and the answer to a are those of the person, while the asset groups and the amounts are
// read for block d, which in section 1 covers both partners.
void SchrijfAfgezonderdVermogen(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!AangifteVlag(s, p, kVlagAPV)) return;
    // Fiscal partners report the separated private assets of both.
    const int d = s == 1 ? rv::Samen : p;
    SchrijfAangifteKop(KiesVraagNummer({"45", "55", "56", "48", "62"}, biljet), " Afgezonderd particulier vermogen",
                       " Separated private assets");
    SchrijfAangifteRegel("a_Had u, uw fiscale partner of minderjarige kinderen vermogen",
                         "a_Did you, your tax partner or your under age children have assets");
    SchrijfJaNeeVraag(AangifteTekst(" _ondergebracht in een afgezonderd particulier vermogen (APV)?",
                                    " _that are placed into separated private assets (SPA)?"),
                      BiljetAntwoord(p, kAntwAPV) == u"j", Kolom4);
    VoegLegeRegelToe();
    // Fills the shared table that SchrijfAPVRijen reads on the next line; the two calls must stay
    // together in this order.
    VerzamelSpecificaties(d, 0, 137, QStringLiteral("3805.00"), kLimiet, srmodus::Fout, false, QString(), 0);
    SchrijfAPVRijen();
    SchrijfAangifteRegel("e_Vermeld het vermogen in of inkomsten uit het APV", "e_Please fill in the assets in the SPA");
    // Reads each amount from block d, so that it matches the groups above. The item numbers run
    // from 178 to 183 and then jump to 201, so the rows cannot become a simple loop.
    const auto bedrag = [s, d](const QByteArray& label, int item) { SchrijfLabelGearceerdBedrag(label, Kolom3, Item(s, d, item)); };
    bedrag(AangifteTekst(" _Box 1: inkomen uit werk en woning", " _Box 1: income from work and home ownership"), 178);
    bedrag(AangifteTekst(" _Box 2: voordeel uit aanmerkelijk belang", " _Box 2: income from substantial interest"), 179);
    bedrag(MetJaar(" _Box 2: waarde op 1 januari ", " _Box 2: value on 1 January "), 180);
    bedrag(MetJaar(" _Box 3: waarde op 1 januari ", " _Box 3: value on 1 January "), 181);
    bedrag(MetJaar(" _Waarde eigen vermogen APV op 1 januari ", " _Value equity SPA on 1 January "), 182);
    bedrag(MetJaar(" _Waarde incourante bezittingen APV op 1 januari ", " _Value unmarketable assets SPA on 1 January  "),
           183);
    bedrag(MetJaar(" _Waarde courante bezittingen APV op 1 januari ", " _Value marketable assets SPA on 1 January  "), 201);
    LeegRegelBuffer();
}

void SchrijfDividendbelasting(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!AangifteVlag(s, p, kVlagDividend)) return;
    SchrijfAangifteKop(KiesVraagNummer({"46", "56", "57", "49", "63"}, biljet), " Dividendbelasting, kansspelbelasting e.d.",
                       " Dividend tax, lottery tax etc.");
    // An M form splits the question in two, each part with item 584 of its own period block. Other
    // forms have one amount, in the person's own block.
    if (RekenToestand().IsMBiljet[p]) {
        SchrijfAangifteRegel("a_Alleen voor de Nederlandse periode", "a_Only for the Dutch period");
        SchrijfAangifteRegel(" _Nederlandse dividendbelasting die is ingehouden op dividend",
                             " _Dutch dividend tax withheld on dividend");
        SchrijfGokRegel(Item(s, p + rv::OffsetNederland, 584));
        VoegLegeRegelToe();
        SchrijfAangifteRegel("b_Alleen voor de buitenlandse periode", "b_Only for the foreign period");
        SchrijfAangifteRegel(" _Nederlandse dividendbelasting die is ingehouden op dividend",
                             " _Dutch dividend tax withheld on dividend");
        // The restriction to shares in a business or substantial interest is printed for the
        // foreign period and, further down, for the C form, but not for the Dutch period.
        SchrijfAandelenRegel();
        SchrijfGokRegel(Item(s, p + rv::OffsetBuitenland, 584));
        VoegLegeRegelToe();
    } else {
        SchrijfAangifteRegel("a_Nederlandse dividendbelasting die is ingehouden op dividend",
                             "a_Dutch dividend tax withheld on dividend");
        if (biljet == rv::BiljetC) SchrijfAandelenRegel();
        SchrijfGokRegel(Item(s, p, 584));
    }
    LeegRegelBuffer();
}

void SchrijfRevisierente(int sectie, int biljet, int persoon)
{
    if (!AangifteVlag(sectie, persoon, kVlagRevisierente)) return;
    SchrijfAangifteKop(KiesVraagNummer({"47", "57", "58", "51", "65"}, biljet), " Revisierente", " Revision interest");
    SchrijfAangifteBedrag("a_Bedrag van de verschuldigde revisierente", "a_Amount of revision interest due ",
                          Item(sectie, persoon, 791));
    SchrijfAangifteRegel(" _(bijv. bij afkoop van een lijfrente of stamrecht)", " _(e.g. lump sum payment of a life annuity)");
    LeegRegelBuffer();
}

// The general variant: one amount without a breakdown, used for the form kinds that registration
// does not send elsewhere.
void SchrijfTeConserverenInkomen(int sectie, int biljet, int persoon)
{
    if (!AangifteVlag(sectie, persoon, kVlagTeConserveren)) return;
    SchrijfAangifteKop(KiesVraagNummer({"48", "58", "59", "-", "-"}, biljet), kKopNL, kKopEN);
    SchrijfAangifteBedrag("a_Te conserveren inkomen", "a_Income to be preserved", Item(sectie, persoon, 678));
    SchrijfAangifteRegel(" _(bijv. pensioen- of lijfrenteaanspraken die in 2021 in het buitenland zijn ondergebracht)",
                         " _(e.d. claims on pensions or annuities that have been transferred abroad in 2021");
    LeegRegelBuffer();
}

// Splits the stored total into the profit on liquidation through death and the rest. With a total
// of 50,000 and a liquidation part of 20,000, row b shows 30,000 and c shows 50,000. Since b is
// derived from the other two, a plus b always equals c.
void SchrijfTeConserverenInkomenF(int sectie, int biljet, int persoon)
{
    const int s = sectie, p = persoon;
    if (!AangifteVlag(s, p, kVlagTeConserveren)) return;
    SchrijfAangifteKop(KiesVraagNummer({"48", "58", "59", "-", "-"}, biljet), kKopNL, kKopEN);
    const int32_t staking = cTotS(p, 1170);
    // The English label for row a takes two lines, so its first half is added here and the amount
    // goes with the second.
    if (EngelsAfdrukken()) VoegRegelToe("a_Tax exemption on the liquidation proceedings to be ");
    SchrijfAangifteBedrag("a_Te conserveren stakingswinst door overlijden", " _preserved because of death", staking);
    // The total is widened before the subtraction, so the difference is taken in 64 bits.
    SchrijfAangifteBedrag("b_Te conserveren overig inkomen", "b_Other income to be preserved",
                          static_cast<int64_t>(Item(s, p, 678)) - staking);
    SchrijfPlusStreep(Kolom4);
    SchrijfAangifteBedrag("c_Totaal", "c_Total", Item(s, p, 678));
    LeegRegelBuffer();
}

// Has no flag: a zero amount suppresses the question. The number is fixed because registration
// calls this variant for the C form alone.
void SchrijfTeConserverenInkomenC(int persoon)
{
    const int32_t bedrag = cTotS(persoon, 1168);
    if (bedrag == 0) return;
    SchrijfAangifteKop("52", kKopNL, kKopEN);
    SchrijfAangifteBedrag("a_Te conserveren inkomen", "a_Income to be preserved", bedrag);
    LeegRegelBuffer();
}

// Prints the box-1 and box-2 parts independently, each when its own total is not zero. With both
// at zero nothing is printed, not even the heading.
void SchrijfTeConserverenInkomenM(int persoon)
{
    const int p = persoon;
    const int32_t box1 = cTotS(p, 1152), box2 = cTotS(p, 1154);
    if (box1 == 0 && box2 == 0) return;
    SchrijfAangifteKop("66", kKopNL, kKopEN);
    if (box1 != 0) {
        // "All" copies the card amounts unchanged.
        const int aantal =
            VerzamelSpecificaties(p, 0, 2, QStringLiteral("4580.00"), kLimiet, srmodus::Fout, false, QStringLiteral("All"), 0);
        // The key to the letters E, W and P is printed in Dutch only, although the rows show these
        // letters in English as well.
        if (!EngelsAfdrukken()) {
            VoegRegelToe(" _Is de aanspraak ondergebracht in een eigen beheer bv (E)? Of is sprake van een waarde");
            VoegRegelToe(" _economisch verkeer (W)? Of is sprake van betaalde premies (P)?");
        }
        // The separate letter selects the collected lines, so it must equal the letter that starts
        // the two labels; a mismatch would put insurers under the wrong question.
        static constexpr struct {
            const char* letter;
            const char* nl;
            const char* en;
        } kVragen[] = {
            {"a", "a_Waarde opgebouwde pensioenaanspraken bij emigratie", "a_Value of the pension claims at emigration date"},
            {"b", "b_Waarde aanspraken op inkomensvoorzieningen bij emigratie",
             "b_Value of claims on income provisions at emigration date"},
            {"c", "c_Waarde in buitenland ondergebrachte pensioenaanspraken", "c_Value of pension claims transferred abroad"},
            {"d", "d_Waarde kapitaalverzekering eigen woning bij emigratie",
             "d_Value of a capital sum insurance main residence at emigration date"},
            {"e", "e_Waarde in buitenland ondergebrachte lijfrenteaanspraken tijdens wonen in Nederland",
             "e_Value of annuity claims transferred abroad while living in the Netherlands"},
            {"f", "f_Waarde in buitenland ondergebrachte lijfrenteaanspraken tijdens wonen in buitenland",
             "f_Value of annuity claims transferred abroad while living abroad"},
        };
        // The table was collected once, before this loop, and each pass filters the same lines by
        // another letter. Every question is printed with its heading, also when it has no
        // insurers.
        for (const auto& v : kVragen) {
            VoegLegeRegelToe();
            SchrijfAangifteRegel(v.nl, v.en);
            SchrijfVerzekeraarRegels(QString::fromLatin1(v.letter), aantal);
        }
        SchrijfPlusStreep(Kolom4);
        // The total is the amount fetched at the start, not a sum of the printed rows.
        SchrijfAangifteBedrag(" _Totaal te conserveren inkomen box 1", " _Total box 1 income to be preserved", box1);
        VoegLegeRegelToe();
    }
    if (box2 != 0) {
        const QString letters = PersoonLetters(p);
        // The letter travels as a negative number in the fourth position: 'g' has character code
        // 103 and becomes -103, 'h' becomes -104. It is the sole difference between the two calls,
        // which otherwise ask for the same cards, code 4590.00.
        const auto kaarten = [p, &letters](char soort) {
            KaartRegelsVanCode(p, 0, QStringLiteral("4590.00"), letters, {3, 0, {Kolom4, 0, 0, -soort}});
        };
        SchrijfAangifteRegel("g_Aanmerkelijk belang: Vervreemdingsvoordeel bij emigratie",
                             "g_Substantial interest: Alienation profit at emigration");
        kaarten('g');
        VoegLegeRegelToe();
        SchrijfAangifteRegel("h_Aanmerkelijk belang: Inkomen tijdens wonen in buitenland",
                             "h_Substantial interest: Income while living abroad");
        kaarten('h');
        // One addition line covers the rows of g and h together, since the box-2 total that
        // follows is for both questions.
        SchrijfPlusStreep(Kolom4);
        SchrijfAangifteBedrag(" _Totaal te conserveren in komen box 2", " _Total box 2 income to be preserved", box2);
    }
    LeegRegelBuffer();
}

void RegistreerAangifteConserverenSecties()
{
    using S = TAangifteSectie;
    RegistreerAangifteSectie(S::AfgezonderdVermogen, &SchrijfAfgezonderdVermogen);
    RegistreerAangifteSectie(S::Dividendbelasting, &SchrijfDividendbelasting);
    RegistreerAangifteSectie(S::Revisierente, &SchrijfRevisierente);
    // The form kind picks the variant of the income to be preserved.
    RegistreerAangifteSectie(S::TeConserverenInkomen, [](const TSectieAanroep& a) {
        // The C and M variants take just the person, as they test their own amounts and have fixed
        // question numbers. Any kind not named here gets the general variant.
        switch (a.biljet) {
        case rv::BiljetF: SchrijfTeConserverenInkomenF(a.sectie, a.biljet, a.persoon); break;
        case rv::BiljetC: SchrijfTeConserverenInkomenC(a.persoon); break;
        case rv::BiljetM: SchrijfTeConserverenInkomenM(a.persoon); break;
        default: SchrijfTeConserverenInkomen(a.sectie, a.biljet, a.persoon); break;
        }
    });
}
