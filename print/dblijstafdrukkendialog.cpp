/*
 * Lets the user choose what to print of a database list, prints it into the preview and shows the
 * result. TLijstBron presents the list widget to DrukLijst, which runs inside Verder on the same
 * thread as the dialog. The stop button therefore just sets StopAfdrukken on the list, and the
 * print loop notices it after the next row. The pages travel through the shared AfdrukStaat(), the
 * options through m_opties, and both must be filled before the preview window opens.
 */
#include "print/dblijstafdrukkendialog.h"

#include "controls/tavdblijstform.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukinstellingendialog.h"
#include "print/afdrukkeuze.h"
#include "print/afdrukstaat.h"
#include "print/dblijstafdruk.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The database list as the print run sees it.
class TLijstBron : public TDbLijstAfdrukBron {
public:
    explicit TLijstBron(TTavDbLijst& lijst) : m_lijst(lijst) {}
    QString Caption() const override { return m_lijst.Caption; }
    int KolomAantal() const override { return int(m_lijst.Kolommen().size()); }
    int KolomPixelBreedte(int k) const override
    {
        const TDbKolom& kolom = Kolom(k);
        // Width 0 hides the column from the print, whatever its width on screen.
        if (m_lijst.DorKleuren && kolom.VeldNaam == QStringLiteral("TypeKlantKleur")) return 0;
        return kolom.Breedte;
    }
    char KolomUitlijning(int k) const override
    {
        const Qt::Alignment a = Kolom(k).Uitlijning;
        // Right is tested first, then centred; other alignments, including none set, count as
        // left.
        return (a & Qt::AlignRight) ? 'R' : (a & Qt::AlignHCenter) ? 'M' : 'L';
    }
    QString KolomTitel(int k) const override
    {
        QString titel = Kolom(k).Titel;
        // The hook works on a local copy. It runs before the title is split at the underscore, and
        // once for each of the two title lines, so it should give the same answer each time.
        if (m_lijst.OnPrintColumnTitle) m_lijst.OnPrintColumnTitle(Kolom(k), titel);
        return titel;
    }
    QString Waarde(int rij, int k) const override
    {
        // Takes the text the model displays for the cell, which the hook can then adapt for print.
        QString waarde = m_lijst.Model()->index(rij, k).data().toString();
        if (m_lijst.OnPrintColumn) m_lijst.OnPrintColumn(Kolom(k), waarde);
        return waarde;
    }
    int RijAantal() const override { return m_lijst.RijAantal(); }
    QList<int> GeselecteerdeRijen() const override { return m_lijst.GeselecteerdeRijen(); }
    bool MeervoudigeSelectie() const override { return m_lijst.selectionMode() != QAbstractItemView::SingleSelection; }
    QStringList& ExtraPrintKop() override { return m_lijst.ExtraPrintKop; }
    bool MoetStoppen() override
    {
        // The print keeps the event loop waiting, so without this call a click on "Stoppen" would
        // not be handled until the print was over.
        QApplication::processEvents();
        return m_lijst.StopAfdrukken;
    }

private:
    const TDbKolom& Kolom(int k) const { return m_lijst.Kolommen().at(size_t(k)); }
    TTavDbLijst& m_lijst;
};

}  // namespace

TfrmTavDBlijstAfdrukken::TfrmTavDBlijstAfdrukken(TTavDbLijst* lijst, QWidget* eigenaar)
    : QDialog(eigenaar), m_lijst(lijst)
{
    setObjectName(QStringLiteral("frmTavDBlijstAfdrukken"));
    setWindowTitle(QStringLiteral("Afdrukken lijst"));
    auto* indeling = new QHBoxLayout(this);
    auto* wat = new QGroupBox(QStringLiteral("Wat wilt u afdrukken?"), this);
    auto* keuze = new QVBoxLayout(wat);
    rbHeleLijst = new QRadioButton(QStringLiteral("Hele lijst"), wat);
    rbSelectie = new QRadioButton(QStringLiteral("Alleen geselecteerde regels"), wat);
    keuze->addWidget(rbHeleLijst);
    keuze->addWidget(rbSelectie);
    indeling->addWidget(wat, 1);
    auto* knoppen = new QVBoxLayout;
    const auto knop = [this, knoppen](const QString& tekst, const char* naam) {
        auto* k = new QPushButton(tekst, this);
        k->setObjectName(QLatin1String(naam));
        // Buttons in a dialog are auto-default, so Enter would press whichever has the focus; with
        // this off, Enter goes to the default button set below.
        k->setAutoDefault(false);
        knoppen->addWidget(k);
        return k;
    };
    bbAfdrukken = knop(QStringLiteral("Verder..."), "bbAfdrukken");
    bbAfdrukken->setDefault(true);
    bbStoppen = knop(QStringLiteral("Stoppen"), "bbStoppen");
    // Takes the place of bbAfdrukken once Verder starts the print.
    bbStoppen->hide();
    bbCancel = knop(QStringLiteral("Annuleren"), "bbCancel");
    bbPrinterInstellingen = knop(QStringLiteral("Printer instellingen..."), "bbPrinterInstellingen");
    bbKolommen = knop(QStringLiteral("Kolommen kiezen..."), "bbKolommen");
    bbOpmaak = knop(QStringLiteral("Afdrukinstellingen..."), "bbOpmaak");
    knoppen->addStretch();
    indeling->addLayout(knoppen);

    // With more than one row selected the dialog opens on the selection, otherwise on the whole
    // list. A list with single selection cannot choose the selection at all.
    const bool meervoudig = lijst->selectionMode() != QAbstractItemView::SingleSelection;
    rbSelectie->setEnabled(meervoudig);
    (meervoudig && lijst->GeselecteerdeRijen().size() > 1 ? rbSelectie : rbHeleLijst)->setChecked(true);
    // The printer setup is a registered service; without one the button is disabled.
    bbPrinterInstellingen->setEnabled(static_cast<bool>(AfdrukDialoogDiensten().printerInstellingen));

    connect(bbAfdrukken, &QPushButton::clicked, this, &TfrmTavDBlijstAfdrukken::Verder);
    connect(bbStoppen, &QPushButton::clicked, this, [this] { m_lijst->StopAfdrukken = true; });
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbPrinterInstellingen, &QPushButton::clicked, this, [] {
        if (AfdrukDialoogDiensten().printerInstellingen) AfdrukDialoogDiensten().printerInstellingen();
    });
    connect(bbKolommen, &QPushButton::clicked, this, [this] { m_lijst->KiesKolommen(); });
    connect(bbOpmaak, &QPushButton::clicked, this, &TfrmTavDBlijstAfdrukken::Opmaak);
}

bool TfrmTavDBlijstAfdrukken::AlleenSelectie() const { return rbSelectie->isChecked(); }

void TfrmTavDBlijstAfdrukken::Verder()
{
    bbAfdrukken->hide();
    bbStoppen->show();
    // The print handles window events between rows, so these controls are switched off to keep the
    // choice and the printer setup as they were at the start.
    bbPrinterInstellingen->setEnabled(false);
    rbHeleLijst->setEnabled(false);
    rbSelectie->setEnabled(false);
    TAfdrukStaat& s = AfdrukStaat();
    s.VoorbeeldInLijst = true;  // printed lines go to a new preview collection
    // The flags and the output kind must be set before DrukLijst, because DrukPaginaKop and
    // SchrijfPaginaRegel look at VoorbeeldInLijst to decide where pages and lines go.
    s.VoorbeeldOpnieuw = true;
    s.UitvoerSoort = TUitvoerSoort::Scherm;
    // The list prints while this dialog shows, so that "Stoppen" can end it;
    // the preview then shows the pages printed.
    m_lijst->StopAfdrukken = false;
    TLijstBron bron(*m_lijst);
    // Returns when the print is finished or stopped. The options are stored now because the
    // preview asks for them in VulPaginas.
    m_opties = DrukLijst(bron, AlleenSelectie());
    if (m_lijst->StopAfdrukken) {  // the stop has been reported; there is nothing to show
        accept();
        return;
    }
    TfrmDbLijstSchermAf voorbeeld(this, this);
    // Points to a local object, so it is valid only while exec() runs and is reset straight after.
    m_voorbeeld = &voorbeeld;
    voorbeeld.exec();
    m_voorbeeld = nullptr;
    accept();
}

void TfrmTavDBlijstAfdrukken::Opmaak()
{
    WinPrinterLees();
    // Aangeboden is shared by the print settings, so the old value is put back after the window
    // closes, whether it was confirmed or cancelled.
    const TAangebodenGroepen vooraf = AfdrukInstellingenOpslag().Aangeboden;
    AfdrukInstellingenOpslag().Aangeboden = LijstAfdrukGroepen();
    WinPrinterCalc();
    {
        // The inner block destroys the window before the old groups return, so it sees the list's
        // groups for its whole life.
        TfrmPrIns dlg(this);
        dlg.exec();
    }
    AfdrukInstellingenOpslag().Aangeboden = vooraf;
}

// Only the options need setting: DrukLijst has already put the pages in the shared state.
void TfrmDbLijstSchermAf::VulPaginas() { ZetOpties(m_dialoog->VoorbeeldOpties()); }

void RegistreerDbLijstAfdrukken()
{
    DbLijstDiensten().afdrukken = [](TTavDbLijst& lijst) {
        {
            // The inner block ends the dialog before the flag below is cleared. Clearing it also
            // after a cancel keeps the lines of a later print from going to the preview list.
            TfrmTavDBlijstAfdrukken dlg(&lijst, lijst.window());
            dlg.exec();
        }
        AfdrukStaat().VoorbeeldInLijst = false;
    };
}
