/*
 * Owns the single registered calculation object and supplies block sizes, a default clearing
 * routine and access to numbered inputs inside a raw block. Clearing runs through the object's
 * virtual setters, with the size table fixing how many zero bytes each block and row gets.
 * OrvRekenData needs a prior registration, while the input functions work on just the byte array
 * passed in.
 */
#include "returndoc/orvrekendata.h"

#include "foundation/checkedint.h"
#include "foundation/recordbytes.h"
#include "foundation/tavfout.h"

namespace orv {
int32_t BlokGrootte(int32_t type)
{
    switch (type) {
    case BlokRekenvariabelen: return 144000;
    case BlokCodetotalen: return 25632;
    case BlokInvoer: return 6400;
    case BlokJaarInhaalRuimte: return 1344;
    case BlokNietGerZA:
    case BlokOud1036:
    case BlokVerliesRecAB:
    case BlokVerlies1051:
    case BlokVerliesBox1: return 480;
    case BlokStudiefinanciering: return 1380;
    case BlokStudiekosten: return 520;
    case BlokOud1044: return 1800;
    case BlokWereldinkomen: return 2520;
    case BlokLening: return 612;
    case BlokAandeelhouding: return 459;
    default: return 0;
    }
}
}  // namespace orv

namespace {
std::unique_ptr<TOrvRekenData>& Data()
{
    static std::unique_ptr<TOrvRekenData> d;
    return d;
}

int InvoerOffset(const QByteArray& blok, int persoon, int invoer)
{
    ib::ChkIndex(persoon, 0, 1);
    ib::ChkIndex(invoer, 6001, 6800);
    // The 800 four-byte inputs of person 0 come first, then those of person 1: person 1, input
    // 6389 gives (800 + 388) * 4 = 4752.
    const int offset = (persoon * 800 + (invoer - 6001)) * 4;
    // The last whole integer starts four bytes before the end, at 6396 in a 6400-byte block; an
    // empty block has no valid offset.
    ib::ChkIndex(offset, 0, blok.size() - 4);
    return offset;
}
}  // namespace

void TOrvRekenData::WisAangifte(bool kopie)
{
    for (int32_t type : {orv::BlokRekenvariabelen, orv::BlokCodetotalen, orv::BlokInvoer, orv::BlokJaarInhaalRuimte,
                         orv::BlokNietGerZA, orv::BlokOud1036, orv::BlokVerliesRecAB, orv::BlokVerlies1051,
                         orv::BlokVerliesBox1, orv::BlokStudiefinanciering, orv::BlokStudiekosten, orv::BlokOud1044,
                         orv::BlokWereldinkomen})
        ZetBlok(type, QByteArray(orv::BlokGrootte(type), '\0'), kopie);
    // ZetRij and ZetGetal take no copy flag, so rows and numbers are zeroed in both modes.
    for (int32_t type : {orv::BlokLening, orv::BlokAandeelhouding})
        for (int p = 0; p <= 1; ++p)
            for (int rij = 1; rij <= orv::RijenPerPersoon; ++rij)
                ZetRij(type, p, rij, QByteArray(orv::BlokGrootte(type), '\0'));
    for (auto g : {orv::TRekenGetal::FiscalePartnerStatus, orv::TRekenGetal::PartnerSituatie,
                   orv::TRekenGetal::LeeftijdAangever, orv::TRekenGetal::LeeftijdPartner, orv::TRekenGetal::LeeftijdPaar})
        ZetGetal(g, 0);
}

void RegistreerOrvRekenData(std::unique_ptr<TOrvRekenData> data) { Data() = std::move(data); }

TOrvRekenData& OrvRekenData()
{
    if (!Data()) throw ETavFout(QStringLiteral("Rekengegevens van de aangifte zijn niet beschikbaar"));
    return *Data();
}

bool OrvRekenDataAanwezig() { return Data() != nullptr; }

void ResetOrvRekenData() { Data().reset(); }

int32_t InvoerUitBlok(const QByteArray& blok, int persoon, int invoer)
{
    return ib::LeesInt32(blok.constData() + InvoerOffset(blok, persoon, invoer));
}

void ZetInvoerInBlok(QByteArray& blok, int persoon, int invoer, int32_t waarde)
{
    // The offset is checked before data() can detach a shared array for writing.
    const int offset = InvoerOffset(blok, persoon, invoer);
    ib::SchrijfInt32(blok.data() + offset, waarde);
}
