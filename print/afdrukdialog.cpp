/*
 * Shows the dialog in which the user ticks, for the filer and the partner, the parts of a return
 * to print, preview, open in the editor or write to files. Ticks go from the check boxes into
 * m_keuze, and the print actions work from that choice. Place, date and letter numbers live in the
 * shared records: Ververs loads them into the fields and NeemOver writes them back, so an action
 * first takes over the input and then refreshes. Outside actions run through the optional
 * callbacks of AfdrukDialoogDiensten. While the dialog lives, it also listens to the shared print
 * state to swap the start and stop buttons. A separate small dialog asks whose data a merged print
 * must use.
 */
#include "print/afdrukdialog.h"

#include "calc/aangiftegegevens.h"
#include "calc/herberekening.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/rekenvragen.h"
#include "controls/resultatenwindow.h"
#include "foundation/errormessage.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukstaat.h"
#include "print/afdrukuitvoer.h"
#include "print/orvschermafwindow.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QCheckBox>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Index of the letter number within a person's input variables; Ververs reads it and NeemOver
// writes it, so both must use the same one.
constexpr int kBriefNummer = onderdeel::InvoerAanbiedingsbriefNummer;

// A heading with its range of part numbers, both ends included: 8 to 11 gives the four parts 8, 9,
// 10 and 11.
struct TKolom {
    const char* kop;
    int eerste, laatste;
};
// The ranges join up from 0 to 18. The constructor places boxes in the grid by these ranges only,
// while MaakVakjes makes one for each number below kKeuzeOnderdelen, so a new part needs a place
// here too.
constexpr TKolom kKolommen[] = {
    {"Eigen dossier", 0, 3}, {"Verzenden/concept", 4, 7}, {"Rapport", 8, 11}, {"Overig", 12, 15}, {"Overig (2)", 16, 18}};

// The callbacks can be empty and calling an empty std::function throws, so test one before using
// it.
TAfdrukDialoogDiensten& D() { return AfdrukDialoogDiensten(); }

QString GeenPrinterDialoogTekst()
{
    return QStringLiteral("Er is geen printer geïnstalleerd.\r\nMet \"maak .pdf-bestanden\" of \"maak .rtf-bestanden\" "
                          "bewaart u de aangevinkte onderdelen als bestand.");
}

// The cursor shows the hourglass until the guard ends, also after an error.
struct TZandloper {
    // Qt keeps override cursors on a stack, so this set needs exactly one restore, which the
    // destructor gives.
    TZandloper() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TZandloper() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// Builds the window once; what depends on the current return is filled in later by Activeer, when
// the dialog is shown.
TfrmAfdruk::TfrmAfdruk(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("frmAfdruk"));
    setWindowTitle(QStringLiteral("Afdrukken"));
    // While this is false AfdrukBeeindigd ignores the end of a print, so it starts as true.
    m_afdrukKlaar = true;
    // Only method 2 turns simple printing on; without the callback it is off.
    AfdrukStaat().EenvoudigAfdrukken = D().afdrukMethode && D().afdrukMethode() == 2;
    WinPrinterLees();

    auto* hoofd = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    hoofd->addLayout(links, 1);

    NLBiljetaang = new QLabel(this);
    NLbiljetecht = new QLabel(this);
    LBiljetAang = new QLabel(this);
    LBiljetEcht = new QLabel(this);
    LHuidigeTaak = new QLabel(this);
    links->addWidget(NLBiljetaang);
    links->addWidget(LBiljetAang);
    links->addWidget(NLbiljetecht);
    links->addWidget(LBiljetEcht);
    links->addWidget(LHuidigeTaak);
    // Must come before the grid is filled, because the loops below place the boxes through the
    // pointers in m_vakjes.
    MaakVakjes();
    auto* raster = new QGridLayout;
    links->addLayout(raster);
    // Per block a heading row and five rows of boxes; part 6 is followed by
    // a row of space in its column.
    for (size_t k = 0; k < std::size(kKolommen); ++k)
        raster->addWidget(new QLabel(QString::fromUtf8(kKolommen[k].kop), this), 0, static_cast<int>(k) + 1);
    LPartnerKop = new QLabel(this);
    for (int p = 0; p < 2; ++p) {
        // Grid row 0 holds the headings, so the filer's block starts at row 1 and the partner's at
        // row 7.
        const int basis = 1 + p * 6;
        raster->addWidget(p == 0 ? new QLabel(QStringLiteral("Aangever  "), this) : LPartnerKop, basis, 0);
        for (size_t k = 0; k < std::size(kKolommen); ++k)
            for (int n = kKolommen[k].eerste; n <= kKolommen[k].laatste; ++n) {
                // Part 6 is the third of its column, at offset 2. Part 7 would be at offset 3 but
                // moves to 4, which leaves the space: row 5 for the filer and row 11 for the
                // partner.
                int rij = n - kKolommen[k].eerste;
                if (n == 7) ++rij;
                raster->addWidget(m_vakjes[static_cast<size_t>(p)][static_cast<size_t>(n)], basis + rij, static_cast<int>(k) + 1);
            }
    }

    auto* ondertekening = new QGroupBox(QStringLiteral("Ctrl+D voor de datum van vandaag "), this);
    auto* og = new QGridLayout(ondertekening);
    edPlaats = new QLineEdit(ondertekening);
    edDatum = new QLineEdit(ondertekening);
    edPlaats->setMaxLength(35);
    edDatum->setMaxLength(35);
    og->addWidget(new QLabel(QStringLiteral("Plaats"), ondertekening), 0, 0);
    og->addWidget(edPlaats, 0, 1);
    og->addWidget(new QLabel(QStringLiteral("Datum"), ondertekening), 1, 0);
    og->addWidget(edDatum, 1, 1);
    KgNummerBriefa = new QLineEdit(ondertekening);
    KgNummerBriefE = new QLineEdit(ondertekening);
    for (QLineEdit* e : {KgNummerBriefa, KgNummerBriefE}) {
        // Room for one digit, which is why Ververs shows only the last digit of the stored number.
        e->setMaxLength(1);
        e->setMaximumWidth(40);
    }
    og->addWidget(new QLabel(QStringLiteral("Nummer aanbiedingsbrief "), ondertekening), 2, 0);
    og->addWidget(KgNummerBriefa, 2, 1, Qt::AlignLeft);
    og->addWidget(new QLabel(QStringLiteral("Nummer brief partner"), ondertekening), 3, 0);
    og->addWidget(KgNummerBriefE, 3, 1, Qt::AlignLeft);
    sbDefaultPlaatsondertekening = new QPushButton(QStringLiteral("Plaats ondertekening als standaard instellen"), ondertekening);
    og->addWidget(sbDefaultPlaatsondertekening, 4, 0, 1, 2);
    links->addWidget(ondertekening);
    links->addStretch();
    auto* vandaag = new QShortcut(QKeySequence(QStringLiteral("Ctrl+D")), this);
    // Fills the field only; the record gets the date at the next NeemOver.
    connect(vandaag, &QShortcut::activated, this, [this] { edDatum->setText(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))); });

    auto* knoppen = new QVBoxLayout;
    hoofd->addLayout(knoppen);
    // Makes a button, adds it to the right-hand column and connects its work. Auto-default is off
    // so that Enter in a text field does not press one of these buttons.
    auto knop = [&](QPushButton*& k, const QString& tekst, auto werk) {
        k = new QPushButton(tekst, this);
        k->setAutoDefault(false);
        knoppen->addWidget(k);
        connect(k, &QPushButton::clicked, this, werk);
    };
    knop(sbPrinter, QStringLiteral("start &printen             "), [this] { Printen(); });
    knop(sbStoppen, QStringLiteral("stop printe&n"), [this] {
        // Set before the print is broken off, so that AfdrukBeeindigd no longer ignores the end
        // and brings the start button back.
        m_afdrukKlaar = true;
        BreekAfdrukAf();
    });
    sbStoppen->hide();
    knop(sbVoorbeeld, QStringLiteral("voorbeeld op &scherm"), [this] { Voorbeeld(); });
    knop(sbEditor, QStringLiteral("open in &editor"), [this] { Editor(); });
    knop(sbBestand, QStringLiteral("maak .rtf-bestanden"), [this] { Bestanden(false); });
    knop(sbPdf, QStringLiteral("maak .pdf-&bestanden"), [this] { Bestanden(true); });
    knop(sbOpMaak, QStringLiteral("&afdrukinstellingen "), [this] {
        if (D().afdrukInstellingen) D().afdrukInstellingen();
        Ververs();
    });
    knop(sbPrinterInst, QStringLiteral("printer &instellingen    "), [] {
        if (D().printerInstellingen) D().printerInstellingen();
    });
    knop(sbVerwijderVinkjes, QStringLiteral("vinkjes &verwijderen    "), [this] { VerwijderVinkjes(); });
    knop(sbJaarstukkenprint, QStringLiteral("Print &jaarstukken...            "), [this] {
        // The annual accounts get the place, date and letter numbers as typed, not as they were
        // last stored.
        NeemOver();
        if (D().jaarstukken) D().jaarstukken();
    });
    knop(sbVerzendverslag, QStringLiteral("Rapportageinstellingen en inhoud VERZENDVERSLAG/VERZAMELDOCUMENT  **"), [] {
        if (D().verzendverslag) D().verzendverslag();
    });
    knop(sbTekstverwerker, QStringLiteral("&tekstverwerker"), [] {
        if (D().tekstverwerker) D().tekstverwerker();
    });
    // Closes the dialog with its own result code, by which the caller can tell this choice from an
    // ordinary close. The next button works likewise.
    knop(sbSerieAfdrukken, QStringLiteral("serie &afdrukken"), [this] { done(kAfdrukResultaatSerie); });
    knop(sbAfdrukSamenvoegen, QStringLiteral("afdruk sa&menvoegen..."), [this] { done(kAfdrukResultaatSamenvoegen); });
    knoppen->addStretch();
    knop(sbHelp, QStringLiteral("&Help"), [] {
        if (D().help) D().help();
    });
    knop(bbTerug, QStringLiteral("&Sluiten"), [this] { accept(); });
    connect(sbDefaultPlaatsondertekening, &QPushButton::clicked, this, [this] { StandaardPlaats(); });

    // Actions without their service are not offered.
    sbOpMaak->setEnabled(static_cast<bool>(D().afdrukInstellingen));
    sbPrinterInst->setEnabled(static_cast<bool>(D().printerInstellingen));
    sbVerzendverslag->setEnabled(static_cast<bool>(D().verzendverslag));
    sbTekstverwerker->setEnabled(static_cast<bool>(D().tekstverwerker));
    sbHelp->setEnabled(static_cast<bool>(D().help));
    sbDefaultPlaatsondertekening->setEnabled(static_cast<bool>(D().zetStandaardPlaats));

    // Restores the ticks of the saved selection. The boxes exist by now but do not show them yet;
    // the loop below brings them in line.
    if (D().selectie) LeesSelectieTekst(m_keuze, D().selectie());
    // A box that changes here fires its toggled handler, which writes the same value back into
    // m_keuze.
    for (int p = 0; p < 2; ++p)
        for (int n = 0; n < kKeuzeOnderdelen; ++n)
            m_vakjes[static_cast<size_t>(p)][static_cast<size_t>(n)]->setChecked(m_keuze.Aangevinkt[static_cast<size_t>(p)][static_cast<size_t>(n)]);
}

// The handlers installed by showEvent capture this dialog, so they must be replaced by the earlier
// ones before it is gone.
TfrmAfdruk::~TfrmAfdruk()
{
    AfdrukStaat().Meldingen.afdrukBegonnen = m_vorigeMeldingen.afdrukBegonnen;
    AfdrukStaat().Meldingen.afdrukBeeindigd = m_vorigeMeldingen.afdrukBeeindigd;
}

// Makes a box for each person and part and ties it to m_keuze. The object name holds both numbers:
// cb1_4 is part 4 of the partner.
void TfrmAfdruk::MaakVakjes()
{
    for (int p = 0; p < 2; ++p)
        for (int n = 0; n < kKeuzeOnderdelen; ++n) {
            const QString tekst = n == onderdeel::Verzendverslag ? QStringLiteral("VERZENDVERSLAG") : AfdrukOnderdeelNaam(n, false);
            auto* vakje = new QCheckBox(tekst, this);
            vakje->setObjectName(QStringLiteral("cb%1_%2").arg(p).arg(n));
            if (n == onderdeel::Aangifte)
                vakje->setToolTip(QStringLiteral("Kopie aangiftebiljet voor EIGEN GEBRUIK; dus NIET insturen naar Belastingdienst"));
            vakje->setVisible(m_keuze.Getoond[static_cast<size_t>(p)][static_cast<size_t>(n)]);
            // Keeps m_keuze equal to the box, also when code calls setChecked. The numbers p and n
            // are captured by value because the loop moves on.
            connect(vakje, &QCheckBox::toggled, this, [this, p, n](bool aan) {
                m_keuze.Aangevinkt[static_cast<size_t>(p)][static_cast<size_t>(n)] = aan;
            });
            m_vakjes[static_cast<size_t>(p)][static_cast<size_t>(n)] = vakje;
        }
}

// The indexes are not checked: persoon must be 0 or 1 and onderdeel from 0 up to but not including
// kKeuzeOnderdelen.
QCheckBox* TfrmAfdruk::Vakje(int persoon, int onderdeel) const
{
    return m_vakjes[static_cast<size_t>(persoon)][static_cast<size_t>(onderdeel)];
}

const TAfdrukVakjes& TfrmAfdruk::Vakjes() { return m_keuze; }

void TfrmAfdruk::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A blank place of signing gets the default, before Activeer loads the fields from the record.
    if (PersoonVeld(pr::Aangever, pveld::p_plaatsondertekening).trimmed().isEmpty() && D().standaardPlaats)
        ZetPersoonVeld(pr::Aangever, pveld::p_plaatsondertekening, D().standaardPlaats().left(40));
    // Remembered so that hideEvent can put the current person back after the dialog's work.
    m_persoon = D().huidigePersoon ? D().huidigePersoon() : 0;
    // The copy must be taken before the two handlers below are replaced, since the destructor
    // restores from it.
    m_vorigeMeldingen = AfdrukStaat().Meldingen;
    AfdrukStaat().Meldingen.afdrukBegonnen = [this] { AfdrukBegonnen(); };
    AfdrukStaat().Meldingen.afdrukBeeindigd = [this] { AfdrukBeeindigd(); };
    Activeer();
}

// accept, reject and done all hide the dialog, so typed input and ticks are stored however the
// user closes it.
void TfrmAfdruk::hideEvent(QHideEvent* e)
{
    NeemOver();
    if (D().zetSelectie) D().zetSelectie(SelectieTekst(m_keuze));
    if (D().zetHuidigePersoon) D().zetHuidigePersoon(m_persoon);
    QDialog::hideEvent(e);
}

// Adapts the dialog to the current return: kinds of form, partner and available parts. It ends
// with Ververs, which fills the fields.
void TfrmAfdruk::Activeer()
{
    const bool partner = RekenToestand().PartnerAanwezig;
    NLBiljetaang->setText(QStringLiteral("Aangever:") + BiljetOmschrijving(BiljetsoortVanPersoon(pr::Aangever)));
    NLbiljetecht->setText(QStringLiteral("Partner: ") + BiljetOmschrijving(BiljetsoortVanPersoon(pr::Partner)));
    NLbiljetecht->setVisible(partner);
    // Items 673 (raised above the choice) and 5 (the chosen kind) of the person's block.
    const auto uitgebreider = [](QLabel* label, int persoon, const QString& tekst) {
        const int sectie = SectieVanPersoon(persoon);
        const bool verhoogd = Item(sectie, persoon, 673) == 1;
        label->setText(verhoogd ? tekst + BiljetOmschrijving(Item(sectie, persoon, 5)) + QLatin1Char(')') : QString());
        label->setVisible(verhoogd);
    };
    uitgebreider(LBiljetAang, pr::Aangever, QStringLiteral("Uitgebreidere aangifte ("));
    uitgebreider(LBiljetEcht, pr::Partner, QStringLiteral("Uitgebreidere aangifte dan gekozen ("));
    // Must follow the helper calls, because the helper shows the label on the strength of item 673
    // alone, without looking at the partner.
    if (!partner) LBiljetEcht->setVisible(false);
    // The front-page address: the home address unless chosen otherwise.
    if (PersoonAntwoord(pr::Aangever, pantw::HE_vastAdresPDFVoorblad).trimmed().isEmpty())
        ZetPersoonAntwoord(pr::Aangever, pantw::HE_vastAdresPDFVoorblad, QStringLiteral("h"));
    LPartnerKop->setText(PartnerSoortTekst(BerekeningsvariantGegevens().PartnerSoort));
    LPartnerKop->setVisible(partner);
    // NeemOver looks at this enabled state: without a partner the partner's letter number is left
    // as it is.
    KgNummerBriefE->setEnabled(partner);
    const bool eigenTekst = QFileInfo::exists(EigenTekstBestand());
    for (int p = 0; p < 2; ++p)
        for (int n = 0; n < kKeuzeOnderdelen; ++n) {
            bool aan = p == pr::Aangever || partner;
            // Without the file of the user's own text there is nothing to print for this part, so
            // its tick goes as well. Other parts that are disabled keep their tick; Ingeschakeld
            // records that they are off.
            if (n == onderdeel::EigenTekst && !eigenTekst) {
                aan = false;
                Vakje(p, n)->setChecked(false);
            }
            m_keuze.Ingeschakeld[static_cast<size_t>(p)][static_cast<size_t>(n)] = aan;
            Vakje(p, n)->setEnabled(aan);
        }
    Ververs();
}

// Recalculates and then reloads the fields from the records, so anything typed but not yet taken
// over is replaced.
void TfrmAfdruk::Ververs()
{
    // Makes NeemOver return at once during the reload, so that half-filled fields cannot overwrite
    // the records.
    m_laden = true;
    HerberekenAlles();
    edPlaats->setText(PersoonVeld(pr::Aangever, pveld::p_plaatsondertekening));
    edDatum->setText(PersoonVeld(pr::Aangever, pveld::p_datumondertekening));
    const auto nummer = [](int persoon) {
        // Zero or less shows as an empty field; 3 shows as "3" and 12 as "2".
        const int32_t n = Invoervariabelen()(persoon, kBriefNummer);
        return n > 0 ? QString::number(n % 10) : QString();
    };
    KgNummerBriefa->setText(nummer(pr::Aangever));
    KgNummerBriefE->setText(nummer(pr::Partner));
    sbJaarstukkenprint->setEnabled(D().heeftJaarstukken && D().heeftJaarstukken() && D().jaarstukken);
    // The callback fills code by reference. Only 600 gives the normal style; another value makes
    // the text red and bold.
    int code = 0;
    LHuidigeTaak->setText(D().huidigeTaak ? D().huidigeTaak(code) : QString());
    LHuidigeTaak->setStyleSheet(code == 600 ? QString() : QStringLiteral("color: #c00000; font-weight: bold;"));
    sbPrinter->setEnabled(!AfdrukStaat().AfdrukBezig);
    // Without a printer the button stays usable and the tooltip points to the file buttons;
    // Printen gives the same text as a message.
    sbPrinter->setToolTip(PrinterAanwezig() ? QString() : GeenPrinterDialoogTekst());
    m_laden = false;
}

// The counterpart of Ververs: writes the fields to the records that printing and recalculation
// read.
void TfrmAfdruk::NeemOver()
{
    if (m_laden) return;
    ZetPersoonVeld(pr::Aangever, pveld::p_plaatsondertekening, edPlaats->text().left(40));
    ZetPersoonVeld(pr::Aangever, pveld::p_datumondertekening, edDatum->text().left(40));
    // The print reads the place and date of signing from the return's texts
    // of both persons: give them what was typed, so that it prints now and
    // not only after the next recalculation.
    for (int p = pr::Aangever; p <= pr::Partner; ++p) {
        AangifteTekst(p, at::PlaatsOndertekening) = PersoonVeld(pr::Aangever, pveld::p_plaatsondertekening);
        AangifteTekst(p, at::DatumOndertekening) = PersoonVeld(pr::Aangever, pveld::p_datumondertekening);
    }
    // An empty or non-numeric field gives 0 from toInt, which Ververs shows as empty again.
    Invoervariabelen()(pr::Aangever, kBriefNummer) = KgNummerBriefa->text().toInt();
    if (KgNummerBriefE->isEnabled()) Invoervariabelen()(pr::Partner, kBriefNummer) = KgNummerBriefE->text().toInt();
}

// To be called first by an action that uses the return: it takes over the typed fields and lets
// the callback finish pending input. False means the action must stop; a missing callback counts
// as finished.
bool TfrmAfdruk::RondInvoerAf()
{
    NeemOver();
    return !D().rondInvoerAf || D().rondInvoerAf();
}

void TfrmAfdruk::Printen()
{
    if (!RondInvoerAf()) return;
    const int methode = D().afdrukMethode ? D().afdrukMethode() : 0;
    // Without a printer the parts go to files: the dialog says which buttons.
    if (!SelecteerOnderdelen(m_keuze, QStringLiteral("afdrukken"))) return;
    // Method 1 goes on without a printer; the other methods stop here with a message.
    if (methode != 1 && !PrinterAanwezig()) {
        ToonMelding(GeenPrinterDialoogTekst(), TMsgDlgType::mtInformation, mb::OK, 0);
        return;
    }
    // Refreshes the dialog when the function ends, also after an exception. It is declared after
    // the early returns, so a refused print does not reload the fields.
    struct Herlaad {
        TfrmAfdruk* d;
        ~Herlaad() { d->Ververs(); }
    } herlaad{this};
    DrukVakjesAf(m_keuze, methode, m_afdrukKlaar);
}

void TfrmAfdruk::Voorbeeld()
{
    if (!RondInvoerAf()) return;
    // Declared before the selection, so the refresh also follows when nothing was selected;
    // otherwise it waits until the preview window is closed.
    struct Herlaad {
        TfrmAfdruk* d;
        ~Herlaad() { d->Ververs(); }
    } herlaad{this};
    if (!SelecteerOnderdelen(m_keuze, QStringLiteral("het afdrukvoorbeeld"))) return;
    if (BereidVoorbeeldVoor(D().afdrukMethode ? D().afdrukMethode() : 0)) ToonVoorbeeld();
}

void TfrmAfdruk::ToonVoorbeeld()
{
    TfrmOrvSchermAf venster(this);
    venster.exec();
}

void TfrmAfdruk::Bestanden(bool pdf)
{
    if (!RondInvoerAf()) return;
    struct Herlaad {
        TfrmAfdruk* d;
        ~Herlaad() { d->Ververs(); }
    } herlaad{this};
    // Passes the ticks on directly, without SelecteerOnderdelen. An empty overview opens no result
    // window.
    const QStringList regels = BestandenOverzicht(MaakOnderdeelBestanden(m_keuze, pdf));
    if (!regels.isEmpty()) ToonBestanden(regels);
}

void TfrmAfdruk::ToonBestanden(const QStringList& regels)
{
    ToonResultatenMetKop(regels, QStringLiteral("Afdrukken"), QStringLiteral("Aangemaakte editorbestanden"), QString());
}

void TfrmAfdruk::Editor()
{
    if (!RondInvoerAf()) return;
    struct Herlaad {
        TfrmAfdruk* d;
        ~Herlaad() { d->Ververs(); }
    } herlaad{this};
    if (!SelecteerOnderdelen(m_keuze, QStringLiteral("Editor"))) return;
    {
        // The inner block ends the hourglass before the editor opens.
        TZandloper zandloper;
        // Takes the parts from the shared part state and not from m_keuze, so the selection above
        // has to come first.
        MaakEditorDocumenten(OnderdeelStaat().GekozenOnderdelen);
    }
    OpenEditor(0);
}

void TfrmAfdruk::VerwijderVinkjes()
{
    // Saves the typed fields first; then the boxes are cleared, and WisVinkjes clears the choice
    // itself.
    NeemOver();
    for (auto& rij : m_vakjes)
        for (QCheckBox* v : rij) v->setChecked(false);
    m_keuze.WisVinkjes();
}

void TfrmAfdruk::StandaardPlaats()
{
    if (!RondInvoerAf() || !D().zetStandaardPlaats) return;
    // RondInvoerAf has just stored the typed place, so the record is up to date. An empty place is
    // passed on too and clears the default.
    const QString plaats = PersoonVeld(pr::Aangever, pveld::p_plaatsondertekening).trimmed();
    D().zetStandaardPlaats(plaats);
    ToonMelding(plaats.isEmpty() ? QStringLiteral("Standaard plaats ondertekening leeggemaakt ")
                                 : u'"' + plaats + QStringLiteral("\" als standaard plaatsnaam ingesteld. "),
                TMsgDlgType::mtInformation, mb::OK, 0);
    Ververs();
}

void TfrmAfdruk::AfdrukBegonnen()
{
    // The stop button takes the exact spot of the start button, whose geometry is read before it
    // is hidden.
    sbStoppen->setGeometry(sbPrinter->geometry());
    sbPrinter->hide();
    sbStoppen->show();
}

void TfrmAfdruk::AfdrukBeeindigd()
{
    // An end reported while the whole job is not finished leaves the stop button in place, so the
    // user can still break off the rest.
    if (!m_afdrukKlaar) return;
    sbPrinter->show();
    sbStoppen->hide();
}

// Returns 0 for the filer, 1 for the partner and -1 when the user cancels; test for -1 before
// using the result as a person number.
int KiesSamenvoegPersoon(QWidget* eigenaar)
{
    QDialog dialoog(eigenaar);
    dialoog.setObjectName(QStringLiteral("frmAfdrukSamenvoegen"));
    dialoog.setWindowTitle(QStringLiteral("Afdruk samenvoegen"));
    auto* laag = new QVBoxLayout(&dialoog);
    auto* groep = new QGroupBox(QStringLiteral("Gegevens gebruiken van "), &dialoog);
    auto* g = new QVBoxLayout(groep);
    auto* keuze = new QButtonGroup(&dialoog);
    const QString namen[] = {QStringLiteral("Aangever"), QStringLiteral("Partner")};
    for (int p = 0; p < 2; ++p) {
        auto* r = new QRadioButton(namen[p], groep);
        // The button id is the person number, so checkedId can be returned without conversion.
        keuze->addButton(r, p);
        g->addWidget(r);
    }
    keuze->button(0)->setChecked(true);
    keuze->button(1)->setEnabled(RekenToestand().PartnerAanwezig);
    laag->addWidget(groep);
    auto* knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialoog);
    QObject::connect(knoppen, &QDialogButtonBox::accepted, &dialoog, &QDialog::accept);
    QObject::connect(knoppen, &QDialogButtonBox::rejected, &dialoog, &QDialog::reject);
    laag->addWidget(knoppen);
    return dialoog.exec() == QDialog::Accepted ? keuze->checkedId() : -1;
}
