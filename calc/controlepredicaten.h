#pragma once

// Yes/no predicates over the return's calculation data that the pre-send
// check uses for its warnings. Each is for one person p (0 declarant,
// 1 partner) unless said otherwise; "the person's block" is block p of the
// person's own section (Berekeningsvariant), "code c" is code total c of the
// person's own owner-letter array ("A" or "E"). They change nothing but
// their output arguments.

#include <QString>

#include <cstdint>
#include <functional>

// The section-flag table of the form sections is read through a reader
// that its owning step registers; without a registration a flag reads as not
// set. The profit-return test, the self-employed deduction not yet realised
// and the alimony recipients' check marks are read directly from the
// calculation units that keep them.
struct TControleBronnen {
    std::function<bool(int sectie, int blok, int vlag)> sectieVlag;
};
TControleBronnen& ControleBronnen();
void HerstelControleBronnen();

bool WoonlandNietBelSurAbw(int p);
bool VerliesEnInkomenZelfdeJaar(int p);

struct TMedegerechtigdeVlaggen {
    bool WinstZonderUren = false;           // code 1037 <> 0 and input 6244 = 0
    bool WinstZonderKapitaal = false;       // code 1037 <> 0 and inputs 6701 + 6702 = 0
    bool KapitaalMutatieZonderWinst = false;  // code 1037 = 0 and input 6702 <> 0
    bool KapitaalZonderWinst = false;       // code 1037 = 0 and input 6701 <> 0
};
bool ControleerMedegerechtigdeWinst(int p, TMedegerechtigdeVlaggen& vlaggen);

bool ControleerFORAfnameBijStaking(int p);

struct TUrencriteriumVlaggen {
    bool AangeverBeantwoord = true;
    bool PartnerBeantwoord = true;
    // Set only for a person who answered "j" while input 6056 is 0.
    bool AangeverMedegerechtigd = false;
    bool AangeverWinst = false;
    bool PartnerMedegerechtigd = false;
    bool PartnerWinst = false;
};
void ControleerUrencriterium(TUrencriteriumVlaggen& vlaggen);

bool WinstInNederlandsePeriodeVragen(int p);
bool ControleerZelfstandigenaftrekVerrekening(int p);
bool ControleerStartersaftrek(int p);
int ControleerMeewerkaftrek(int p);  // 1 = fine
bool ControleerSamenwerkingsverband(int p);
bool NegatiefTotaalInvoer(int p, int item);
bool HeeftNegatieveLijfrenten(int p);
// 1 = fine with an empty message; 0 with the message (at most 79 characters).
int ControleerLijfrenteruimte(int p, QString& melding);
bool JaarruimteNietVerzonden(int p);
bool ArbeidskortingLoonheffingOntbreekt(int p);
int32_t TotaalWinstPosten(int p);
bool ArbeidskortingLagerDanLoonheffing(int p);
bool TwijfelArbeidskorting(int p);
bool TwijfelLoonheffing(int p);
// Every card of the person in the wage box "0110.00" or the benefits box
// "0111.00" (the code says which) has its payer and its amounts together.
bool RegelsVolledig(int p, const QString& code);
bool AfkoopsomLijfrenteCompleet(int p);
bool BuitenlandseUitkeringCompleet(int p);
bool NegatieveBox3Totalen(int p, QString& namen);
// naam "Groenbeleg" or "Effect".
bool ControleerVijftienProcent(int p, const QString& naam, QString& tekst);
bool AutoCorrectieTeGroot(int p);
bool AutoOndernemingCompleet(int p);
bool ArbeidsbeloningOnderGrens(int p);
bool DotatieFORKlopt(int p);
bool FORNietAfgenomenNaPensioen(int p);
bool OnttrekkingFORKlopt(int p);
bool StakingsaftrekKlopt(int p);
bool CompensatieBelgieZonderInkomen(int p);
bool CompensatieDuitslandZonderInkomen(int p);
bool CompensatieDuitslandNietBijC(int p);
bool CompensatieBelgieEnDuitsland(int p);
bool ABZonderLoon(int p);
// 1 = fine; otherwise 0 with the out values set.
int ControleerExPartner(int p, int32_t& waarde1, int32_t& waarde2);
bool HeeftAantekeningen();
