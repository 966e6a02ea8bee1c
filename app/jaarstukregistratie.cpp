#include "app/jaarstukregistratie.h"

#include "annualaccounts/investeringsaftrek.h"
#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukstaat.h"
#include "annualaccounts/jaarstukstart.h"
#include "annualaccounts/nieuwejaarstukken.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "annualaccounts/ondernemingsrecordafleiding.h"
#include "annualaccounts/wbstream.h"
#include "database/datamodule.h"
#include "database/documentclaims.h"
#include "foundation/checkedint.h"
#include "foundation/tavfout.h"
#include "print/afdrukonderdelen.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "shell/openaangifte.h"
#include "shell/tavhoofdform.h"
#include "shell/tavsubform.h"
#include "xbrl/jaarstukbron.h"

#include <optional>

namespace {

constexpr int KlantnummerVeld = 10055;

// The number of the declarant's client, stamped into the annual accounts
// when they are saved with a client database.
std::optional<QString> Klantnummer()
{
    if (!GetDataModule()) return std::nullopt;
    if (!PersoonGegevens().RecordsAangemaakt()) return QString();
    return PersoonVeld(pr::Aangever, KlantnummerVeld).trimmed();
}

// The enterprise's annual-accounts document: the one found for the return,
// otherwise the one its link record names.
qint64 JaarstukDocument(const TOnderneming& o)
{
    return o.JaarstukDocumentID != 0 ? o.JaarstukDocumentID : o.Link.Int32(olr::DocumentID);
}

void RegistreerNieuweJaarstukken()
{
    TNieuweJaarstukkenDiensten& d = NieuweJaarstukkenDiensten();
    d.alleenLezen = [] { return HoofdForm() && HoofdForm()->AlleenLezen; };
    d.rondInvoerAf = [] {
        TTavHoofdForm* hoofd = HoofdForm();
        return !hoofd || !hoofd->ActieveSubForm() || hoofd->ActieveSubForm()->RondInvoerAf();
    };
    d.verwerkBerichten = [] { TTavHoofdForm::VerwerkWachtendeBerichten(); };
    d.herlaadPagina = [] {
        if (HoofdForm()) HoofdForm()->HerlaadActieveForm(true);
    };
    d.slaAangifteOp = [] {
        if (HoofdForm()) HoofdForm()->Opslaan();
    };
    // The new annual-accounts dialog is not built: without it the question
    // counts as cancelled.
}

// This year's investment record as the filing's listing reads it: the
// enterprise's figures (element 2), the energy and environment deductions
// and their percentages.
TJaarstukInvestering Bronregel(const ib::TRecordBytes& r)
{
    auto e = [&r](int offset) { return r.Int32(ir::Element(offset, 2)); };
    TJaarstukInvestering v;
    v.Omschrijving = r.Tekst(ir::Omschrijving, 21);
    v.Datum = r.Tekst(ir::DatumInvestering, 8);
    v.Bedrag = e(ir::Bedrag);
    v.TweedeBedrag = e(ir::Betaald);
    v.Meldingsnummer = r.Tekst(ir::Meldingsnummer, 10);
    v.Percentage1 = LeesExtendedVeld(r, ir::ExtendedElement(ir::EIAPercentage, 2));
    v.Percentage2 = LeesExtendedVeld(r, ir::ExtendedElement(ir::MIAPercentage, 2));
    v.Aftrek1 = e(ir::EIABerekend);
    v.Aftrek2 = e(ir::MIABerekend);
    v.VerderBedrag = ib::ChkAdd(e(ir::EIAToegekend), e(ir::MIAToegekend));
    v.LaatsteBedrag = e(ir::Maximum);
    const QString categorie = r.Tekst(ir::Categorie, 3);
    v.Regeling = categorie == QLatin1String("4") || IsMilieuCategorie(categorie) ? 1 : 0;
    return v;
}

// The deduction figures of an enterprise for a person, from its link record:
// the granted small-scale deduction, the granted energy and environment
// deductions and the computed ones.
TOndernemingAftrek AftrekCijfers(int index, int persoon)
{
    const ib::TRecordBytes& link = Ondernemingen().Onderneming(index).Link;
    auto figuur = [&link, persoon](int j) { return link.Int32(ond::Figuur(61 + 20 * persoon + j)); };
    TOndernemingAftrek a;
    a.Investeringsaftrek = ib::ChkAdd(figuur(6), figuur(7));
    a.Aftrek2 = figuur(4);
    a.Aftrek3 = link.Int32(ond::Figuur(101 + ib::ChkIndex(persoon, 0, 1)));
    return a;
}

}  // namespace

void VulJaarstukBron()
{
    const TJaarstukData& d = Jaarstukdata();
    TJaarstukBron& bron = JaarstukBron();
    bron.BoekjaarBegin = d.Veld(2);
    bron.BoekjaarEinde = d.Veld(3);
    for (int item = jb::EersteWaarde; item <= jb::LaatsteWaarde; ++item)
        bron.Waarden[static_cast<std::size_t>(item - jb::EersteWaarde)] = {d.Post(item, 3), d.Post(item, 6)};
    for (std::size_t rij = 0; rij < bron.Grond.size(); ++rij) {
        TGrondRegel& g = bron.Grond[rij];
        g = TGrondRegel{};
        if (rij >= d.Percelen.size()) continue;
        const ib::TRecordBytes& p = d.Percelen[rij];
        g.Gebruikt = p.Byte(perceel::Gevuld) != 0;
        g.Teksten = {p.Tekst(perceel::Gemeente, 40), p.Tekst(perceel::SectieEnNummer, 40),
                     p.Tekst(perceel::KadastraleMaat, 40), p.Tekst(perceel::DatumVerkoop, 20)};
        g.Bedragen = {p.Int32(perceel::Boekwaarde), p.Int32(perceel::Verkoopprijs)};
    }
    // This year's investments, rows 1-100, in the first group.
    for (auto& groep : bron.Investeringen) groep.clear();
    for (int regel = 1; regel <= jb::InvesteringenPerGroep; ++regel)
        bron.Investeringen[0].push_back(Bronregel(Jaarstukdata().Investering(regel)));
}

void RegistreerJaarstukken()
{
    StartJaarstukken();
    TJaarstukDiensten diensten = JaarstukDiensten();
    // The filing's copy follows the areas: each save and each load of an
    // enterprise leaves the current enterprise's annual accounts in them.
    diensten.opslaan = [opslaan = diensten.opslaan](TOnderneming& o) {
        const bool gelukt = opslaan(o);
        if (gelukt) VulJaarstukBron();
        return gelukt;
    };
    diensten.inlezen = [inlezen = diensten.inlezen](TOnderneming& o) {
        const bool gelukt = inlezen(o);
        if (gelukt) VulJaarstukBron();
        return gelukt;
    };
    diensten.vrijgeven = [](TOnderneming& o) {
        if (TTavDataModule* dm = GetDataModule()) VrijgevenDocument(*dm, JaarstukDocument(o));
    };
    RegistreerJaarstukDiensten(std::move(diensten));
    WbStreamDiensten().klantnummer = &Klantnummer;
    // Each save and load of an enterprise brings its link record up to date,
    // so that the return reads the enterprise's current figures.
    WbStreamDiensten().neemAangiftegegevensOver = &LeidOndernemingsrecordAf;
    InvesteringsaftrekBerekening() = &BerekenInvesteringsaftrekVoorPersoon;
    RegistreerNieuweJaarstukken();

    JaarstukBron().laadOnderneming = [](int index) {
        TOndernemingen& lijst = Ondernemingen();
        if (!lijst.WisselOnderneming(index))
            throw ETavFout(QStringLiteral("De jaarstukken van ") + OndernemingNaam(lijst.Onderneming(index)) +
                           QStringLiteral(" zijn niet geladen."));
        VulJaarstukBron();
    };
    JaarstukBron().aftrekCijfers = &AftrekCijfers;
    OnderdeelDiensten().wisselOnderneming = [](int index) { Ondernemingen().WisselOnderneming(index); };
    // Part "Jaarstukken": the fiscal statement of each enterprise.
    OnderdeelDiensten().inhoud[onderdeel::Jaarstukken] = &DrukJaarstukBalansEnResultaat;
    OnderdeelDiensten().jaarstukBestandsnaam = [] {
        TOndernemingen& lijst = Ondernemingen();
        if (lijst.HuidigeIndex() < 0) return QString();
        return BepaalJaarstukPad(lijst.HuidigeOnderneming().Link, HuidigBestand(), HuidigeMap());
    };
}
