/*
 * Maps the cube letter of a part to the fiscal number and the party member of its contexts, by
 * trying fixed letter sets in turn and raising ETavFout when none holds the letter.
 */
#include "xbrl/xparams.h"

#include "foundation/tavfout.h"

namespace {
bool In(const char* letters, QChar c) { return QString::fromLatin1(letters).contains(c, Qt::CaseSensitive); }
}  // namespace

TXParams::TXParams(uint8_t aangifteSoort) : AangifteSoort(aangifteSoort) {}

QString TXParams::GiveFinum(QChar cube) const
{
    if (In("ABMNOPQRSamXY12RUuWw", cube)) return FinumAangever;
    if (In("CDc34rTtVv", cube)) return FinumPartner;
    if (In("EFe", cube)) return FinumAangever;
    if (In("GHIJgi", cube)) return FinumAangever;
    if (In("KLk", cube)) throw ETavFout(QStringLiteral("TXParams.GiveFinum: Niet voor Dochters"));
    throw ETavFout(QStringLiteral("TXParams.GiveFinum: Soort onbekend = ") + cube);
}

// K, L and k have a party here although GiveFinum refuses them. Case matters: R gives 1, r gives
// 2.
int TXParams::GiveParty(QChar cube) const
{
    if (In("ABGHMNOQPRSagmXY12RUuWw", cube)) return 1;
    if (In("CDc34rTtVv", cube)) return 2;
    if (In("EFe", cube)) return 3;
    if (In("IJi", cube)) return 4;
    if (In("KLk", cube)) return 5;
    throw ETavFout(QStringLiteral("TXParams.GiveParty: Soort onbekend = ") + cube);
}
