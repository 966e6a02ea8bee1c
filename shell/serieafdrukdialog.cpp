/*
 * Prints chosen parts and letters for a series of returns and holds the dialog in which they are
 * chosen. Keuze turns the dialog into a plain TSerieAfdrukKeuze, and the print functions work from
 * that record alone, without the dialog. BeginSerieAfdruk has to come first, since it puts the
 * output kind in the shared print state that DrukSerieAangifte reads; EindeSerieAfdruk comes after
 * the last return and clears the temporary letters. A failure in one return is reported by an
 * exception, so the caller decides whether the series goes on.
 */
#include "shell/serieafdrukdialog.h"

#include "foundation/datums.h"
#include "foundation/helpdiensten.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/tavfout.h"
#include "print/afdrukuitvoer.h"
#include "print/afdrukkeuze.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukstaat.h"
#include "print/winrtf.h"
#include "returndoc/persoonrecords.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Clears what an earlier print may have left in the shared state: collected documents, output to
// file and the list of temporary letters. It belongs before the series and not before each return,
// or the documents collected for earlier returns would be lost.
void BeginSerieAfdruk(const TSerieAfdrukKeuze& keuze, int afdrukwijze)
{
    ZetTijdelijkRtfBestand();
    WinRtf().WisDocumenten();
    WinRtf().SetNaarBestand(false);
    OnderdeelStaat().TijdelijkeBrieven.clear();
    TAfdrukStaat& s = AfdrukStaat();
    s.EenvoudigAfdrukken = !keuze.Pdf && afdrukwijze == 2;
    // PDF outranks the print method: with Pdf set, method 1 still gives PDF files. Without it, 1
    // selects the editor and every other value the printer.
    s.UitvoerSoort = keuze.Pdf ? TUitvoerSoort::Pdf : afdrukwijze == 1 ? TUitvoerSoort::Rtf : TUitvoerSoort::Printer;
}

// Tries every chosen part and letter before it reports, so one failure does not hold up the rest.
// The exception at the end then stands for a partly printed return: what did succeed is not
// undone, and the list of made files is not returned.
QStringList DrukSerieAangifte(const TSerieAfdrukKeuze& keuze, int persoon)
{
    const TUitvoerSoort uitvoer = AfdrukStaat().UitvoerSoort;
    // Without a printer no part can print: the return's result line says
    // so once, for whom and what, instead of a message per part.
    if (uitvoer == TUitvoerSoort::Printer && !PrinterAanwezig()) {
        // Collects the names of all that was asked for, parts first and then letters.
        // completeBaseName drops only the last extension, so "brief.v2.rtf" is named "brief.v2".
        QStringList delen;
        for (int deel = 0; deel <= 26; ++deel)
            if (InSet(keuze.Onderdelen, deel)) delen << AfdrukOnderdeelNaam(deel, false);
        for (const QString& sjabloon : keuze.Sjablonen) delen << QFileInfo(sjabloon).completeBaseName();
        throw ETavFout(QStringLiteral("Niet afgedrukt voor %1 (%2): er is geen printer geïnstalleerd. Kies in \"Afdrukken "
                                      "van\" voor Pdf-bestanden.")
                           .arg(PersoonNaam(persoon), delen.join(QStringLiteral(", "))));
    }
    // Must happen before the loop, because the return form prints the date and place from these
    // fields. They are left alone when the form is not among the parts, and each text is cut to 40
    // characters.
    if (InSet(keuze.Onderdelen, onderdeel::Aangifte)) {
        ZetPersoonVeld(0, 10029, keuze.Datum.left(40));
        ZetPersoonVeld(0, 10030, keuze.Plaats.left(40));
    }
    // The parts go to the chosen output; only an output to the editor and the
    // covering letter (part 12) are collected as editor documents.
    const bool naarEditor = uitvoer == TUitvoerSoort::Rtf;
    const bool pdf = uitvoer == TUitvoerSoort::Pdf;
    QStringList mislukt, gemaakt;
    // Takes a name only if the file is really on disk, so the result line does not mention a file
    // that was not made.
    const auto noteer = [&gemaakt](const QString& bestand) {
        if (QFileInfo::exists(bestand)) gemaakt << QFileInfo(bestand).fileName();
    };
    // Part numbers are bit positions in Onderdelen. The loop runs through them in rising order, so
    // the parts come out in that fixed order and not in the order of ticking.
    for (int deel = 0; deel <= 26; ++deel) {
        if (!InSet(keuze.Onderdelen, deel)) continue;
        if (naarEditor || deel == onderdeel::Aanbiedingsbrief) MaakEditorDocument(persoon, deel);
        else if (!DrukOnderdeel(persoon, deel)) mislukt << AfdrukOnderdeelNaam(deel, false);
        else if (pdf) noteer(OnderdeelBestandsnaam(persoon, deel));
        // Keeps the window responsive during a long series. Event handlers can run at this point,
        // between two parts, so whatever they reach must leave the shared print state alone.
        QCoreApplication::processEvents();
    }
    // The chosen letters: as PDF files beside the parts when those are
    // PDF files, as the single print makes them; otherwise they join the
    // editor's documents from the temporary letters folder (no overwrite
    // questions).
    if (pdf) {
        for (const QString& sjabloon : keuze.Sjablonen) {
            try {
                DrukBrief(persoon, sjabloon);
                noteer(QDir(OnderdeelStaat().TekstenMap).filePath(BriefBestandsnaam(persoon, sjabloon)));
            } catch (const std::exception& e) {
                // A letter that fails is noted with its reason, for example "brief (reason)", and
                // the loop moves on to the next template.
                mislukt << QFileInfo(sjabloon).completeBaseName() + QStringLiteral(" (") + FoutTekst(e) + u')';
            }
        }
    } else {
        VoegBrievenToe(persoon, keuze.Sjablonen, true);
    }
    // Parts and letters that failed are reported together in one message, so the caller has one
    // exception per return to handle.
    if (!mislukt.isEmpty())
        throw ETavFout(QStringLiteral("Niet afgedrukt voor %1: %2").arg(PersoonNaam(persoon), mislukt.join(QStringLiteral(", "))));
    return gemaakt;
}

QString SerieAfdrukGedaan(const TSerieAfdrukKeuze& keuze, int persoon, const QStringList& gemaakt)
{
    // The file names are used only with PDF output; for the other outputs gemaakt is ignored.
    if (!keuze.Pdf) return QStringLiteral("Afgedrukt voor ") + PersoonNaam(persoon);
    return QStringLiteral("Pdf-bestanden gemaakt voor %1: %2").arg(PersoonNaam(persoon), gemaakt.join(QStringLiteral(", ")));
}

// The list is emptied after the files are removed, so a second call finds nothing to delete.
// as_const keeps the loop from detaching the shared list.
void EindeSerieAfdruk()
{
    VerwijderTijdelijkRtf();
    for (const QString& brief : std::as_const(OnderdeelStaat().TijdelijkeBrieven)) QFile::remove(brief);
    OnderdeelStaat().TijdelijkeBrieven.clear();
}

TdlgSerieAfdruk::TdlgSerieAfdruk(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("dlgSerieAfdruk"));
    setWindowTitle(QStringLiteral("Afdrukken van"));
    auto* indeling = new QVBoxLayout(this);
    cbAangifte = new QCheckBox(QStringLiteral("Concept aangifte"), this);
    cbSpecificaties = new QCheckBox(QStringLiteral("Specificaties"), this);
    cbRapport = new QCheckBox(QStringLiteral("Rapport"), this);
    cbAanslagen = new QCheckBox(QStringLiteral("Aanslagen"), this);
    for (QCheckBox* b : {cbAangifte, cbSpecificaties, cbRapport, cbAanslagen}) indeling->addWidget(b);
    cbPdf = new QCheckBox(QStringLiteral("Als Pdf-bestanden opslaan in plaats van afdrukken"), this);
    cbPdf->setObjectName(QStringLiteral("cbPdf"));
    auto* raster = new QGridLayout;
    auto* kop = new QLabel(QStringLiteral("Ondertekening aangiftebiljet"), this);
    auto* lDatum = new QLabel(QStringLiteral("Datum"), this);
    auto* lPlaats = new QLabel(QStringLiteral("Plaats"), this);
    m_conceptLabels = {kop, lDatum, lPlaats};
    // Today's date goes in as eight digits, such as "01072021", the form handed to DatumVoluit. It
    // is only a proposal: the user may type any text over it, and nothing here checks it as a
    // date.
    eDatum = new QLineEdit(DatumVoluit(QDate::currentDate().toString(QStringLiteral("ddMMyyyy"))), this);
    // Starts with the place from the settings. A change applies to this series only, as the dialog
    // does not write it back.
    ePlaats = new QLineEdit(LeesInstelling(QStringLiteral("Bswkvk9661"), QStringLiteral("PlaatsOndertekening")), this);
    raster->addWidget(kop, 0, 0, 1, 2);
    raster->addWidget(lDatum, 1, 0);
    raster->addWidget(eDatum, 1, 1);
    raster->addWidget(lPlaats, 2, 0);
    raster->addWidget(ePlaats, 2, 1);
    indeling->addLayout(raster);
    bbTeksten = new QPushButton(QStringLiteral("Selecteer teksten"), this);
    indeling->addWidget(bbTeksten);
    lbTeksten = new QListWidget(this);
    indeling->addWidget(lbTeksten);
    indeling->addWidget(cbPdf);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    bbStart = new QPushButton(QStringLiteral("Start &printen"), this);
    bbAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    for (QPushButton* k : {bbStart, bbAnnuleren, help}) knoppen->addWidget(k);
    indeling->addLayout(knoppen);
    connect(bbStart, &QPushButton::clicked, this, &TdlgSerieAfdruk::accept);
    connect(bbAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbTeksten, &QPushButton::clicked, this, &TdlgSerieAfdruk::KiesTeksten);
    connect(cbAangifte, &QCheckBox::toggled, this, &TdlgSerieAfdruk::ZetConcept);
    connect(help, &QPushButton::clicked, this, [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("Serie_Afdrukken"));
    });
    // toggled fires only on a change, and the box starts unticked. Without this call the date and
    // place would be enabled until the first click.
    ZetConcept();
}

// Disabling keeps the texts, so they are back after unticking and ticking again. Keuze passes them
// on even then; DrukSerieAangifte uses them only with the return form chosen.
void TdlgSerieAfdruk::ZetConcept()
{
    const bool aan = cbAangifte->isChecked();
    eDatum->setEnabled(aan);
    ePlaats->setEnabled(aan);
    for (QLabel* l : m_conceptLabels) l->setEnabled(aan);
}

// Replaces the whole choice. The list widget shows bare file names, while m_sjablonen keeps the
// full names needed for printing; setting both here keeps them in step.
void TdlgSerieAfdruk::ZetSjablonen(const QStringList& sjablonen)
{
    m_sjablonen = sjablonen;
    lbTeksten->clear();
    for (const QString& s : sjablonen) lbTeksten->addItem(QFileInfo(s).fileName());
}

void TdlgSerieAfdruk::KiesTeksten()
{
    const QStringList gekozen =
        QFileDialog::getOpenFileNames(this, QStringLiteral("Afdrukken teksten met gegevens uit de aangifte"),
                                      OnderdeelStaat().BrievenMap, QStringLiteral("Rich Text Files (*.rtf)"));
    // Cancelling the file dialog gives an empty list, which leaves the earlier choice standing
    // instead of clearing it.
    if (!gekozen.isEmpty()) ZetSjablonen(gekozen);
}

TSerieAfdrukKeuze TdlgSerieAfdruk::Keuze() const
{
    TSerieAfdrukKeuze k;
    const std::pair<QCheckBox*, int> delen[] = {{cbAangifte, onderdeel::Aangifte},
                                                {cbSpecificaties, onderdeel::Specificaties},
                                                {cbRapport, onderdeel::Rapport},
                                                {cbAanslagen, onderdeel::Aanslagen}};
    // Each ticked box sets the bit of its part number, so a part with number 3 would add 8. InSet
    // tests these same bits when printing.
    for (const auto& [box, deel] : delen)
        if (box->isChecked()) k.Onderdelen |= 1u << deel;
    k.Datum = eDatum->text().left(40);
    k.Plaats = ePlaats->text().left(40);
    k.Sjablonen = m_sjablonen;
    k.Pdf = cbPdf->isChecked();
    return k;
}

// With no part and no letter chosen the click has no effect and the dialog stays open. Date, place
// and the PDF box do not count as a choice.
void TdlgSerieAfdruk::accept()
{
    const TSerieAfdrukKeuze k = Keuze();
    if (k.Onderdelen == 0 && k.Sjablonen.isEmpty()) return;
    QDialog::accept();
}
