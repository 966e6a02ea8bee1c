/*
 * Turns last year's return, already loaded into the open-return structures, into this year's by
 * editing those structures in place. Converteer runs the whole sequence: DoOrvORVConvert changes
 * the person data, inputs, cards and side blocks, after which the investment register, the annual
 * accounts and the partner follow. The level decides how much is emptied, with 0 keeping the
 * least. ConversieStaat is one shared object that carries the old answer 12053 and the partner
 * status between steps. Order matters, because several steps read values that a later one empties.
 */
#include "clients/conversie.h"

#include "calc/aangiftegegevens.h"
#include "calc/kaartenladen.h"
#include "calc/partneroperaties.h"
#include "calc/rekenvariabelen.h"
#include "clients/conversieinvesteringen.h"
#include "clients/conversiejaarstukken.h"
#include "clients/conversiekaart.h"
#include "clients/vorigjaarsuitkomsten.h"
#include "foundation/datums.h"
#include "foundation/tavfout.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/orvrekendata.h"
#include "returndoc/orvvjstream.h"
#include "returndoc/persoonrecords.h"

#include <initializer_list>
#include <utility>

namespace {

using TReeks = std::pair<int, int>;

bool In(int n, std::initializer_list<int> lijst)
{
    for (int x : lijst)
        if (x == n)
            return true;
    return false;
}

void WisVelden(int persoon, std::initializer_list<int> velden)
{
    for (int veld : velden)
        ZetPersoonVeld(persoon, veld, QString());
}

void WisInvoer(std::initializer_list<TReeks> reeksen)
{
    for (int persoon = 0; persoon <= 1; ++persoon)
        for (const auto& [van, tot] : reeksen)
            for (int n = van; n <= tot; ++n)
                Invoer(persoon, n) = 0;
}

// Answers kept per person by level; all others become empty.
constexpr std::initializer_list<int> kAntwoordenNiveau0 = {12007, 12068, 12010, 12080, 12014,
                                                           12015, 12101, 12102, 12032};
// Holds the level 0 numbers and ten more. An answer that must outlive the sweep in
// ConverteerPersoonsgegevens at levels 1 and 2 has to be listed here.
constexpr std::initializer_list<int> kAntwoordenNiveau12 = {12101, 12102, 12007, 12029, 12008, 12010, 12080,
                                                            12014, 12015, 12035, 12068, 12059, 12066, 12067,
                                                            12107, 12032, 12025, 12103, 12117};

TZijBlok Blok(int32_t type) { return ZijBlokUitBytes(OrvRekenData().GeefBlok(type)); }

}  // namespace

TConversieStaat& ConversieStaat()
{
    static TConversieStaat staat;
    return staat;
}

// Values that live on under another number are copied first, and the sweep over the answers comes
// last. Fields go by a list of what to empty, answers by a list of what to keep.
void ConverteerPersoonsgegevens(int niveau)
{
    ZetPersoonAntwoord(0, 12101, PersoonAntwoord(0, 12009));
    ZetPersoonAntwoord(0, 12102, PersoonAntwoord(0, 12006));
    for (int p = 0; p <= 1; ++p) {
        // 12053 is in neither keep list, so the sweep below empties it.
        // NeemVorigjaarsUitkomstenOverInAangifte still needs the old value and takes it from the
        // state.
        ConversieStaat().antwoord12053[static_cast<std::size_t>(p)] = PersoonAntwoord(p, 12053);
        WisVelden(p, {10016, 10029, 10030, 10031, 10050, 10051, 10052, 10056, 10059, 10079, 10080, 10081, 10082,
                      10106, 10107, 10108, 10138, 10139, 10163, 10164, 10165, 10166, 10175, 10176, 10177});
        if (niveau == 0)
            for (const auto& [van, tot] : {TReeks{10001, 10019}, TReeks{10029, 10036}, TReeks{10040, 10049},
                                           TReeks{10061, 10082}, TReeks{10089, 10112}, TReeks{10121, 10150}})
                for (int veld = van; veld <= tot; ++veld)
                    ZetPersoonVeld(p, veld, QString());
        // Fields 10180 and 10179 lie outside the level 0 ranges, so this test matters at each
        // level. The text is day, month, year: 31122020 is emptied together with 10179 and answer
        // 12059, while 15032021 stays.
        const QString overlijden = PersoonVeld(p, 10180);
        if (!overlijden.isEmpty() && DatumEerder(overlijden, QStringLiteral("01012021"))) {
            ZetPersoonAntwoord(p, 12059, QString());
            WisVelden(p, {10180, 10179});
        }
        // The sweep empties 12050 itself. The copy in 12035 survives at levels 1 and 2 but not at
        // level 0, whose list lacks it.
        ZetPersoonAntwoord(p, 12035, PersoonAntwoord(p, 12050));
    }
    const auto& bewaard = niveau == 0 ? kAntwoordenNiveau0 : kAntwoordenNiveau12;
    for (int p = 0; p <= 1; ++p)
        for (int n = pr::EerstePersoonAntwoord; n <= pr::LaatstePersoonAntwoord; ++n)
            if (!In(n, bewaard))
                ZetPersoonAntwoord(p, n, QString());
    for (int n = pr::EersteAlgemeenAntwoord; n <= pr::LaatsteAlgemeenAntwoord; ++n)
        if (niveau == 0 || (n != 11035 && n != 11036))
            ZetAlgemeenAntwoord(n, QString());
}

// Both persons share the five side blocks, so these are read once into copies, changed for person
// 0 and then person 1, and only then written back. It runs before ConverteerInvoer, which empties
// many of the inputs handed over here.
void NeemVorigjaarsUitkomstenOverInAangifte()
{
    TVorigJaarBlokken blokken;
    blokken.b1035 = Blok(orv::BlokNietGerZA);
    blokken.b1036 = Blok(orv::BlokOud1036);
    blokken.b1049 = Blok(orv::BlokVerliesRecAB);
    blokken.b1051 = Blok(orv::BlokVerlies1051);
    blokken.b1052 = Blok(orv::BlokVerliesBox1);
    for (int p = 0; p <= 1; ++p) {
        QString a12117 = PersoonAntwoord(p, 12117);
        QString a12017 = PersoonAntwoord(p, 12017);
        NeemVorigjaarsUitkomstenOver(RekenGegevens().Invoer, RekenvariabelenKopie(), blokken, p, a12117,
                                     ConversieStaat().antwoord12053[static_cast<std::size_t>(p)], a12017);
        ZetPersoonAntwoord(p, 12117, a12117);
        ZetPersoonAntwoord(p, 12017, a12017);
    }
    OrvRekenData().ZetBlok(orv::BlokNietGerZA, ZijBlokNaarBytes(blokken.b1035), false);
    OrvRekenData().ZetBlok(orv::BlokOud1036, ZijBlokNaarBytes(blokken.b1036), false);
    OrvRekenData().ZetBlok(orv::BlokVerliesRecAB, ZijBlokNaarBytes(blokken.b1049), false);
    OrvRekenData().ZetBlok(orv::BlokVerlies1051, ZijBlokNaarBytes(blokken.b1051), false);
    OrvRekenData().ZetBlok(orv::BlokVerliesBox1, ZijBlokNaarBytes(blokken.b1052), false);
}

// Level 0 empties the entire input range, the year table and the investment register, and stops
// there. Levels 1 and 2 shift the year table, set a few single inputs and then empty ranges; level
// 1 empties a second, wider set on top of the first.
void ConverteerInvoer(int niveau)
{
    for (int p = 0; p <= 1; ++p) {
        // Input 6042 lies outside the ranges emptied at level 2, so this is what clears it there.
        ZetPersoonAntwoord(p, 12042, QString());
        Invoer(p, 6042) = 0;
    }
    if (niveau == 0) {
        WisInvoer({{rv::EersteInvoer, rv::LaatsteInvoer}});
        OrvRekenData().ZetBlok(orv::BlokJaarInhaalRuimte,
                               QByteArray(orv::BlokGrootte(orv::BlokJaarInhaalRuimte), '\0'), false);
        Investeringsregister().Wis();
        Investeringsregister().InitInvesteringen();
        return;
    }
    const QByteArray bytes = OrvRekenData().GeefBlok(orv::BlokJaarInhaalRuimte);
    // Only whole four-byte numbers are read, so a short block leaves the remaining entries at
    // zero: 10 bytes fill entries 0 and 1.
    TJarentabel tabel{};
    for (int i = 0; i < static_cast<int>(tabel.size()) && 4 * i + 4 <= bytes.size(); ++i)
        tabel[static_cast<std::size_t>(i)] = ib::LeesInt32(bytes.constData() + 4 * i);
    // One table serves both persons, so both shifts finish before it is written back. They also
    // receive the inputs and therefore precede the emptying below.
    for (int p = 0; p <= 1; ++p)
        SchuifJarentabel(tabel, RekenGegevens().Invoer, p);
    QByteArray nieuw(static_cast<int>(tabel.size()) * 4, '\0');
    for (int i = 0; i < static_cast<int>(tabel.size()); ++i)
        ib::SchrijfInt32(nieuw.data() + 4 * i, tabel[static_cast<std::size_t>(i)]);
    OrvRekenData().ZetBlok(orv::BlokJaarInhaalRuimte, nieuw, false);
    for (int p = 0; p <= 1; ++p) {
        // 6082 is copied before the loop sets it to zero. The copy in 6598 and the 12 in 6579 last
        // only at level 2, because the level 1 range 6465 to 6600 covers both.
        Invoer(p, 6598) = Invoer(p, 6082);
        for (int n : {6082, 6364, 6544, 6497, 6498, 6500})
            Invoer(p, n) = 0;
        Invoer(p, 6579) = 12;
    }
    WisInvoer({{6001, 6012}, {6671, 6696}, {6043, 6049}, {6123, 6123}, {6275, 6298}, {6329, 6330}, {6469, 6471},
               {6554, 6578}, {6602, 6603}, {6609, 6609}, {6720, 6724}, {6728, 6739}});
    if (niveau == 1)
        WisInvoer({{6001, 6025}, {6039, 6063}, {6065, 6095}, {6100, 6169}, {6171, 6200}, {6202, 6214},
                   {6236, 6294}, {6296, 6358}, {6361, 6377}, {6379, 6388}, {6390, 6390}, {6412, 6454},
                   {6459, 6460}, {6465, 6600}});
}

void SchuifAanmerkelijkBelang()
{
    for (int p = 0; p <= 1; ++p)
        for (int rij = 1; rij <= orv::RijenPerPersoon; ++rij) {
            QByteArray bytes = OrvRekenData().GeefRij(orv::BlokAandeelhouding, p, rij);
            SchuifAanmerkelijkBelangRij(bytes);
            OrvRekenData().ZetRij(orv::BlokAandeelhouding, p, rij, bytes);
        }
}

void ControleerBronDatabase(int32_t& documentID, const QString& dbGuid)
{
    if (PersoonVeld(0, 10040) != dbGuid) {
        documentID = 0;
        ZetPersoonVeld(0, 10040, QString());
    }
}

void DoOrvORVConvert(int niveau, int32_t& documentID, const QString& dbGuid)
{
    if (niveau < 0 || niveau > 2)
        throw ETavFout(QStringLiteral("foutieve SoortConversie ") + QString::number(niveau));
    // Has to see field 10040 before ConverteerPersoonsgegevens empties 10040 to 10049 at level 0;
    // otherwise a return from this database would look foreign and lose its document id.
    ControleerBronDatabase(documentID, dbGuid);
    // The person's client id in the database and the two items beside it
    // stay with the return only when it stays in this database.
    std::array<std::array<int32_t, 3>, 2> klant{};
    // Kept aside because ConverteerInvoer empties 6498 at each level and all three at level 0.
    // When documentID is 0 the array keeps its zeros, and writing it back below clears the items.
    if (documentID != 0)
        for (int p = 0; p <= 1; ++p)
            klant[static_cast<std::size_t>(p)] = {Invoer(p, 6389), Invoer(p, 6498), Invoer(p, 6499)};
    ConversieStaat().niveau = niveau;
    ConverteerPersoonsgegevens(niveau);
    NeemVorigjaarsUitkomstenOverInAangifte();
    ConverteerInvoer(niveau);
    ConverteerKaarten(niveau);
    SchuifAanmerkelijkBelang();

    WisInvoer({{6671, 6696}});
    ZetAlgemeenAntwoord(11034, QString());
    ZetAlgemeenAntwoord(11050, QString());
    for (int p = 0; p <= 1; ++p) {
        ZetPersoonVeld(p, 10031, QString());
        Invoer(p, 6495) = 0;
        Invoer(p, 6215) = -1;
        Invoer(p, 6709) = 0;
        const auto& k = klant[static_cast<std::size_t>(p)];
        Invoer(p, 6389) = k[0];
        Invoer(p, 6498) = k[1];
        Invoer(p, 6499) = k[2];
        Invoer(p, 6500) = 0;
        Invoer(p, 6388) = 0;
    }
    OrvRekenData().ConverteerNaLaden();

    // 12010 and 12080 are in both keep lists, so last year's values are still there to choose by.
    // With m and e, person 0 gets c and both persons get n in 12014 and 12015; with m and another
    // value these answers become empty. 12080 is emptied only after the choice.
    if (PersoonAntwoord(0, 12010) == QLatin1String("m")) {
        if (PersoonAntwoord(0, 12080) == QLatin1String("e")) {
            VerwijderKaartenCenG();
            ZetPersoonAntwoord(0, 12010, QStringLiteral("c"));
            for (int p = 0; p <= 1; ++p) {
                ZetPersoonAntwoord(p, 12014, QStringLiteral("n"));
                ZetPersoonAntwoord(p, 12015, QStringLiteral("n"));
            }
        } else {
            VerwijderMKaarten();
            ZetKaartSoortenOm();
            ZetPersoonAntwoord(0, 12010, QString());
            for (int p = 0; p <= 1; ++p) {
                ZetPersoonAntwoord(p, 12014, QString());
                ZetPersoonAntwoord(p, 12015, QString());
            }
            VerwijderKaartenCenG();
        }
        ZetPersoonAntwoord(0, 12080, QString());
        for (int p = 0; p <= 1; ++p)
            ZetPersoonVeld(p, 10155, QString());
        ZetPersoonAntwoord(1, 12010, QString());
    } else {
        for (int p = 0; p <= 1; ++p)
            for (int n : {12014, 12015})
                if (PersoonAntwoord(p, n) == QLatin1String("d"))
                    ZetPersoonAntwoord(p, n, QString());
    }

    // Last year's return has a partner when it had a fiscal partner, as its
    // stream says; no calculation has run on it yet.
    const bool metPartner = RekenToestand().FiscalePartnerStatus != 0;
    ZetAlgemeenAntwoord(11029, metPartner ? QStringLiteral("j") : QString());
    // Converteer needs this at the very end to decide whether to remove the partner.
    ConversieStaat().partnerBijConversie = metPartner;
    // Only a 3 together with a partner gives j. At level 0 the sweep has already emptied 11036, so
    // a 3 from last year no longer counts.
    ZetAlgemeenAntwoord(11018, AlgemeenAntwoord(11036) == QLatin1String("3") && metPartner ? QStringLiteral("j")
                                                                                          : QString());
    if (AlgemeenAntwoord(11036) == QLatin1String("2"))
        ZetAlgemeenAntwoord(11036, QString());

    ZetPersoonAntwoord(0, 12078, QString());
    for (int p = 0; p <= 1; ++p)
        for (int n : {12043, 12045, 12047, 12052, 12057, 12061, 12062, 12063, 12106, 12113, 12118})
            ZetPersoonAntwoord(p, n, QString());
    ZetAlgemeenAntwoord(11003, QString());
    ZetAlgemeenAntwoord(11031, QString());
    LaadKaartenEnHerbereken();
}

void Converteer(int niveau, int32_t& documentID, const QString& dbGuid)
{
    // Resetting here as well as at the end keeps a conversion cut short by an exception from
    // passing its state to the next one.
    ConversieStaat() = TConversieStaat{};
    DoOrvORVConvert(niveau, documentID, dbGuid);
    if (niveau > 0) {
        // The last row per person is put in the state before ConverteerJaarstukken runs. At level
        // 0 ConverteerInvoer has already reset the register, so there is nothing to renumber.
        for (int p = 0; p <= 1; ++p)
            ConversieStaat().volgendeRegel[static_cast<std::size_t>(p)] =
                HernummerInvesteringsregister(Investeringsregister(), p);
        ConverteerJaarstukken(niveau);
        VerwerkOverlijdenBijConversie();
    } else {
        ConverteerJaarstukken(0);
    }
    // DoOrvORVConvert treats both persons alike, partner or not, so removal waits until the annual
    // accounts are done.
    if (!ConversieStaat().partnerBijConversie)
        VerwijderPartner(false);
    TOrvVjStream::LeegConversieBuffers();
    ConversieStaat() = TConversieStaat{};
}
