/*
 * Turns a table and an item number into an element name by position in a list prepared beforehand.
 * Definitie gives the range, prefix and naming function of a table, VulTabel walks that range and
 * stores one name per number, and Tabellen keeps the seven lists. MigratieTag checks the number
 * against the range and subtracts the first number to find the position. The naming functions run
 * only while the lists are being filled, so a later request costs no search. The enum value itself
 * is the index of the list, which ties the order of TMigratieTabel to the array.
 */
#include "migration/migratietags.h"

#include "calc/invoernummers.h"
#include "foundation/checkedint.h"
#include "returndoc/persoonveldnamen.h"

#include <QStringList>

#include <array>
#include <functional>

namespace {

// World income, annual-accounts texts and VAT check lines with a fixed name,
// by rising number; numbers not listed keep their generic name.
// clang-format off
constexpr TNummerNaam kWereldInkNamen[] = {
    {101, "OrvWereldWinst"},
    {102, "OrvWereldLoonTANED"},
    {103, "OrvWereldFooi"},
    {104, "OrvWereldLoonVANED"},
    {105, "OrvWereldAfkoopLR"},
    {106, "OrvWereldLoonTABUIT"},
    {107, "OrvWereldLoonVABUIT"},
    {108, "OrvWereldOverWerk"},
    {109, "OrvWereldTBS"},
    {110, "OrvWereldinkAlim"},
    {111, "OrvWereldPerUitk"},
    {112, "OrvWereldOverInk"},
    {113, "OrvWereldReisaft"},
    {114, "OrvWereldAbink"},
    {115, "OrvWereldSparen"},
    {116, "OrvWereldVrijTA"},
    {117, "OrvWereldVrijVA"},
    {118, "OrvWereldAftrek1"},
    {119, "OrvWereldAftrek2"},
    {120, "BelgwereldNederland"},
    {121, "BelgWereldSaldo"},
    {122, "OrvWereldNegPersAf"},
    {123, "OrvWereldAfkoopLijfNEGpr"},
    {124, "OrvWereldAftrekLijfr"},
    {125, "OrvWereldWoning"},
    {126, "OrvWereldGeringeSchuld"},
    {127, "OrvWereldCorrectieBox3"},
    {128, "OrvWereldAftrekEldersNld1"},
    {129, "OrvWereldAftrekEldersNld2"},
    {130, "OrvWereldVoorDeelSparenVoor90ProcentBerekening"},
    {133, "OrvWereldAftrekEldersNldBox3"},
    {135, "OrvWereldSomTotaal"},
    {136, "OrvWereldSomPercentage"},
    {137, "OrvWereldWerkEnWoning"},
    {138, "OrvWereldDrempelInk"},
    {139, "OrvWereldPersGebAftrek"},
    {141, "OrvWereldVerzInk"},
    {142, "OrvWereldSomScherm1"},
    {143, "OrvWereldSomScherm2"},
    {144, "OrvWereldVerplichtVerzekerdInkomsten"},
    {145, "OrvWereldVerplichtVerzekerdAftrekposten"},
    {146, "OrvWereldVerplichtVerzekerdPremieInkomen"},
    {147, "OrvWereldLoonTANEDMetFooien"},
    {148, "OrvWereldLoonVANEDMetafkoop"},
    {149, "OrvWereldDrempelSchuldVoorVerzending"},
    {152, "OrvWereldBezit"},
    {153, "OrvWereldSchuld"},
    {154, "OrvWereldDrempelSchuld"},
    {155, "OrvWereldAftrekbareSchuld"},
    {156, "OrvWereldRendementsgrondslag"},
    {157, "OrvWereldHeffingsvrij"},
    {158, "OrvWereldGrondslagSparen"},
    {159, "OrvWereldVoordeelPreCor"},
    {160, "OrvWereldVoordeelCorrectie"},
    {161, "OrvWereldVoordeelNaCorrectie"},
    {162, "OrvWereldVoordeel"},
};

// 16033 and 16043 to 16059 are not listed and come out as "xwbOmsch16033" and so on. The names go
// into the XML letter for letter, and XML distinguishes capitals, so evening out wbBtw and
// WbJaarstukvorm would produce different elements.
constexpr TNummerNaam kWbOmschNamen[] = {
    {16001, "wbSituatieN"},
    {16002, "wbBeginboekjaar"},
    {16003, "wbEindeboekjaar"},
    {16004, "wbNaamOnderneming"},
    {16005, "xwbOmschSamenwerking"},
    {16006, "wbOudeNaamOnderneming"},
    {16007, "wbKwartaal"},
    {16008, "xxwbStuurAlleenFiscaal"},
    {16009, "wbKOR"},
    {16010, "wbOnroerVervreemdPachter"},
    {16011, "wbOnRoerVervreemdHIR"},
    {16012, "wbDataBaseID"},
    {16013, "wbBtw"},
    {16014, "WbJaarstukvorm"},
    {16015, "wbBtw3"},
    {16016, "wbBtw4"},
    {16017, "wbBtw5"},
    {16018, "wbBtw6"},
    {16019, "wbBtw7"},
    {16020, "wbBtw8"},
    {16021, "wbGeimporteerdUit"},
    {16022, "WBBoer"},
    {16023, "wbsoortBoer1"},
    {16024, "wbsoortBoer2"},
    {16025, "WbsoortBoertekst1"},
    {16026, "WbsoortBoertekst2"},
    {16027, "wbGeenSchuldOBspec"},
    {16028, "wbAanAgrarier"},
    {16029, "wbBtw2"},
    {16030, "wbJaarConversie"},
    {16031, "wbActiviteitOnderneming"},
    {16032, "WBBoerBelgieDuitsland"},
    {16034, "Wbdatumstaken"},
    {16035, "WbOverdracht"},
    {16036, "wbonroerBijStakenNaarPriveOfDerde"},
    {16037, "WbNaarBv"},
    {16038, "WbGeruisloos"},
    {16039, "WbDoorschuif"},
    {16040, "WbGeruisloosinbv"},
    {16041, "wbOVerigBijStakenNaarPrive"},
    {16042, "wbRSIN"},
    {16060, "wbOmsch_tot"},
};

// The range of this table is 501 to 560; 501, 521 and 560 are not listed and become "xwbBtw00501",
// "xwbBtw00521" and "xwbBtw00560".
constexpr TNummerNaam kWbBtwNamen[] = {
    {502, "ObSchuld"},
    {503, "ObVordering"},
    {504, "ObVorigJaar"},
    {505, "ObEerderJaar"},
    {506, "ObDitjaar"},
    {507, "OBJSTeVeelVer"},
    {508, "OBJSTeweinver"},
    {509, "OBJSTeVeelvoor"},
    {510, "OBJSTeweinvoor"},
    {511, "OBJSVeeLweinigSaldo"},
    {512, "BTWAdmin1"},
    {513, "BTWAdmin2"},
    {514, "BTWAdmin3"},
    {515, "BTWAdmin4"},
    {516, "BTWAdmin5"},
    {517, "BTWAdmin6"},
    {518, "BTWAdmin7"},
    {519, "BTWAdmin8"},
    {520, "BtwAdminTot"},
    {522, "BTwVoorbelasting"},
    {523, "BtwPerSaldoPreKor"},
    {524, "BTwKOR"},
    {525, "btwSaldoTeBetalen"},
    {526, "BtWSuppletie"},
    {527, "BtwTeBEtalenLaatsteAangifte"},
    {528, "BtwOverigTebetalen"},
    {529, "BtwTeBEtalen3112"},
    {530, "BtwSchuldVordering"},
    {531, "btwKorExl"},
    {532, "BtwAangifte1"},
    {533, "BtwAangifte2"},
    {534, "BtwAangifte3"},
    {535, "BtwAangifte4"},
    {536, "BtwAangifte5"},
    {537, "BtwAangifte6"},
    {538, "BtwAangifte7"},
    {539, "BtwAangifte8"},
    {540, "BtwAangifte9"},
    {541, "BtwAangifte10"},
    {542, "BtwAangifte11"},
    {543, "BtwAangifte12"},
    {544, "btwAangifteTot"},
    {545, "BtwSplits1"},
    {546, "BtwSplits2"},
    {547, "BtwSplits3"},
    {548, "BtwSplist4"},
    {549, "BtwSplist5"},
    {550, "BtwSplist6"},
    {551, "BtwSplist7"},
    {552, "BtwSplist8"},
    {553, "BtwSplist9"},
    {554, "BtwSplist10"},
    {555, "BtwSplist11"},
    {556, "BtwSplits12"},
    {557, "btwSplitstot"},
    {558, "btwCheck"},
    {559, "xBtwAuto"},
};
// clang-format on

struct TTabelDef {
    // Both ends belong to the table. A laatste that lies one below eerste describes an empty
    // table.
    int eerste;
    int laatste;
    const char* voorvoegsel;
    // The fixed name of a number; empty when the number has none.
    std::function<QString(int)> naam;
};

// Searches from the front, so the first entry would win if a number were listed twice, and the
// rising order is not needed for the result. An empty text means no fixed name and makes VulTabel
// fall back to the generic one.
template <std::size_t N>
QString ZoekNaam(const TNummerNaam (&tabel)[N], int nummer)
{
    for (const TNummerNaam& r : tabel)
        if (r.nummer == nummer) return QString::fromLatin1(r.naam);
    return {};
}

TTabelDef Definitie(TMigratieTabel tabel)
{
    // The switch has no default label, so that a compiler can warn when a new enum value has no
    // case here.
    switch (tabel) {
    // The bounds decide which numbers MigratieTag accepts. A naming function must return an empty
    // text for a number without a name, because whatever else it returns is used as the element
    // name.
    case TMigratieTabel::Bedrag: return {6001, 6800, "xbedrag", InvoerNaam};
    case TMigratieTabel::Omsch: return {10001, 10200, "xomsch", PersoonVeldNaam};
    case TMigratieTabel::Antw: return {11001, 11050, "xantw", AlgemeenAntwoordNaam};
    case TMigratieTabel::Regs: return {12001, 12125, "xregs", PersoonAntwoordNaam};
    // The list of names ends at 162 while the range runs to 170, so 163 to 170 are valid numbers
    // with generic names.
    case TMigratieTabel::WereldInk: return {101, 170, "xWereldInk", [](int n) { return ZoekNaam(kWereldInkNamen, n); }};
    case TMigratieTabel::WbOmsch: return {16001, 16060, "xwbOmsch", [](int n) { return ZoekNaam(kWbOmschNamen, n); }};
    case TMigratieTabel::WbBtw: return {501, 560, "xwbBtw", [](int n) { return ZoekNaam(kWbBtwNamen, n); }};
    }
    // Reached only with a value outside the enum. The range 0 to -1 holds no number, so VulTabel
    // would reserve 0 places and never call the empty naming function.
    return {0, -1, "", nullptr};
}

// Must equal the number of values in TMigratieTabel, which have to run from 0 without gaps. If a
// table is added and this is not raised, its list is not built and its index falls outside the
// array.
constexpr int kAantalTabellen = 7;

// Every entry gets its generic name; a fixed name replaces it.
QStringList VulTabel(const TTabelDef& def)
{
    QStringList namen;
    // Both ends count, hence the + 1: 6001 to 6800 gives 800 names.
    namen.reserve(def.laatste - def.eerste + 1);
    for (int n = def.eerste; n <= def.laatste; ++n) {
        const QString vast = def.naam(n);
        // The number is padded with zeros to five digits: 131 has no fixed name in the world
        // income list and becomes "xWereldInk00131". Every number adds exactly one name, also
        // without a fixed one, because MigratieTag relies on the position.
        namen << (vast.isEmpty() ? QLatin1String(def.voorvoegsel) + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'))
                                 : vast);
    }
    return namen;
}

const std::array<QStringList, kAantalTabellen>& Tabellen()
{
    // The language guarantees that a local static is initialised once, even when threads arrive
    // together. If filling the lists throws, the next call tries again. The lists then stay in
    // place until the program ends, which is why MigratieTag can hand out a reference instead of a
    // copy.
    static const std::array<QStringList, kAantalTabellen> tabellen = [] {
        std::array<QStringList, kAantalTabellen> t;
        for (int i = 0; i < kAantalTabellen; ++i) t[i] = VulTabel(Definitie(static_cast<TMigratieTabel>(i)));
        return t;
    }();
    return tabellen;
}

}  // namespace

TMigratieTabelBereik MigratieTabelBereik(TMigratieTabel tabel)
{
    // Reads the bounds from the definition alone, without causing the name lists to be built.
    const TTabelDef def = Definitie(tabel);
    return {def.eerste, def.laatste};
}

const QString& MigratieTag(TMigratieTabel tabel, int nummer)
{
    const TMigratieTabelBereik b = MigratieTabelBereik(tabel);
    // For Bedrag and 6005 the position is 6005 - 6001 = 4, the fifth name. The check has to come
    // before the subtraction is used, since the list itself does not test its index in a release
    // build.
    return Tabellen()[static_cast<std::size_t>(tabel)][ib::ChkIndex(nummer, b.eerste, b.laatste) - b.eerste];
}

QString MigratiePersoonTag(int persoon)
{
    // The range check comes first, so that a person number such as 2 raises an error and is not
    // written as the partner.
    return ib::ChkIndex(persoon, 0, 1) == 0 ? QStringLiteral("Aang") : QStringLiteral("Echt");
}
