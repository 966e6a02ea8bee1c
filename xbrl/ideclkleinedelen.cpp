#include "xbrl/ideclkleinedelen.h"

#include "xbrl/taxdata.h"
#include "xbrl/xcontext.h"

TIDecNL::TIDecNL() : TXBRL_ICust(QLatin1Char('1'), QStringLiteral("IDecNL")) {}
TIDecWorld::TIDecWorld() : TXBRL_ICust(QLatin1Char('2'), QStringLiteral("IDecWorld")) {}
TMNed::TMNed() : TXBRL_ICust(QLatin1Char('X'), QStringLiteral("IDeclNed")) {}
TMAbroad::TMAbroad() : TXBRL_ICust(QLatin1Char('Y'), QStringLiteral("IDeclBuit")) {}
TIDeclDom::TIDeclDom() : TXBRL_ICust(QLatin1Char('W'), QStringLiteral("IDeclDom")) {}
TIDeclDomNL::TIDeclDomNL() : TXBRL_ICust(QLatin1Char('U'), QStringLiteral("IDeclDomNL")) {}
TIDeclDomAbr::TIDeclDomAbr() : TXBRL_ICust(QLatin1Char('R'), QStringLiteral("IDeclDomAbr")) {}
TIDeclFor::TIDeclFor() : TXBRL_ICust(QLatin1Char('w'), QStringLiteral("IDeclFor")) {}
TIDeclForNL::TIDeclForNL() : TXBRL_ICust(QLatin1Char('u'), QStringLiteral("IDeclForNL")) {}

// The residence member of slot 6 is the part's own; the context set-up keeps it.
void TMNed::DefineTaxData()
{
    TXBRL_ICust::DefineTaxData();
    FactData()->Context(6).Residence = rsNederland;
}

void TMAbroad::DefineTaxData()
{
    TXBRL_ICust::DefineTaxData();
    FactData()->Context(6).Residence = rsBuitenland;
}

bool TIDecNL::Bouw() { return true; }
bool TIDecWorld::Bouw() { return true; }
bool TMNed::Bouw() { return true; }
bool TMAbroad::Bouw() { return true; }
bool TIDeclDom::Bouw() { return true; }
bool TIDeclDomNL::Bouw() { return true; }
bool TIDeclDomAbr::Bouw() { return true; }
bool TIDeclFor::Bouw() { return true; }
bool TIDeclForNL::Bouw() { return true; }

bool TMNed::SchrijfBankrekening(int, int) { return true; }
bool TMNed::SchrijfOnroerendeZaak(int, int) { return true; }
bool TMNed::SchrijfSchuldOnroerendeZaak(int, int) { return true; }
bool TMNed::SchrijfPensioenaanspraak(int, int) { return true; }
bool TMNed::SchrijfAdres(int) { return true; }
bool TMAbroad::SchrijfBankrekening(int, int) { return true; }
bool TMAbroad::SchrijfPensioenaanspraak(int, int) { return true; }
bool TIDeclDom::SchrijfAndereSchuld(int, int) { return true; }
bool TIDeclDom::SchrijfDividendRegel(int, int) { return true; }
bool TIDeclDom::SchrijfLijfrenteaanspraak(int, int) { return true; }
bool TIDeclDom::SchrijfAanmerkelijkBelang(int, int) { return true; }
bool TIDeclDomAbr::SchrijfOnroerendeZaakBuitenland(int, int) { return true; }
bool TIDeclDomAbr::SchrijfSchuldBuitenland(int, int) { return true; }
bool TIDeclDomAbr::SchrijfBuitenlandsAdres(int) { return true; }
bool TIDeclFor::SchrijfEldersBelastBox1(int, int) { return true; }
bool TIDeclFor::SchrijfEldersBelastBox2(int, int) { return true; }
bool TIDeclFor::SchrijfBeperktTarief(int, int) { return true; }
bool TIDeclFor::SchrijfDividendRegel(int, int) { return true; }
bool TIDeclFor::SchrijfLijfrenteaanspraak(int, int) { return true; }
bool TIDeclFor::SchrijfAanmerkelijkBelang(int, int) { return true; }
