#include "xbrl/icompdj.h"

TICompDJ::TICompDJ() : TXBRL_ICust(QLatin1Char('E'), QStringLiteral("IComp")) {}

bool TICompDJ::Bouw() { return SchrijfFeiten(0); }
bool TICompDJ::SchrijfFeiten(int) { return true; }
bool TICompDJ::SchrijfWillekeurigeAfschrijving(int, int) { return true; }
bool TICompDJ::SchrijfOnttrekkingInbreng(int, int) { return true; }
bool TICompDJ::SchrijfVergoeding(int, int) { return true; }
bool TICompDJ::SchrijfHerinvesteringsreserve(int, int) { return true; }
bool TICompDJ::SchrijfOverigeVoorziening(int, int) { return true; }
bool TICompDJ::SchrijfGarantievoorziening(int, int) { return true; }
bool TICompDJ::SchrijfOnroerendInbreng(int, int) { return true; }
bool TICompDJ::SchrijfOnroerendOnttrekking(int, int) { return true; }
