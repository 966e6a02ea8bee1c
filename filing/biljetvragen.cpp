/*
 * Builds the printed list of questions that go on a person's return form. The table gives each
 * question five numbers, one per form kind, and BiljetKolom turns the form kind into the column to
 * read. BiljetVraagRegels walks the table in row order, asks RubriekVlag for each question whether
 * it applies, and formats those that do; BiljetVragenTitel makes the heading separately. Nothing
 * is stored between calls, so the flags must be set before the lines are requested.
 */
#include "filing/biljetvragen.h"

#include "calc/nextyear/biljetsoorten.h"
#include "calc/steps/aangifterubrieken.h"

namespace {

// clang-format off
constexpr std::array<TBiljetVraag, AantalBiljetVragen> kVragen = {{
    {"Wel of geen partner", {"1", "1", "2", "2", "2"}},
    {"Kinderen", {"", "", "", "", ""}},
    {"Vrijgestelde winstbestanddelen", {"", "2", "3", "10", "14"}},
    {"Niet of deels aftrekbare kosten", {"", "3", "4", "11", "15"}},
    {"Winst uit zeescheepvaart", {"", "4", "5", "12", "16"}},
    {"Investeringsregelingen", {"", "5", "6", "13", "17"}},
    {"Wijzigingen in toelaatbare reserves", {"", "6", "7", "14", "18"}},
    {"Saldo fiscale winstberekening", {"", "7", "8", "15", "19"}},
    {"Medegerechtigde in een onderneming", {"", "8", "9", "16", "20"}},
    {"Winst voor ondernemersatrek", {"", "9", "10", "17", "21"}},
    {"Ondernemersaftrek", {"", "10", "11", "18", "22"}},
    {"Belastbare winst uit onderneming", {"", "11", "12", "19", "23"}},
    {"Loon of uitkering Ziektewet", {"2", "12", "13", "4", "5"}},
    {"Aow, pensioen, lijfrente of andere uitkering", {"3", "13", "14", "5", "6"}},
    {"Vrijgestelde inkomsten internationale organisatie", {"4", "14", "15", "xx", "7"}},
    {"Buitenlandse inkomsten uit tegenwoordige dienstbetrekking", {"5", "15", "16", "xx", "8"}},
    {"Buitenlandse inkomsten uit vroegere dienstbetrekking", {"6", "16", "17", "xx", "9"}},
    {"Reisaftrek openbaar vervoer", {"7", "17", "18", "6", "10"}},
    {"Inkomsten als freelancer, alfahulp; bijverdiensten", {"8", "18", "19", "7", "11"}},
    {"Opbrengsten uit ter beschikking gesteld vermogen", {"9", "19", "20", "8", "12"}},
    {"Balanswaarden bij ter beschikkingstelling", {"10", "20", "21", "9", "13"}},
    {"Bijleenregeling", {"11", "21", "22", "32", "46"}},
    {"Eigen woning", {"12", "22", "23", "33", "47"}},
    {"Ontvangen alimentatie", {"18", "28", "29", "--", "24"}},
    {"Ontvangen periodieke uitkeringen", {"19", "29", "30", "20", "25"}},
    {"Kapitaalverzekering", {"20", "30", "31", "xx", "26"}},
    {"Ontvangen bedragen die eerder zijn afgetrokken", {"21", "31", "32", "21", "27"}},
    {"Premies voor inkomensvoorzieningen", {"22", "32", "33", "31", "45"}},
    {"Negatieve uitgaven voor inkomensvoorzieningen", {"23", "33", "34", "22", "28"}},
    {"Inkomen uit aanmerkelijk belang", {"26", "36", "37", "23", "29"}},
    {"Bezittingen", {"27", "37", "38", "25", "30"}},
    {"Schulden", {"28", "38", "39", "26", "31"}},
    {"Voordeel uit sparen en beleggen", {"29", "39", "40", "27", "34"}},
    {"Bank- en spaartegoeden in het buitenland", {"30", "40", "41", "--", "37"}},
    {"Betaalde alimentatie of andere onderhoudsverplichtingen", {"31", "41", "42", "41", "55"}},
    {"Specifieke zorgkosten", {"32", "42", "43", "43", "57"}},
    {"Uitgaven voor tijdelijk verblijf thuis ernstig gehandicapten", {"33", "43", "44", "42", "56"}},
    {"Studiekosten of andere scholinguitgaven", {"34", "44", "45", "44", "58"}},
    {"Geen of geringe eigenwoningschuld", {"15", "25", "26", "36", "50"}},
    {"Afrekenverplichting saldolijfrenten", {"--", "--", "", "xx", "26"}},
    {"Giften", {"35", "45", "46", "45", "59"}},
    {"Restant persoonsgebonden aftrek vorige jaren", {"36", "46", "47", "46", "60"}},
    {"Opgaaf arbeidsinkomen", {"39", "49", "50", "57", "72"}},
    {"Heffingskorting: uitbetaling van de algemene heffingskorting", {"37", "47", "48", "58", "73"}},
    {"Heffingskorting: bijzondere uitbetaling heffingskorting", {"38", "48", "49", "59", "74"}},
    {"Heffingskortingen voor ouders met thuiswonende kinderen", {"40", "50", "51", "60", "75"}},
    {"Heffingskorting levensloopverlof", {"41", "51", "52", "61", "76"}},
    {"Alleenstaande ouderenkorting", {"42", "52", "53", "62", "77"}},
    {"Jonggehandicaptenkorting", {"43", "53", "54", "63", "78"}},
    {"Groene beleggingen", {"44", "54", "55", "64", "79"}},
    {"Afgezonderd particulier vermogen", {"45", "55", "56", "48", "62"}},
    {"Ingehouden dividend- en kansspelbelasting", {"46", "56", "57", "49", "63"}},
    {"Revisierente", {"47", "57", "58", "51", "65"}},
    {"Te conserveren inkomen", {"48", "58", "59", "52", "66"}},
    {"Bezitting of inkomsten uit het buitenland", {"49", "59", "60", "xx", "38"}},
    {"Compensatieregeling België", {"50", "60", "61", "xx", "67"}},
    {"Oude verdrag / compensatieregeling Duitsland", {"51", "61", "62", "50", "64"}},
    {"Inkomsten waarover Nederland niet mag heffen", {"--", "xx", "xx", "24", "39"}},
    {"Berekening 90%-eis)", {"--", "xx", "xx", "28-30", "40"}},
    {"Vrijstelling of vermindering premies volksverzekering", {"24", "58", "35", "1", "1"}},
    {"Verplicht verzekerd: inkomsten", {"--", "xx", "xx", "53", "68"}},
    {"Verplicht verzekerd: aftrekposten", {"--", "xx", "xx", "54", "69"}},
    {"Verplicht verzekerd: saldo", {"--", "xx", "xx", "55", "70"}},
    {"Correctie premie-inkomen", {"--", "xx", "xx", "56", "71"}},
    {"Periode belastingplicht tbv herleiding heffingskortingen IB", {"", "", "", "", "4"}},
    {"Inkomensafhankelijke bijdrage Zorgverzekeringswet", {"25", "59", "36", "65", "80"}},
}};
// clang-format on

constexpr int kKolomW = 1;

}  // namespace

// A row's position is its question number, and BiljetVraagRegels derives the section flag from it,
// so inserting or moving a row ties every shifted question to another flag. With too few rows the
// array would still compile and end in null texts, so AantalBiljetVragen has to change along with
// the table. The reference stays valid for the whole run.
const std::array<TBiljetVraag, AantalBiljetVragen>& BiljetVragenTabel() { return kVragen; }

// Kinds 3 to 7 map to columns 0 to 4, so the M form, 7, reads column 4. Any other kind gives
// column 1, which means the result can be used as an index into nummers without a further check.
int BiljetKolom(int32_t biljetsoort) { return biljetsoort >= 3 && biljetsoort <= 7 ? biljetsoort - 3 : kKolomW; }

QString BiljetVragenTitel(int32_t biljetsoort)
{
    QString titel = QStringLiteral("Af te drukken vragen voor het ") + BiljetLetter(biljetsoort) + QStringLiteral("-biljet");
    // Kinds 6 and 7 are the C and M form, so the P, W and F form, 3 to 5, keep the short title.
    if (biljetsoort >= 6) titel += QStringLiteral(" (excl. premies/elders)");
    return titel;
}

// The lines follow the table and not the numbers printed: on the P form "Geen of geringe
// eigenwoningschuld", number 15, comes after "Studiekosten of andere scholinguitgaven", number 34.
// The flag alone decides whether a question is listed, so a flagged question marked "--" or "xx"
// for this form still gets a line. Without any flag set the list is empty.
QStringList BiljetVraagRegels(int sectie, int persoon, int32_t biljetsoort)
{
    QStringList regels;
    const int kolom = BiljetKolom(biljetsoort);
    for (int vraag = 1; vraag <= AantalBiljetVragen; ++vraag) {
        // Question q is flagged by section flag q + 1: flags 2 and 3, always
        // set, are the partner and children questions of every form.
        if (RubriekVlag(sectie, persoon, vraag + 1) == 0) continue;
        // Questions count from 1 and the array from 0, hence the minus one; the flag number above
        // is one higher than the question instead. Question 13 thus reads row 12 and flag 14.
        const TBiljetVraag& v = BiljetVragenTabel()[static_cast<std::size_t>(vraag - 1)];
        const QString nummer = QString::fromLatin1(v.nummers[static_cast<std::size_t>(kolom)]).trimmed();
        // Question 13 gives " 12", a tab and its text on the W form, and "  2" on the P form.
        // Padding never shortens, so "28-30" stays whole, and an empty number becomes three
        // spaces. The question is read as UTF-8 because the table holds letters outside ASCII, as
        // in "België".
        regels << nummer.rightJustified(3, QLatin1Char(' ')) + QLatin1Char('\t') + QString::fromUtf8(v.vraag);
    }
    return regels;
}
