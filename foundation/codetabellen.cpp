/*
 * Holds the constant code tables of the tax return workflow and the lookups over them. Each table
 * is searched from the front, and some lookups rest on row order: the first row of several tables
 * is an empty entry or the fallback, and kTaken has to stay in ascending code order. Functions
 * that build a list for a combo give the position in that list, which can differ from the table
 * row. What an unknown code gives differs per lookup: an empty or substitute text, a default row,
 * -1, 0 or an exception.
 */
#include "foundation/codetabellen.h"

#include "foundation/belastingjaar.h"
#include "foundation/checkedint.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"

#include <array>

namespace {

// The first row is the empty choice with letter 0. The loops that search by letter or build the
// choice list start at 1 to pass over it, while VerzendwijzeNamen keeps it, so a combo filled from
// that list has the same positions as this table.
constexpr std::array<TVerzendwijzeRec, 12> kVerzendwijzen = {{
    {0, ""},
    {'g', "Niet verzenden (Geen aangifte doen)"},
    {'a', "Niet verzenden (Eerder ingezonden)"},
    {'e', "Elektronisch (BAPI certificaten)"},
    {'n', "Elektronisch (BAPI pincode)"},
    {'d', "Elektronisch (DigiPoort)"},
    {'v', "Elektronisch (Mazo Business verzendservice)"},
    {'i', "Elektronisch (DigiD)"},
    {'w', "Elektronisch (Webservice)"},
    {'p', "Papier (Q-biljet op Pdf)"},
    {'q', "Overschrijven op uitgereikte biljet"},
    {'z', "Niet verzenden (Klant stuurt in)"},
}};

// Numbered from 1 in BelastingmiddelNaam, so a new name belongs at the end; inserting one shifts
// the numbers of those after it.
constexpr std::array<const char*, 13> kBelastingmiddelen = {
    "Inkomstenbelasting", "Loonbelasting", "Omzetbelasting", "Vennootschapbelasting",
    "Intracommunautaire prestaties", "Zorgverzekering", "Toeslagen", "Vooringevulde aangifte",
    "OB Suppletie", "Schenkbelasting", "Erfbelasting", "Dividendbelasting", "Uitstelregeling",
};

// The second value of a row fits the 1-based numbering of kBelastingmiddelen: code 300 gives 3,
// "Omzetbelasting". Several codes may share one number, so the step from code to kind cannot be
// reversed.
constexpr std::array<TMiddelcodeRec, 14> kMiddelcodes = {{
    {110, 1, "IB", 'H'},     {125, 1, "VA IB", 'H'}, {140, 6, "Waz", 'W'}, {150, 6, "Zfw", 'S'},
    {155, 8, "VIA", 'G'},    {160, 7, "Sbt", 'T'},   {170, 1, "CA", 'P'},  {180, 6, "Zvw", 'W'},
    {190, 6, "VA Zvw", 'W'}, {200, 4, "VpB", 'V'},   {210, 4, "VA VpB", 'V'}, {300, 3, "OB", 'F'},
    {310, 5, "ICP", 'I'},    {400, 2, "LB", 'A'},
}};

// The row with the empty code makes an absent code give an empty text; without it
// AanslagSoortOmschrijving would answer "Onbekend ()".
constexpr std::array<TCodeOmsRec, 24> kAanslagSoorten = {{
    {"CALC", "berekende aanslag vlgs. Mazo Business software"},
    {"VRL", "Voorlopige aanslag"},
    {"VTG", "Voorlopige teruggaaf"},
    {"DEF", "Definitieve aanslag"},
    {"NAV", "Navorderingsaanslag"},
    {"BSG", "Beschikking"},
    {"UOB", "Uitspraak op bezwaarschrift"},
    {"KVV", "Kennisgeving n.a.v. verzoek vermind. voorl. aanslag"},
    {"VAI", "Verhogingsaanslag (inkomstenbelasting)"},
    {"NAH", "Naheffingsaanslag"},
    {"KNG", "Kennisgeving"},
    {"ASL", "Aanslag"},
    {"AMB", "Ambtshalve aanslag"},
    {"AVA", "Ambtshalve voorlopige aanslag"},
    {"CA", "Conserverende aanslag"},
    {"===", "Onbekende aanslagsoort"},
    {"---", "(geen aanslagsoort aanwezig)"},
    {"VRM", "Vermindering"},
    {"", ""},
    {"VIA", "Vooraf Ingevulde Aangifte"},
    {"SBT", "Service bericht toeslagen"},
    {"SBU", "Service bericht uitstel"},
    {"EVA", "Eerste voorlopige aanslag"},
    {"OVA", "Automatische voorlopige aanslag"},
}};

// The first row also serves as the answer for unknown codes, through AanslagStatusIndex, so it has
// to stay in front.
constexpr std::array<TAanslagStatusRec, 13> kAanslagStatussen = {{
    {0, "", ' '},
    {1, "Te beoordelen", 'n'},
    {3, "Komt overeen", 'k'},
    {5, "Wijkt af", 'w'},
    {6, "Aangifte corrigeren", 'o'},
    {7, "Bezwaar te maken", 'b'},
    {9, "Pro-forma bezwaar gemaakt", 'p'},
    {10, "In bezwaar gegaan", 'i'},
    {15, "Uitspraak ontvangen", 'u'},
    {17, "In (hoger) beroep", 'h'},
    {20, "Afgehandeld", 'a'},
    {25, "Afgehandeld, geen resultaat ", 'x'},
    {999, "In archief", 'g'},
}};

// The codes have gaps, so a row is found by its code and not by its position. PeriodeKolom has its
// own list of codes and does not read this table; a new period needs a look at both.
constexpr std::array<TNummerOmsRec, 55> kPeriodeCodes = {{
    {0, ""},
    {1, "januari"},
    {2, "februari"},
    {3, "maart"},
    {4, "april"},
    {5, "mei"},
    {6, "juni"},
    {7, "juli"},
    {8, "augustus"},
    {9, "september"},
    {10, "oktober"},
    {11, "november"},
    {12, "december"},
    {13, "januari volgend jaar"},
    {14, "februari volgend jaar"},
    {19, "0e kwartaal vanaf november"},
    {20, "0e kwartaal vanaf december"},
    {21, "1e kwartaal"},
    {22, "1e kwartaal vanaf februari"},
    {23, "1e kwartaal vanaf maart"},
    {24, "2e kwartaal"},
    {25, "2e kwartaal vanaf mei"},
    {26, "2e kwartaal vanaf juni"},
    {27, "3e kwartaal"},
    {28, "3e kwartaal vanaf augustus"},
    {29, "3e kwartaal vanaf september"},
    {30, "4e kwartaal"},
    {31, "4e kwartaal vanaf november"},
    {32, "4e kwartaal vanaf december"},
    {40, "Geheel jaar"},
    {41, "2e boekjaar"},
    {51, "1e halfjaar"},
    {52, "2e halfjaar"},
    {71, "januari/februari"},
    {72, "april/mei"},
    {73, "juli/augustus"},
    {74, "oktober/november"},
    {81, "4weken periode 1"},
    {82, "4weken periode 2"},
    {83, "4weken periode 3"},
    {84, "4weken periode 4"},
    {85, "4weken periode 5"},
    {86, "4weken periode 6"},
    {87, "4weken periode 7"},
    {88, "4weken periode 8"},
    {89, "4weken periode 9"},
    {90, "4weken periode 10"},
    {91, "4weken periode 11"},
    {92, "4weken periode 12"},
    {93, "4weken periode 13"},
    {95, "correctie over jaar"},
    {96, "jaarloonopgaaf"},
    {97, "Eerstedagmelding"},
    {98, "Conserverende aanslag"},
    {99, "Voorlopige aangifte"},
}};

// Row order carries meaning here. TakenLijst stops at the first code above 600, OpvraagTakenLijst
// drops the last row left after "Gereed", and the task numbers 0 to 8 are the rows 1 to 9. A row
// added in the middle therefore changes the numbers of the tasks behind it.
constexpr std::array<TNummerOmsRec, 10> kTaken = {{
    {100, ""},
    {200, "Voorbereiden"},
    {300, "Invoeren"},
    {400, "Controleren"},
    {500, "Accordering klant"},
    {600, "Verzenden"},
    {700, "Voorlopige aanslag"},
    {800, "Definitieve aanslag"},
    {900, "Bezwaar en beroep"},
    {999, "Gereed"},
}};

constexpr std::array<TNummerOmsRec, 4> kBezwaarBeroep = {{
    {60, "In bezwaar"},
    {70, "In beroep"},
    {80, "In hoger beroep"},
    {90, "In cassatie"},
}};

// The last value of a row is a task code from kTaken: status 4200, checked and not in order, leads
// back to 300, "Invoeren". The first row doubles as the fallback of TaakCategorie and must stay
// first.
constexpr std::array<TStatusCodeOmsRec, 81> kStatusCodes = {{
    {999, "", 100},
    {1000, "Nieuw aangemaakt", 300},
    {2000, "Geconverteerd", 200},
    {2040, "Overgenomen uit een aangifteprogramma van een andere leverancier", 999},
    {2050, "Overgenomen uit Classic versie", 200},
    {2060, "Aangifte afgesplitst", 200},
    {2070, "Partner is verwijderd uit de aangifte", 300},
    {2080, "Aangiften aangever en partner samengevoegd", 300},
    {2090, "Aangever en partner zijn verwisseld", 300},
    {2100, "Geconverteerde aangifte in gebruik genomen", 300},
    {2900, "Aangifte opnieuw aanmaken/converteren", 200},
    {3000, "Bezig met invoeren aangifte", 300},
    {3300, "Aangifte invoeren afgerond", 400},
    {3900, "Terug naar taak Invoeren", 300},
    {4000, "Bezig met controleren aangifte", 400},
    {4100, "Aangifte gecontroleerd, OK", 500},
    {4200, "Aangifte gecontroleerd, niet OK", 300},
    {5000, "Verzendbestanden aangemaakt", 500},
    {5100, "Wacht op akkoord klant", 500},
    {5150, "Klant akkoord, wacht op akkoord partner", 500},
    {5200, "Klant akkoord", 600},
    {5300, "Klant niet akkoord", 300},
    {5400, "Fout bij akkoord klant", 500},
    {6000, "Gereed voor verzending naar Belastingdienst", 600},
    {6100, "Verzonden naar Belastingdienst, niet bevestigd", 600},
    {6150, "Verzonden naar Belastingdienst", 700},
    {6200, "Geaccepteerd", 700},
    {6300, "Geweigerd door Belastingdienst", 600},
    {6350, "Verzenden mislukt", 600},
    {6400, "Papieren biljet verzonden naar Belastingdienst", 700},
    {6500, "Aangifte niet versturen", 999},
    {6600, "Klant stuurt de aangifte zelf in", 700},
    {7000, "Wacht op voorlopige aanslag", 700},
    {7100, "Voorlopige aanslag ontvangen", 700},
    {7200, "Voorlopige aanslag conform verwachting", 800},
    {7300, "Voorlopige aanslag wijkt af, geen aktie", 800},
    {7400, "Voorlopige aanslag wijkt af, in bezwaar", 900},
    {7600, "Voorlopige aanslag wijkt af, opnieuw inzenden", 300},
    {8000, "Wacht op definitieve aanslag", 800},
    {8100, "Definitieve aanslag ontvangen", 800},
    {8200, "Definitieve aanslag conform verwachting", 999},
    {8300, "Definitieve aanslag wijkt af, geen aktie", 999},
    {8400, "Definitieve aanslag wijkt af, in bezwaar", 900},
    {8400, "Definitieve aanslag wijkt af, in bezwaar", 900},
    {8500, "Definitieve aanslag wijkt af, direct in beroep", 900},
    {8600, "Definitieve aanslag wijkt af, opnieuw inzenden", 300},
    {9000, "Bezwaarschrift opstellen", 900},
    {9050, "Pro forma in bezwaar gegaan", 900},
    {9100, "Bezwaarschrift ingediend", 900},
    {9200, "Uitspraak op bezwaar ontvangen", 900},
    {9210, "Bezwaar toegewezen", 999},
    {9220, "Bezwaar niet toegewezen, geen verdere aktie", 999},
    {9230, "Bezwaar niet toegewezen, in beroep", 900},
    {9290, "Bezwaar teruggetrokken", 800},
    {9500, "Beroep voorbereiden", 900},
    {9510, "Pro forma in beroep gegaan", 900},
    {9520, "Beroepschrift ingediend", 900},
    {9530, "Uitspraak beroep ontvangen", 900},
    {9540, "Beroep toegewezen", 999},
    {9550, "Beroep niet toegewezen, geen verdere aktie", 999},
    {9560, "Beroep niet toegewezen, in hoger beroep gaan", 900},
    {9570, "Beroep niet toegewezen, in sprongcassatie gaan", 900},
    {9590, "Beroep ingetrokken", 800},
    {9600, "Hoger beroep voorbereiden", 900},
    {9610, "Onvolledig hoger-beroepsschrift ingegediend", 900},
    {9620, "In hoger beroep gegegaan", 900},
    {9630, "Uitspraak hoger beroep ontvangen", 900},
    {9640, "Hoger beroep toegewezen", 900},
    {9650, "Hoger beroep niet toegewezen, geen verdere aktie", 999},
    {9660, "Hoger beroep niet toegewezen, in cassatie", 900},
    {9690, "Hoger beroep ingetrokken", 800},
    {9700, "In cassatie gaan voorbereiden", 900},
    {9710, "Pro-forma cassatieberoep ingediend", 900},
    {9720, "In cassatie gegaan", 900},
    {9730, "Uitspraak cassatie ontvangen", 900},
    {9740, "Cassatie toegewezen", 999},
    {9750, "Cassatie niet toegewezen", 999},
    {9790, "Cassatie ingetrokken", 800},
    {9990, "Aangifte hoeft niet te worden ingediend", 999},
    {9998, "Aangifte wordt niet verder behandeld", 999},
    {9999, "Aangifte afgehandeld", 999},
}};

QString Tekst(const char* t) { return QString::fromLatin1(t); }

// Letter 0 becomes an empty text; converting it directly would give a text of one NUL character,
// for which isEmpty() is false.
QString LetterTekst(char c) { return c ? QString(QLatin1Char(c)) : QString(); }

// Gives a pointer into the constant table, valid for the whole run, or null for an unknown code.
// The three callers test for null and each put their own default in its place: 0, an empty text or
// "X".
const TMiddelcodeRec* ZoekMiddelcode(int code)
{
    for (const auto& r : kMiddelcodes)
        if (r.Code == code) return &r;
    return nullptr;
}

// Compares the whole code without regard to case, unlike AanslagSoortOmschrijving, where the case
// must match.
bool InLijst(const QString& code, std::initializer_list<const char*> lijst)
{
    for (const char* c : lijst)
        if (code.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Turns a failed conversion into an ETavFout, so that DatumToPlanMaand can handle unreadable
// digits and a date that is too early in one catch.
int StrikteInt(const QString& tekst)
{
    int32_t w = 0;
    if (!TekstNaarIntOk(tekst, w))
        throw ETavFout(QStringLiteral("'%1' is geen geldige integerwaarde").arg(tekst));
    return w;
}

}  // namespace

const char* const TaakIngediendNaam = "Ingediend";

// The spans look straight into the constant tables: nothing is copied and they stay valid for the
// whole run.
std::span<const TVerzendwijzeRec> Verzendwijzen() { return kVerzendwijzen; }
std::span<const char* const> Belastingmiddelen() { return kBelastingmiddelen; }
std::span<const TMiddelcodeRec> Middelcodes() { return kMiddelcodes; }
std::span<const TCodeOmsRec> AanslagSoorten() { return kAanslagSoorten; }
std::span<const TAanslagStatusRec> AanslagStatussen() { return kAanslagStatussen; }
std::span<const TNummerOmsRec> PeriodeCodes() { return kPeriodeCodes; }
std::span<const TNummerOmsRec> Taken() { return kTaken; }
std::span<const TNummerOmsRec> BezwaarBeroepFasen() { return kBezwaarBeroep; }
std::span<const TStatusCodeOmsRec> StatusCodes() { return kStatusCodes; }

// ---- Send media ----

QString VerzendwijzeNaam(const QString& letter)
{
    // Only the first character counts here, so a longer text is accepted; VerzendwijzeIndex wants
    // exactly one character.
    if (letter.isEmpty()) return {};
    for (const auto& r : kVerzendwijzen)
        if (r.Letter && letter.at(0) == QLatin1Char(r.Letter)) return Tekst(r.Naam);
    return {};
}

QString VerzendwijzeLetter(int index)
{
    // Position 0 gives an empty text. Anything outside the table raises ERangeError, so the -1
    // that VerzendwijzeIndex gives for "none" has to be caught by the caller first.
    return LetterTekst(kVerzendwijzen[ib::ChkIndex(index, 0, qsizetype(kVerzendwijzen.size()) - 1)].Letter);
}

QStringList VerzendwijzeNamen()
{
    QStringList namen;
    for (const auto& r : kVerzendwijzen) namen << Tekst(r.Naam);
    return namen;
}

int VerzendwijzeIndex(const QString& letter)
{
    // An empty letter gives -1 and not the position of the empty first row.
    if (letter.size() != 1) return -1;
    for (int i = 1; i < int(kVerzendwijzen.size()); ++i)
        if (letter.at(0) == QLatin1Char(kVerzendwijzen[i].Letter)) return i;
    return -1;
}

QStringList KeuzeVerzendwijzen(const QString& huidig, const QString& uitgesloten, int& positie)
{
    QStringList lijst;
    // Position 0, the first choice left, also stands when huidig is empty, unknown or itself
    // excluded.
    positie = 0;
    for (int i = 1; i < int(kVerzendwijzen.size()); ++i) {
        const QChar letter = QLatin1Char(kVerzendwijzen[i].Letter);
        if (uitgesloten.contains(letter)) continue;
        // The size before the name is added is the position it is about to get in the filtered
        // list. With huidig "e" and uitgesloten "g", the row of 'g' is skipped, 'a' takes position
        // 0 and 'e' gets 1, although its table row is 3.
        if (!huidig.isEmpty() && huidig.at(0) == letter) positie = int(lijst.size());
        lijst << Tekst(kVerzendwijzen[i].Naam);
    }
    return lijst;
}

QString VerzendwijzeLetterBijNaam(const QString& naam)
{
    // The way back from a chosen name to its letter, ignoring case. It depends on the names being
    // different from each other; with two equal names the first letter would be given.
    for (int i = 1; i < int(kVerzendwijzen.size()); ++i)
        if (naam.compare(Tekst(kVerzendwijzen[i].Naam), Qt::CaseInsensitive) == 0)
            return LetterTekst(kVerzendwijzen[i].Letter);
    return {};
}

// ---- Tax kinds and assessments ----

QString BelastingmiddelNaam(int n)
{
    // Counts from 1: 1 is "Inkomstenbelasting" and 13 "Uitstelregeling". The 0 that
    // MiddelcodeNaarSoort gives for an unknown code ends up here as the unknown text.
    if (n < 1 || n > int(kBelastingmiddelen.size())) return QStringLiteral("onbekend belastingmiddel");
    return Tekst(kBelastingmiddelen[n - 1]);
}

int MiddelcodeNaarSoort(int code)
{
    const auto* r = ZoekMiddelcode(code);
    return r ? r->Soort : 0;
}

QString MiddelcodeAfkorting(int code)
{
    const auto* r = ZoekMiddelcode(code);
    return r ? Tekst(r->Afkorting) : QString();
}

QString MiddelcodeLetter(int code)
{
    const auto* r = ZoekMiddelcode(code);
    // An unknown code gives "X", never an empty text, so the references built in
    // VulAanslagSoortenLijst always start with a letter.
    return LetterTekst(r ? r->Letter : 'X');
}

QString AanslagSoortOmschrijving(const QString& code)
{
    for (const auto& r : kAanslagSoorten)
        if (code == QLatin1String(r.Code)) return Tekst(r.Omschrijving);
    return QStringLiteral("Onbekend (") + code + QLatin1Char(')');
}

// This test and the next are not each other's opposite: codes such as "NAV" and "BSG" are in
// neither list.
bool IsVoorlopigeAanslag(const QString& code) { return InLijst(code, {"VRL", "VTG", "EVA", "OVA", "AVA"}); }

bool IsDefinitieveAanslagSoort(const QString& code) { return InLijst(code, {"ASL", "DEF", "AMB"}); }

// An unknown code gives 0, the same as the empty status, so the result can always be used as an
// index into the table. The text is then empty and the letter a single space.
int AanslagStatusIndex(int code)
{
    for (int i = 0; i < int(kAanslagStatussen.size()); ++i)
        if (kAanslagStatussen[i].Code == code) return i;
    return 0;
}

QString AanslagStatusTekst(int code) { return Tekst(kAanslagStatussen[AanslagStatusIndex(code)].Omschrijving); }

QString AanslagStatusLetter(int code) { return QString(QLatin1Char(kAanslagStatussen[AanslagStatusIndex(code)].Letter)); }

void VulAanslagSoortenLijst(int belastingCode, int jaar, QStringList& lijst)
{
    lijst.clear();
    // The start of each line is the letter of the tax, a dot and the last digit of the year; the
    // texts below continue it directly. Code 110 with 2012 gives "H.2" and then "H.20.01
    // Voorlopige aanslag"; with 2009 the first line is "H.90 1e Voorlopige aanslag". The leading
    // digits in the texts are thus part of the reference.
    const QString voor = MiddelcodeLetter(belastingCode) + QLatin1Char('.') + QString::number(jaar % 10);
    static constexpr const char* kNa2010[] = {
        "0.01 Voorlopige aanslag",  "0.02 Voorlopige aanslag",  "0.03 Voorlopige aanslag",
        "0.04 Voorlopige aanslag",  "0.05 Voorlopige aanslag",  "0.06 Voorlopige aanslag",
        "6.01 Definitieve aanslag", "6.02 Definitieve aanslag", "6.03 Definitieve aanslag",
        "7 1e Navorderingsaanslag", "8 2e Navorderingsaanslag", "9 3e Navorderingsaanslag",
    };
    static constexpr const char* kTot2010[] = {
        "0 1e Voorlopige aanslag",  "1 2e Voorlopige aanslag",  "2 3e Voorlopige aanslag",
        "3 4e Voorlopige aanslag",  "4 5e Voorlopige aanslag",  "5 6e Voorlopige aanslag",
        "6 Definitieve aanslag",    "7 1e Navorderingsaanslag", "8 2e Navorderingsaanslag",
        "9 3e Navorderingsaanslag",
    };
    if (jaar > 2010)
        for (const char* t : kNa2010) lijst << voor + Tekst(t);
    else
        for (const char* t : kTot2010) lijst << voor + Tekst(t);
    // The start holds only the last digit of the year, equal for 2003 and 2013, so these three
    // lines carry the full year as well.
    const QString j = QString::number(jaar);
    for (const char* t : {"     Bezwaarschrift jr ", "     Beroepschrift jr ", "     Cassatie over "})
        lijst << voor + Tekst(t) + j;
}

QString PeriodeOmschrijving(int code)
{
    for (const auto& r : kPeriodeCodes)
        if (r.Code == code) return Tekst(r.Omschrijving);
    return QStringLiteral("onbekende periode");
}

int PeriodeKolom(int code)
{
    // Folds any code into 0..127 before the choice. The remainder of a negative number is negative
    // in C++, hence the added 128: -127 becomes 1, and 149 becomes 21. The column is the month in
    // which the period ends: 21, the first quarter, gives 3, and 31, the quarter from November,
    // gives 13, January of the next year. Codes without a case, such as the four-week periods,
    // give 0.
    switch (((code % 128) + 128) % 128) {
    case 1: return 1;
    case 2: case 71: return 2;
    case 3: case 21: return 3;
    case 4: case 22: return 4;
    case 5: case 23: case 72: return 5;
    case 6: case 24: case 51: return 6;
    case 7: case 25: return 7;
    case 8: case 26: case 73: return 8;
    case 9: case 27: return 9;
    case 10: case 28: return 10;
    case 11: case 29: case 74: return 11;
    case 12: case 30: case 40: case 52: return 12;
    case 31: return 13;
    case 32: return 14;
    default: return 0;
    }
}

// ---- Workflow ----

QStringList TakenLijst(int taakCode, bool totVerzenden, int& index)
{
    QStringList lijst;
    index = -1;
    for (const auto& r : kTaken) {
        // Stopping instead of skipping works because the codes ascend. The codes 100 to 600 take
        // positions 0 to 5, so the submitted entry added below lands on 6; a later task such as
        // 700 then leaves index at -1.
        if (totVerzenden && r.Code > 600) break;
        if (r.Code == taakCode) index = int(lijst.size());
        lijst << Tekst(r.Omschrijving);
    }
    if (totVerzenden) {
        if (taakCode == TaakIngediend) index = int(lijst.size());
        lijst << Tekst(TaakIngediendNaam);
    }
    return lijst;
}

QStringList OpvraagTakenLijst(int taakCode, int& index)
{
    QStringList lijst;
    index = -1;
    for (const auto& r : kTaken) {
        if (Tekst(r.Omschrijving) == QLatin1String("Gereed")) continue;
        if (r.Code == taakCode) index = int(lijst.size());
        lijst << Tekst(r.Omschrijving);
    }
    // The last remaining task is not offered either.
    lijst.removeLast();
    // Corrects a position that pointed at the task just removed. Code 900 was found at position 8,
    // and with eight entries left that is past the end, so it becomes -1. Code 999 was skipped and
    // gave -1 already.
    if (index >= lijst.size()) index = -1;
    return lijst;
}

int TaakCodeUitTekst(const QString& tekst)
{
    // "Ingediend" is not a row of kTaken, so it has to be recognised before the search.
    if (tekst == QLatin1String(TaakIngediendNaam)) return TaakIngediend;
    for (const auto& r : kTaken)
        if (ZelfdeGenormaliseerd(tekst, Tekst(r.Omschrijving))) return r.Code;
    // Unknown text gives the code of the empty task, so a caller cannot tell it from an empty
    // choice.
    return 100;
}

// Task numbers start after the empty first row: 0 gives 200 and 8 gives 999. Any other number
// raises ETavFout, so code 100 cannot come out of this.
int TTAken2TaakCode(int taak)
{
    if (taak < 0 || taak > 8)
        throw ETavFout(QStringLiteral("tk=%1 niet gevonden in TTAken2TaakCode").arg(taak));
    return kTaken[taak + 1].Code;
}

// The reverse of TTAken2TaakCode: 200 gives 0 and 999 gives 8. On failure taak is set to 0, which
// is also a real task, so the caller must look at the returned bool. Code 100 counts as not found.
bool TaakCodeNaarTaak(int code, int& taak)
{
    for (int i = 1; i < int(kTaken.size()); ++i)
        if (kTaken[i].Code == code) {
            taak = i - 1;
            return true;
        }
    taak = 0;
    return false;
}

// Phases 0 to 3 are the rows of the table, 60 to 90; another number raises ETavFout.
int TBezwaarBeroep2bbCode(int fase)
{
    if (fase < 0 || fase > 3)
        throw ETavFout(QStringLiteral("bbk=%1 niet gevonden in TBezwaarBeroep2bbCode").arg(fase));
    return kBezwaarBeroep[fase].Code;
}

int TaakCategorie(int statusCode)
{
    for (const auto& r : kStatusCodes)
        if (r.Code == statusCode) return r.TaakCategorie;
    // An unknown status falls under the empty task, 100, the value in the first row.
    return kStatusCodes[0].TaakCategorie;
}

// Months count on across the year boundary: 2 is February of the programme year, 14 February of
// the next, and 25 or more gives only "Na" with that next year. Zero and below give an empty text,
// which suits the 0 that DatumToPlanMaand returns for no date.
QString PlanMaandTekst(int n)
{
    const TBelastingjaar& j = Belastingjaar();
    if (n <= 0) return {};
    if (n <= 12) return MaandNaamVan(n) + QLatin1Char(' ') + j.ProgrammaJaarTekst;
    if (n <= 24) return MaandNaamVan(n - 12) + QLatin1Char(' ') + j.VolgendProgrammaJaarTekst;
    return QStringLiteral("Na ") + j.VolgendProgrammaJaarTekst;
}

int DatumToPlanMaand(const QString& datum, int campagneJaar)
{
    if (datum.isEmpty()) return 0;
    try {
        // The date is read as eight digits, day, month and year without separators; the day is not
        // used. "15032026" gives month 3 and year 2026.
        int maand = StrikteInt(datum.mid(2, 2));
        const int jaar = StrikteInt(datum.mid(4, 4));
        if (jaar < campagneJaar)
            throw ETavFout(QStringLiteral("Plandatum ligt voor Campagne Jaar(%1)").arg(campagneJaar));
        // Adds 12 for each year after the campaign year: March 2026 with campaign year 2025 passes
        // once and gives 15. In the campaign year itself the loop does not run and the month stays
        // as it is.
        for (int j = campagneJaar + 1; j <= jaar; ++j) maand = ib::ChkAdd(maand, 12);
        return maand;
    } catch (const ETavFout& e) {
        // Unreadable digits, a year before the campaign and an overflow in ChkAdd all end here, as
        // EIntOverflow is an ETavFout too. The user sees the message and the caller gets 0, the
        // same as for an empty date.
        FoutMelding(QStringLiteral("DatumToPlanMaand (") + datum + QStringLiteral("):\r\n") + e.Melding());
        return 0;
    }
}

// ---- Migration states ----

bool MigratieStatusNaarCode(const QString& status, int& code)
{
    const QString s = TrimVolledig(status);
    // An empty status is no error: false without a message, whereas an unknown one does show a
    // message. In both cases code keeps the caller's value.
    if (s.isEmpty()) return false;
    struct Rij {
        const char* Tekst;
        int Code;
    };
    // Several states share one code, so the state cannot be found back from it. "Success" is one
    // of the steps under way and gives 50; only "Finished" gives 60.
    static constexpr Rij kRijen[] = {
        {"NotSet", 30},
        {"NotImported", 70},
        {"KickedOff", 50},
        {"ImportAangiften", 50},
        {"Success", 50},
        {"Decrypting", 50},
        {"Unzipping", 50},
        {"InitializingDbAangiftenContents", 50},
        {"InitializingDBSQLContents", 50},
        {"ImportSQLContents", 50},
        {"Fail", 70},
        {"CorrectnessError", 70},
        {"Stopped", 70},
        {"Finished", 60},
    };
    for (const auto& r : kRijen)
        if (s.compare(QLatin1String(r.Tekst), Qt::CaseInsensitive) == 0) {
            code = r.Code;
            return true;
        }
    FoutMelding(QStringLiteral("Onbekende migratiestatus: ") + s);
    return false;
}

// Knows more codes than MigratieStatusNaarCode can give: 0, 10, 20 and 40 do not come from that
// table. An unknown code is shown with its number.
QString MigratieStatusTekst(int code)
{
    switch (code) {
    case 0: return {};
    case 10: return QStringLiteral("Gemigreerd via bulk-migratie");
    case 20: return QStringLiteral("Exportbestand aangemaakt");
    case 30: return QStringLiteral("Migratiebestand geupload, wacht op Vexilor");
    case 40: return QStringLiteral("Geen antwoord van Vexilor");
    case 50: return QStringLiteral("Vexilor is bezig met migratie");
    case 60: return QStringLiteral("Migratie succesvol");
    case 70: return QStringLiteral("Fout bij migratie");
    default: return QStringLiteral("Migratiestatus = %1").arg(code);
    }
}

// ---- Other ----

int LeidendGetal(const QString& tekst)
{
    int32_t waarde = 0;
    for (const QChar c : tekst) {
        // Stops at the first character that is not 0 to 9: "12a3" gives 12, and "a1", "-5" or an
        // empty text give 0. The plain range test also keeps out other Unicode digits, for which
        // subtracting '0' would not give their value.
        if (c < u'0' || c > u'9') break;
        // Both steps are checked, so a number above 2147483647 raises EIntOverflow: "2147483648"
        // passes the multiplication as 2147483640 and fails on adding 8.
        waarde = ib::ChkAdd(ib::ChkMul(waarde, 10), c.unicode() - u'0');
    }
    return waarde;
}
