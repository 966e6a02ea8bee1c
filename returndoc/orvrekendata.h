#pragma once

// The calculation data that the return document carries, as the return
// stream sees it: record blocks in their stored byte form, a few single
// numbers, the inputs by number and the conversions around saving and
// loading. The calculation owns the data and registers the implementation
// (RegistreerOrvRekenData) at start-up; the stream knows only the block
// types, their sizes and their order.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

namespace orv {
// Record blocks of the calculation, with their stored sizes.
constexpr int32_t BlokRekenvariabelen = 1034;  // 144,000
constexpr int32_t BlokCodetotalen = 1032;      // 25,632
constexpr int32_t BlokInvoer = 1029;           // 6,400
constexpr int32_t BlokJaarInhaalRuimte = 1031; // 1,344
constexpr int32_t BlokNietGerZA = 1035;        // 480
constexpr int32_t BlokOud1036 = 1036;          // 480, read from older returns only
constexpr int32_t BlokVerliesRecAB = 1049;     // 480
constexpr int32_t BlokVerlies1051 = 1051;      // 480
constexpr int32_t BlokVerliesBox1 = 1052;      // 480
constexpr int32_t BlokStudiefinanciering = 1041;  // 1,380
constexpr int32_t BlokStudiekosten = 1042;     // 520
constexpr int32_t BlokOud1044 = 1044;          // 1,800, read from older returns only
constexpr int32_t BlokWereldinkomen = 1048;    // 2,520
// Row tables of the calculation: 2 persons x 20 rows.
constexpr int32_t BlokLening = 1046;           // 612 per row
constexpr int32_t BlokAandeelhouding = 1050;   // 459 per row
constexpr int RijenPerPersoon = 20;

int32_t BlokGrootte(int32_t type);  // 0 for a type that is not a calculation block

// Single numbers of the calculation state stored with the return.
enum class TRekenGetal {
    FiscalePartnerStatus,
    PartnerSituatie,   // the partner step's situation code
    LeeftijdAangever,  // age at the start of the tax year
    LeeftijdPartner,
    LeeftijdPaar,      // the value the partner step derives from both ages
};
}  // namespace orv

class TOrvRekenData {
public:
    virtual ~TOrvRekenData() = default;

    // The stored bytes of a calculation block (exactly BlokGrootte(type)).
    virtual QByteArray GeefBlok(int32_t type) const = 0;
    // Takes a block read from a stream. With `kopie` the calculation store
    // (1034) goes into its twin and the live store stays untouched.
    virtual void ZetBlok(int32_t type, const QByteArray& bytes, bool kopie) = 0;

    // Row 1..20 of person 0..1 of the loans (1046) or shareholdings (1050).
    virtual QByteArray GeefRij(int32_t type, int persoon, int rij) const = 0;
    virtual void ZetRij(int32_t type, int persoon, int rij, const QByteArray& bytes) = 0;

    virtual int32_t Getal(orv::TRekenGetal getal) const = 0;
    virtual void ZetGetal(orv::TRekenGetal getal, int32_t waarde) = 0;

    // ConverteerVoorOpslaan / ConverteerNaLaden: the fractional values to
    // and from their stored integer form.
    virtual void ConverteerVoorOpslaan() = 0;
    virtual void ConverteerNaLaden() = 0;
    // ZetProgrammaVersieNummer: stamps the program version into the return.
    virtual void ZetProgrammaVersieNummer(const QString& versie) = 0;

    // Clears everything above as a new return has it, before a load fills
    // it, so that nothing of the previous return stays where the stream
    // holds no block. With `kopie` the twin of the calculation store is
    // cleared and the live store stays untouched, as ZetBlok does. The
    // default zeroes every block, row and number through the setters.
    virtual void WisAangifte(bool kopie);
};

void RegistreerOrvRekenData(std::unique_ptr<TOrvRekenData> data);
// The registered implementation; raises ETavFout when none is registered.
TOrvRekenData& OrvRekenData();
bool OrvRekenDataAanwezig();
void ResetOrvRekenData();

// Input i (6001..6800) of person p inside a stored 1029 block.
int32_t InvoerUitBlok(const QByteArray& blok, int persoon, int invoer);
void ZetInvoerInBlok(QByteArray& blok, int persoon, int invoer, int32_t waarde);
