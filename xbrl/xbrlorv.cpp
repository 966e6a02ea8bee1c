#include "xbrl/xbrlorv.h"

#include "calc/nextyear/biljetsoorten.h"
#include "calc/steps/rekenvragen.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "xbrl/icompdj.h"
#include "xbrl/idecldj.h"
#include "xbrl/ideclkleinedelen.h"
#include "xbrl/ipartdelen.h"
#include "xbrl/jaarstukbron.h"
#include "xbrl/taxdata.h"
#include "xbrl/xbuilder.h"
#include "xbrl/xparams.h"

#include <QStringList>

namespace {
constexpr uint8_t kInkomstenbelasting = 2;
// The context slots that take the financial year of a company part: the
// general context, the current year, the current year's instant and the
// previous year's instant (not the previous year's duration).
constexpr int kBoekjaarSlots[] = {1, 2, 3, 5};

bool PartnerInAangifte(int persoon) { return AangifteTekst(persoon, at::PartnerOvergenomen) == QLatin1String("j"); }

// A stored day of the financial year, "ddmmyyyy", as the contexts take it;
// empty when it is no date.
QString BoekjaarDatum(const QString& datum)
{
    const QString t = datum.trimmed();
    if (t.size() != 8) return {};
    const QString x = MakeXBRLDate(t);
    return IsXbrlDatum(x) ? x : QString();
}
}  // namespace

bool TXbrl_Orv::MaakAangifte(int persoon, TXbrlMeldingen* meldingen)
{
    XbrlTekst.clear();
    TOrvXBuilder builder(persoon);
    QStringList regels;
    TXParams params(kInkomstenbelasting);
    params.FinumAangever = NormaliseerBSN(PersoonVeld(persoon, pveld::P_Sofi));
    if (PartnerInAangifte(persoon)) params.FinumPartner = NormaliseerBSN(AangifteTekst(persoon, at::PartnerBSN));
    params.BeginDatum = params.VorigBeginDatum = MakeXBRLDate(QStringLiteral("01012021"));
    params.EindDatum = params.VorigEindDatum = MakeXBRLDate(QStringLiteral("31122021"));
    params.DitJaar = QStringLiteral("2021");
    params.VolgJaar = QStringLiteral("2022");

    // The builder's messages reach the caller however the build ends.
    struct TMeldingenDoorgeven {
        TOrvXBuilder& b;
        TXbrlMeldingen* naar;
        ~TMeldingenDoorgeven()
        {
            if (naar) *naar << b.Meldingen;
        }
    } doorgeven{builder, meldingen};

    if (!builder.Start(regels, params)) return false;
    builder.AddHolder(MaakHolder<TIDeclDJ>());
    builder.AddHolder(MaakHolder<TMNed>());
    builder.AddHolder(MaakHolder<TMAbroad>());
    builder.AddHolder(MaakHolder<TIDeclDom>());
    builder.AddHolder(MaakHolder<TIDecNL>());
    builder.AddHolder(MaakHolder<TIDecWorld>());
    builder.AddHolder(MaakHolder<TIDeclDomNL>());
    builder.AddHolder(MaakHolder<TIDeclDomAbr>());
    builder.AddHolder(MaakHolder<TIDeclFor>());
    builder.AddHolder(MaakHolder<TIDeclForNL>());
    if (PartnerInAangifte(persoon)) {
        builder.AddHolder(MaakHolder<TIPartDJ>());
        builder.AddHolder(MaakHolder<TIPartNL>());
        builder.AddHolder(MaakHolder<TIPartWorld>());
        builder.AddHolder(MaakHolder<TIPartDom>());
        builder.AddHolder(MaakHolder<TIPartDomNL>());
        builder.AddHolder(MaakHolder<TIPartDomAbr>());
        builder.AddHolder(MaakHolder<TIPartFor>());
        builder.AddHolder(MaakHolder<TIPartForNL>());
    }
    if (IsWOfFBiljetMetWinst(persoon) || IsCBiljetMetWinst(persoon) || IsMBiljetMetWinst(persoon))
        VoegOndernemingsdelenToe(builder, persoon);
    if (builder.Build()) XbrlTekst = DocumentTekst(regels);
    return !XbrlTekst.isEmpty();
}

void TXbrl_Orv::VoegOndernemingsdelenToe(TOrvXBuilder& builder, int persoon)
{
    TOndernemingen& lijst = Ondernemingen();
    bool gewisseld = false;
    for (int i = 0; i < lijst.Aantal(); ++i) {
        TOnderneming& onderneming = lijst.Onderneming(i);
        const int eigenaar = onderneming.Eigenaar();
        if (!((eigenaar == 2 || eigenaar == persoon) && HeeftJaarstuk(onderneming))) continue;
        const auto fout = [&] { return ETavFout(QStringLiteral("Jaarstukken ") + onderneming.Naam() + QStringLiteral(" niet correct")); };
        auto deel = MaakHolder<TICompDJ>();
        TTaxData& data = *deel->FactData();
        if (!VoegOndernemingsdeelToe(builder, i + 1, std::move(deel))) throw fout();
        // A part must never carry another enterprise's financial year.
        gewisseld = true;
        if (!WisselOnderneming(i)) throw fout();
        // A financial year that is no pair of dates blocks sending with a
        // message that names its page and field; the contexts then keep the tax year.
        const QString begin = BoekjaarDatum(JaarstukBron().BoekjaarBegin);
        const QString eind = BoekjaarDatum(JaarstukBron().BoekjaarEinde);
        const QString waar = QStringLiteral("Jaarstukken ") + onderneming.Naam() + QStringLiteral(", 010.00 Boekjaar: de ");
        const auto meld = [&](const QString& welke, const QString& opgeslagen) {
            data.AddMessage(0, opgeslagen.trimmed().isEmpty()
                                   ? waar + welke + QStringLiteral(" is niet ingevuld")
                                   : waar + welke + QStringLiteral(" is geen geldige datum: ") + DatumInMelding(opgeslagen));
        };
        if (begin.isEmpty()) meld(QStringLiteral("begindatum"), JaarstukBron().BoekjaarBegin);
        if (eind.isEmpty()) meld(QStringLiteral("einddatum"), JaarstukBron().BoekjaarEinde);
        // Texts of the form yyyy-mm-dd sort as their dates do.
        if (!begin.isEmpty() && !eind.isEmpty() && eind < begin)
            data.AddMessage(0, waar + QStringLiteral("einddatum ligt voor de begindatum"));
        if (begin.isEmpty() || eind.isEmpty() || eind < begin) continue;
        for (int slot : kBoekjaarSlots) {
            TXContext& c = data.Context(slot);
            c.StartDate = begin;
            c.EndDate = eind;
            c.FixedDates = true;
        }
    }
    // Enterprise 0 is current afterwards, as after reading a return; an
    // enterprise without annual accounts cannot become current.
    if (gewisseld && lijst.Aantal() > 0 && HeeftJaarstukIndex(0)) WisselOnderneming(0);
}

bool TXbrl_Orv::VoegOndernemingsdeelToe(TOrvXBuilder& builder, int volgnummer, std::unique_ptr<TICompDJ> deel)
{
    return builder.AddHolder(std::move(deel), QString(), volgnummer);
}
