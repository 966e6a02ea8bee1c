/*
 * Shows the stored assessments of the declarant and the partner and imports the selected ones into
 * the return. The registered action opens the window modally with a TImportResultaat as start
 * parameter; the first showing fills the list, and each import writes the card code and person
 * into that result. After closing, the action uses them to take the main form to the imported
 * cards. List rows carry an index into m_rijen, so the two are always cleared and filled together.
 */
#include "shell/aanslagimportdialog.h"

#include "controls/maakkeuzedialog.h"
#include "controls/resultatenwindow.h"
#include "database/datamodule.h"
#include "database/klantopzoeken.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "foundation/helpdiensten.h"
#include "foundation/tavfout.h"
#include "shell/hoofdacties.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"
#include "shell/statusregels.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The position in the rows of m_rijen, kept with each list row.
constexpr int kRijRol = Qt::UserRole + 1;

}  // namespace

TfrmImporteerAanslagen::TfrmImporteerAanslagen(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("frmImporteerAanslagen"));
    setWindowTitle(QStringLiteral("Importeer aanslagen"));
    resize(880, 360);
    auto* indeling = new QVBoxLayout(this);
    lvAanslagen = new QTreeWidget(this);
    lvAanslagen->setObjectName(QStringLiteral("lvAanslagen"));
    lvAanslagen->setRootIsDecorated(false);
    // Several assessments can be selected and imported in one go.
    lvAanslagen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvAanslagen->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvAanslagen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvAanslagen->setHeaderLabels({QStringLiteral("Naam"), QStringLiteral("Aanslagnummer"), QStringLiteral("Middel"),
                                  QStringLiteral("Aanslagtype"), QStringLiteral("Datum"), QStringLiteral("Verz.ink."),
                                  QStringLiteral("Belasting"), QStringLiteral("Voorheffing"), QStringLiteral("Overig"),
                                  QStringLiteral("Te betalen ")});
    for (int k : {5, 6, 7, 9}) lvAanslagen->headerItem()->setTextAlignment(k, Qt::AlignRight);
    indeling->addWidget(lvAanslagen);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    bbImport = VoegKnopToe(knoppen, QStringLiteral("Importeer"), "bbImport");
    bbClose = VoegKnopToe(knoppen, QStringLiteral("&Sluiten"), "bbClose");
    bbHElp = VoegKnopToe(knoppen, QStringLiteral("&Help"), "bbHElp");
    indeling->addLayout(knoppen);
    connect(bbImport, &QPushButton::clicked, this, &TfrmImporteerAanslagen::Importeer);
    connect(bbClose, &QPushButton::clicked, this, [this] { done(1); });
    connect(bbHElp, &QPushButton::clicked, this, [] {
        // The help service is optional; without one the button does nothing.
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("Aanslagen_importeren"));
    });
    // The question is a replaceable function, so the import code needs no knowledge of this
    // dialog.
    Vraag = [](const QString& toelichting, const QString& vraag, const QString& opties) {
        return MaakKeuzeUitTekst(toelichting, vraag, opties, false);
    };
}

// The parameter must point to a TImportResultaat or be null, as the cast checks nothing. The
// result is emptied at once, so closing without an import returns an empty code.
void TfrmImporteerAanslagen::EersteKeerGetoond(void* startParameter)
{
    m_uit = static_cast<TImportResultaat*>(startParameter);
    ResultaatCode.clear();
    ResultaatPersoon = 0;
    if (m_uit) *m_uit = TImportResultaat();
    VulLijst();
}

void TfrmImporteerAanslagen::VulLijst()
{
    lvAanslagen->setUpdatesEnabled(false);
    lvAanslagen->clear();
    m_rijen.clear();
    // An error ends the reading but keeps the rows already listed, for instance the declarant's
    // when the partner's fail. Catching it here also makes sure that updates are switched on
    // again.
    try {
        // ID 0 means that there is no client to read for this person, which is not an error.
        if (const qint32 klant = KlantIDVanPersoon(0); klant != 0) VulLijstVanKlant(klant);
        if (AangifteMetPartner())
            if (const qint32 partner = KlantIDVanPersoon(1); partner != 0) VulLijstVanKlant(partner);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij lezen van aanslagen:\r\n") + FoutTekst(e));
    }
    lvAanslagen->setUpdatesEnabled(true);
}

void TfrmImporteerAanslagen::VulLijstVanKlant(qint32 klantID)
{
    TTavDataModule* dm = GetDataModule();
    if (!dm) return;
    QString naam;
    GetKlantNaam(*dm, klantID, naam);
    const QIcon aanwezig = style()->standardIcon(QStyle::SP_DialogApplyButton);
    // The year is fixed here and has to agree with kJaar in the import code.
    for (const TAanslagRec& a : LeesImportAanslagen(*dm, klantID, 2021)) {
        TImportAanslag rij;
        if (!MaakImportAanslag(naam, a, rij)) continue;
        auto* item = new QTreeWidgetItem(lvAanslagen);
        const QString bedrag[] = {IntNaarTekstPunten(rij.Belastbaar, 10), IntNaarTekstPunten(rij.Belasting, 10),
                                  IntNaarTekstPunten(rij.Voorheffing, 10), IntNaarTekstPunten(rij.Overig, 10),
                                  IntNaarTekstPunten(rij.TeBetalen, 10)};
        const QStringList kolommen{rij.Naam, rij.Nummer, rij.Middel, rij.Soort, rij.Datum, bedrag[0],
                                   bedrag[1], bedrag[2], bedrag[3], bedrag[4]};
        for (int k = 0; k < kolommen.size(); ++k) item->setText(k, kolommen.at(k));
        for (int k : {5, 6, 7, 9}) item->setTextAlignment(k, Qt::AlignRight | Qt::AlignVCenter);
        // The icon is only a sign: the row can still be selected, and the import asks what to do
        // with the existing card.
        if (AanslagAanwezig(rij.Nummer)) item->setIcon(0, aanwezig);
        // Stored before the row is added, so the current size is exactly the index it will get: 0
        // for the first row.
        item->setData(0, kRijRol, int(m_rijen.size()));
        m_rijen.push_back(rij);
    }
}

void TfrmImporteerAanslagen::Importeer()
{
    std::vector<TImportAanslag> gekozen;
    // Walks the list from top to bottom, so cards are made in list order and not in the order of
    // selecting.
    for (int i = 0; i < lvAanslagen->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvAanslagen->topLevelItem(i);
        if (item->isSelected()) gekozen.push_back(m_rijen.at(size_t(item->data(0, kRijRol).toInt())));
    }
    TImportResultaat resultaat;
    // Without a partner 0 is passed, which the import matches to no row.
    ImporteerAanslagen(gekozen, KlantIDVanPersoon(0), AangifteMetPartner() ? KlantIDVanPersoon(1) : 0, Vraag,
                       resultaat);
    ResultaatCode = resultaat.Code;
    ResultaatPersoon = resultaat.Persoon;
    // Each press overwrites the previous result, so the caller sees the last import only. The text
    // lines are not passed on; they are shown below.
    if (m_uit) {
        m_uit->Code = resultaat.Code;
        m_uit->Persoon = resultaat.Persoon;
    }
    // No lines means that no card was written, so the return is not marked as changed and the list
    // can stay as it is.
    if (resultaat.Regels.isEmpty()) {
        ToonMelding(QStringLiteral("Geen aanslagen geimporteerd"), TMsgDlgType::mtInformation, mb::OK, 0);
        return;
    }
    AangifteGewijzigd() = true;
    ToonResultaten(resultaat.Regels, QStringLiteral("Geïmporteerde aanslagen"));
    // Refilling the list gives the rows just imported their icon and also clears the selection.
    VulLijst();
}

// True only when the last import set a card code; on false for want of a main form, `code` and
// `persoon` keep their values.
bool VraagImportAanslag(QString& code, int& persoon)
{
    TTavHoofdForm* hoofd = HoofdForm();
    if (!hoofd) return false;
    TfrmImporteerAanslagen* venster = nullptr;
    TImportResultaat uit;
    // The window writes into `uit` through this pointer, which works because the call returns only
    // after the modal dialog has closed.
    hoofd->DoeModaleDialoog(venster, &uit);
    code = uit.Code;
    persoon = uit.Persoon;
    return !code.isEmpty();
}

void RegistreerAanslagImport()
{
    RegistreerActieWerk(QStringLiteral("axAanslagenImporteren"), [](TTavHoofdForm* hoofd) {
        QString code;
        int persoon = 0;
        if (!VraagImportAanslag(code, persoon)) return;
        // Another kind of main form gives null here; the import is then done but no jump follows.
        if (auto* orv = qobject_cast<TOrvHoofdForm*>(hoofd)) {
            // The person is switched before the jump, so that the code is looked up with the
            // person whose cards were imported.
            if (persoon != orv->HuidigePersoon()) orv->ZetHuidigePersoon(persoon);
            orv->GaNaarTocTekst(code);
        }
    });
}
