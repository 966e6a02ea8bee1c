/*
 * Lets the user key in an assessment by hand and stores it. The constructor fills the fields from
 * the caller's record before it connects the signals, so the filling does not count as a change.
 * After that, an edit to a field that shapes the assessment number runs Ververs, which brings tax
 * code, period fields and number back in line. VerderClick builds a copy from the fields, checks
 * it, stores it and only then writes it back. The caller's record is held by reference and must
 * outlive the dialog.
 */
#include "shell/nieuweaanslagdialog.h"

#include "controls/kolomwaarden.h"
#include "controls/maskerinvoerform.h"
#include "database/aangifteinfo.h"
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/klantopzoeken.h"
#include "foundation/codetabellen.h"
#include "foundation/errormessage.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "workflow/ekaaanslag.h"
#include "workflow/handaanslag.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

struct TMiddelRij {
    int Code;
    const char* Tekst;
};

// The combo box is filled in this order and Middelcode() uses the combo index directly as a row
// number, so both must keep coming from this table. Each code occurs once, which lets a search by
// code end on one row.
constexpr TMiddelRij kMiddelen[] = {
    {110, "Inkomstenbelasting"},       {125, "VA/VT inkomstenbelasting"}, {150, "Ziekenfondswet"},
    {180, "Zorgverzekeringswet"},      {190, "VA zorgverzekeringswet"},   {140, "Waz"},
    {170, "Conserverende aanslag"},    {200, "Vennootschapbelasting"},    {210, "VA vennootschapsbelasting"},
    {400, "Loonbelasting"},            {300, "Omzetbelasting"},           {155, "Vooraf Ingevulde Aangifte"},
    {160, "Service Bericht Toeslagen"}, {310, "Intra Communautaire Prestaties"},
};

// A combo index beyond the list counts as its last row.
int Index(const QComboBox* combo)
{
    // Without a selection this gives -1, which the callers have to handle before they index a
    // table.
    const int i = combo->currentIndex();
    return i >= combo->count() ? combo->count() - 1 : i;
}

TTavDataModule& Dm()
{
    // Fetched again at each use, so no pointer to a closed database is kept here. The exception is
    // turned into a message in VerderClick.
    TTavDataModule* dm = GetDataModule();
    if (!dm) throw ETavFout(QStringLiteral("Geen database geopend"));
    return *dm;
}

bool Waarschuw(const QString& tekst)
{
    ToonMelding(tekst, TMsgDlgType::mtWarning, mb::OK, 0);
    return false;
}

}  // namespace

TdlgNieuweAanslag::TdlgNieuweAanslag(TAanslagRec& aanslag, QWidget* eigenaar) : QDialog(eigenaar), m_aanslag(aanslag)
{
    if (aanslag.KlantID == 0) throw ETavFout(QStringLiteral("Initialiseer: KlantID = 0"));
    setObjectName(QStringLiteral("dlgNieuweAanslag"));
    setWindowTitle(QStringLiteral("Nieuwe aanslag toevoegen (niet uit SBA/EKA)"));
    auto* kolom = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    kolom->addLayout(form);
    lKlant = new QLabel(this);
    form->addRow(QStringLiteral("Klant"), lKlant);
    edDatum = new QLineEdit(this);
    // Digits optional in every place, so that a date typed with fewer
    // digits ("1-7-2021") is read as the date it is.
    edDatum->setInputMask(QStringLiteral("00-00-0000"));
    ZetMaskerCursorBijKlik(edDatum);
    form->addRow(QStringLiteral("Datum"), edDatum);
    cmbMiddel = new QComboBox(this);
    for (const auto& m : kMiddelen) cmbMiddel->addItem(QString::fromUtf8(m.Tekst));
    form->addRow(QStringLiteral("Middel"), cmbMiddel);
    cmbSoortAanslag = new QComboBox(this);
    for (const auto& s : AanslagSoorten()) cmbSoortAanslag->addItem(QString::fromUtf8(s.Omschrijving));
    form->addRow(QStringLiteral("Soort aanslag"), cmbSoortAanslag);
    lPeriode = new QLabel(QStringLiteral("Periode"), this);
    cmbPeriode = new QComboBox(this);
    for (const auto& p : PeriodeCodes()) cmbPeriode->addItem(QString::fromUtf8(p.Omschrijving));
    form->addRow(lPeriode, cmbPeriode);
    lSubnummer = new QLabel(QStringLiteral("Subnummer"), this);
    edSubnummer = new QSpinBox(this);
    edSubnummer->setRange(0, 99);
    form->addRow(lSubnummer, edSubnummer);
    edFiNummer = new QLineEdit(this);
    edFiNummer->setMaxLength(9);
    form->addRow(QStringLiteral("Fiscaal nummer"), edFiNummer);
    edVolgnr = new QLineEdit(this);
    edVolgnr->setMaxLength(6);
    edVolgnr->setPlaceholderText(QStringLiteral("(Volgnr)"));
    clAanslagnummer = new QLabel(this);
    auto* nummer = new QHBoxLayout;
    nummer->addWidget(clAanslagnummer);
    nummer->addWidget(edVolgnr);
    form->addRow(QStringLiteral("Aanslagnummer"), nummer);
    auto* knoppen = new QHBoxLayout;
    btnVerder = new QPushButton(QStringLiteral("Verder..."), this);
    btnVerder->setDefault(true);
    btnAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    knoppen->addStretch();
    knoppen->addWidget(btnVerder);
    knoppen->addWidget(btnAnnuleren);
    kolom->addLayout(knoppen);

    // The record's data.
    QString naam;
    GetKlantNaam(Dm(), aanslag.KlantID, naam);
    lKlant->setText(naam);
    // Digits only, because the input mask supplies the hyphens: 01072021 shows as 01-07-2021.
    if (aanslag.Datum != 0) edDatum->setText(DatumTijdNaarQDateTime(aanslag.Datum).date().toString(QStringLiteral("ddMMyyyy")));
    int i = 0;
    for (const auto& s : AanslagSoorten()) {
        if (aanslag.AanslagCode == QLatin1String(s.Code)) cmbSoortAanslag->setCurrentIndex(i);
        ++i;
    }
    if (aanslag.AanslagCode.isEmpty()) {
        // A new record selects the blank kind row.
        i = 0;
        for (const auto& s : AanslagSoorten()) {
            if (QByteArrayView(s.Code).isEmpty()) cmbSoortAanslag->setCurrentIndex(i);
            ++i;
        }
    }
    i = 0;
    // A code that is not in the table leaves the first row selected, which is what the combo box
    // chose when it was filled.
    for (const auto& m : kMiddelen) {
        if (m.Code == aanslag.BelastingSoort) cmbMiddel->setCurrentIndex(i);
        ++i;
    }
    ZetPeriode(40);
    // The number held in an existing assessment number goes first. Only when that gives nothing is
    // the client's number for this kind of tax looked up.
    QString fi = BSNUitTekst(aanslag.Aanslagnummer);
    if (fi.isEmpty()) {
        ZoekFiNummer(Dm(), aanslag.KlantID, MiddelcodeNaarSoort(aanslag.BelastingSoort), fi);
        fi = NormaliseerBSN(fi);
    }
    edFiNummer->setText(fi.left(9));
    Ververs();

    const auto wijziging = [this] {
        m_gewijzigd = true;
        Ververs();
    };
    // textEdited and activated fire for user actions only. The setText and setCurrentIndex calls
    // in Ververs and in the handler below therefore neither mark the data as changed nor start
    // another refresh.
    connect(edDatum, &QLineEdit::textEdited, this, wijziging);
    // A date read is shown in full when the field is left.
    connect(edDatum, &QLineEdit::editingFinished, this, [this] {
        TDatumTijd datum = 0;
        QString fout;
        if (LeesDatum(datum, fout) && datum != 0)
            edDatum->setText(DatumTijdNaarQDateTime(datum).date().toString(QStringLiteral("ddMMyyyy")));
    });
    connect(cmbMiddel, &QComboBox::activated, this, wijziging);
    connect(cmbSoortAanslag, &QComboBox::activated, this, wijziging);
    connect(cmbPeriode, &QComboBox::activated, this, wijziging);
    connect(edSubnummer, &QSpinBox::valueChanged, this, wijziging);
    connect(edFiNummer, &QLineEdit::textEdited, this, wijziging);
    // The serial number is not part of the composed label, so no refresh is needed; VerderClick
    // joins the two when it stores.
    connect(edVolgnr, &QLineEdit::textEdited, this, [this] { m_gewijzigd = true; });
    connect(btnVerder, &QPushButton::clicked, this, &TdlgNieuweAanslag::VerderClick);
    connect(btnAnnuleren, &QPushButton::clicked, this, &TdlgNieuweAanslag::AnnulerenClick);
}

// No selection (-1) counts as row 0, which is code 110.
int TdlgNieuweAanslag::Middelcode() const { return kMiddelen[std::max(0, Index(cmbMiddel))].Code; }

QString TdlgNieuweAanslag::Soort() const
{
    const auto soorten = AanslagSoorten();
    const int i = Index(cmbSoortAanslag);
    return i < 0 ? QString() : QString::fromLatin1(soorten[static_cast<size_t>(i)].Code);
}

int TdlgNieuweAanslag::Periodecode() const
{
    const auto codes = PeriodeCodes();
    const int i = Index(cmbPeriode);
    return i < 0 ? codes[0].Code : codes[static_cast<size_t>(i)].Code;
}

// A code that is not in the list leaves the current selection as it is.
void TdlgNieuweAanslag::ZetPeriode(int code)
{
    int i = 0;
    for (const auto& p : PeriodeCodes()) {
        if (p.Code == code) cmbPeriode->setCurrentIndex(i);
        ++i;
    }
}

// True does not promise a date: text that is accepted but gives no valid day returns true with
// datum 0. Only false comes with a message.
bool TdlgNieuweAanslag::LeesDatum(TDatumTijd& datum, QString& fout) const
{
    datum = 0;
    fout.clear();
    // The date as the grids' date columns read it: "1-7-2021" is 1 July.
    QString tekst;
    if (!LeesGetypteDatum(edDatum->text(), tekst, fout)) return false;
    const QDate d = QDate::fromString(tekst, QStringLiteral("ddMMyyyy"));
    datum = d.isValid() ? QDateTimeNaarDatumTijd(QDateTime(d, QTime())) : 0;
    return true;
}

// Meant for use while the user is still typing: an unreadable date counts as 0, since LeesDatum
// clears the value first, and the message is dropped.
TDatumTijd TdlgNieuweAanslag::Datum() const
{
    TDatumTijd datum = 0;
    QString fout;
    LeesDatum(datum, fout);
    return datum;
}

// Works in a fixed order: read the fields, let the kind and date adjust the tax code, write code
// and period back, then compose the number. The flag m_bezig makes a nested call return at once.
void TdlgNieuweAanslag::Ververs()
{
    if (m_bezig) return;
    m_bezig = true;
    int code = Middelcode();
    const bool metPeriode = code == 300 || code == 310 || code == 400;
    // Taxes without a period choice use 40, whatever the hidden combo box still holds.
    int periode = metPeriode ? Periodecode() : 40;
    const QString soort = Soort();
    const TDatumTijd datum = Datum();
    const bool gedaan = DefAangifteAlGedaan(Dm(), m_aanslag.KlantID, m_aanslag.Jaar, datum);
    PasMiddelcodeAanBijSoort(code, periode, soort, gedaan);
    int i = 0;
    for (const auto& m : kMiddelen) {
        if (m.Code == code) cmbMiddel->setCurrentIndex(i);
        ++i;
    }
    // Tested again instead of reusing metPeriode, because the code may have changed in the call
    // above.
    const bool zichtbaar = code == 300 || code == 310 || code == 400;
    lPeriode->setVisible(zichtbaar);
    cmbPeriode->setVisible(zichtbaar);
    lSubnummer->setVisible(zichtbaar);
    edSubnummer->setVisible(zichtbaar);
    ZetPeriode(periode);
    if (cmbPeriode->currentIndex() < 0) cmbPeriode->setCurrentIndex(0);
    // Composed last, so that it uses the adjusted tax code and the period that was just selected.
    clAanslagnummer->setText(SamengesteldAanslagnummer(edFiNummer->text(), code, soort, m_aanslag.Jaar,
                                                       edSubnummer->value(), Periodecode()));
    m_bezig = false;
}

void TdlgNieuweAanslag::VerderClick()
{
    try {
        Ververs();
        // Work happens on a copy, so a refused check, a cancelled question or a failed store
        // leaves the caller's record as it was.
        TAanslagRec a = m_aanslag;
        a.BelastingSoort = Middelcode();
        a.AanslagCode = Soort();
        QString datumFout;
        if (!LeesDatum(a.Datum, datumFout)) {
            Waarschuw(QStringLiteral("Datum: ") + datumFout);
            edDatum->setFocus();
            return;
        }
        const bool metPeriode = a.BelastingSoort == 300 || a.BelastingSoort == 310 || a.BelastingSoort == 400;
        const int subNummer = edSubnummer->value();
        int periode = metPeriode ? Periodecode() : 40;
        const QString fout = ControleerHandAanslag(a, subNummer, periode);
        // This one message waits until after the question below; the others stop the user here.
        if (!fout.isEmpty() && fout != QLatin1String("Middel niet aangegeven")) {
            Waarschuw(fout);
            return;
        }
        // Yes turns code 110 into 125, No keeps 110, and Cancel returns to the open dialog with
        // nothing stored.
        if (IsVoorlopigeAanslag(a.AanslagCode) && a.BelastingSoort == 110) {
            const int antwoord = ToonMelding(QStringLiteral("Is deze aanslag op grond van een ingestuurde VA?"),
                                             TMsgDlgType::mtConfirmation, mb::Yes | mb::No | mb::Cancel, 0);
            if (antwoord == mr::Cancel) return;
            if (antwoord == mr::Yes) a.BelastingSoort = 125;
        }
        // Must follow the question above, since a 110 that has just become 125 needs period 99 in
        // the search for its return.
        if (a.BelastingSoort == 125 || a.BelastingSoort == 190 || a.BelastingSoort == 210) periode = 99;
        if (!fout.isEmpty()) {
            Waarschuw(fout);
            return;
        }
        // Only Ignore goes on to store a calculated assessment; OK or closing the message returns
        // to the dialog.
        if (a.AanslagCode == QLatin1String("CALC") &&
            ToonMelding(QStringLiteral("Berekende aanslagen worden automatisch gevuld"), TMsgDlgType::mtWarning,
                        mb::OK | mb::Ignore, 0) != mr::Ignore)
            return;
        a.Aanslagnummer = AanslagnummerMetVolgnummer(clAanslagnummer->text(), edVolgnr->text());
        // A link to a return that the record already has is kept; the search only fills an empty
        // one.
        if (a.AangifteID == 0)
            a.AangifteID = ZoekAangifteID(a.KlantID, MiddelcodeNaarSoort(a.BelastingSoort), periode, a.Jaar, subNummer);
        a.Flag = 1;
        BergAanslag(Dm(), a);
        // Copied back only after the store has succeeded, so an accepted dialog means the caller
        // holds the stored data.
        m_aanslag = a;
        accept();
    } catch (const std::exception& e) {
        // An ETavFout carries its own message text; other exceptions only offer what(), read as
        // UTF-8. The dialog stays open either way.
        const auto* t = dynamic_cast<const ETavFout*>(&e);
        FoutMelding(t ? t->Melding() : QString::fromUtf8(e.what()));
    }
}

void TdlgNieuweAanslag::AnnulerenClick()
{
    // The question appears only after an edit by the user; an untouched dialog closes at once.
    if (m_gewijzigd &&
        ToonMelding(QStringLiteral("Wilt u dit scherm sluiten zonder de gewijzigde gegevens op te slaan?"),
                    TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes)
        return;
    reject();
}
