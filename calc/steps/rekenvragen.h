#pragma once

// Small queries on the calculation results for the screens, the print and
// the XBRL builder (which section a person was computed in, fiscal
// partnership, joint figures, an item for a person), the check of the
// related-person records and the side tables of person texts that the
// calculation fills after its main pass.
//
// The side tables (name-and-address blocks, their printed copies and the
// return-form text blocks) have one owner, PersoonTekstTabellen(); they are
// cleared with the calculation store and by WisZijtabellen.

#include <QString>

#include <array>
#include <cstdint>

class TRekenStappen;

// ---------------------------------------------------------------------------
// Related-person records and the return-form text blocks
// ---------------------------------------------------------------------------

// One half of a name-and-address block: twelve texts F1..F12 (index 0..11)
// of at most 40 characters, then the marks of the check.
struct TGerelateerdePersoon {
    std::array<QString, 12> F;
    bool Gevuld = false;
    bool Geldig = false;
    int32_t Fout = 0;
};
using TNaamAdresBlok = std::array<TGerelateerdePersoon, 2>;

// Indexes of the related-person texts that the check reads.
namespace gp {
constexpr int Voorletters = 0;  // F1
constexpr int Achternaam = 2;   // F3
constexpr int Adres = 4;        // F5
constexpr int Huisnummer = 5;   // F6
constexpr int Postcode = 7;     // F8
constexpr int Plaats = 8;       // F9
constexpr int Geboortedatum = 9;  // F10 "ddmmyyyy"
constexpr int Land = 10;        // F11
constexpr int BSN = 11;         // F12
}  // namespace gp

// The return-form person block: forty texts (0..39) of at most 40 characters
// per person, read by the form print, the letters and the XBRL builder.
namespace at {
constexpr int Aantal = 40;
constexpr int Naam = 0;
constexpr int BSN = 1;
constexpr int Geboortedatum = 2;
constexpr int PartnerAchternaam = 3;
constexpr int PartnerBSN = 4;
constexpr int PartnerGeboortedatum = 5;
constexpr int Telefoon = 6;
constexpr int PartnerOvergenomen = 7;  // "j" when the partner block is filled
constexpr int DatumOndertekening = 8;
constexpr int PlaatsOndertekening = 9;
constexpr int Geslacht = 10;
constexpr int Adres = 11;
constexpr int Postcode = 12;
constexpr int Plaats = 13;
constexpr int Bankrekening = 14;
constexpr int Overlijdensdatum = 15;
constexpr int Antwoord37 = 16;
constexpr int EchtgenootNaam = 17;
constexpr int EchtgenootGeboortedatum = 18;
constexpr int EchtgenootBSN = 19;
constexpr int CodeMarkering = 20;  // "j": deduction carried back (code total 1117)
constexpr int VertegenwoordigerNaam = 21;
constexpr int VertegenwoordigerHuisnummer = 22;
constexpr int VertegenwoordigerPostcode = 23;
constexpr int VertegenwoordigerStraat = 24;
constexpr int VertegenwoordigerPlaats = 25;
constexpr int VertegenwoordigerLand = 26;
constexpr int VertegenwoordigerTelefoon = 27;
constexpr int TariefEersteSchijven = 28;
constexpr int AfwijkendeRekening = 29;
constexpr int Antwoord73 = 30;
constexpr int Antwoord74 = 31;
constexpr int Antwoord55 = 32;
constexpr int VertegenwoordigerToevoeging = 33;
constexpr int PartnerVoorletters = 34;
constexpr int PartnerTussenvoegsels = 35;
constexpr int SoortMarkering1 = 36;
constexpr int JongsteKindGeboortedatum = 37;  // the youngest child the person claims, "ddmmyyyy"
constexpr int SoortMarkering2 = 38;
constexpr int BuitenlandseHeffing = 39;
}  // namespace at

// The further answers of the return form (BiljetAntwoord) that the
// calculation fills and the form sections read.
namespace ba {
constexpr int AlgemeneCompensatie = 2;     // general Belgian compensation scheme
constexpr int BijzondereCompensatie = 4;   // special Belgian compensation scheme
constexpr int AfgezonderdVermogen = 5;     // separated private assets (trust capital)
constexpr int WerkgeverBelgie = 16;        // changed employer in Belgium
constexpr int NegentigProcentElders = 17;  // collective income at least 90% from another country
}  // namespace ba

struct TPersoonTekstTabellen {
    // GerelateerdePersonen: the name-and-address blocks of both persons ...
    std::array<TNaamAdresBlok, 2> NaamAdres;
    // ... and the blocks as printed.
    std::array<TNaamAdresBlok, 2> NaamAdresAfdruk;
    std::array<std::array<QString, at::Aantal>, 2> AangifteTekst;

    void Wis();
};
TPersoonTekstTabellen& PersoonTekstTabellen();
void ResetPersoonTekstTabellen();

// Text k (0..39) of the person's return-form block; range checked.
QString& AangifteTekst(int persoon, int k);
// Half r (0, 1) of the person's name-and-address block.
TGerelateerdePersoon& GerelateerdePersoon(int persoon, int r);

// Clears the name-and-address blocks, their printed copies and the
// return-form text blocks.
void WisZijtabellen();

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------
bool BerekendAlsFiscalePartners(int p);
bool IsBuitenland(const QString& landcode);
// 2 (the joint block) for section 1, with combined figures or when both
// persons file an M-form in section 2 (BeideMBiljetSectie2); otherwise p.
int GezamenlijkeKeuze(int s, int p);
// Kind 0 true, 2 the person is a qualifying candidate, 4 the person files an
// M-form; any other kind raises ETavFout "Foute waarde nweBob in KanBinnBuit".
bool KanBinnBuit(int p, int soort);
bool ZijnFiscalePartners();
int GetoondeSectie();
// "ddmm-ddmm" into "ddmm" and "ddmm"; both empty for any other length.
void SplitsPeriode(const QString& tekst, QString& begin, QString& eind);
// "begin-eind"; empty when both are empty.
QString KoppelPeriodeTekst(const QString& begin, const QString& eind);
bool IsKortingBeperkt(int s, int b);
QString TekstGezamenlijkeMethode(int methode);
// Item n of the person's block in his own section (uitStore), otherwise
// row r of the world column of the person's world-income table.
int32_t WaardeVoorPersoon(bool uitStore, int n, int r, int p);

// Divides an amount added to (c) and one deducted from (d) the incomes a
// (person 0) and b (person 1) so that the incomes come as close as possible.
struct TPartnerDelen {
    int32_t C0 = 0, C1 = 0, D0 = 0, D1 = 0;
};
TPartnerDelen VerdeelOverPartnersDelen(int32_t a, int32_t b, int32_t c, int32_t d);
// The same; gives person 1's parts of c and d as percentages (uit2, uit1).
void VerdeelOverPartners(int32_t a, int32_t b, int32_t c, int32_t& uit2, int32_t& uit1, int32_t d);

// Checks half r of person p's name-and-address block and sets its marks.
void ControleerGerelateerdePersoon(int p, int r);
// The same check on a record (used by the above).
void ControleerGerelateerdeRecord(TGerelateerdePersoon& rec);

// Registers the clearing of the side tables with the work arrays of the store.
void RegistreerRekenvragen(TRekenStappen& stappen);
