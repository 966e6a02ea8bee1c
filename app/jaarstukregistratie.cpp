#include "app/jaarstukregistratie.h"

#include "annualaccounts/investeringsaftrek.h"
#include "annualaccounts/investeringsregels.h"
#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdocumenten.h"
#include "annualaccounts/jaarstukstaat.h"
#include "annualaccounts/jaarstukstart.h"
#include "annualaccounts/nieuwejaarstukken.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "annualaccounts/ondernemingsrecordafleiding.h"
#include "annualaccounts/wbstream.h"
#include "calc/invoernummers.h"
#include "calc/rekenvariabelen.h"
#include "controls/maakkeuzedialog.h"
#include "database/datamodule.h"
#include "database/documentclaims.h"
#include "database/modulestaat.h"
#include "foundation/checkedint.h"
#include "foundation/tavfout.h"
#include "filing/rapportageinstellingen.h"
#include "print/afdrukkeuze.h"
#include "print/afdrukonderdelen.h"
#include "print/jaarstukafdruk.h"
#include "printparts/jaarrekening.h"
#include "printparts/jaarstukcontroles.h"
#include "printparts/jaarstukvolledig.h"
#include "shell/afdrukjaarstukkendialog.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/orvdatabasediensten.h"
#include "returndoc/persoonrecords.h"
#include "shell/openaangifte.h"
#include "shell/tavdbhoofdform.h"
#include "shell/tavhoofdform.h"
#include "shell/tavsubform.h"
#include "screens/nieuwejaarstukkendialog.h"
#include "xbrl/jaarstukbron.h"

#include <QApplication>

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

// The client id of a person of the open return; 0 without one.
qint32 KlantVan(int persoon)
{
    try {
        return Invoer(persoon, b_PersoonID);
    } catch (const std::exception&) {
        return 0;
    }
}

// The open return's circumstances that opening and storing annual accounts
// depend on, from the main window and the data module.
TJaarstukOmgeving Omgeving()
{
    TJaarstukOmgeving o;
    o.aangifteNaam = HuidigBestand();
    o.aangifteMap = HuidigeMap();
    if (PersoonGegevens().RecordsAangemaakt()) o.aangifteDatabase = PersoonVeld(pr::Aangever, 10040).trimmed();
    if (DataModuleAanwezig() && OrvDatabaseDiensten().databaseID) o.huidigeDatabase = OrvDatabaseDiensten().databaseID();
    o.klanten = {KlantVan(0), RekenToestand().PartnerAanwezig ? KlantVan(1) : 0};
    if (TTavDataModule* dm = GetDataModule()) o.gebruikerID = ModuleStaat(*dm).HuidigeGebruiker.ID;
    if (TTavHoofdForm* hoofd = HoofdForm()) {
        if (hoofd->Databasedocument) o.aangifteDocumentID = hoofd->DocumentID;
        o.alleenLezen = hoofd->AlleenLezen;
        o.vergrendelen = hoofd->BezigMetVergrendelen;
        o.conversie = hoofd->IsConversieModus();
        o.stil = hoofd->StilleModus;
        if (auto* db = dynamic_cast<TTavDbHoofdForm*>(hoofd)) o.zonderClaim = db->ZonderClaim;
    }
    return o;
}

// Where the enterprise's annual accounts are kept follows the install: a
// database document with a client database, a file beside the return otherwise.
void VolgOpslag(TOnderneming& o) { o.Link.ZetInt32(ond::OffOpslagModus, OpslagModus()); }

void RegistreerJaarstukDocumenten(TJaarstukDiensten& diensten)
{
    JaarstukDocumentDiensten().omgeving = &Omgeving;
    JaarstukDocumentDiensten().kies = [](const QString& toelichting, const QString& vraag, const QStringList& opties) {
        return MaakKeuzeIndex(toelichting, vraag, opties, -1, false);
    };
    diensten.openJaarstuk = [](TOnderneming& o) {
        VolgOpslag(o);
        JaarstukOpenen(GetDataModule(), o, Omgeving());
    };
    diensten.vraagJaarstukActie = [](TOnderneming& o) {
        VolgOpslag(o);
        return JaarstukBewaren(GetDataModule(), o, Omgeving());
    };
    diensten.zoekJaarstukDocument = [](TOnderneming& o, const QList<TSubDocument>& documenten) -> int32_t {
        TTavDataModule* dm = GetDataModule();
        return dm ? ZoekJaarstukDocumentInLijst(*dm, o, documenten, Omgeving()) : 0;
    };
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
    RegistreerNieuweJaarstukkenDialoog();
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

namespace {
TOnroerendRecord Onroerend(const ib::TRecordBytes& r)
{
    TOnroerendRecord o;
    o.Gebruikt = r.Byte(pand::Gevuld) != 0;
    o.Straat = r.Tekst(pand::Straat, 40);
    o.Taxateur = r.Tekst(pand::Taxateur, 40);
    o.Plaats = r.Tekst(pand::Plaats, 40);
    o.Land = r.Tekst(pand::Land, 3);
    o.AanDerde = r.Tekst(pand::AanDerde, 1);
    o.Huisnummer = r.Tekst(pand::Huisnummer, 11);
    o.Toevoeging = r.Tekst(pand::Toevoeging, 11);
    o.Postcode = r.Tekst(pand::Postcode, 11);
    o.WaardeEconomisch = r.Int32(pand::WaardeEconomisch);
    o.Boekwaarde = r.Int32(pand::Boekwaarde);
    o.Boekresultaat = r.Int32(pand::Boekresultaat);
    return o;
}

// What the company part reads of the general fields, the detail rows and the
// real-estate tables of the current annual accounts.
void VulBedrijfGegevens(const TJaarstukData& d, TBedrijfGegevens& g)
{
    g.Situatie = d.Veld(1);
    g.Naam = d.Veld(4);
    g.VorigeNaam = d.Veld(6);
    g.VormJaarstuk = d.Veld(14);
    g.Landbouw = d.Veld(22);
    g.Activiteiten = d.Veld(31);
    g.StakingsDatum = d.Veld(34);
    g.SamenwerkingsNummer = d.Veld(42);
    // Transfer to another entrepreneur, real estate, private assets, a
    // company, a natural person, on decease or divorce, a legal person.
    const int antwoorden[] = {35, 36, 41, 37, 38, 39, 40};
    for (std::size_t i = 0; i < g.StakingsAntwoorden.size(); ++i) g.StakingsAntwoorden[i] = d.Veld(antwoorden[i]);
    // The cessation-profit rows 71..77 and the cessation profit of row 81.
    for (int rij = 0; rij <= 10; ++rij) g.StakingsBedragen[static_cast<std::size_t>(rij)] = d.Nom(71 + rij);
    // Cost and residual values of the detail rows: goodwill (row 1), the
    // other intangible assets (7), the other tangible assets (8), buildings
    // without depreciation (11), company sites (12), machinery (13), the
    // trade receivables (50) and the three depreciable building boxes:
    // environmental (61), own use (62) and held for investment (63).
    g.GoodwillAanschaf = d.Nom(1);
    g.ImmaterieelOverigAanschaf = d.Nom(7);
    g.OverigeVasteActivaAanschaf = d.Nom(8);
    g.OverigeVasteActivaRestwaarde = d.RestWaarde(8);
    g.ZonderAfschrijvingAanschaf = d.Nom(11);
    g.TerreinenAanschaf = d.Nom(12);
    g.TerreinenRestwaarde = d.RestWaarde(12);
    g.MachinesAanschaf = d.Nom(13);
    g.MachinesRestwaarde = d.RestWaarde(13);
    g.HandelsdebiteurenNominaal = d.Nom(50);
    g.MilieuAanschaf = d.Nom(61);
    g.MilieuRestwaarde = d.RestWaarde(61);
    g.EigenGebruikAanschaf = d.Nom(62);
    g.EigenGebruikRestwaarde = d.RestWaarde(62);
    g.EigenGebruikBodemwaarde = d.Bodemwaarde(62);
    g.BeleggingAanschaf = d.Nom(63);
    g.BeleggingRestwaarde = d.RestWaarde(63);
    g.BeleggingBodemwaarde = d.Bodemwaarde(63);
    // The VAT debt or claim at the end of the year by the year it belongs to:
    // this year (computed), last year and the years before (both entered).
    g.BtwDitBoekjaar = d.Btw.Int32(80);
    g.BtwVorigBoekjaar = d.Btw.Int32(48);
    g.BtwBoekjaarDaarvoor = d.Btw.Int32(64);
    // The questions of the accounts as their recount leaves them in the totals.
    g.WaarderingsStelselGewijzigd = JaarstukTotaal(17624) != 0;
    g.WillekeurigeAfschrijving = JaarstukTotaal(17625) != 0;
    g.VergoedingBuitenWinst = JaarstukTotaal(17619) != 0;
    g.OnttrekkingOnroerend = JaarstukTotaal(17641) != 0;
    g.OnttrekkingenOnroerendLijst = g.OnttrekkingOnroerend;
    g.InbrengOnroerend = JaarstukTotaal(17640) != 0;
    g.OverigeOnttrekkingInbreng = JaarstukTotaal(17642) != 0;
    g.OnttrekkingActiva = JaarstukTotaal(17615) != 0;
    g.InbrengActiva = JaarstukTotaal(17618) != 0;
    for (std::size_t i = 0; i < g.Onttrekkingen.size(); ++i) {
        if (i < d.OnttrokkenPanden.size()) g.Onttrekkingen[i] = Onroerend(d.OnttrokkenPanden[i]);
        if (i < d.IngebrachtePanden.size()) g.Inbreng[i] = Onroerend(d.IngebrachtePanden[i]);
    }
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
    // The investment records of the areas in two groups of 100: this year's
    // investments, rows 1-100, and the records of rows 101-200.
    for (std::size_t groep = 0; groep < bron.Investeringen.size(); ++groep) {
        bron.Investeringen[groep].clear();
        const int eerste = static_cast<int>(groep) * jb::InvesteringenPerGroep + 1;
        for (int regel = eerste; regel < eerste + jb::InvesteringenPerGroep; ++regel)
            bron.Investeringen[groep].push_back(Bronregel(Jaarstukdata().Investering(regel)));
    }
    VulBedrijfGegevens(d, bron.Bedrijf);
}

namespace {
// The filing's copy of an enterprise whose annual accounts are in the areas.
void VulJaarstukBronVan(const TOnderneming& o)
{
    VulJaarstukBron();
    VulOndernemersAandelen(o, JaarstukBron().Bedrijf);
}
}  // namespace

void RegistreerJaarstukken()
{
    StartJaarstukken();
    TJaarstukDiensten diensten = JaarstukDiensten();
    // The filing's copy follows the areas: each save and each load of an
    // enterprise leaves the current enterprise's annual accounts in them.
    diensten.opslaan = [opslaan = diensten.opslaan](TOnderneming& o) {
        const bool gelukt = opslaan(o);
        if (gelukt) VulJaarstukBronVan(o);
        return gelukt;
    };
    diensten.inlezen = [inlezen = diensten.inlezen](TOnderneming& o) {
        const bool gelukt = inlezen(o);
        if (gelukt) VulJaarstukBronVan(o);
        return gelukt;
    };
    // Saving the return first brings the current enterprise's areas into its
    // own annual-accounts stream, which the return then stores: without it
    // the edits since the last switch would be stored as they were loaded.
    diensten.bewaarOnderneming = [opslaan = diensten.opslaan](TOnderneming& o) { opslaan(o); };
    diensten.vrijgeven = [](TOnderneming& o) {
        if (TTavDataModule* dm = GetDataModule()) VrijgevenDocument(*dm, JaarstukDocument(o));
    };
    RegistreerJaarstukDocumenten(diensten);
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
        VulJaarstukBronVan(lijst.Onderneming(index));
    };
    JaarstukBron().vulHuidige = [] {
        if (TOnderneming* o = Ondernemingen().Huidige()) VulJaarstukBronVan(*o);
    };
    JaarstukBron().aftrekCijfers = &AftrekCijfers;
    OnderdeelDiensten().wisselOnderneming = [](int index) { Ondernemingen().WisselOnderneming(index); };
    // The annual-accounts parts of the current enterprise: the accounts as
    // filed, the input listing with its checks, the VAT calculation, the
    // fiscal statement and the commercial report.
    OnderdeelDiensten().inhoud[onderdeel::JaarstukkenBijAangifte] = &DrukJaarstukVolledig;
    OnderdeelDiensten().inhoud[onderdeel::InvoerJaarstukken] = &DrukJaarstukControles;
    OnderdeelDiensten().inhoud[onderdeel::BtwBerekening] = &DrukBTWBerekening;
    OnderdeelDiensten().inhoud[onderdeel::Jaarstukken] = &DrukJaarstukBalansEnResultaat;
    OnderdeelDiensten().inhoud[onderdeel::Jaarrapport] = &DrukJaarrekening;
    // The commercial report follows the report settings; its percentage
    // column goes with the fiscal-and-commercial choice of the print dialog.
    JaarrekeningOptiesBron() = [] {
        const TRapportageOpties& o = RapportageOpties();
        return TJaarrekeningOpties{o.MetVoorblad == 1, o.MetFor == 1, o.MetSpecs == 1, o.MetBtw == 1, o.WelkeVorm,
                                   JaarstukAfdrukKeuze().Classiek};
    };
    AfdrukDialoogDiensten().heeftJaarstukken = [] { return Ondernemingen().HeeftJaarstukken(); };
    AfdrukDialoogDiensten().jaarstukken = [] {
        TfrmAfdrukJaarstukken dialoog(QApplication::activeWindow());
        dialoog.exec();
    };
    OnderdeelDiensten().jaarstukBestandsnaam = [] {
        TOndernemingen& lijst = Ondernemingen();
        if (lijst.HuidigeIndex() < 0) return QString();
        return BepaalJaarstukPad(lijst.HuidigeOnderneming().Link, HuidigBestand(), HuidigeMap());
    };
}
