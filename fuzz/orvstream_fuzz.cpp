// Fuzz target of the return document reader. Every input is loaded as a
// return stream into a filled open return. The reader must never crash, and
// a load that fails must leave the open return exactly as it was (saved
// again, it gives the same bytes).
//
// Inputs are shaped by StreamInvoer (streaminvoer.h).

#include "calc/aangiftetabellen.h"
#include "calc/leningenenaandelen.h"
#include "calc/orvrekenkoppeling.h"
#include "calc/rekenvariabelen.h"
#include "fuzz/stillemeldingen.h"
#include "fuzz/streaminvoer.h"
#include "returndoc/investeringsregister.h"
#include "returndoc/kaartenbak.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/orvstream.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/verzendgegevens.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The same open return before every input: every part that a load may
// touch is reset, so that no input depends on the ones before it.
void VulAangifte()
{
    ResetRekenGegevens();
    MaakRekenvariabelen();
    ResetAangifteTabellen();
    ResetLeningenEnAandelen();
    ResetInvesteringsregister();
    ResetVerzendgegevens();
    LeegKaart(HuidigeKaart());
    MaakPersoonRecords();
    LeegPersoonGegevens();
    ZetPersoonVeld(0, 10021, QStringLiteral("Jansen"));
    ZetPersoonVeld(1, 10021, QStringLiteral("Pieters"));
    ZetAlgemeenAntwoord(11049, QStringLiteral("j"));
    Kaartenbak().Maak();
    for (int slot = 1; slot <= 3; ++slot) {
        Kaartenbak().Kaart(slot).ZetCode(QStringLiteral("0110.00"));
        Kaartenbak().Kaart(slot).ZetBedrag(1, slot);
        Kaartenbak().ZetStatus(slot, 1);
    }
    Kaartenbak().ZetVolgendeVrij(4);
    Ondernemingen().Leeg();
    Ondernemingen().NieuweOnderneming();
    Ondernemingen().HuidigeOnderneming().KoppelStatus = ond::KoppelingGekoppeld;
    Ondernemingen().HuidigeOnderneming().Investering(0, 101).ZetInt32(ond::OffBedrag1, 5);
}

// The stream of that return.
QByteArray& GeldigeStream()
{
    static QByteArray stream;
    return stream;
}

QByteArray Opslaan()
{
    TOrvStream s;
    if (!s.Opslaan()) std::abort();
    return s.Bytes();
}

void Start()
{
    static bool klaar = false;
    if (klaar) return;
    klaar = true;
    ZwijgMeldingen();
    MaakPersoonRecords();
    Kaartenbak().Maak();
    RegistreerOrvRekenKoppeling();
    VulAangifte();
    GeldigeStream() = Opslaan();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Start();
    if (size == 0) return 0;
    const QByteArray invoer = StreamInvoer(data, size, GeldigeStream());

    VulAangifte();
    TOrvStream s;
    s.LaadBytes(invoer);
    if (!s.Inlezen() && Opslaan() != GeldigeStream()) {
        std::fprintf(stderr, "Mislukt laden heeft de open aangifte veranderd\n");
        std::abort();
    }
    return 0;
}
