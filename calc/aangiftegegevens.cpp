/*
 * Manages the calculation data of the open return over its life: starting a new one, clearing the
 * previous one, and converting values around save and load. The data itself lives in shared stores
 * such as RekenGegevens and the card store, which these functions read and change in place.
 * Fractional values are worked with in the Extended part but saved as integers in the inputs, so
 * ConverteerVoorOpslaan has to run before a save and ConverteerNaLaden after a load. Other units
 * take part through callbacks: some are registered here for the initialisation, others are handed
 * out to the box table.
 */
#include "calc/aangiftegegevens.h"
#include "calc/steps/persoonsteksten.h"

#include "calc/middeling.h"

#include "calc/aangiftetabellen.h"
#include "calc/leningenenaandelen.h"
#include "calc/partnerverdeling.h"
#include "calc/fiscal/fiscaleparameters.h"
#include "calc/herberekening.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/toeslagen.h"
#include "foundation/checkedint.h"
#include "foundation/tavfout.h"
#include "returndoc/doostabel.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"

#include <climits>

namespace {

// The rent, hours and price ranges adjoin: 6636 to 6645, 6646 to 6650 and 6651 to 6655. Raising a
// row count in the loops below would overwrite the next range.
constexpr int kEersteHuurInvoer = 6636;    // ten rent-allowance amounts per year slot
constexpr int kWoonlandInvoer = 6024;      // and 6025
constexpr int kAndertariefInvoer = 6043;   // and 6044
constexpr int kOpvangUrenInvoer = 6646;    // five rows
constexpr int kOpvangPrijsInvoer = 6651;   // five rows
constexpr long double kHonderdsten = 100.0L;
constexpr long double kTienduizendsten = 10000.0L;

// One set of callbacks for the whole program, constructed at first use, so it can be filled at any
// point during start-up.
TAangifteInitDiensten& InitDiensten()
{
    static TAangifteInitDiensten diensten;
    return diensten;
}

}  // namespace

// --- Code totals --------------------------------------------------------------------

int32_t cTotS(int wie, int code)
{
    switch (wie) {
    case 0: return Codetotaal(0, code);
    case 1: return Codetotaal(1, code);
    case 2: return ib::ChkAdd(Codetotaal(0, code), Codetotaal(1, code));
    default: throw ETavFout(QStringLiteral("Foutieve waarde voor wie in cTotS"));
    }
}

// Each letter counts at most once, however often it occurs in the text: "AEA" gives the total of A
// plus that of E.
int32_t TotaalCodeVoorLetters(const QString& letters, int code)
{
    // Code 1000 is left out as well: after a clear it holds 2147483647 for A and E, and adding
    // anything positive to that would not fit in 32 bits.
    if (code < 1001 || code > 1800) return 0;
    int32_t totaal = 0;
    for (const char* letter : {"A", "C", "B", "E", "G", "F"}) {
        const QString l = QLatin1String(letter);
        if (letters.contains(l)) totaal = ib::ChkAdd(totaal, Codetotaal(KaartSoortIndex(l), code));
    }
    return totaal;
}

// --- Card store --------------------------------------------------------------------------

void MaakKaarten() { Kaartenbak().Maak(); }

void VrijKaarten() { Kaartenbak().Vrij(); }

void WisKaartenbak() { Kaartenbak().Wis(); }

// --- Initialisation ------------------------------------------------------------------------

TAangifteInitDiensten& AangifteInitDiensten() { return InitDiensten(); }

// Assigning a default object drops all three callbacks but keeps the object itself, so references
// obtained earlier stay valid.
void HerstelAangifteInitDiensten() { InitDiensten() = TAangifteInitDiensten{}; }

// The callbacks are optional and tested first, since calling an empty std::function throws. The
// order matters: the indication parameters are set only after InitFiscDat has loaded the fiscal
// parameters.
void InitAangifteGegevens()
{
    RekenToestand().AangifteGeinitialiseerd = true;
    LeegPersoonGegevens();
    WisAangifteRekengegevens();
    if (InitDiensten().initIndicatie) InitDiensten().initIndicatie();
    InitFiscDat();
    if (InitDiensten().initIndicatieParameters) InitDiensten().initIndicatieParameters();
    if (InitDiensten().wisJaarstukBron) InitDiensten().wisJaarstukBron();
    WisRekenvariabelen();
    // The averaging rows belong to the return too.
    InitMiddeling();
}

void WisAangifteRekengegevens()
{
    TRekenGegevens& g = RekenGegevens();
    g.Codetotalen.Wis();  // also the ages and VoorkeurPersoon behind the totals
    // The markers must be set after Wis, which would otherwise clear them. The same holds for
    // input 6579 below.
    g.Codetotalen(0, 1000) = INT32_MAX;
    g.Codetotalen(1, 1000) = INT32_MAX;
    g.Invoer.Wis();
    g.Invoer(0, 6579) = 12;
    g.Invoer(1, 6579) = 12;
    AangifteTabellen().Wis();
    // The loan and shareholding rows belong to the return as well: a new
    // return must not keep the previous client's rows.
    LeningenEnAandelen().Wis();
    g.Toestand.FiscalePartnerStatus = 0;
    g.Toestand.PartnerKeuzeStatus = 0;
    g.Toestand.PartnerAanwezig = false;
    for (int p = 0; p <= 1; ++p) {
        g.Toestand.PartnerAanwezigMarkering[p] = g.Toestand.JaarpartnerGekozenMarkering[p] = false;
        g.Toestand.HandtekeningPartner[p] = 0;
    }
    g.Extended.Wis();
    // The result extract has three rows, 0 to 2, where the loops for the persons stop at 1. Its
    // slots count from 1.
    for (int p = 0; p <= 2; ++p)
        for (int slot = 1; slot <= 210; ++slot) g.Bewaard.PersoonResultaat(p, slot) = 0;
    // A division saved for the previous return must not reach this one.
    VergeetGekopieerdeVerdeling();
    // The end-of-year own home is the open return's too.
    WisEindejaarWoningen();
    // So are the partner situation and the variant texts: the steps set
    // some of them only under conditions (a valid birth date, an M-form), so
    // a value of the previous client would otherwise stay.
    WisBerekeningsvariantGegevens();
}

// --- Storage conversion ------------------------------------------------------------------

int32_t NaarOpslagGetal(long double waarde, long double factor) { return ib::ChkTrunc(waarde * factor + 0.001L); }

// Only the inputs change here; the fractional values stay as they are. With factor 100 an amount
// of 123.45 becomes 12345.001 and is cut to 12345. The added 0.001 keeps a product that lands just
// under a whole number from losing a unit.
void ConverteerVoorOpslaan()
{
    TRekenExtendedWaarden& x = RekenGegevens().Extended;
    for (int p = 0; p <= 1; ++p) {
        for (int j = 0; j < 10; ++j) Invoer(p, kEersteHuurInvoer + j) = NaarOpslagGetal(x.Huurtoeslag(p, j), kHonderdsten);
        for (int j = 0; j < 2; ++j) {
            Invoer(p, kWoonlandInvoer + j) = NaarOpslagGetal(x.Woonlandfactor(p, j), kTienduizendsten);
            Invoer(p, kAndertariefInvoer + j) = NaarOpslagGetal(x.Andertariefactor(p, j), kTienduizendsten);
        }
    }
    // The childcare rows are stored once per return, under person 0. Hours have factor 1, so only
    // whole hours are kept: 12.7 is stored as 12.
    for (int i = 0; i <= 4; ++i) {
        const TKinderopvangRij& rij = x.Kinderopvang[i];
        Invoer(0, kOpvangUrenInvoer + i) = NaarOpslagGetal(rij.Uren, 1.0L);
        Invoer(0, kOpvangPrijsInvoer + i) = NaarOpslagGetal(rij.Uurprijs, kHonderdsten);
    }
    KinderopvangSoortenNaarAntwoorden();
}

// Mirrors ConverteerVoorOpslaan: the input numbers and factors must stay the same in both, or
// saved returns load with other values.
void ConverteerNaLaden()
{
    // Every load ends here: the loaded return starts without a saved division.
    VergeetGekopieerdeVerdeling();
    TRekenExtendedWaarden& x = RekenGegevens().Extended;
    for (int p = 0; p <= 1; ++p) {
        // The divisor is a long double, so the fraction survives: 12345 becomes 123.45 again.
        for (int j = 0; j < 10; ++j) x.Huurtoeslag(p, j) = Invoer(p, kEersteHuurInvoer + j) / kHonderdsten;
        for (int j = 0; j < 2; ++j) {
            x.Woonlandfactor(p, j) = Invoer(p, kWoonlandInvoer + j) / kTienduizendsten;
            x.Andertariefactor(p, j) = Invoer(p, kAndertariefInvoer + j) / kTienduizendsten;
        }
    }
    for (int i = 0; i <= 4; ++i) {
        TKinderopvangRij& rij = x.Kinderopvang[i];
        rij.Uren = Invoer(0, kOpvangUrenInvoer + i);
        rij.Uurprijs = Invoer(0, kOpvangPrijsInvoer + i) / kHonderdsten;
    }
    KinderopvangSoortenUitAntwoorden();
}

// --- Version stamp and texts ----------------------------------------------------------------

void ZetProgrammaVersieNummer(const QString& versie)
{
    // Only the digits 0 to 9 are kept, so "2.1.34" gives 2134 and is stored as 213, "7" becomes
    // 700 and an empty text 0.
    QString cijfers;
    for (QChar c : versie)
        if (c >= u'0' && c <= u'9') cijfers += c;
    while (cijfers.size() < 3) cijfers += u'0';
    const int32_t nummer = cijfers.left(3).toInt();
    for (int p = 0; p <= 1; ++p) {
        Invoer(p, 6129) = nummer;
        // Input 6215 is filled once: when -1 has been replaced, later calls leave it alone, while
        // 6129 follows each call.
        if (Invoer(p, 6215) == -1) Invoer(p, 6215) = nummer;
    }
}

QString PartnerSoortTekst(int partnerSoort)
{
    switch (partnerSoort) {
    case 1: return QStringLiteral("Huisgenoot");
    case 2: return QStringLiteral("Echtgenoot");
    default: return QString();
    }
}

// Expects day, month and year without separators: "31122021" matches "2021". Day and month are not
// checked, and an empty date gives false.
bool DatumInJaar(const QString& datum, const QString& jaar) { return datum.size() == 8 && datum.mid(4, 4) == jaar; }

// --- Registration with the box table -----------------------------------------------------------

void RegistreerAangifteDienstenBijDoostabel()
{
    // The callbacks look up the calculation state when they are called, not at registration, so
    // they follow later changes to it.
    TKaartLetterDiensten& letters = KaartLetterDiensten();
    letters.biljetVlaggen = [](int persoon) {
        const TRekenToestand& t = RekenToestand();
        return TBiljetVlaggen{t.IsMBiljet[persoon], t.KwalificatieKandidaat[persoon], t.Kwalificerend[persoon]};
    };
    letters.partnerAanwezig = [] { return RekenToestand().PartnerAanwezig; };

    TTotalenDiensten& totalen = TotalenDiensten();
    totalen.herberekenAlles = [] { HerberekenAlles(); };
    totalen.persoonItem = [](int persoon, int item) {
        // Reads the item from the calculation variant currently chosen for that person.
        return Item(RekenToestand().Berekeningsvariant[persoon], persoon, item);
    };
}
