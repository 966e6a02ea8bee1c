/*
 * Records whether the client approves the return, with a remark, a date and, where approval goes
 * by PIN, the PIN codes. The radio buttons drive the explanation text, and ZetDatum keeps the
 * stored date, its label and the warning mark together. Ok runs through ZetStatusClick: the choice
 * is checked, a refusal is confirmed or the PINs are stored, and only then is the status written
 * through the data module. The dialog closes with mr::Yes or mr::No after a successful write; each
 * earlier stop leaves it open with the input intact.
 */
#include "shell/terugkoppelingklantdialog.h"

#include "controls/kiesdatumdialog.h"
#include "database/datamodule.h"
#include "database/gebruikers.h"
#include "filing/klantakkoord.h"
#include "filing/rvxmappen.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/inloggegevens.h"
#include "foundation/tavfout.h"
#include "foundation/varbinding.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/klantterugkoppeling.h"
#include "shell/orvhoofdform.h"
#include "shell/statusregels.h"
#include "shell/verzendmedium.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kMaxOpmerking = 255;

// Null when the main window is absent or of another type, so callers test the result before using
// it.
TOrvHoofdForm* Hoofd() { return dynamic_cast<TOrvHoofdForm*>(TTavDlgForm::HoofdForm()); }

// Gives the data module only while it is connected; callers can treat null as "no database"
// without a second check.
TTavDataModule* Verbonden()
{
    TTavDataModule* dm = GetDataModule();
    return dm && dm->IsVerbonden() ? dm : nullptr;
}

// The eight-digit form shared by the date label, the date chooser and the status call: 5 March
// 2023 becomes "05032023". WijzigDatum parses with the same pattern, so the two must change
// together.
QString DatumTekst(const QDate& d) { return d.toString(QStringLiteral("ddMMyyyy")); }

}  // namespace

TdlgTerugkoppelingKlant::TdlgTerugkoppelingKlant(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgTerugkoppelingKlant"));
    setWindowTitle(QStringLiteral("Terugkoppeling klant"));
    auto* indeling = new QVBoxLayout(this);

    auto* keuze = new QGroupBox(QStringLiteral("Nieuwe status"), this);
    keuze->setObjectName(QStringLiteral("rgNieuweStatus"));
    rbAkkoord = new QRadioButton(QStringLiteral("Klant gaat akkoord"), keuze);
    rbAkkoord->setObjectName(QStringLiteral("rbAkkoord"));
    rbNietAkkoord = new QRadioButton(QStringLiteral("Klant gaat niet akkoord"), keuze);
    rbNietAkkoord->setObjectName(QStringLiteral("rbNietAkkoord"));
    auto* keuzeIndeling = new QVBoxLayout(keuze);
    keuzeIndeling->addWidget(rbAkkoord);
    keuzeIndeling->addWidget(rbNietAkkoord);
    indeling->addWidget(keuze);

    eeAkkoord = new QPlainTextEdit(this);
    eeAkkoord->setObjectName(QStringLiteral("eeAkkoord"));
    eeAkkoord->setReadOnly(true);
    eeAkkoord->setMaximumHeight(110);
    indeling->addWidget(eeAkkoord);

    auto* gegevens = new QGridLayout;
    gegevens->addWidget(new QLabel(QStringLiteral("Medewerker:"), this), 0, 0);
    LMedewerker = new QLabel(this);
    LMedewerker->setObjectName(QStringLiteral("LMedewerker"));
    gegevens->addWidget(LMedewerker, 0, 1, 1, 3);
    gegevens->addWidget(new QLabel(QStringLiteral("Datum:"), this), 1, 0);
    Ldatum = new QLabel(this);
    Ldatum->setObjectName(QStringLiteral("Ldatum"));
    gegevens->addWidget(Ldatum, 1, 1);
    LDatNok = new QLabel(QStringLiteral("??"), this);
    LDatNok->setObjectName(QStringLiteral("LDatNok"));
    LDatNok->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LDatNok->setToolTip(QStringLiteral("De datum ligt ver van vandaag"));
    LDatNok->hide();
    gegevens->addWidget(LDatNok, 1, 2);
    btnWijzigDatum = new QPushButton(QStringLiteral("wijzigen..."), this);
    btnWijzigDatum->setObjectName(QStringLiteral("btnWijzigDatum"));
    gegevens->addWidget(btnWijzigDatum, 1, 3);
    indeling->addLayout(gegevens);

    // Index 0 is the aangever and 1 the partner, here and in the other loops. The rows go into the
    // grid already placed above, at row 2 + p, so 2 and 3.
    for (int p = 0; p <= 1; ++p) {
        ePincode[p] = new QLineEdit(this);
        ePincode[p]->setObjectName(p == 0 ? QStringLiteral("ePincodeAangever") : QStringLiteral("ePincodePartner"));
        ePincode[p]->setEchoMode(QLineEdit::Password);
        ePincode[p]->setMaxLength(5);
        auto* label = new QLabel(p == 0 ? QStringLiteral("Pincode aangever:") : QStringLiteral("Pincode partner:"), this);
        gegevens->addWidget(label, 2 + p, 0);
        gegevens->addWidget(ePincode[p], 2 + p, 1);
        // Only a person who approves with a PIN types one.
        const bool metPin = (p == 0 || AangifteMetPartner()) && VerzendMedium(p) == QLatin1String("n");
        // This is decided once, while the dialog is built. BewaarPincodes does not work it out
        // again but reads it back from the visibility of the field, so hiding a field also exempts
        // that person from the PIN check.
        label->setVisible(metPin);
        ePincode[p]->setVisible(metPin);
    }

    indeling->addWidget(new QLabel(QStringLiteral("Opmerking:"), this));
    mOpmerking = new QPlainTextEdit(this);
    mOpmerking->setObjectName(QStringLiteral("mOpmerking"));
    mOpmerking->setMaximumHeight(80);
    indeling->addWidget(mOpmerking);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    bbZetStatus = VoegKnopToe(knoppen, QStringLiteral("Ok"), "bbZetStatus");
    bbAnnuleren = VoegKnopToe(knoppen, QStringLiteral("Annuleren"), "bbAnnuleren");
    indeling->addLayout(knoppen);

    connect(rbAkkoord, &QRadioButton::toggled, this, [this] { KeuzeGewijzigd(); });
    connect(rbNietAkkoord, &QRadioButton::toggled, this, [this] { KeuzeGewijzigd(); });
    connect(mOpmerking, &QPlainTextEdit::textChanged, this, [this] {
        const QString tekst = mOpmerking->toPlainText();
        // Setting the text fires textChanged again; that second call finds exactly 255 characters
        // and stops, so there is no endless loop.
        if (tekst.size() > kMaxOpmerking) mOpmerking->setPlainText(tekst.left(kMaxOpmerking));
    });
    connect(btnWijzigDatum, &QPushButton::clicked, this, [this] { WijzigDatum(); });
    connect(bbZetStatus, &QPushButton::clicked, this, [this] { ZetStatusClick(); });
    connect(bbAnnuleren, &QPushButton::clicked, this, [this] { done(mr::Cancel); });
    // Must come after Ldatum and LDatNok are made, because ZetDatum writes to both.
    ZetDatum(QDate::currentDate());
}

// The name needs a connection; without one the label simply stays empty and the dialog still
// opens.
void TdlgTerugkoppelingKlant::EersteKeerGetoond(void*)
{
    if (TTavDataModule* dm = Verbonden())
        LMedewerker->setText(GetGebruikersNaam(*dm, IngelogdeGebruikerID(*dm)));
}

void TdlgTerugkoppelingKlant::ToonHelp()
{
    // The topic is set before the base class is called, so that it is in place when the base
    // handles the help request.
    BindingStatus().HelpOnderwerp = QStringLiteral("Akkoord_en_verzend");
    TTavDlgForm::ToonHelp();
}

// The one place that changes m_datum. Going through it keeps the label and the red mark in step
// with the date that ZetStatusClick later writes.
void TdlgTerugkoppelingKlant::ZetDatum(const QDate& datum)
{
    m_datum = datum;
    Ldatum->setText(DatumVoluit(DatumTekst(datum)));
    LDatNok->setVisible(AkkoordDatumAfwijkend(datum, QDate::currentDate()));
}

void TdlgTerugkoppelingKlant::KeuzeGewijzigd()
{
    // Both buttons report their toggles here, so a switch from one to the other runs this twice;
    // the text is rebuilt from the current state each time. With neither button chosen there is
    // nothing to explain.
    if (!rbAkkoord->isChecked() && !rbNietAkkoord->isChecked()) return;
    QStringList media;
    // The list holds the aangever's medium first and the partner's second, or one entry for a
    // return without a partner.
    for (int p = 0; p <= 1; ++p)
        if (p == 0 || AangifteMetPartner()) media << VerzendMedium(p);
    eeAkkoord->setPlainText(AkkoordUitleg(rbAkkoord->isChecked(), media, RvxStaat().UseRVXdatabase).join(u'\n'));
}

void TdlgTerugkoppelingKlant::WijzigDatum()
{
    QString tekst = DatumTekst(m_datum);
    // The chooser works on the text, which is turned back into a date only when it returns true;
    // otherwise the old date stays.
    if (KiesDatum(tekst, 8)) ZetDatum(QDate::fromString(tekst, QStringLiteral("ddMMyyyy")));
}

void TdlgTerugkoppelingKlant::ZetStatusClick()
{
    if (!rbAkkoord->isChecked() && !rbNietAkkoord->isChecked()) {
        ToonMelding(QStringLiteral("Geen keuze tussen akkoord/niet akkoord gemaakt"), TMsgDlgType::mtInformation, mb::OK,
                    0);
        return;
    }
    const bool akkoord = rbAkkoord->isChecked();
    const QString opmerking = mOpmerking->toPlainText().left(kMaxOpmerking);
    // Only a refusal asks for confirmation, showing the remark that will be stored. Any answer
    // other than OK returns to the dialog.
    if (!akkoord && ToonMelding(QStringLiteral("De klant gaat NIET akkoord  \r\nmet de in te sturen aangifte: \r\n") + opmerking,
                                TMsgDlgType::mtConfirmation, mb::OK | mb::Abort, 0) != mr::OK)
        return;
    // PINs are stored before the status is written, so a PIN that is rejected or cannot be kept
    // never leads to a recorded approval. A refusal skips them altogether.
    if (akkoord && !BewaarPincodes()) return;
    try {
        TOrvHoofdForm* hoofd = Hoofd();
        TTavDataModule* dm = Verbonden();
        // Thrown rather than reported here, so a missing connection takes the same route as a
        // failed write: one message, and the dialog stays open for another try.
        if (!hoofd || !dm) throw ETavFout(QStringLiteral("Geen verbinding met de database"));
        ZetKlantTerugkoppeling(*dm, hoofd->StatusRegels, akkoord, opmerking, DatumTekst(m_datum));
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij het zetten van de status: \r\n") + FoutTekst(e));
        return;
    }
    done(akkoord ? mr::Yes : mr::No);
}

bool TdlgTerugkoppelingKlant::BewaarPincodes()
{
    for (int p = 0; p <= 1; ++p) {
        // Visibility is asked relative to the dialog, so the answer depends on the field having
        // been hidden and not on whether the dialog itself is on screen.
        if (!ePincode[p]->isVisibleTo(this)) continue;
        const QString pin = ePincode[p]->text();
        const QString wie = p == 0 ? QStringLiteral("de aangever") : QStringLiteral("de partner");
        if (!PincodeGeldig(pin)) {
            ToonMelding(QStringLiteral("Vul de pincode van ") + wie + QStringLiteral(" in (5 tekens)"),
                        TMsgDlgType::mtWarning, mb::OK, 0);
            return false;
        }
        // The PIN is filed under that person's p_BerichtID field, which keeps the two persons'
        // codes apart.
        if (!BewaarPincode(PersoonVeld(p, pveld::p_BerichtID), pin)) {
            // The PIN is kept nowhere else: without a secret store no
            // approval by PIN can be recorded on this workstation.
            FoutMelding(QStringLiteral("De pincode van ") + wie +
                        QStringLiteral(" kan niet in de wachtwoordkluis van het bureaublad worden bewaard. ") +
                        GeheimenOpslagOorzaak() +
                        QStringLiteral("\r\nZonder wachtwoordkluis kan een akkoord met pincode op deze werkplek niet "
                                       "worden vastgelegd. Installeer een wachtwoordkluis (bijvoorbeeld het pakket "
                                       "gnome-keyring), log opnieuw in op het bureaublad en probeer het nog eens."));
            return false;
        }
    }
    return true;
}

int ToonTerugkoppelingKlant()
{
    TOrvHoofdForm* hoofd = Hoofd();
    // Without a suitable main window no dialog appears and the caller gets mr::Cancel, the same
    // result as the Annuleren button gives.
    if (!hoofd) return mr::Cancel;
    TdlgTerugkoppelingKlant* dialoog = nullptr;
    return hoofd->DoeModaleDialoog(dialoog, nullptr);
}
