/*
 * Shows the annuity calculator as a dialog whose fields work on the shared AnnuiteitWaarden, so
 * the input is still there at the next opening. KoppelVariabelen ties the input cells to those
 * values. At a refresh VoorVerversen calculates and NaVerversen then puts the results and the
 * captions for the year on screen. The start date takes a detour through Startdatum, which has to
 * be copied to and from the shared values around the calculation.
 */
#include "shell/annuiteitdialog.h"

#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "foundation/varbinding.h"
#include "shell/annuiteit.h"
#include "shell/hoofdacties.h"
#include "shell/invoercelform.h"
#include "shell/openaangifte.h"

#include <QGridLayout>
#include <QPushButton>

TfAnnuiteit::TfAnnuiteit(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("fAnnuiteit"));
    setAutoFillBackground(true);
    setWindowTitle(QStringLiteral("Annuïteitenberekening"));
    auto* rooster = new QGridLayout(this);
    rooster->setHorizontalSpacing(12);
    int rij = 0;
    // Adds one row with a label and its field and moves `rij` on, so the order of the calls is the
    // order on screen. The label is returned for the rows whose caption changes later.
    const auto regel = [&](const QString& tekst, QWidget* veld, const char* naam = nullptr) {
        auto* label = new TNewLabel(this);
        if (naam) label->setObjectName(QLatin1String(naam));
        label->SetCaption(tekst);
        rooster->addWidget(label, rij, 0);
        rooster->addWidget(veld, rij++, 1, Qt::AlignLeft);
        return label;
    };
    kgStartDatum = MaakInvoerCel(this, "kgStartDatum", valDatumEE);
    kgLening = MaakInvoerCel(this, "kgLening", valPosInt);
    kgRentepercentage = MaakInvoerCel(this, "kgRentepercentage", valPosExt, 2, 4);
    kgBerekeningsjaar = MaakInvoerCel(this, "kgBerekeningsjaar", valJaarInt);
    // The lower limit equals the first year the calculation accepts as a start year.
    kgBerekeningsjaar->Kolom(0).SetMinValueStr(QStringLiteral("2013"));
    kgBerekeningsjaar->Kolom(0).SetMaxValueStr(QStringLiteral("2099"));
    regel(QStringLiteral("Startdatum hypotheek"), kgStartDatum);
    regel(QStringLiteral("Hypotheekschuld"), kgLening);
    regel(QStringLiteral("Rentepercentage "), kgRentepercentage);
    regel(QStringLiteral("Berekening over het jaar"), kgBerekeningsjaar);
    rooster->setRowMinimumHeight(rij++, 12);
    clAnnuiteit = MaakUitkomstLabel(this, "clAnnuiteit");
    regel(QStringLiteral("Annuïteit (rente + aflossing) per maand\n(bij 30-jarige hypotheek)"), clAnnuiteit);
    clAflossingInJaar = MaakUitkomstLabel(this, "clAflossingInJaar");
    // The caption stays empty here because it contains the calculation year; NaVerversen sets it,
    // as it does for the two rows below.
    lblAflossingInJaar = regel(QString(), clAflossingInJaar, "lblAflossingInJaar");
    clAflossingTmJaar = MaakUitkomstLabel(this, "clAflossingTmJaar");
    lblAflossingTmJaar = regel(QString(), clAflossingTmJaar, "lblAflossingTmJaar");
    clMaxHypotheekschuld = MaakUitkomstLabel(this, "clMaxHypotheekschuld");
    lblMaxHypotheekschuld = regel(QString(), clMaxHypotheekschuld, "lblMaxHypotheekschuld");

    auto* terug = new QPushButton(QStringLiteral("&Sluiten"), this);
    terug->setObjectName(QStringLiteral("ebbTerug"));
    connect(terug, &QPushButton::clicked, this, [this] { done(mr::OK); });
    rooster->addWidget(terug, rij, 1, Qt::AlignRight);
}

void TfAnnuiteit::KoppelVariabelen()
{
    TTavDlgForm::KoppelVariabelen();
    TAnnuiteitWaarden& w = AnnuiteitWaarden();
    // The start date is bound through this member and must hold the stored text before the cell is
    // tied to it. The three numbers are bound directly to the shared struct, which lives as long
    // as the program.
    Startdatum.Zet(w.StartdatumHypotheek);
    KoppelGridTekst(0, 0, kgStartDatum, TVariabele(&Startdatum));
    KoppelGridGetal(0, 0, kgLening, TVariabele(&w.Hypotheekschuld));
    KoppelGridGetal(0, 0, kgRentepercentage, TVariabele(&w.Rentepercentage));
    KoppelGridGetal(0, 0, kgBerekeningsjaar, TVariabele(&w.Berekeningsjaar));
}

// The calculation has to run before the cells are refreshed, because it can change an input. With
// a rate filled in, a start date of "15062010" comes back as "15062013", and the last line brings
// that into the bound variable so that the cell shows it.
void TfAnnuiteit::VoorVerversen()
{
    TTavDlgForm::VoorVerversen();
    TAnnuiteitWaarden& w = AnnuiteitWaarden();
    w.StartdatumHypotheek = Startdatum.Tekst();
    BerekenAnnuiteit(w);
    Startdatum.Zet(w.StartdatumHypotheek);
}

void TfAnnuiteit::NaVerversen()
{
    TTavDlgForm::NaVerversen();
    const TAnnuiteitWaarden& w = AnnuiteitWaarden();
    const auto bedrag = [](long double x) { return RealNaarTekstPunten(0, 2, x); };
    clAnnuiteit->SetCaption(bedrag(w.Annuiteit));
    clAflossingInJaar->SetCaption(bedrag(w.AflossingInJaar));
    clAflossingTmJaar->SetCaption(bedrag(w.AflossingTmJaar));
    clMaxHypotheekschuld->SetCaption(bedrag(w.MaxHypotheekschuld));
    const TAnnuiteitKoppen koppen = AnnuiteitKoppen(w.Berekeningsjaar);
    lblAflossingInJaar->SetCaption(koppen.AflossingInJaar);
    lblAflossingTmJaar->SetCaption(koppen.AflossingTmJaar);
    lblMaxHypotheekschuld->SetCaption(koppen.MaxHypotheekschuld);
}

// The dialog works on values of its own: the return's changed-state is kept
// as it was when the dialog opened.
void TfAnnuiteit::showEvent(QShowEvent* e)
{
    // Read before the base class shows the dialog, so that a change of the state during showing is
    // undone as well.
    m_gewijzigd = AangifteGewijzigd();
    TTavDlgForm::showEvent(e);
}

void TfAnnuiteit::hideEvent(QHideEvent* e)
{
    TTavDlgForm::hideEvent(e);
    // Comes after the base class's hideEvent, so that whatever the closing does to the state is
    // overwritten too.
    AangifteGewijzigd() = m_gewijzigd;
}

// Ties the dialog to its action by name. This must have run before the calculator can be started
// through that action; without a main form the work does nothing.
void RegistreerAnnuiteitencalculator()
{
    RegistreerActieWerk(QStringLiteral("axAnnuiteitenCalculator"), [](TTavHoofdForm* hoofd) {
        if (!hoofd) return;
        TfAnnuiteit* dialoog = nullptr;
        hoofd->DoeModaleDialoog(dialoog, nullptr);
    });
}
