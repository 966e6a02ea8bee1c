#pragma once

// The annual accounts of the current enterprise: one set of global data
// areas that screens, reports, the import and the filing read and write in
// place. Switching enterprises saves these areas into the outgoing
// enterprise's stream and loads the next one's (TWbStream).
//
// Every area keeps the byte layout of its stored block, so saving and loading
// copy whole records: the general text fields (60 short texts of 40), the
// derived items 21001..21200 (six int32 columns each), the detail rows, the
// VAT area and its rates (10-byte extended values), the parcel and the two
// real-estate tables, and the enterprise's 351 investment records. The card
// store and the card totals 17000..18000 live with the calculation
// (calc/fiscal/jaarstuktotalen.h), which totals the cards.

#include "foundation/recordbytes.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace jsd {
// Stored block types and sizes.
constexpr int32_t BlokGegevens = 1029, GegevensGrootte = 2460;
constexpr int32_t BlokOudeGegevens = 1027, OudeGegevensGrootte = 1640;
constexpr int32_t BlokPosten = 1021, PostenGrootte = 4800;
constexpr int32_t BlokOudePosten = 1020, OudePostenGrootte = 2400;
constexpr int32_t BlokOudeKaart = 1028, OudeKaartGrootte = 166;
constexpr int32_t BlokKaart = 1042, KaartGrootte = 311;
constexpr int32_t BlokDetails = 1022, DetailsGrootte = 1414;
constexpr int32_t BlokBtw = 1023, BtwGrootte = 960;
constexpr int32_t BlokPerceel = 1025, PerceelGrootte = 192;
constexpr int32_t BlokTarieven = 1040, TarievenGrootte = 300;
constexpr int32_t BlokOnttrokkenPand = 1041, BlokIngebrachtPand = 1043, PandGrootte = 265;
constexpr int32_t BlokInvestering = 1026, InvesteringGrootte = 449;
constexpr int32_t BlokInvesteringsCijfers = 1016, InvesteringsCijfersGrootte = 180;

constexpr int AantalVelden = 60;
constexpr int OudAantalVelden = 40;
constexpr int VeldGrootte = 41;
constexpr int VeldLengte = 40;

constexpr int EerstePost = 21001, LaatstePost = 21200;
constexpr int PostKolommen = 6;

constexpr int EersteTotaal = 17000, LaatsteTotaal = 18000;

constexpr int DetailRijen = 101;  // rows 0..100
constexpr int DetailGrootte = 14;

constexpr int AantalTarieven = 30;
constexpr int AantalRijen = 50;  // parcels and real estate, rows 1..50
constexpr int AantalInvesteringen = 351;  // records 0..350
constexpr int LaatsteInvestering = 350;

constexpr int MaxKaarten = 1600;
}  // namespace jsd

// Parcel record (192 bytes).
namespace perceel {
constexpr int Gemeente = 0, SectieEnNummer = 41, KadastraleMaat = 82;  // texts of 40
constexpr int DatumVerkoop = 123;                                        // text of 20
constexpr int Pachter = 144, Vervanging = 146, AanAgrarier = 148, Gesloopt = 150;  // answers
constexpr int KopieVerkoopprijs = 168;  // int32: the sale price as the recount copies it
constexpr int Boekwaarde = 172, Verkoopprijs = 180;                       // int32 entered
constexpr int BijStaking = 188;                                          // answer, stored as it stands
constexpr int Gevuld = 190, Compleet = 191;
}  // namespace perceel

// Real-estate record (265 bytes), withdrawn and contributed.
namespace pand {
constexpr int Straat = 0, Taxateur = 41, Plaats = 82;  // texts of 40
constexpr int Land = 164;                               // text of 3
constexpr int AanDerde = 201, BijStaking = 203;         // answers
constexpr int Huisnummer = 205, Toevoeging = 217, Postcode = 229;  // texts of 11
constexpr int TaxateurAntwoord = 241;                   // derived answer
constexpr int WaardeEconomisch = 243, Boekwaarde = 247, Boekresultaat = 251;  // int32
constexpr int Gevuld = 263, Compleet = 264;
}  // namespace pand

// Investment record (449 bytes): the fields the stream reads.
namespace invrec {
constexpr int Status = 0;        // byte, 2 after a reset
constexpr int Regel = 1;         // word, 0..350
constexpr int Omschrijving = 3;  // text of 21
constexpr int OmschrijvingLengte = 21;
}  // namespace invrec

// The areas of one enterprise's annual accounts.
struct TJaarstukData {
    TJaarstukData();

    // Jaarstukgegevens: general field n (1..60), a short text of 40.
    ib::TRecordBytes Gegevens{jsd::GegevensGrootte};
    QString Veld(int n) const;
    void ZetVeld(int n, const QString& tekst);

    // JaarstukPosten: item 21001..21200, column 1..6.
    std::array<int32_t, (jsd::LaatstePost - jsd::EerstePost + 1) * jsd::PostKolommen> Posten{};
    int32_t Post(int item, int kolom) const;
    int32_t& Post(int item, int kolom);

    // Jaarstukdetails: row 0..100, Nom, RestWaarde, Bodemwaarde and Systeem.
    ib::TRecordBytes Details{jsd::DetailsGrootte};
    int32_t Nom(int rij) const;
    void ZetNom(int rij, int32_t waarde);
    int32_t RestWaarde(int rij) const;
    void ZetRestWaarde(int rij, int32_t waarde);
    int32_t Bodemwaarde(int rij) const;
    void ZetBodemwaarde(int rij, int32_t waarde);
    QString Systeem(int rij) const;
    void ZetSysteem(int rij, const QString& tekst);

    // BtwGegevens: int32 at a byte offset of the 960-byte area.
    ib::TRecordBytes Btw{jsd::BtwGrootte};
    // BtwTarieven: extended value 0..29.
    ib::TRecordBytes BtwTarieven{jsd::TarievenGrootte};
    long double Tarief(int index) const;
    void ZetTarief(int index, long double waarde);

    // Parcels and real estate, rows 1..50, each with the row its page shows.
    std::vector<ib::TRecordBytes> Percelen;
    std::vector<ib::TRecordBytes> OnttrokkenPanden;
    std::vector<ib::TRecordBytes> IngebrachtePanden;
    ib::TRecordBytes& Perceel(int rij);
    ib::TRecordBytes& OnttrokkenPand(int rij);
    ib::TRecordBytes& IngebrachtPand(int rij);
    int PerceelRij = 1;
    int OnttrokkenRij = 1;
    int IngebrachtRij = 1;

    // The enterprise's investment records 0..350.
    std::vector<ib::TRecordBytes> Investeringen;
    ib::TRecordBytes& Investering(int index);

    // Kept apart from the totals: the statement title, its two flags, the
    // reserve changes and the margins, recomputed by every recalculation.
    QString Titel;
    bool PersoonlijkNiveau = true;
    bool SamenwerkingsStaat = false;
    bool AgrarischeBedragen = false;
    bool AgrarischZonderVraag = false;
    std::array<int32_t, 3> ReserveMutaties{};
    std::array<long double, 12> Marges{};
};

TJaarstukData& Jaarstukdata();
// Back to a freshly made set of areas (tests).
void ResetJaarstukdata();

// JaarstukTotalen: the card total of item 17000..18000 (ERangeError otherwise).
int32_t& JaarstukTotaal(int item);

// Clears every area to its defaults, then recalculates (TelJaarstukOp). The
// card store is emptied separately (LeegJaarstukKaarten).
void LeegJaarstukGegevens();
// Every investment record blank: zero, state 2, row number its index.
void LeegJaarstukInvesteringen();

// InvesteringIsGevuld: the description or one of the two further texts, one
// of the amounts at 51, 63, 111, 123 or 207, or the byte at 429.
bool InvesteringIsGevuld(const ib::TRecordBytes& record);

// "2802" in a year divisible by 4 becomes "2902", "2902" in another year
// "2802"; only for an 8-character "ddmmyyyy" with a numeric year.
QString CorrigeerSchrikkeldag(const QString& datum);
