#include "xbrl/xbrlorv.h"

#include "calc/rekenvariabelen.h"
#include "foundation/sofinummer.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "xbrl/idecldj.h"
#include "xbrl/xbuilder.h"
#include "xbrl/xbuildercust.h"
#include "xbrl/xparams.h"

namespace {
constexpr uint8_t kInkomstenbelasting = 2;
}  // namespace

bool TXbrl_Orv::Maak(QStringList& document, QStringList& meldingen)
{
    TXParams params(kInkomstenbelasting);
    params.FinumAangever = NormaliseerBSN(PersoonVeld(0, pveld::P_Sofi));
    if (RekenToestand().FiscalePartnerStatus != 0) params.FinumPartner = NormaliseerBSN(PersoonVeld(1, pveld::P_Sofi));
    params.BeginDatum = QStringLiteral("2021-01-01");
    params.EindDatum = QStringLiteral("2021-12-31");
    params.VorigBeginDatum = QStringLiteral("2020-01-01");
    params.VorigEindDatum = QStringLiteral("2020-12-31");
    params.DitJaar = QStringLiteral("2021");
    params.VolgJaar = QStringLiteral("2022");

    TOrvXBuilder builder(m_persoon);
    QStringList regels;
    builder.Start(regels, params);
    builder.AddHolder(MaakHolder<TIDeclDJ>());
    const bool ok = builder.Build();
    for (const TXbrlMelding& m : builder.Meldingen) meldingen << m.Tekst;
    document = ok ? DocumentTekst(regels).split(QStringLiteral("\r\n")) : QStringList();
    return ok;
}
