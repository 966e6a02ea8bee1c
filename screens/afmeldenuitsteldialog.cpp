/*
 * Shows the dialog that records or clears the sent mark of one person's return, and registers the
 * two main-form actions that open it. An action first finishes the entry in the active screen and
 * then passes the person in; the first showing loads that person's date and medium into the
 * dialog's own members. Edits stay in those members until OK, which checks them, asks for
 * confirmation and hands them to LegAfmeldingVast. Cancel therefore has nothing to undo.
 */
#include "screens/afmeldenuitsteldialog.h"

#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "database/codetabellen.h"
#include "database/datamodule.h"
#include "foundation/codekeuzedialog.h"
#include "foundation/codetabellen.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/tavfout.h"
#include "foundation/varbinding.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "screens/afmeldenuitstel.h"
#include "shell/hoofdacties.h"
#include "shell/orvhoofdform.h"
#include "shell/statusregels.h"
#include "shell/tavsubform.h"
#include "shell/verzendmedium.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace {
// One help topic for both routes: the Help button and the binding status set by WisHelpOnderwerp.
constexpr const char* kHelp = "Afmelden_uitstel";
}  // namespace

TdlgAfmeldenUitstel::TdlgAfmeldenUitstel(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgAfmeldenUitstel"));
    setAutoFillBackground(true);
    setWindowTitle(QStringLiteral("Aangifte markeren als verzonden"));
    auto* rooster = new QGridLayout(this);
    rooster->setHorizontalSpacing(12);
    LNaam = new TNewLabel(this);
    LNaam->setObjectName(QStringLiteral("LNaam"));
    LNaam->SetLabelOpmaak(loSubKop);
    rooster->addWidget(LNaam, 0, 0, 1, 3);

    auto* datum = new TNewLabel(this);
    datum->setObjectName(QStringLiteral("NewLabel3"));
    datum->SetCaption(QStringLiteral("Verzenddatum aangifte"));
    kgDatum = new TKolomGrid(this);
    kgDatum->setObjectName(QStringLiteral("kgDatum"));
    // A grid of a single cell serves as the date field; KoppelVariabelen binds that cell, column 0
    // and row 0, to Verzenddatum.
    kgDatum->ZetAfmetingen(1, 1, 1, 1);
    kgDatum->SetKolomValidatie(0, valDatumEE);
    kgDatum->setFixedSize(100, 24);
    kgDatum->setToolTip(QStringLiteral("Ctrl+D = vandaag "));
    auto* vandaag = new TNewLabel(this);
    vandaag->SetCaption(QStringLiteral("Ctrl+D = vandaag "));
    rooster->addWidget(datum, 1, 0);
    rooster->addWidget(kgDatum, 1, 1);
    rooster->addWidget(vandaag, 1, 2);

    auto* wijze = new TNewLabel(this);
    wijze->setObjectName(QStringLiteral("NewLabel4"));
    wijze->SetCaption(QStringLiteral("Wijze van verzenden"));
    LHoeVerzend = new TNewLabel(this);
    LHoeVerzend->setObjectName(QStringLiteral("LHoeVerzend"));
    bbHoeVerzendAang = new QPushButton(QStringLiteral("Wijzigen"), this);
    bbHoeVerzendAang->setObjectName(QStringLiteral("bbHoeVerzendAang"));
    rooster->addWidget(wijze, 2, 0);
    rooster->addWidget(LHoeVerzend, 2, 1);
    rooster->addWidget(bbHoeVerzendAang, 2, 2);

    auto* knoppen = new QHBoxLayout;
    bbOk = new QPushButton(QStringLiteral("OK"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbOk->setToolTip(QStringLiteral("Sla de wijzigingen op en sluit het scherm"));
    bbCancel = new QPushButton(QStringLiteral("Annuleren"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    bbHelp = new QPushButton(QStringLiteral("&Help"), this);
    bbHelp->setObjectName(QStringLiteral("bbHelp"));
    knoppen->addStretch(1);
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbCancel);
    knoppen->addWidget(bbHelp);
    rooster->addLayout(knoppen, 3, 0, 1, 3);

    connect(bbHoeVerzendAang, &QPushButton::clicked, this, [this] { bbHoeVerzendAangClick(); });
    connect(bbOk, &QPushButton::clicked, this, [this] { bbOkClick(); });
    connect(bbCancel, &QPushButton::clicked, this, [this] { done(mr::Cancel); });
    connect(bbHelp, &QPushButton::clicked, this, [] {
        // The help service may have no handler set; calling an empty std::function would throw, so
        // the button then does nothing.
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QLatin1String(kHelp));
    });
}

// Takes the person from the start parameter, which must point to an int. Without one Persoon keeps
// its value, 0 by default; a value other than 1 counts as 0, so Persoon is a valid index in the
// calls below.
void TdlgAfmeldenUitstel::EersteKeerGetoond(void* startParameter)
{
    TTavDlgForm::EersteKeerGetoond(startParameter);
    if (startParameter) Persoon = *static_cast<const int*>(startParameter) == 1 ? 1 : 0;
    LNaam->SetCaption(PersoonNaam(Persoon));
    Medium = VerzendMedium(Persoon);
    Verzenddatum.Zet(PersoonVeld(Persoon, pveld::p_DatumAfmeldenUitstel));
    LHoeVerzend->SetCaption(VerzendwijzeNaam(Medium));
}

// Through this binding the typed date reaches Verzenddatum, which bbOkClick reads after
// RondInvoerAf has closed the entry.
void TdlgAfmeldenUitstel::KoppelVariabelen()
{
    TTavDlgForm::KoppelVariabelen();
    KoppelGridTekst(0, 0, kgDatum, TVariabele(&Verzenddatum));
}

void TdlgAfmeldenUitstel::WisHelpOnderwerp() { BindingStatus().HelpOnderwerp = QLatin1String(kHelp); }

void TdlgAfmeldenUitstel::bbHoeVerzendAangClick()
{
    // Starts as the current medium, so a choice that leaves it untouched keeps that medium. The
    // return itself is not changed here.
    QString gekozen = Medium;
    KiesVerzendwijze(Medium, QStringLiteral("env"), gekozen, this);
    Medium = gekozen;
    LHoeVerzend->SetCaption(VerzendwijzeNaam(Medium));
}

// Each early return and each error leaves the dialog open with its values; only a completed
// LegAfmeldingVast closes it with OK.
void TdlgAfmeldenUitstel::bbOkClick()
{
    // An entry the date grid refuses is not recorded.
    if (!RondInvoerAf()) return;
    StartLaden();
    try {
        const QString datum = Verzenddatum.Tekst();
        // An empty date is valid and clears the mark, so a medium is demanded only together with a
        // date.
        if (!datum.isEmpty() && Medium.isEmpty()) {
            ToonMelding(QStringLiteral("Klik op \"wijzigen\" en kies de wijze van verzenden"), TMsgDlgType::mtWarning,
                        mb::OK, 0);
            return;
        }
        auto* hoofd = qobject_cast<TOrvHoofdForm*>(HoofdForm());
        TTavDataModule* dm = hoofd ? hoofd->DataModule() : nullptr;
        // Thrown inside the try, so a missing connection is reported by the same message as a
        // failed save.
        if (!dm || !dm->IsVerbonden()) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
        // Worked out before the question, which names the status. With 0 no status applies: the
        // description stays empty and no return row is looked up.
        const int status = AfmeldStatus(datum, Medium);
        const bool alleenLezen = hoofd->AlleenLezen;
        const QString vraag =
            AfmeldBevestiging(datum, alleenLezen, status != 0 ? GetStatusOmschrijving(*dm, static_cast<qint16>(status)) : QString());
        // Nothing has been stored up to here, so refusing needs no rollback.
        if (ToonMelding(vraag, TMsgDlgType::mtInformation, mb::OK | mb::Cancel, 0) != mr::OK) return;
        const qint32 aangifteID = status != 0 ? hoofd->StatusRegels.GetAangifteIDs(Persoon) : 0;
        // A locked return is read again before the mark is cleared in it, so
        // that the cleared reference and medium stay in the return.
        LegAfmeldingVast(*dm, Persoon, datum, Medium, aangifteID, IngelogdeGebruikerID(*dm), [&] {
            if (datum.isEmpty() && alleenLezen) hoofd->HerlaadDocument();
        });
        done(mr::OK);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Afmelden uitstel mislukt:\r\n") + FoutTekst(e));
    }
}

void RegistreerAfmeldenUitstel()
{
    // Builds the work of one action. The inner lambda holds the person by value, as it runs long
    // after this function has returned.
    const auto open = [](int persoon) {
        return [persoon](TTavHoofdForm* hoofd) {
            if (!hoofd) return;
            if (TTavSubForm* scherm = hoofd->ActieveSubForm(); scherm && !scherm->RondInvoerAf()) return;
            // EersteKeerGetoond reads the start parameter through a pointer, so p has to be an int
            // that lives until the dialog has been shown.
            int p = persoon;
            TdlgAfmeldenUitstel* dialoog = nullptr;
            hoofd->DoeModaleDialoog(dialoog, &p);
            // The active screen is asked for again and refreshed whatever the dialog's result,
            // since that result is not looked at.
            if (TTavSubForm* scherm = hoofd->ActieveSubForm()) scherm->VerversVerzoek();
        };
    };
    RegistreerActieWerk(QStringLiteral("axAfmeldenUitstelAang"), open(0));
    RegistreerActieWerk(QStringLiteral("axAfmeldenUitstelPart"), open(1));
}
