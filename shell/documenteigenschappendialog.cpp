/*
 * Shows one database document's properties and stores a changed name, description or document
 * group. The first showing loads the record into m_rec and fills the controls; from then on m_rec
 * is the reference for the name checks. OK works on a copy in a fixed order: check the name, move
 * the document if confirmed, store the rest. The dialog closes with 1 after storing and with 2
 * when cancelled or when the document cannot be found.
 */
#include "shell/documenteigenschappendialog.h"

#include "database/beheerderrechten.h"
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/documentgroepen.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "foundation/tavfout.h"
#include "shell/documenteigenschappen.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An invalid moment gives empty text, so the label stays blank.
QString Moment(TDatumTijd x)
{
    const QDateTime moment = DatumTijdNaarQDateTime(x);
    return moment.isValid() ? moment.toString(QStringLiteral("dd-MM-yyyy hh:mm")) : QString();
}

}  // namespace

TdlgDocumentEigenschappen::TdlgDocumentEigenschappen(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgDocumentEigenschappen"));
    setWindowTitle(QStringLiteral("Document eigenschappen"));
    edNaam = new QLineEdit(this);
    edNaam->setObjectName(QStringLiteral("edNaam"));
    edOmschrijving = new QLineEdit(this);
    edOmschrijving->setObjectName(QStringLiteral("edOmschrijving"));
    edOmschrijving->setMaxLength(50);
    cbDocumentgroep = new QComboBox(this);
    LDocumentgroep = new QLabel(QStringLiteral("Documentgroep"), this);
    LDatumAanmaak = new QLabel(this);
    LDatumWijziging = new QLabel(this);
    LStatus = new QLabel(this);
    LStatus->setObjectName(QStringLiteral("LStatus"));
    LDubbel = new QLabel(this);
    LDubbel->setObjectName(QStringLiteral("LDubbel"));
    LDubbel->setStyleSheet(QStringLiteral("color: red"));
    lbGebruikers = new QListWidget(this);
    // The user lines are columns padded with blanks, which only line up in a fixed-width font. The
    // heading above the list uses the same font and the same width of 30 for that reason.
    lbGebruikers->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lbGebruikers->setMinimumHeight(lbGebruikers->fontMetrics().height() * 6 + 8);

    auto* velden = new QFormLayout;
    auto* naamRij = new QHBoxLayout;
    naamRij->addWidget(edNaam, 1);
    naamRij->addWidget(LDubbel);
    velden->addRow(QStringLiteral("Naam document"), naamRij);
    velden->addRow(QStringLiteral("Omschrijving"), edOmschrijving);
    velden->addRow(LDocumentgroep, cbDocumentgroep);
    velden->addRow(QStringLiteral("Datum aangemaakt"), LDatumAanmaak);
    velden->addRow(QStringLiteral("Datum gewijzigd"), LDatumWijziging);
    auto* kop = new QLabel(QStringLiteral("Gebruiker").leftJustified(30, QLatin1Char(' ')) +
                               QStringLiteral("Eerste gebruik Laatste gebruik"),
                           this);
    kop->setFont(lbGebruikers->font());
    bbOk = new QPushButton(QStringLiteral("OK"), this);
    bbOk->setDefault(true);
    bbAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbAnnuleren);
    auto* laag = new QVBoxLayout(this);
    laag->addLayout(velden);
    laag->addWidget(LStatus);
    laag->addWidget(kop);
    laag->addWidget(lbGebruikers);
    laag->addLayout(knoppen);

    // Only the characters a document name may hold stay in the field.
    connect(edNaam, &QLineEdit::textEdited, this, [this](const QString& tekst) {
        const QString schoon = ToegestaneNaamTekens(tekst);
        if (schoon != tekst) {
            // setText moves the cursor to the end, so its place is worked out beforehand. Typing
            // ":" after "ab" in "abc" gives "ab:c" with the cursor at 3; one character is removed,
            // and the cursor returns to 2.
            const int plek = edNaam->cursorPosition() - static_cast<int>(tekst.size() - schoon.size());
            edNaam->setText(schoon);
            edNaam->setCursorPosition(std::max(0, plek));
        }
        NaamGewijzigd();
    });
    connect(bbOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(bbAnnuleren, &QPushButton::clicked, this, [this] { done(2); });
}

// The start parameter points to a qint32 with the document number; a null pointer counts as number
// 0. The rest of the dialog relies on the record read here.
void TdlgDocumentEigenschappen::EersteKeerGetoond(void* startParameter)
{
    TTavDlgForm::EersteKeerGetoond(startParameter);
    TTavDataModule* dm = GetDataModule();
    const qint64 id = startParameter ? *static_cast<const qint32*>(startParameter) : 0;
    if (!dm || !GetDocument(*dm, id, m_rec, true)) {
        // Raised at the user's action, not out of the window's showing.
        Melding(QStringLiteral("document met DocNr = ") + QString::number(id) + QStringLiteral(" niet gevonden"),
                TMsgDlgType::mtError, mb::OK);
        // Queued, so the dialog closes from the event loop once the showing has finished and not
        // in the middle of it.
        QMetaObject::invokeMethod(this, [this] { done(2); }, Qt::QueuedConnection);
        return;
    }
    m_beveiligd = IsBeveiligdeDatabase(*dm);
    if (m_beveiligd) {
        QStringList groepen;
        // A failure is reported and the dialog carries on with whatever groups were returned.
        if (!GetUserAccounts(*dm, ModuleStaat(*dm).HuidigeGebruiker.Gebruikersnaam, groepen, true))
            Melding(QStringLiteral("Fout bij halen opslagtabellen:\n\r") + dm->LaatsteFout(), TMsgDlgType::mtError,
                    mb::OK);
        cbDocumentgroep->addItems(groepen);
        // When the document's group is not among the user's groups, indexOf gives -1 and nothing
        // is selected; Ok() then leaves the group alone.
        cbDocumentgroep->setCurrentIndex(
            static_cast<int>(groepen.indexOf(GetDocumentgroepNaam(m_rec.Blobtabel), 0)));
    }
    cbDocumentgroep->setVisible(m_beveiligd);
    LDocumentgroep->setVisible(m_beveiligd);
    LDatumAanmaak->setText(Moment(m_rec.DatumInvoer));
    LDatumWijziging->setText(Moment(m_rec.DatumMutatie));
    LStatus->setText(DocumentStatusTekst(m_rec.Flag));
    edNaam->setText(DocumentNaamVeld(m_rec.Bestandsnaam));
    edOmschrijving->setText(m_rec.Omschrijving);
    int aantal = 0;
    // Filling the name field by code does not trigger the typing check, so the duplicate line is
    // set here. It counts all active documents with the stored name: 2 shows "Komt 2x voor", 1
    // shows nothing.
    ZoekDocumentOpNaam(*dm, m_rec.Bestandsnaam, m_rec.SoortDocument, ActieveDocumentFlags(), aantal);
    LDubbel->setText(DubbelTekst(aantal));
    // The history is extra information: when it cannot be read, the user gets a message and can
    // still edit the properties.
    try {
        lbGebruikers->addItems(DocumentGebruikersRegels(*dm, m_rec.ID));
    } catch (const std::exception& e) {
        Melding(QStringLiteral("Fout bij ophalen DocumentenGebruikers\r\n") + FoutTekst(e), TMsgDlgType::mtError, mb::OK);
    }
}

// Compares with the stored name in m_rec, so typing the original name again clears the line.
void TdlgDocumentEigenschappen::NaamGewijzigd()
{
    if (TTavDataModule* dm = GetDataModule()) LDubbel->setText(NaamControleTekst(*dm, m_rec, edNaam->text()));
}

void TdlgDocumentEigenschappen::Ok()
{
    TTavDataModule* dm = GetDataModule();
    if (!dm) return;
    // A refused name leaves everything as it was: the document stays in its group.
    if (const QString fout = DocumentNaamFout(*dm, m_rec, edNaam->text()); !fout.isEmpty()) {
        Melding(fout, TMsgDlgType::mtWarning, mb::OK);
        return;
    }
    // Changes go into a copy; m_rec keeps the loaded values until everything has been stored, so a
    // refusal leaves the dialog's reference intact.
    TTavDocumentRec rec = m_rec;
    if (m_beveiligd && cbDocumentgroep->currentIndex() >= 0) {
        const QString tabel = GetTabelVanDocumentgroep(cbDocumentgroep->currentText());
        // The question comes only for a really different table, since blanks and case are ignored.
        // Answering No skips the move but still stores the name and description.
        if (tabel.trimmed().compare(m_rec.Blobtabel.trimmed(), Qt::CaseInsensitive) != 0 &&
            Melding(QStringLiteral("Weet u zeker dat u het document naar een andere \r\ndocumentgroep wilt verplaatsen?"),
                    TMsgDlgType::mtConfirmation, mb::Yes | mb::No) == mr::Yes) {
            try {
                VerplaatsNaarDocumentgroep(*dm, m_rec.ID, tabel);
                // Read again after the move, so the record stored below starts from the row as it
                // is now and not from the values loaded at opening.
                GetDocument(*dm, m_rec.ID, rec, true);
            } catch (const std::exception& e) {
                Melding(QStringLiteral("Fout bij verplaatsen naar andere documentgroep:\r\n") + FoutTekst(e),
                        TMsgDlgType::mtError, mb::OK);
            }
        }
    }
    // The name is checked once more inside this call, so one taken since the first check still
    // keeps the dialog open.
    const QString fout = BergDocumentEigenschappen(*dm, rec, edNaam->text(), edOmschrijving->text());
    if (!fout.isEmpty()) {
        Melding(fout, TMsgDlgType::mtWarning, mb::OK);
        return;
    }
    m_rec = rec;
    done(1);
}

// All messages of the dialog pass through here, because event() depends on the flag. Restoring the
// old value instead of false lets messages nest.
int TdlgDocumentEigenschappen::Melding(const QString& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen)
{
    // The dialog keeps the activation while its own message is shown.
    const bool vorig = m_melding;
    m_melding = true;
    const int antwoord = ToonMelding(tekst, soort, knoppen, 0);
    m_melding = vorig;
    return antwoord;
}

// Only a deactivation during an own message bypasses TTavDlgForm and goes to TTavBasisForm
// directly; when no message is showing, TTavDlgForm handles it as usual.
bool TdlgDocumentEigenschappen::event(QEvent* e)
{
    if (m_melding && e->type() == QEvent::WindowDeactivate) return TTavBasisForm::event(e);
    return TTavDlgForm::event(e);
}
