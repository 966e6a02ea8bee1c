#include "calc/controlewaarden.h"

#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/box3.h"
#include "calc/toeslagen.h"
#include "returndoc/doostabel.h"
#include "returndoc/persoonrecords.h"

namespace {
// Input of the declarant: the part of the green-investment exemption the
// partners moved to the other partner by hand.
constexpr int kVrijstellingGroenNaarPartner = 6330;
constexpr int kFiscalePartnerSectie = 1;
constexpr int kGezamenlijk = 2;

bool FiscalePartners() { return RekenToestand().FiscalePartnerStatus != 0; }
}  // namespace

bool Box3VerdelingGekozen() { return FiscalePartners() && Box3Toestand().VerhoudingGeldig[1]; }

long double Box3VerdelingAandeel() { return Box3Toestand().Verhouding[1]; }

bool VerdelingGrondslagVanBelang() { return FiscalePartners() && GrondslagVerdeeld(); }

bool VrijstellingGroenVanBelang()
{
    // Item 243: the green-investment exemption.
    return FiscalePartners() && Item(kFiscalePartnerSectie, kGezamenlijk, 243) > 0 &&
           Invoer(0, kVrijstellingGroenNaarPartner) == 0;
}

bool PartnerregelsToeslagen() { return RekenToestand().FiscalePartnerStatus == 1; }

bool SchuldenRechtsherstel() { return Box3Toestand().SpaarvariantMetSchulden; }

QString HuurtoeslagMelding() { return ToeslagGegevens().HuurMelding; }

bool ZorgtoeslagBerekend() { return ToeslagGegevens().ZorgtoeslagBerekend; }

long double HuurtoeslagPerMaand() { return ToeslagGegevens().HuurTotaal[0]; }

bool CodeToegestaanVoorPersoon(int32_t totaal, const QString& code, int persoon)
{
    (void)persoon;  // the total was already taken over the person's own cards
    return totaal != 0 && ZoekCodeIndex(code) != 0;
}

QString HuwelijkseStaatTekst() { return BerekeningsvariantGegevens().SituatieTekst; }

QString PartnersituatieTekst() { return BerekeningsvariantGegevens().FiscaalPartnerschapTekst; }

TPartnerGegevens PartnerGegevens(int persoon)
{
    TPartnerGegevens g;
    g.Naam = PersoonNaam(persoon);
    if (!RekenToestand().PartnerAanwezig) return g;
    const QString ander = PersoonNaam(1 - persoon);
    if (FiscalePartners()) g.FiscalePartner = ander;
    // Marriage situation 1: married the whole year, 2: part of the year.
    const uint32_t situatie = BerekeningsvariantGegevens().HuwelijkseSituatie;
    if (situatie == 1 || situatie == 2) g.HuwelijksPartner = ander;
    return g;
}
