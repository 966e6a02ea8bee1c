#include "calc/steps/kaarttotalenboeken.h"

#include "calc/aangiftetabellen.h"
#include "calc/rekenstappen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/blokrekenen.h"
#include "calc/verliesverrekening.h"
#include "foundation/checkedint.h"
#include "foundation/getallen.h"
#include "returndoc/doostabel.h"
#include "returndoc/persoonrecords.h"

using ib::ChkAdd;

namespace {

// The answers of box 0300.00: activities transferred or stopped, and
// stopped during the Dutch period. The screen numbers them 69 and 85 from 0,
// so they are answers 12070 and 12086 (not "maintained by parents", 12069).
constexpr int kErgGestaaktA = 12070;
constexpr int kERgGestaaktNedPer = 12086;

int32_t& I(int s, int b, int n) { return Item(s, b, n); }

void Tel(int s, int b, int n, int32_t waarde) { I(s, b, n) = ChkAdd(I(s, b, n), waarde); }

bool IsFiscaalPartner() { return RekenToestand().FiscalePartnerStatus != 0; }

int AantalPersonen() { return IsFiscaalPartner() ? 2 : 1; }

enum class TBiljet { Inwoner, C, M };

TBiljet Biljet(int p)
{
    const TRekenToestand& t = RekenToestand();
    if (t.IsMBiljet[p]) return TBiljet::M;
    if (t.IsCBiljet[p]) return TBiljet::C;
    return TBiljet::Inwoner;
}

// The arrays of person p, found by the owner letter the screens give a card:
// the own cards ("A"/"E", the whole year, or the foreign period of an M-form
// filer), the cards of the tab for qualifying ("B"/"F", arrays 2 and 3) and
// the cards of the Dutch-period tab of an M-form filer ("C"/"G", arrays 4
// and 5), as the box screens and the M-form conversion of the cards write
// them.
int EigenArray(int p) { return p; }
constexpr int KwalificatieArray(int p) { return p == 0 ? KaartSoortIndex('B') : KaartSoortIndex('F'); }
constexpr int NederlandArray(int p) { return p == 0 ? KaartSoortIndex('C') : KaartSoortIndex('G'); }
constexpr int GeboektArray(int p) { return 6 + p; }

// Posts code total `code` of person p into `item` by the posting kind and
// keeps the combined amount in array p + 6. False when all three totals are
// zero: nothing is added then.
bool BoekCodeVoorPersoon(int item, int p, int code, int soort)
{
    // The code is checked once; the owner-letter arrays are constants within
    // range, and the totals of one code lie together.
    int32_t* totalen = &Codetotaal(0, code);
    const auto totaal = [totalen](int array) -> int32_t& { return totalen[array]; };
    const int32_t eigen = totaal(EigenArray(p));
    const int32_t kwal = totaal(KwalificatieArray(p));
    const int32_t nl = totaal(NederlandArray(p));
    if (eigen == 0 && kwal == 0 && nl == 0) {
        totaal(GeboektArray(p)) = 0;
        return false;
    }
    const bool alles = soort == boek::Alles;
    int32_t geboekt = eigen;
    const TBiljet biljet = soort == boek::AlsInwoner ? TBiljet::Inwoner : Biljet(p);
    switch (biljet) {
    case TBiljet::Inwoner:
        for (int s : {0, 1}) Tel(s, p, item, eigen);
        break;
    case TBiljet::C:
        // The cards for qualifying never reach section 2 (not qualifying).
        if (alles) {
            for (int s : {0, 1}) Tel(s, p, item, ChkAdd(eigen, kwal));
            Tel(2, p, item, eigen);
        } else if (soort == boek::Extra) {
            for (int s : {0, 1}) Tel(s, p, item, kwal);
        }
        geboekt = alles ? ChkAdd(kwal, eigen) : kwal;
        break;
    case TBiljet::M:
        // The Dutch period counts in every section; the foreign period takes
        // the own cards and, except in section 2, the cards for qualifying.
        for (int s = 0; s < rv::AantalSecties; ++s) Tel(s, p + rv::OffsetNederland, item, nl);
        if (alles) {
            for (int s : {0, 1}) Tel(s, p + rv::OffsetBuitenland, item, ChkAdd(eigen, kwal));
            Tel(2, p + rv::OffsetBuitenland, item, eigen);
        } else if (soort == boek::Extra) {
            for (int s : {0, 1}) Tel(s, p + rv::OffsetBuitenland, item, kwal);
        }
        geboekt = ChkAdd(nl, kwal);
        if (alles) geboekt = ChkAdd(geboekt, eigen);
        break;
    }
    totaal(GeboektArray(p)) = geboekt;
    return true;
}

void TelAlleBlokkenOp(int item)
{
    for (int s = 0; s < rv::AantalSecties; ++s) TelBlokkenOp(s, item);
}

void BoekInvoer(int item, int invoer, int invoerNL, bool overslaan)
{
    WisItemOveral(item);
    for (int p = 0; p < AantalPersonen(); ++p) {
        const TBiljet biljet = Biljet(p);
        for (int s = 0; s < rv::AantalSecties; ++s) {
            if (biljet == TBiljet::Inwoner) {
                I(s, p, item) = Invoer(p, invoer);
            } else if (biljet == TBiljet::C) {
                if (!overslaan) I(s, p, item) = Invoer(p, invoer);
            } else {
                I(s, p + rv::OffsetNederland, item) = Invoer(p, invoerNL);
                if (!overslaan) I(s, p + rv::OffsetBuitenland, item) = Invoer(p, invoer);
                I(s, p, item) = ChkAdd(I(s, p + rv::OffsetNederland, item), I(s, p + rv::OffsetBuitenland, item));
            }
        }
    }
}

}  // namespace

void BoekCodesInItem(int item, std::initializer_list<int> codes, int soort, bool sumPeriodes)
{
    WisItemOveral(item);
    // While only zero totals are posted the item stays zero everywhere, and
    // so do its period sums and block totals.
    bool geboekt = false;
    const int personen = AantalPersonen();
    for (int p = 0; p < personen; ++p) {
        for (int code : codes)
            if (BoekCodeVoorPersoon(item, p, code, soort)) geboekt = true;
        if (geboekt && sumPeriodes && Biljet(p) == TBiljet::M)
            for (int s = 0; s < rv::AantalSecties; ++s)
                I(s, p, item) = ChkAdd(I(s, p + rv::OffsetNederland, item), I(s, p + rv::OffsetBuitenland, item));
    }
    if (geboekt) TelAlleBlokkenOp(item);
}

void BoekCodeInItem(int item, int code, int soort) { BoekCodesInItem(item, {code}, soort, true); }

void BoekEigenKaartInItem(int item, int code, bool inBuitenlandsePeriode, bool inNederlandsePeriode)
{
    WisItemOveral(item);
    for (int p = 0; p < AantalPersonen(); ++p) {
        const int32_t eigen = Codetotaal(EigenArray(p), code);
        Codetotaal(GeboektArray(p), code) = eigen;
        for (int s = 0; s < rv::AantalSecties; ++s) {
            switch (Biljet(p)) {
            case TBiljet::C:
                if (inBuitenlandsePeriode) I(s, p, item) = eigen;
                break;
            case TBiljet::M:
                if (inNederlandsePeriode) I(s, p + rv::OffsetNederland, item) = eigen;
                if (inBuitenlandsePeriode) I(s, p + rv::OffsetBuitenland, item) = eigen;
                break;
            case TBiljet::Inwoner:
                if (inNederlandsePeriode) I(s, p, item) = eigen;
                break;
            }
        }
    }
    const bool partner = IsFiscaalPartner();
    for (int s = 0; s < rv::AantalSecties; ++s) {
        if (partner) {
            TelBlokkenOp(s, item);
        } else {
            for (int g : {0, 4, 8}) I(s, g + 2, item) = I(s, g, item);
        }
    }
    if (!partner) return;
    // An M-form filer's joint amount in section 1 takes the partner's whole
    // year and the filer's own period.
    for (int m = 0; m <= 1; ++m) {
        if (Biljet(m) != TBiljet::M) continue;
        const int q = 1 - m;
        if (Biljet(q) == TBiljet::C) {
            const int32_t som = ChkAdd(I(0, q, item), I(0, m + rv::OffsetBuitenland, item));
            I(1, 2, item) = som;
            I(1, 10, item) = som;
        } else if (Biljet(q) == TBiljet::Inwoner) {
            const int32_t som = ChkAdd(I(0, q, item), I(0, m + rv::OffsetNederland, item));
            I(1, 2, item) = som;
            I(1, 6, item) = som;
        }
    }
}

void BoekInvoerInItem(int item, int invoer, int invoerNederlandsePeriode, bool overslaan)
{
    BoekInvoer(item, invoer, invoerNederlandsePeriode, overslaan);
}

void BoekInvoerInItemMetTotaal(int item, int invoer, int invoerNederlandsePeriode, bool overslaan)
{
    BoekInvoer(item, invoer, invoerNederlandsePeriode, overslaan);
    TelAlleBlokkenOp(item);
}

void ZetAlgemeenItem(int item, int invoer) { I(0, rv::BlokAlgemeen, item) = Invoer(0, invoer); }

void KopieerNaarSectie2(int item)
{
    I(2, 0, item) = I(0, 0, item);
    I(2, 1, item) = I(0, 1, item);
}

void MaakItemNietNegatief(int item)
{
    for (int s = 0; s < rv::AantalSecties; ++s) {
        for (int b = 0; b <= 9; ++b) I(s, b, item) = NietNegatief(I(s, b, item));
        TelBlokkenOp(s, item);
    }
}

int32_t AlleenBijMBiljet(int persoon, int32_t waarde) { return RekenToestand().IsMBiljet[persoon] ? waarde : 0; }

bool WijktAfInMVariant(int persoon, int soort, int item)
{
    if (soort != boek::Periode || !RekenToestand().IsMBiljet[persoon]) return false;
    return I(0, persoon, item) != I(2, persoon, item);
}

namespace {

struct TBoekRegel {
    int item;
    int code;
};

// Items posted from one code total, posting kind 0.
constexpr TBoekRegel kSoort0[] = {
    {41, 1001},  {48, 1002},  {43, 1101},  {92, 1003},  {93, 1004},  {94, 1120},  {96, 1119},  {58, 1311},
    {59, 1310},  {68, 1011},  {63, 1013},  {69, 1010},  {65, 1012},  {66, 1403},  {67, 1402},  {33, 1032},
    {97, 1392},  {156, 1490}, {157, 1491}, {158, 1492}, {160, 1493}, {161, 1494}, {170, 1495}, {163, 1496},
    {164, 1497}, {165, 1498}, {131, 1039}, {166, 1038}, {133, 1041}, {141, 1400}, {143, 1478}, {132, 1486},
    {142, 1485}, {150, 1043}, {151, 1044}, {136, 1061}, {146, 1171}, {147, 1172}, {137, 1047}, {130, 1048},
    {140, 1050}, {135, 1049}, {144, 1063}, {145, 1062}, {176, 1040}, {81, 1016},  {82, 1018},  {83, 1052},
    {314, 1102}, {315, 1103}, {316, 1104}, {317, 1105}, {318, 1109}, {319, 1106}, {127, 1179}, {129, 1178},
};

// Items posted from one code total, posting kind 1.
constexpr TBoekRegel kSoort1[] = {
    {45, 1099},  {46, 1100},  {51, 1014},  {52, 1015},  {103, 1111}, {105, 1107}, {885, 1108},
    {128, 1183}, {120, 1237}, {99, 1185},  {98, 1184},  {100, 1186}, {121, 1169}, {122, 1176},
    {123, 1191}, {124, 1188}, {117, 1238}, {88, 1053},  {209, 1069}, {210, 1070}, {89, 1054},
};

}  // namespace

void BoekKaarttotalen()
{
    for (const TBoekRegel& r : kSoort0) BoekCodeInItem(r.item, r.code, boek::Alles);
    for (const TBoekRegel& r : kSoort1) BoekCodeInItem(r.item, r.code, boek::Extra);

    BoekCodesInItem(47, {1007, 1020, 1024}, boek::Alles, true);
    BoekCodesInItem(582, {1401, 1031}, boek::Alles, true);
    BoekCodesInItem(80, {1016, 1018}, boek::Alles, true);
    BoekCodesInItem(84, {1017, 1019, 1055}, boek::Alles, true);
    BoekCodesInItem(101, {1102, 1103, 1104, 1105, 1109, 1106}, boek::Alles, true);

    for (int i = 0; i <= 2; ++i) {
        BoekCodesInItem(71 + i, {1404 + 2 * i}, boek::AlsInwoner, false);
        BoekCodesInItem(74 + i, {1405 + 2 * i}, boek::AlsInwoner, false);
    }

    MaakItemNietNegatief(133);
    for (int p = 0; p <= 1; ++p) {
        const bool gestaakt = PersoonAntwoordWaarde(p, kErgGestaaktA) == QStringLiteral("j");
        const bool gestaaktNL = PersoonAntwoordWaarde(p, kERgGestaaktNedPer) == QStringLiteral("j");
        for (int s = 0; s < rv::AantalSecties; ++s) {
            ZetVlag(s, p, 77, gestaakt);
            ZetVlag(s, p + rv::OffsetBuitenland, 77, gestaakt);
            ZetVlag(s, p + rv::OffsetNederland, 77, gestaaktNL);
        }
    }
    for (int item = 71; item <= 76; ++item) KopieerNaarSectie2(item);
}

void VulVerliesjaren(int persoon)
{
    TAangifteTabellen& tabellen = AangifteTabellen();
    for (int invoer = 6711; invoer <= 6718; ++invoer) Invoer(persoon, invoer) = NietNegatief(Invoer(persoon, invoer));
    Invoer(persoon, 6719) = NegatiefDeel(Invoer(persoon, 6400));
    int32_t som = 0;
    for (int rij = 0; rij <= 8; ++rij) {
        const int32_t bedrag = Invoer(persoon, 6711 + rij);
        TAangifteTabellen::ZetVerliesWaarde(tabellen.VerliesOverig, persoon, rij, at::VerliesKolomJaar,
                                            Verliesjaren()[static_cast<std::size_t>(rij)].Jaar);
        TAangifteTabellen::ZetVerliesWaarde(tabellen.VerliesOverig, persoon, rij, at::VerliesKolomBedrag, bedrag);
        som = ChkAdd(som, bedrag);
    }
    Invoer(persoon, 6193) = som;
    Codetotaal(EigenArray(persoon), 1163) = som;
}

void BoekVerliezen(int persoon)
{
    VulVerliesjaren(persoon);
    I(0, persoon, 401) = Invoer(persoon, 6193);
    I(0, persoon, 678) =
        NietNegatief(ChkAdd(Codetotaal(EigenArray(persoon), 1168), Codetotaal(EigenArray(persoon), 1173)));
}

void RegistreerKaarttotalenStappen(TRekenStappen& stappen)
{
    stappen.Registreer(TStap::BoekKaarttotalen, &BoekKaarttotalen);
    stappen.Registreer(TStap::BoekInvoerInItem, std::function<void(int, int, int)>([](int item, int invoer, int nl) {
                           BoekInvoerInItem(item, invoer, nl);
                       }));
    stappen.Registreer(TStap::ZetAlgemeenItem, std::function<void(int, int)>(&ZetAlgemeenItem));
    stappen.Registreer(TStap::BoekVerliezen, std::function<void(int)>(&BoekVerliezen));
}
