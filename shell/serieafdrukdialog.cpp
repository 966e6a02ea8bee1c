#include "shell/serieafdrukdialog.h"

#include "foundation/datums.h"
#include "foundation/helpdiensten.h"
#include "foundation/hoofdvensterdiensten.h"
#include "print/afdrukkeuze.h"
#include "print/afdrukonderdelen.h"
#include "print/afdrukstaat.h"
#include "print/winrtf.h"
#include "returndoc/persoonrecords.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

void BeginSerieAfdruk()
{
    ZetTijdelijkRtfBestand();
    WinRtf().WisDocumenten();
    WinRtf().SetNaarBestand(false);
}

void DrukSerieAangifte(const TSerieAfdrukKeuze& keuze, int persoon)
{
    if (InSet(keuze.Onderdelen, onderdeel::Aangifte)) {
        ZetPersoonVeld(0, 10029, keuze.Datum.left(40));
        ZetPersoonVeld(0, 10030, keuze.Plaats.left(40));
    }
    // The parts go to the chosen output; only an output to the editor and the
    // covering letter (part 12) are collected as editor documents.
    const bool naarEditor = AfdrukStaat().UitvoerSoort == TUitvoerSoort::Rtf;
    for (int deel = 0; deel <= 26; ++deel) {
        if (!InSet(keuze.Onderdelen, deel)) continue;
        if (naarEditor || deel == onderdeel::Aanbiedingsbrief) MaakEditorDocument(persoon, deel);
        else DrukOnderdeel(persoon, deel);
        QCoreApplication::processEvents();
    }
    // The chosen letters join the editor's documents from the temporary
    // letters folder: no loose letter files, no overwrite questions.
    VoegBrievenToe(persoon, keuze.Sjablonen, true);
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
    auto* raster = new QGridLayout;
    auto* kop = new QLabel(QStringLiteral("Ondertekening aangiftebiljet"), this);
    auto* lDatum = new QLabel(QStringLiteral("Datum"), this);
    auto* lPlaats = new QLabel(QStringLiteral("Plaats"), this);
    m_conceptLabels = {kop, lDatum, lPlaats};
    eDatum = new QLineEdit(DatumVoluit(QDate::currentDate().toString(QStringLiteral("ddMMyyyy"))), this);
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
    ZetConcept();
}

void TdlgSerieAfdruk::ZetConcept()
{
    const bool aan = cbAangifte->isChecked();
    eDatum->setEnabled(aan);
    ePlaats->setEnabled(aan);
    for (QLabel* l : m_conceptLabels) l->setEnabled(aan);
}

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
    if (!gekozen.isEmpty()) ZetSjablonen(gekozen);
}

TSerieAfdrukKeuze TdlgSerieAfdruk::Keuze() const
{
    TSerieAfdrukKeuze k;
    const std::pair<QCheckBox*, int> delen[] = {{cbAangifte, onderdeel::Aangifte},
                                                {cbSpecificaties, onderdeel::Specificaties},
                                                {cbRapport, onderdeel::Rapport},
                                                {cbAanslagen, onderdeel::Aanslagen}};
    for (const auto& [box, deel] : delen)
        if (box->isChecked()) k.Onderdelen |= 1u << deel;
    k.Datum = eDatum->text().left(40);
    k.Plaats = ePlaats->text().left(40);
    k.Sjablonen = m_sjablonen;
    return k;
}

void TdlgSerieAfdruk::accept()
{
    const TSerieAfdrukKeuze k = Keuze();
    if (k.Onderdelen == 0 && k.Sjablonen.isEmpty()) return;
    QDialog::accept();
}
