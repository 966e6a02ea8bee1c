/*
 * Moves a person's data between the two places of the return: exchanging declarant and partner,
 * emptying the partner's place, and saving and restoring a declarant's data around the joining of
 * two returns. The operations work on the same global data and walk through its kinds one by one,
 * from the store and inputs to the cards, investments and enterprises. A new kind of per-person
 * data therefore has to be added to exchange, removal, save and restore alike. The handling of a
 * death at conversion combines exchange and removal. A recalculation, where asked for, is the last
 * step of an exchange or removal.
 */
#include "calc/partneroperaties.h"

#include "calc/aangiftetabellen.h"
#include "calc/kaartenladen.h"
#include "calc/leningenenaandelen.h"
#include "calc/middeling.h"
#include "calc/nextyear/indicatiegegevens.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/persoonrecords.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

namespace {

constexpr int kAangever = 0;
constexpr int kPartner = 1;

// Stored layouts of the side tables: the per-person share of each block.
constexpr int kJaarInhaalPersoon = at::JaarInhaalRuimteGrootte / 2;  // 8 rows x 21 values
constexpr int kTabelPersoon = at::TabelGrootte / 2;                   // 60 values
constexpr int kTabelGewisseld = 54 * 4;                               // nine rows of six values
constexpr int kStudiefinancieringPersoon = at::StudiefinancieringGrootte / 2;
constexpr int kStudiekostenPersoon = at::StudiekostenGrootte / 2;
constexpr int kSamenvattingPersoon = inv::SamenvattingGrootte / 2;  // nine entries
constexpr int kWereldinkomenSlots = 210;

// Returns a copy, which stays valid while the record itself is overwritten; WisselDelen relies on
// that.
QByteArray Deel(const ib::TRecordBytes& r, int offset, int lengte) { return r.Bytes().mid(offset, lengte); }

void ZetDeel(ib::TRecordBytes& r, int offset, const QByteArray& bytes)
{
    // Writes as many bytes as are given with no check, so offset plus length must stay within the
    // record.
    std::copy(bytes.begin(), bytes.end(), r.Data() + offset);
}

// persoonGrootte is where the partner's share starts, lengte how much of it moves. With 240 and
// 216 the bytes 0..215 trade with 240..455, and the last 24 bytes of both shares stay where they
// are.
void WisselDelen(ib::TRecordBytes& r, int persoonGrootte, int lengte)
{
    const QByteArray a = Deel(r, 0, lengte);
    ZetDeel(r, 0, Deel(r, persoonGrootte, lengte));
    ZetDeel(r, persoonGrootte, a);
}

void WisDeel(ib::TRecordBytes& r, int offset, int lengte) { ZetDeel(r, offset, QByteArray(lengte, '\0')); }

// The row's person mark follows the person whose rows hold it.
void ZetPersoonMarkering(ib::TRecordBytes& rij, int offMarkering, int offGebruikt, int persoon)
{
    // Rows not in use keep their mark as it is; only a row in use names its holder.
    if (rij.Byte(offGebruikt) != 0) rij.ZetInt32(offMarkering, persoon);
}

void WisselRijen(int aantal, const std::function<ib::TRecordBytes&(int, int)>& rij, int offMarkering,
                 int offGebruikt)
{
    // Rows count from 1. The swap carries the old marks along, so they are rewritten afterwards; a
    // negative offMarkering means that there is no mark to rewrite.
    for (int r = 1; r <= aantal; ++r) {
        std::swap(rij(kAangever, r), rij(kPartner, r));
        if (offMarkering >= 0) {
            ZetPersoonMarkering(rij(kAangever, r), offMarkering, offGebruikt, 0);
            ZetPersoonMarkering(rij(kPartner, r), offMarkering, offGebruikt, 1);
        }
    }
}

ib::TRecordBytes& Lening(int p, int r) { return LeningenEnAandelen().Lening(p, r); }
ib::TRecordBytes& Aandeel(int p, int r) { return LeningenEnAandelen().Aandeelhouding(p, r); }
ib::TRecordBytes& Land(int p, int r) { return Investeringsregister().LandRij(p, r); }

void WisselVeld(int nummer)
{
    const QString a = PersoonVeld(kAangever, nummer);
    ZetPersoonVeld(kAangever, nummer, PersoonVeld(kPartner, nummer));
    ZetPersoonVeld(kPartner, nummer, a);
}

QString AndereLetter(const QString& letter)
{
    // Each pair is listed in both directions, so applying the function twice gives back A, B, C,
    // E, F or G. Any other letter, an empty one included, becomes A.
    static const std::pair<const char*, const char*> paren[] = {{"A", "E"}, {"E", "A"}, {"B", "F"},
                                                               {"F", "B"}, {"C", "G"}, {"G", "C"}};
    for (const auto& [van, naar] : paren)
        if (letter == QLatin1String(van)) return QString::fromLatin1(naar);
    return QStringLiteral("A");
}

void WisselIndicatie()
{
    TIndicatieGegevens& g = IndicatieGegevens();
    std::swap(g.Waarden[0], g.Waarden[1]);
    // Of the common values 0..15 belong to the declarant and 16..31 to the partner, so value 3
    // trades with value 19.
    for (int n = 0; n < 16; ++n) std::swap(g.Gemeenschappelijk[n], g.Gemeenschappelijk[16 + n]);
    std::swap(g.Teksten[ind::TekstGeboorteAangever], g.Teksten[ind::TekstGeboortePartner]);
    std::swap(g.Antwoorden[0], g.Antwoorden[1]);
    std::swap(g.PersoonTeksten[0], g.PersoonTeksten[1]);
}

void WisselMiddeling()
{
    TMiddelingsblok& b = Middelingsblok();
    for (auto& jaar : b.Rijen) std::swap(jaar[0], jaar[1]);
    std::swap(b.Uitgevoerd[0], b.Uitgevoerd[1]);
}

}  // namespace

// ---------------------------------------------------------------------------
// Exchanging declarant and partner
// ---------------------------------------------------------------------------
void WisselAangeverPartner(bool herberekenen)
{
    // The address of the first step is copied before the inputs are swapped, so that both persons
    // have the declarant's address after it. The store is exchanged before step 5 as well, because
    // that step reads the former declarant's items from the partner's side.
    TRekenGegevens& g = RekenGegevens();
    // 1. Living at the declarant's address.
    if (AlgemeenAntwoord(11049) == QLatin1String("j")) g.Invoer(kPartner, 6499) = g.Invoer(kAangever, 6499);
    // 2. The persons' blocks of sections 0 and 1.
    if (g.Store)
        for (int s = 0; s <= 1; ++s)
            for (int n = 1; n <= rv::AantalItems; ++n) std::swap((*g.Store)(s, 0, n), (*g.Store)(s, 1, n));
    // 3. World income: values 71..140 of the two persons.
    for (int slot = 71; slot <= 140; ++slot)
        std::swap(g.Bewaard.PersoonResultaat(0, slot), g.Bewaard.PersoonResultaat(1, slot));
    // 4. The ages.
    std::swap(g.Codetotalen.Leeftijd[0], g.Codetotalen.Leeftijd[1]);
    // 5. The inputs, except the joint-division figures that the declarant
    // takes from the former declarant's items of section 1.
    for (int n = rv::EersteInvoer; n <= rv::LaatsteInvoer; ++n) {
        // Skipped figures stay in place at both persons; the declarant's are then taken from the
        // store or negated below.
        if (n == 6327 || (n >= 6342 && n <= 6349)) continue;
        std::swap(g.Invoer(kAangever, n), g.Invoer(kPartner, n));
    }
    if (g.Store) {
        const int items[] = {139, 397, 363, 338, 384, 392};
        // After the exchange block 1 of section 1 holds the former declarant's items: 6342 takes
        // item 139, 6343 item 397, up to 6347 with item 392. Without a store these inputs keep
        // their values.
        for (int k = 0; k < 6; ++k) g.Invoer(kAangever, 6342 + k) = (*g.Store)(1, 1, items[k]);
        g.Invoer(kAangever, 6327) = (*g.Store)(1, 1, 279);
    }
    // The swap passed over 6348 and 6349, so these are the same figures with their sign turned:
    // 250 becomes -250. The subtraction is a checked one, because the lowest 32-bit value has no
    // positive counterpart.
    for (int n : {6348, 6349, 6451}) g.Invoer(kAangever, n) = ib::ChkSub(0, g.Invoer(kAangever, n));
    // 6. Code totals of "A" and "E".
    for (int code = 1000; code <= 1800; ++code) std::swap(g.Codetotalen(0, code), g.Codetotalen(1, code));
    // 7, 8. The side tables: annuity rooms, unrealised self-employed
    // deduction, the loss tables (box 2 and earlier box-1 losses too).
    TAangifteTabellen& t = AangifteTabellen();
    WisselDelen(t.JaarInhaalRuimte, kJaarInhaalPersoon, kJaarInhaalPersoon);
    for (ib::TRecordBytes* tabel : {&t.NietGerZA, &t.VerliesBox1, &t.VerliesRecAB, &t.VerliesOverig})
        WisselDelen(*tabel, kTabelPersoon, kTabelGewisseld);
    // The study-grant rows and study years are the person's own, as the
    // screens, print and filing read them.
    WisselDelen(t.Studiefinanciering, kStudiefinancieringPersoon, kStudiefinancieringPersoon);
    WisselDelen(t.Studiekosten, kStudiekostenPersoon, kStudiekostenPersoon);
    // 9. Person fields.
    for (int n = pr::EersteVeld; n <= pr::LaatsteVeld; ++n)
        if (n < 10004 || n > 10011) WisselVeld(n);
    // The swap left the former declarant's value at the partner; copying it back gives both
    // persons that value. With x and y to start with, the swap gives y and x, this line x and x.
    for (int n : {10029, 10030, 10058, 10040}) ZetPersoonVeld(kAangever, n, PersoonVeld(kPartner, n));
    for (int n = 10121; n <= 10135; ++n) ZetPersoonVeld(kAangever, n, PersoonVeld(kPartner, n));
    // These two ranges are exchanged a second time, which undoes the loop above: the fields stay
    // with the place, not with the person. VerwijderPartner leaves the same numbers alone.
    for (int n = 10084; n <= 10088; ++n) WisselVeld(n);
    for (int n = 10181; n <= 10185; ++n) WisselVeld(n);
    // In this case the plain exchange of 10037 and 10038 stands. Otherwise the declarant's place
    // keeps what it had before and the partner's is emptied, which drops the former partner's
    // values.
    const bool deeljaarAnderKind =
        g.Toestand.FiscalePartnerStatus == 1 && AlgemeenAntwoord(11022) == QLatin1String("a");
    if (!deeljaarAnderKind) {
        for (int n : {10037, 10038}) {
            ZetPersoonVeld(kAangever, n, PersoonVeld(kPartner, n));
            ZetPersoonVeld(kPartner, n, QString());
        }
    }
    // 10. Person answers.
    for (int n = pr::EerstePersoonAntwoord; n <= pr::LaatstePersoonAntwoord; ++n) {
        const QString a = PersoonAntwoord(kAangever, n);
        ZetPersoonAntwoord(kAangever, n, PersoonAntwoord(kPartner, n));
        ZetPersoonAntwoord(kPartner, n, a);
    }
    ZetPersoonAntwoord(kAangever, 12029, PersoonAntwoord(kPartner, 12029));
    // Without this flag answer 12065 stays in the declarant's place and the partner's becomes
    // empty, in the same way as 10037 and 10038.
    if (!BerekeningsvariantGegevens().AnderKindPartner) {
        ZetPersoonAntwoord(kAangever, 12065, PersoonAntwoord(kPartner, 12065));
        ZetPersoonAntwoord(kPartner, 12065, QString());
    }
    // 11. Loans, shareholdings and land rows, with their person marks.
    TLeningenEnAandelen& la = LeningenEnAandelen();
    WisselRijen(la::Rijen, Lening, la::OffLeningPartner, la::OffLeningGebruikt);
    WisselRijen(la::Rijen, Aandeel, la::OffAandeelPartner, la::OffAandeelGebruikt);
    std::swap(la.AantalLeningen[0], la.AantalLeningen[1]);
    std::swap(la.AantalAandeelhoudingen[0], la.AantalAandeelhoudingen[1]);
    WisselRijen(inv::LandRijen, Land, inv::OffLandPartner, inv::OffLandGebruikt);
    // 12. Cards.
    TKaartenbak& bak = Kaartenbak();
    // Slots run from 1 to the one before the next free one. Cards stay in their slots and change
    // person through the letter alone.
    if (bak.Aangemaakt())
        for (int slot = 1; slot < bak.VolgendeVrij(); ++slot)
            bak.Kaart(slot).ZetLetter(AndereLetter(bak.Kaart(slot).Letter()));
    // 13, 14. Investments register and its summary.
    TInvesteringsregister& reg = Investeringsregister();
    for (int r = 1; r <= inv::LaatsteRegel; ++r) std::swap(reg.Regel(kAangever, r), reg.Regel(kPartner, r));
    WisselDelen(reg.Samenvatting, kSamenvattingPersoon, kSamenvattingPersoon);
    // 15, 16. Next-year figures and averaging.
    WisselIndicatie();
    WisselMiddeling();
    // 17. Enterprises.
    TOndernemingen& lijst = Ondernemingen();
    for (int i = 0; i < lijst.Aantal(); ++i) {
        TOnderneming& o = lijst.Onderneming(i);
        // 0 is the declarant, 1 the partner, and any other value is written as 2, joint ownership,
        // which the exchange does not alter.
        if (o.Eigenaar() == 0) o.ZetEigenaar(1);
        else if (o.Eigenaar() == 1) o.ZetEigenaar(0);
        else o.ZetEigenaar(2);
        for (int groep = 0; groep < 9; ++groep)
            for (int k = 0; k < 2; ++k) {
                // A group takes 16 bytes, two values for the declarant and then two for the
                // partner: in group 2 the values at bytes 32 and 36 trade with those at 40 and 44.
                const int off = groep * 16 + k * 4;
                const int32_t a = o.Jaarcijfers.Int32(off);
                o.Jaarcijfers.ZetInt32(off, o.Jaarcijfers.Int32(off + 8));
                o.Jaarcijfers.ZetInt32(off + 8, a);
            }
        for (int r = ond::EersteEigenRegel; r <= ond::LaatsteEigenRegel; ++r)
            std::swap(o.Investering(0, r), o.Investering(1, r));
    }
    // 18.
    if (herberekenen) LaadKaartenEnHerbereken();
}

// ---------------------------------------------------------------------------
// Removing the partner
// ---------------------------------------------------------------------------
void VerwijderPartner(bool herberekenen)
{
    // Status, choice and answer 11035 go first, then the partner's half of the data. A few of the
    // declarant's inputs are zeroed too: 6342..6349, 6500 and 6388. With herberekenen false a
    // caller can finish its own changes before a recalculation.
    TRekenGegevens& g = RekenGegevens();
    // 1.
    g.Toestand.FiscalePartnerStatus = 0;
    g.Toestand.PartnerKeuzeStatus = 0;
    ZetAlgemeenAntwoord(11035, QString());
    g.Invoer(kPartner, 6389) = 0;
    // 2.
    if (g.Store)
        for (int s = 0; s <= 1; ++s)
            for (int n = 1; n <= rv::AantalItems; ++n) (*g.Store)(s, 1, n) = 0;
    g.Codetotalen.Leeftijd[1] = 0;
    for (int n = rv::EersteInvoer; n <= rv::LaatsteInvoer; ++n) g.Invoer(kPartner, n) = 0;
    for (int n = 6342; n <= 6349; ++n) g.Invoer(kAangever, n) = 0;
    for (int code = 1000; code <= 1800; ++code) g.Codetotalen(1, code) = 0;
    TAangifteTabellen& t = AangifteTabellen();
    WisDeel(t.JaarInhaalRuimte, kJaarInhaalPersoon, kJaarInhaalPersoon);
    for (int r = 1; r <= la::Rijen; ++r) Lening(kPartner, r).Wis();
    // The partner's loss tables, unrealised deduction, study rows,
    // shareholdings, land rows and world-income figures go too: they would
    // otherwise reappear for a later partner.
    for (ib::TRecordBytes* tabel : {&t.NietGerZA, &t.VerliesRecAB, &t.VerliesOverig, &t.VerliesBox1})
        WisDeel(*tabel, kTabelPersoon, kTabelPersoon);
    WisDeel(t.Studiefinanciering, kStudiefinancieringPersoon, kStudiefinancieringPersoon);
    WisDeel(t.Studiekosten, kStudiekostenPersoon, kStudiekostenPersoon);
    for (int r = 1; r <= la::Rijen; ++r) Aandeel(kPartner, r).Wis();
    for (int r = 1; r <= inv::LandRijen; ++r) Land(kPartner, r).Wis();
    for (int slot = 1; slot <= kWereldinkomenSlots; ++slot) g.Bewaard.PersoonResultaat(1, slot) = 0;
    // 3.
    for (int n = pr::EersteVeld; n <= pr::LaatsteVeld; ++n) {
        // The numbers 10004..10011, 10084..10088 and 10181..10185 keep their values; the exchange
        // treats them as belonging to the place as well.
        if ((n >= 10004 && n <= 10011) || (n >= 10084 && n <= 10088) || (n >= 10181 && n <= 10185)) continue;
        ZetPersoonVeld(kPartner, n, QString());
    }
    for (int n = pr::EerstePersoonAntwoord; n <= pr::LaatstePersoonAntwoord; ++n) ZetPersoonAntwoord(kPartner, n, QString());
    // 4.
    TKaartenbak& bak = Kaartenbak();
    if (bak.Aangemaakt())
        for (int slot = 1; slot < bak.VolgendeVrij(); ++slot) {
            // The partner's cards, recognised by E, F or G, get status 0 but keep their slot, so
            // the numbering of the other cards does not change.
            const QString letter = bak.Kaart(slot).Letter();
            if (letter == QLatin1String("E") || letter == QLatin1String("G") || letter == QLatin1String("F"))
                bak.ZetStatus(slot, 0);
        }
    // 5.
    TInvesteringsregister& reg = Investeringsregister();
    for (int r = 1; r <= inv::LaatsteRegel; ++r) reg.Regel(kPartner, r) = TInvesteringsRegel{};
    WisDeel(reg.Samenvatting, kSamenvattingPersoon, kSamenvattingPersoon);
    TIndicatieGegevens& ind = IndicatieGegevens();
    ind.Waarden[1].fill(0);
    for (int n = 16; n < 32; ++n) ind.Gemeenschappelijk[n] = 0;
    ind.Teksten[ind::TekstGeboortePartner].clear();
    for (QString& a : ind.Antwoorden[1]) a.clear();
    for (QString& a : ind.PersoonTeksten[1]) a.clear();
    TMiddelingsblok& mb = Middelingsblok();
    for (auto& jaar : mb.Rijen) jaar[1].fill(0);
    for (QString& a : mb.Uitgevoerd[1]) a.clear();
    // 6.
    TOndernemingen& lijst = Ondernemingen();
    // Backwards, because removing enterprise i would otherwise shift the following one into its
    // place and the loop would pass over it. A joint enterprise is kept and becomes the
    // declarant's alone.
    for (int i = lijst.Aantal() - 1; i >= 0; --i) {
        TOnderneming& o = lijst.Onderneming(i);
        if (o.Eigenaar() == 1) lijst.Verwijder(i);
        else if (o.Eigenaar() == 2) o.ZetEigenaar(0);
    }
    // 7.
    g.Invoer(kAangever, 6500) = 0;
    g.Invoer(kAangever, 6388) = 0;
    // 8.
    if (herberekenen) LaadKaartenEnHerbereken();
}

// ---------------------------------------------------------------------------
// Death before the tax year, during conversion
// ---------------------------------------------------------------------------
bool OverledenVoor2021(int persoon)
{
    // The length test makes an empty or incomplete date count as not deceased. 31122020 qualifies,
    // 01012021 itself does not.
    const QString datum = PersoonVeld(persoon, 10020);
    return datum.size() == 8 && DatumEerder(datum, QStringLiteral("01012021"));
}

void VerwerkOverlijdenBijConversie()
{
    TInvoervariabelen& in = RekenGegevens().Invoer;
    // The partner comes first. If both died before 2021 the partner's 6389 is zero by the time the
    // declarant is looked at, and the exception below follows.
    if (OverledenVoor2021(kPartner)) {
        const int32_t klant = in(kAangever, 6389), kantoor = in(kAangever, 6498), adres = in(kAangever, 6499);
        VerwijderPartner(false);
        in(kAangever, 6389) = klant;
        in(kAangever, 6498) = kantoor;
        in(kAangever, 6499) = adres;
        in(kPartner, 6389) = in(kPartner, 6498) = in(kPartner, 6499) = 0;
    }
    if (OverledenVoor2021(kAangever)) {
        // With a zero in the partner's 6389 no exchange takes place: the conversion ends in an
        // exception that carries the declarant's name and date of death.
        if (in(kPartner, 6389) == 0)
            throw ETavFout(PersoonNaam(kAangever) + QStringLiteral(" is overleden op ") +
                           DatumVoluit(PersoonVeld(kAangever, 10020)));
        const int32_t klant = in(kPartner, 6389), kantoor = in(kPartner, 6498);
        // Read before the exchange, which moves the inputs, and the removal, which zeroes the
        // partner's. The partner's own address has precedence; only when it is 0 does the
        // declarant's count.
        const int32_t adres = in(kPartner, 6499) != 0 ? in(kPartner, 6499) : in(kAangever, 6499);
        // The exchange recalculates while both persons are still there; the former declarant, now
        // in the partner's place, is removed after that without a new recalculation.
        WisselAangeverPartner(true);
        VerwijderPartner(false);
        in(kAangever, 6389) = klant;
        in(kAangever, 6498) = kantoor;
        in(kAangever, 6499) = adres;
        in(kPartner, 6389) = in(kPartner, 6498) = in(kPartner, 6499) = 0;
    }
}

// ---------------------------------------------------------------------------
// Joining a partner's return
// ---------------------------------------------------------------------------
struct TJoinAangifte::TKopie {
    std::array<std::vector<int32_t>, 2> Store;  // sections 0 and 1, the declarant's block
    int32_t Leeftijd = 0;
    // The lists hold consecutive numbers from the first one on, so index 0 is EersteInvoer here
    // and code 1000 in the next one; an empty list means that nothing was saved.
    std::vector<int32_t> Invoer;
    std::vector<int32_t> Codetotalen;
    std::vector<QString> Velden;
    std::vector<QString> Antwoorden;
    std::vector<QString> AlgemeneAntwoorden;
    std::vector<std::pair<int16_t, TKaart>> Kaarten;
    int AantalKaarten = 0;
    std::vector<TInvesteringsRegel> Register;
    // The declarant's parts of the side blocks, by block.
    std::vector<std::pair<ib::TRecordBytes*, QByteArray>> Tabellen;
    std::vector<ib::TRecordBytes> Leningen, Aandelen, Land;
    int32_t AantalLeningen = 0, AantalAandelen = 0;
    std::vector<int32_t> Wereldinkomen;
    std::array<int32_t, ind::AantalWaarden> IndWaarden{};
    std::array<int32_t, 16> IndGemeen{};
    QString IndTekst;
    std::array<QString, ind::AantalAntwoorden> IndAntwoorden;
    std::array<QString, ind::AantalPersoonTeksten> IndTeksten;
    std::array<std::array<int32_t, md::AantalWaarden>, md::AantalJaren> Middeling{};
    std::array<QString, md::AantalJaren> MiddelingKeuzes;
    struct TOnd {
        ib::TRecordBytes Link{ond::LinkRecordGrootte};
        ib::TRecordBytes Jaarcijfers{ond::JaarcijfersGrootte};
        // One flat list, owner 0 first: row 150 of owner 1 has index 100 + 49 = 149.
        std::vector<TInvesteringsRegel> Investeringen;  // owners 0 and 1, rows 101..200
        int32_t JaarstukDocumentID = 0;
        std::array<int32_t, 2> DocumentReferentie{0, 0};
        int KoppelStatus = 0;
    };
    std::vector<TOnd> Ondernemingen;
};

// Constructor and destructor stand below the definition of TKopie, because creating and deleting
// it through the pointer needs the complete type.
TJoinAangifte::TJoinAangifte() : m_kopie(std::make_unique<TKopie>()) {}
TJoinAangifte::~TJoinAangifte() = default;

namespace {

// The declarant's parts of the side blocks with their sizes.
std::vector<std::pair<ib::TRecordBytes*, int>> DelenVanAangever()
{
    TAangifteTabellen& t = AangifteTabellen();
    return {{&t.JaarInhaalRuimte, kJaarInhaalPersoon}, {&t.NietGerZA, kTabelPersoon},
            {&t.VerliesRecAB, kTabelPersoon},          {&t.VerliesOverig, kTabelPersoon},
            {&t.VerliesBox1, kTabelPersoon},           {&t.Studiefinanciering, kStudiefinancieringPersoon},
            {&t.Studiekosten, kStudiekostenPersoon},   {&Investeringsregister().Samenvatting, kSamenvattingPersoon}};
}

bool ZelfdeJaarstuk(const TOnderneming& o, int32_t documentID, const std::array<int32_t, 2>& referentie)
{
    // A zero number or reference identifies no annual accounts, so two enterprises without them
    // must not be taken for the same one. A matching document number is enough; otherwise both
    // parts of the reference have to agree.
    if (documentID != 0 && o.JaarstukDocumentID == documentID) return true;
    return referentie[0] != 0 && o.DocumentReferentie == referentie;
}

}  // namespace

void TJoinAangifte::BewaarAangifte()
{
    TKopie& k = *m_kopie;
    // Starts from an empty copy, since the lists are filled by appending; a second save would
    // otherwise put its values after the old ones and the restore would read the old ones.
    k = TKopie{};
    TRekenGegevens& g = RekenGegevens();
    for (int s = 0; s <= 1; ++s)
        if (g.Store)
            for (int n = 1; n <= rv::AantalItems; ++n) k.Store[s].push_back((*g.Store)(s, 0, n));
    k.Leeftijd = g.Codetotalen.Leeftijd[0];
    for (int n = rv::EersteInvoer; n <= rv::LaatsteInvoer; ++n) k.Invoer.push_back(g.Invoer(kAangever, n));
    for (int code = 1000; code <= 1800; ++code) k.Codetotalen.push_back(g.Codetotalen(0, code));
    for (int n = pr::EersteVeld; n <= pr::LaatsteVeld; ++n) k.Velden.push_back(PersoonVeld(kAangever, n));
    for (int n = pr::EerstePersoonAntwoord; n <= pr::LaatstePersoonAntwoord; ++n)
        k.Antwoorden.push_back(PersoonAntwoord(kAangever, n));
    for (int n = pr::EersteAlgemeenAntwoord; n <= pr::LaatsteAlgemeenAntwoord; ++n)
        k.AlgemeneAntwoorden.push_back(AlgemeenAntwoord(n));

    TKaartenbak& bak = Kaartenbak();
    if (bak.Aangemaakt())
        for (int slot = 1; slot < bak.VolgendeVrij(); ++slot) k.Kaarten.emplace_back(bak.Status(slot), bak.Kaart(slot));
    k.AantalKaarten = static_cast<int>(k.Kaarten.size());

    for (int r = 1; r <= inv::LaatsteRegel; ++r) k.Register.push_back(Investeringsregister().Regel(kAangever, r));
    // Pointer and bytes are kept together: the restore writes into the same table object, whose
    // contents may have been replaced in the meantime, but which must still exist.
    for (auto [tabel, grootte] : DelenVanAangever()) k.Tabellen.emplace_back(tabel, Deel(*tabel, 0, grootte));
    for (int r = 1; r <= la::Rijen; ++r) {
        k.Leningen.push_back(Lening(kAangever, r));
        k.Aandelen.push_back(Aandeel(kAangever, r));
    }
    k.AantalLeningen = LeningenEnAandelen().AantalLeningen[0];
    k.AantalAandelen = LeningenEnAandelen().AantalAandeelhoudingen[0];
    for (int r = 1; r <= inv::LandRijen; ++r) k.Land.push_back(Land(kAangever, r));
    for (int slot = 1; slot <= kWereldinkomenSlots; ++slot) k.Wereldinkomen.push_back(g.Bewaard.PersoonResultaat(0, slot));

    const TIndicatieGegevens& ind = IndicatieGegevens();
    k.IndWaarden = ind.Waarden[0];
    std::copy_n(ind.Gemeenschappelijk.begin(), 16, k.IndGemeen.begin());
    k.IndTekst = ind.Teksten[ind::TekstGeboorteAangever];
    k.IndAntwoorden = ind.Antwoorden[0];
    k.IndTeksten = ind.PersoonTeksten[0];
    const TMiddelingsblok& mb = Middelingsblok();
    for (int j = 0; j < md::AantalJaren; ++j) k.Middeling[j] = mb.Rijen[j][0];
    k.MiddelingKeuzes = mb.Uitgevoerd[0];

    TOndernemingen& lijst = Ondernemingen();
    for (int i = 0; i < lijst.Aantal(); ++i) {
        const TOnderneming& o = lijst.Onderneming(i);
        TKopie::TOnd kopie;
        kopie.Link = o.Link;
        kopie.Jaarcijfers = o.Jaarcijfers;
        for (int e = 0; e <= 1; ++e)
            for (int r = ond::EersteEigenRegel; r <= ond::LaatsteEigenRegel; ++r) kopie.Investeringen.push_back(o.Investering(e, r));
        kopie.JaarstukDocumentID = o.JaarstukDocumentID;
        kopie.DocumentReferentie = o.DocumentReferentie;
        kopie.KoppelStatus = o.KoppelStatus;
        k.Ondernemingen.push_back(std::move(kopie));
    }
}

void TJoinAangifte::HerstelAangifte()
{
    // Overwrites the declarant's place, so data already there that has to survive must first be
    // moved to the partner's, as WisselAangeverPartner does. BewaarAangifte must have run: the
    // empty tests skip unfilled lists, but the age, the row counts, the indication and the
    // averaging are written in any case.
    const TKopie& k = *m_kopie;
    TRekenGegevens& g = RekenGegevens();
    for (int s = 0; s <= 1; ++s)
        if (g.Store && !k.Store[s].empty())
            for (int n = 1; n <= rv::AantalItems; ++n) (*g.Store)(s, 0, n) = k.Store[s][n - 1];
    g.Codetotalen.Leeftijd[0] = k.Leeftijd;
    for (int n = rv::EersteInvoer; n <= rv::LaatsteInvoer && !k.Invoer.empty(); ++n)
        g.Invoer(kAangever, n) = k.Invoer[n - rv::EersteInvoer];
    for (int code = 1000; code <= 1800 && !k.Codetotalen.empty(); ++code) g.Codetotalen(0, code) = k.Codetotalen[code - 1000];
    // 10004..10011 were saved but are not written back: the open return keeps its own.
    for (int n = pr::EersteVeld; n <= pr::LaatsteVeld && !k.Velden.empty(); ++n)
        if (n < 10004 || n > 10011) ZetPersoonVeld(kAangever, n, k.Velden[n - pr::EersteVeld]);
    for (int n = pr::EerstePersoonAntwoord; n <= pr::LaatstePersoonAntwoord && !k.Antwoorden.empty(); ++n)
        ZetPersoonAntwoord(kAangever, n, k.Antwoorden[n - pr::EerstePersoonAntwoord]);
    for (int n = pr::EersteAlgemeenAntwoord; n <= pr::LaatsteAlgemeenAntwoord && !k.AlgemeneAntwoorden.empty(); ++n)
        ZetAlgemeenAntwoord(n, k.AlgemeneAntwoorden[n - pr::EersteAlgemeenAntwoord]);

    // The saved cards after the open return's, as long as there is room.
    TKaartenbak& bak = Kaartenbak();
    if (bak.Aangemaakt())
        for (const auto& [status, kaart] : k.Kaarten) {
            // The next free slot is read again on each pass, because the last line of the loop
            // moves it. When it passes the capacity, the remaining saved cards are left out.
            const int slot = bak.VolgendeVrij();
            if (slot > bak.Capaciteit()) break;
            bak.ZetStatus(slot, status);
            bak.Kaart(slot) = kaart;
            bak.ZetVolgendeVrij(slot + 1);
        }

    for (int r = 1; r <= inv::LaatsteRegel && !k.Register.empty(); ++r)
        Investeringsregister().Regel(kAangever, r) = k.Register[r - 1];
    for (const auto& [tabel, bytes] : k.Tabellen) ZetDeel(*tabel, 0, bytes);
    for (int r = 1; r <= la::Rijen && !k.Leningen.empty(); ++r) {
        Lening(kAangever, r) = k.Leningen[r - 1];
        Aandeel(kAangever, r) = k.Aandelen[r - 1];
    }
    LeningenEnAandelen().AantalLeningen[0] = k.AantalLeningen;
    LeningenEnAandelen().AantalAandeelhoudingen[0] = k.AantalAandelen;
    for (int r = 1; r <= inv::LandRijen && !k.Land.empty(); ++r) static_cast<ib::TRecordBytes&>(Land(kAangever, r)) = k.Land[r - 1];
    for (int slot = 1; slot <= kWereldinkomenSlots && !k.Wereldinkomen.empty(); ++slot)
        g.Bewaard.PersoonResultaat(0, slot) = k.Wereldinkomen[slot - 1];

    TIndicatieGegevens& ind = IndicatieGegevens();
    ind.Waarden[0] = k.IndWaarden;
    // The copy holds sixteen values, so the partner's 16..31 and the higher common values stay as
    // they are in the open return.
    std::copy(k.IndGemeen.begin(), k.IndGemeen.end(), ind.Gemeenschappelijk.begin());
    ind.Teksten[ind::TekstGeboorteAangever] = k.IndTekst;
    ind.Antwoorden[0] = k.IndAntwoorden;
    ind.PersoonTeksten[0] = k.IndTeksten;
    TMiddelingsblok& mb = Middelingsblok();
    for (int j = 0; j < md::AantalJaren; ++j) mb.Rijen[j][0] = k.Middeling[j];
    mb.Uitgevoerd[0] = k.MiddelingKeuzes;

    // Enterprises: one of the same annual accounts becomes both persons';
    // any other is added again.
    TOndernemingen& lijst = Ondernemingen();
    for (const TKopie::TOnd& opgeslagen : k.Ondernemingen) {
        bool gevonden = false;
        for (int i = 0; i < lijst.Aantal() && !gevonden; ++i) {
            TOnderneming& o = lijst.Onderneming(i);
            if (ZelfdeJaarstuk(o, opgeslagen.JaarstukDocumentID, opgeslagen.DocumentReferentie)) {
                // Joint ownership; the enterprise in the open return keeps its own figures, and
                // the saved copy is not added.
                o.ZetEigenaar(2);
                gevonden = true;
            }
        }
        if (gevonden) continue;
        TOnderneming& o = lijst.Onderneming(lijst.VoegToe(opgeslagen.Link));
        o.Jaarcijfers = opgeslagen.Jaarcijfers;
        std::size_t i = 0;
        // Same order as in BewaarAangifte, owner outside and row inside; i runs on from the first
        // owner's rows into the second's.
        for (int e = 0; e <= 1; ++e)
            for (int r = ond::EersteEigenRegel; r <= ond::LaatsteEigenRegel; ++r) o.Investering(e, r) = opgeslagen.Investeringen[i++];
        o.JaarstukDocumentID = opgeslagen.JaarstukDocumentID;
        o.DocumentReferentie = opgeslagen.DocumentReferentie;
        o.KoppelStatus = opgeslagen.KoppelStatus;
    }
}
