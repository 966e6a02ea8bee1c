#include "shell/kiespersoondialog.h"

#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/klantenlijst.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/tavdataset.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/sofinummer.h"
#include "foundation/tekstfuncties.h"
#include "foundation/tarvonikini.h"
#include "shell/hoofdinstellingenform.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kSectie = QStringLiteral("KiesPersoon");
constexpr int kIdRol = Qt::UserRole;
constexpr int kSorteerRol = Qt::UserRole + 1;

// A cell that sorts on a key of its own: "Naam" on the surname, "Adres" on
// the street, "Sofi" on the stored number, the birth date on the date.
class TSorteerCel : public QTableWidgetItem {
public:
    TSorteerCel(const QString& tekst, const QVariant& sleutel) : QTableWidgetItem(tekst) { setData(kSorteerRol, sleutel); }
    bool operator<(const QTableWidgetItem& ander) const override
    {
        const QVariant a = data(kSorteerRol);
        const QVariant b = ander.data(kSorteerRol);
        if (a.typeId() == QMetaType::Double) return a.toDouble() < b.toDouble();
        return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) < 0;
    }
};

QString Datum(TDatumTijd moment)
{
    const QString t = DatumNaarTekst(moment);
    return t.size() == 8 ? t.left(2) + QLatin1Char('-') + t.mid(2, 2) + QLatin1Char('-') + t.mid(4) : QString();
}

void Venster(QWidget* form, bool lezen)
{
    TTarvonikINI* ini = GeefIniBestand();
    if (!ini) return;
    if (lezen) LeesVensterPositie(form, *ini, kSectie);
    else SchrijfVensterPositie(form, *ini, kSectie);
    VrijIniBestand(ini);
}

}  // namespace

TdlgKiesPersoon::TdlgKiesPersoon(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgKiesPersoon"));
    setWindowTitle(QStringLiteral("Kies persoon"));
    resize(860, 480);
    auto* indeling = new QVBoxLayout(this);
    Lijst = new QTableWidget(0, 7, this);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    Lijst->setHorizontalHeaderLabels({QStringLiteral("Sofi"), QStringLiteral("Klantnummer"), QStringLiteral("Naam"),
                                      QStringLiteral("Adres"), QStringLiteral("Plaats"), QStringLiteral("Postcode"),
                                      QStringLiteral("Geboortedatum")});
    Lijst->setColumnWidth(0, 100);
    Lijst->setColumnWidth(2, 200);
    Lijst->setColumnWidth(3, 180);
    Lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    Lijst->verticalHeader()->setVisible(false);
    Lijst->horizontalHeader()->setSortIndicator(2, Qt::AscendingOrder);
    indeling->addWidget(Lijst);
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    indeling->addWidget(Status);
    auto* knoppen = new QHBoxLayout;
    auto knop = [this, knoppen](const QString& tekst, const char* naam) {
        auto* k = new QPushButton(tekst, this);
        k->setObjectName(QLatin1String(naam));
        k->setAutoDefault(false);
        knoppen->addWidget(k);
        return k;
    };
    bbFilteren = knop(QStringLiteral("&Filteren.."), "bbFilteren");
    bbFilterUit = knop(QStringLiteral("Filter uitschakelen"), "bbFilterUit");
    knoppen->addStretch();
    bbOk = knop(QStringLiteral("OK"), "bbOk");
    bbOk->setDefault(true);
    bbAnnuleren = knop(QStringLiteral("Annuleren"), "bbAnnuleren");
    bbHelp = knop(QStringLiteral("&Help"), "bbHelp");
    indeling->addLayout(knoppen);

    connect(bbOk, &QPushButton::clicked, this, &TdlgKiesPersoon::Kies);
    connect(bbAnnuleren, &QPushButton::clicked, this, [this] { done(2); });
    connect(Lijst, &QTableWidget::cellDoubleClicked, this, &TdlgKiesPersoon::Kies);
    connect(Lijst, &QTableWidget::currentCellChanged, this, &TdlgKiesPersoon::VolgHuidigeRij);
    connect(bbHelp, &QPushButton::clicked, this, [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("nieuwe_aangifte_starten"));
    });
    connect(bbFilteren, &QPushButton::clicked, this, [this] {
        if (!m_rec) return;
        TdlgSelectPersoon* filter = nullptr;
        DoeModaleDialoog(filter, m_rec);
        VoerLijstUit();
    });
    connect(bbFilterUit, &QPushButton::clicked, this, [this] {
        if (!m_rec) return;
        WisKiesPersoonFilter(*m_rec);
        VoerLijstUit();
    });
}

void TdlgKiesPersoon::EersteKeerGetoond(void* startParameter)
{
    m_rec = static_cast<TKiesPersoonRec*>(startParameter);
    Venster(this, true);
    TTavDataModule* dm = GetDataModule();
    if (dm && dm->IsVerbonden() && AutoFilterActief() && !KlantenlijstActueel(*dm))
        BijwerkenKlantenlijst(*dm, static_cast<qint32>(ModuleStaat(*dm).HuidigeGebruiker.ID));
    VoerLijstUit();
}

void TdlgKiesPersoon::hideEvent(QHideEvent* e)
{
    if (!e->spontaneous()) Venster(this, false);
    TTavDlgForm::hideEvent(e);
}

void TdlgKiesPersoon::VoerLijstUit()
{
    Lijst->setSortingEnabled(false);
    Lijst->setRowCount(0);
    TTavDataModule* dm = GetDataModule();
    if (!m_rec || !dm || !dm->IsVerbonden()) return;
    const bool autoFilter = AutoFilterActief();
    const QString sql =
        MaakKiesPersoonSQL(*m_rec, autoFilter, static_cast<qint32>(ModuleStaat(*dm).HuidigeGebruiker.ID)) +
        QStringLiteral("\r\n ORDER BY TavPersonen.Achternaam");
    TTavDataSet rijen(cursorsoort::Statisch, sql);
    const auto tekst = [&rijen](const char* veld) { return rijen.Waarde(QLatin1String(veld)).toString(); };
    for (int r = 0; !rijen.Eof(); rijen.Next(), ++r) {
        Lijst->insertRow(r);
        const QString sofi = tekst("SoFiNummer");
        auto* eerste = new TSorteerCel(sofi.isEmpty() ? QString() : FormatteerBSN(sofi), sofi);
        eerste->setData(kIdRol, rijen.Waarde(QStringLiteral("KlantID")).toLongLong());
        Lijst->setItem(r, 0, eerste);
        Lijst->setItem(r, 1, new QTableWidgetItem(tekst("Klantnummer")));
        Lijst->setItem(r, 2, new TSorteerCel(KiesPersoonNaam(tekst("Voorvoegsels"), tekst("Tussenvoegsels"),
                                                             tekst("Achternaam")),
                                             tekst("Achternaam")));
        Lijst->setItem(r, 3, new TSorteerCel(KiesPersoonAdres(tekst("StraatPostbus"), tekst("Huisnr"), tekst("Huisnr2")),
                                             tekst("StraatPostbus")));
        Lijst->setItem(r, 4, new QTableWidgetItem(tekst("Plaats")));
        Lijst->setItem(r, 5, new QTableWidgetItem(tekst("Postcode")));
        const QVariant geboren = rijen.Waarde(QStringLiteral("GeboorteDatum"));
        const TDatumTijd datum = geboren.isNull() ? 0 : VeldNaarDatumTijd(geboren, QStringLiteral("GeboorteDatum"));
        Lijst->setItem(r, 6, new TSorteerCel(datum == 0 ? QString() : Datum(datum), static_cast<double>(datum)));
    }
    Lijst->setSortingEnabled(true);
    if (Lijst->rowCount() > 0) Lijst->setCurrentCell(0, 0);
    VolgHuidigeRij();
    Status->setText(KiesPersoonStatusTekst(*m_rec));
    bbFilterUit->setVisible(KiesPersoonHeeftFilter(*m_rec));
}

void TdlgKiesPersoon::VolgHuidigeRij()
{
    const int rij = Lijst->currentRow();
    if (m_rec && rij >= 0 && Lijst->item(rij, 0))
        m_rec->KlantID = static_cast<qint32>(Lijst->item(rij, 0)->data(kIdRol).toLongLong());
}

void TdlgKiesPersoon::Kies()
{
    if (!m_rec || Lijst->rowCount() == 0 || Lijst->currentRow() < 0) {
        Waarschuw(QStringLiteral("Geen persoon geselecteerd!"));
        return;
    }
    VolgHuidigeRij();
    done(1);
}

TdlgSelectPersoon::TdlgSelectPersoon(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgSelectPersoon"));
    setWindowTitle(QStringLiteral("Filteren"));
    auto* indeling = new QVBoxLayout(this);
    auto* uitleg = new QLabel(QStringLiteral("Vul  (een deel van) de naam in. Getoond worden alle personen waarvan de\n"
                                             "eerste letters van de naam overeen komen (bij één of twee ingevulde letters)\n"
                                             "of de naam de opgegeven lettercombinatie bevat (bij 3 of meer ingevulde letters).  \n"
                                             "Idem voor Klantnummer en SofiNummer."),
                              this);
    indeling->addWidget(uitleg);
    auto* velden = new QFormLayout;
    Achternaam = new QLineEdit(this);
    Achternaam->setObjectName(QStringLiteral("Achternaam"));
    Klantnummer = new QLineEdit(this);
    Klantnummer->setObjectName(QStringLiteral("Klantnummer"));
    Klantnummer->setMaxLength(10);
    SofiNummer = new QLineEdit(this);
    SofiNummer->setObjectName(QStringLiteral("SofiNummer"));
    SofiNummer->setMaxLength(9);
    SofiNummer->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), SofiNummer));
    Voormalig = new QComboBox(this);
    Voormalig->setObjectName(QStringLiteral("Voormalig"));
    Voormalig->addItem(QStringLiteral("Nee"), QStringLiteral("n"));
    Voormalig->addItem(QStringLiteral("Ja"), QStringLiteral("j"));
    velden->addRow(QStringLiteral("Achternaam "), Achternaam);
    velden->addRow(QStringLiteral("Klantnummer"), Klantnummer);
    velden->addRow(QStringLiteral("BSN/Sofinr "), SofiNummer);
    velden->addRow(QStringLiteral("Voormalige klanten tonen"), Voormalig);
    indeling->addLayout(velden);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    auto* bbSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    bbSluiten->setObjectName(QStringLiteral("bbSluiten"));
    bbSluiten->setDefault(true);
    knoppen->addWidget(bbSluiten);
    indeling->addLayout(knoppen);
    connect(bbSluiten, &QPushButton::clicked, this, &TdlgSelectPersoon::Sluiten);
}

void TdlgSelectPersoon::EersteKeerGetoond(void* startParameter)
{
    m_rec = static_cast<TKiesPersoonRec*>(startParameter);
    if (!m_rec) return;
    Achternaam->setText(m_rec->Achternaam);
    Klantnummer->setText(m_rec->Klantnummer);
    SofiNummer->setText(AlleenCijfers(m_rec->SofiNummer));
    Voormalig->setCurrentIndex(m_rec->VoormaligeKlanten == QStringLiteral("j") ? 1 : 0);
}

void TdlgSelectPersoon::Sluiten()
{
    if (m_rec) {
        m_rec->Achternaam = Achternaam->text();
        m_rec->Klantnummer = Klantnummer->text();
        m_rec->SofiNummer = SofiNummer->text();
        m_rec->VoormaligeKlanten = Voormalig->currentData().toString();
    }
    done(1);
}

bool TdlgKiesPersoon::event(QEvent* e)
{
    if (m_melding && e->type() == QEvent::WindowDeactivate) return TTavBasisForm::event(e);
    return TTavDlgForm::event(e);
}

void TdlgKiesPersoon::Waarschuw(const QString& melding)
{
    const bool vorig = m_melding;
    m_melding = true;
    ToonMelding(melding, TMsgDlgType::mtWarning, mb::OK, 0);
    m_melding = vorig;
}
