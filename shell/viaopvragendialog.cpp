/*
 * Lets the user choose for whom a pre-filled return is requested and passes the choice to
 * StuurVIAverzoek. On opening, ZetPersoon looks up for each person why a request is impossible: an
 * empty reason enables and ticks the box, any other text disables it and is shown under it. Every
 * tick afterwards recalculates the Aanmaken button. The connection is tested on opening and again
 * before the requests are made, since it may be gone by then.
 */
#include "shell/viaopvragendialog.h"

#include "database/datamodule.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "returndoc/persoonrecords.h"
#include "shell/hoofdacties.h"
#include "shell/statusregels.h"
#include "shell/tavhoofdform.h"
#include "shell/viaverzoek.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Used for both the authorisation lookup and the request; with two different years the dialog
// would judge another authorisation than the request needs.
constexpr int kJaar = 2021;
}

TdlgViaOpvragen::TdlgViaOpvragen(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("dlgViaOpvragen"));
    setWindowTitle(QStringLiteral("Opvragen vooraf ingevulde aangifte"));
    auto* indeling = new QVBoxLayout(this);
    cbxAangever = new QCheckBox(this);
    LRedenAang = new QLabel(this);
    cbxEchtgenoot = new QCheckBox(this);
    LRedenEcht = new QLabel(this);
    for (QWidget* w : std::initializer_list<QWidget*>{cbxAangever, LRedenAang, cbxEchtgenoot, LRedenEcht})
        indeling->addWidget(w);
    for (QLabel* l : {LRedenAang, LRedenEcht}) l->setStyleSheet(QStringLiteral("color: #800000;"));
    indeling->addWidget(new QLabel(QStringLiteral("U moet de aangemaakte VIA opvraag verzoeken verzenden \n"
                                                  "met de Zendvalk. Als het verzoek succesvol is, \n"
                                                  "wordt de VIA door RVX opgehaald."),
                                   this));
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    btnAanmaken = new QPushButton(QStringLiteral("Aanmaken"), this);
    btnAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    for (QPushButton* k : {btnAanmaken, btnAnnuleren, help}) knoppen->addWidget(k);
    indeling->addLayout(knoppen);
    connect(btnAanmaken, &QPushButton::clicked, this, &TdlgViaOpvragen::Aanmaken);
    connect(btnAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("VoorafIngevuldeAangifte"));
    });
    for (QCheckBox* b : {cbxAangever, cbxEchtgenoot}) connect(b, &QCheckBox::toggled, this, &TdlgViaOpvragen::ZetKnoppen);

    ZetPersoon(0, cbxAangever, LRedenAang);
    const bool partner = AangifteMetPartner();
    cbxEchtgenoot->setVisible(partner);
    LRedenEcht->setVisible(partner);
    if (partner) ZetPersoon(1, cbxEchtgenoot, LRedenEcht);
    else cbxEchtgenoot->setChecked(false);
    // Needed although the boxes are connected to ZetKnoppen: a box that stays unticked emits no
    // toggled, and the button would remain enabled as it was built.
    ZetKnoppen();
}

void TdlgViaOpvragen::ZetPersoon(int persoon, QCheckBox* box, QLabel* reden)
{
    box->setText(PersoonNaam(persoon));
    QString tekst;
    TTavDataModule* dm = GetDataModule();
    if (!dm || !dm->IsVerbonden()) tekst = QStringLiteral("Geen verbinding met de database");
    else tekst = ViaMachtigingRedenVoorKlant(*dm, KlantIDVanPersoon(persoon), kJaar);
    box->setEnabled(tekst.isEmpty());
    box->setChecked(tekst.isEmpty());
    reden->setText(tekst);
}

void TdlgViaOpvragen::ZetKnoppen()
{
    // isVisibleTo(this) tells whether the box will show together with the dialog; isVisible() is
    // still false during the constructor, so a ticked partner would not count there.
    btnAanmaken->setEnabled((cbxAangever->isEnabled() && cbxAangever->isChecked()) ||
                            (cbxEchtgenoot->isVisibleTo(this) && cbxEchtgenoot->isEnabled() && cbxEchtgenoot->isChecked()));
}

void TdlgViaOpvragen::Aanmaken()
{
    TTavDataModule* dm = GetDataModule();
    if (!dm || !dm->IsVerbonden()) return;
    bool gelukt = false;
    QString melding;
    if (cbxAangever->isEnabled() && cbxAangever->isChecked())
        gelukt = StuurVIAverzoek(*dm, KlantIDVanPersoon(0), kJaar, melding);
    if (AangifteMetPartner() && cbxEchtgenoot->isEnabled() && cbxEchtgenoot->isChecked()) {
        QString partnerMelding;
        if (StuurVIAverzoek(*dm, KlantIDVanPersoon(1), kJaar, partnerMelding)) gelukt = true;
        else melding = partnerMelding;
    }
    // One placed request is enough to close the dialog; the error box appears only when neither
    // person's request was placed.
    if (gelukt) {
        accept();
        return;
    }
    ErrorMessage(QStringLiteral("Fout bij aanmaken VIA opvraagverzoek:\r\n") + melding, TMsgDlgType::mtError, mb::OK,
                 false, 0);
}

void RegistreerViaOpvragen()
{
    RegistreerActieWerk(QStringLiteral("axViadigipoort"), [](TTavHoofdForm* hoofd) {
        // Built anew for each action, so the names, the partner and the authorisations are those
        // of the return at that moment.
        TdlgViaOpvragen dialoog(hoofd);
        dialoog.exec();
    });
}
