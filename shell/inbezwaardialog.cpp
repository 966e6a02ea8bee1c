/*
 * Runs the dialog that follows a tax assessment through four stages, from objection to cassation,
 * with one tab per stage built from the same layout. The records in m_data.Huidig are leading: a
 * handler changes a record and calls Ververs, which collects the notes, fills in defaults and
 * rewrites the widgets and their enabled state from the records. m_laden keeps handlers quiet
 * while code sets widgets, and m_gereed holds back notes and defaults until a tax return has been
 * loaded. SetAangifteID and SetAanslagID load the data, and done saves it on closing.
 * OpenBezwaarEnBeroep ties this together and returns the assessment to show next, or 0.
 */
#include "shell/inbezwaardialog.h"

#include "database/aanslagen.h"
#include "database/codetabellen.h"
#include "database/datamodule.h"
#include "database/documentkoppelingen.h"
#include "database/gebruikers.h"
#include "database/klantopzoeken.h"
#include "database/modulestaat.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/sofinummer.h"
#include "foundation/tavfout.h"
#include "shell/aanslagvergelijkingwindow.h"
#include "shell/kiesaanslagdialog.h"
#include "shell/kiesgebruikerdialog.h"
#include "shell/openaangifte.h"
#include "workflow/ekaaanslag.h"
#include "workflow/ekawaarschuwing.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Days between the date of a decision and the default deadline for contesting it: 01-06-2022 gives
// 13-07-2022.
constexpr int kTermijnDagen = 42;
// Room for more than a date with its separators, so that what is typed after
// it reaches the check instead of being cut off unseen.
constexpr int kDatumLengte = 20;
const QString kGeenAanslag = QStringLiteral("(geen aanslag gekozen)");

// The captions that differ per stage: objection, appeal, higher appeal, cassation.
struct TFaseTeksten {
    const char* Tab;
    const char* GaanIn;
    const char* Dagtekening;
    const char* Deadline;
    const char* ProForma;
    const char* Ingediend;
    const char* Uitspraak;
    const char* DatUitspraak;
    // Must equal the three fixed items in BouwPagina plus the captions in Verder that are not
    // null: 4 = 3 + 1 for the objection, 5 = 3 + 2 for the appeal, 3 = 3 + 0 for cassation. A
    // higher number would index past the end of the item list.
    int Resultaten;  // the number of result items
    const char* Verder[2];
};

// The index is the stage number, the same one that indexes Fasen, m_data.Huidig and the tabs, so
// the order is fixed. Some captions end in a space; code that reuses them in a message or a
// document row trims them first.
const TFaseTeksten kTeksten[4] = {
    {"Bezwaar", "In bezwaar gaan", "Dagtekening aanslag", "Bezwaarschrift indienen vóór", "Pro-forma in bezwaar op",
     "Bezwaarschrift ingediend op", "Uitspraak op bezwaar", "Dagtekening uitspraak", 4, {"&In beroep", nullptr}},
    {"Beroep", "In beroep gaan", "Dagtekening UOB of aanslag ", "Beroepschrift indienen vóór", "Pro-forma in beroep op ",
     "Beroepschrift ingediend op", "Uitspraak op beroep", "Datum uitspraak", 5,
     {"&In hoger beroep", "&In cassatie (sprongcassatie)"}},
    {"Hoger beroep", "In hoger beroep gaan", "Datum uitspraak op beroep", "Hoger-beroepschrift indienen vóór",
     "Pro-forma hoger beroep ingesteld op", "Hoger-beroepsschrift  ingediend op", "Uitspraak in hoger beroep",
     "Datum uitspraak ", 4, {"&In cassatie", nullptr}},
    {"Cassatie", "In cassatie gaan", "Datum uitspraak hof", "Cassatie aantekenen vóór", "Pro-forma in cassatie op ",
     "In cassatie gegaan op", "Uitspraak in cassatie", "Datum uitspraak cassatie", 3, {nullptr, nullptr}},
};

// The captions hold accented letters ("vóór"), so they are read as UTF-8 and not as Latin-1.
QString T(const char* s) { return QString::fromUtf8(s); }

// An unknown code gives an empty string, which leaves only the year in the heading.
QString KorteBelastingNaam(int middel)
{
    for (const TBelastingMiddelRij& r : BelastingMiddelRijen())
        if (r.Code == middel) return QString::fromLatin1(r.Afkorting);
    return QString();
}

// A typed date as "ddmmyyyy"; "ddmmyy" is widened.
QString NormaleDatum(const QString& tekst)
{
    // Going through a date value and back yields the eight-digit form. Other lengths pass
    // unchanged, an empty text included, so the caller has to check the validity first.
    return tekst.size() == 6 ? DatumNaarTekst(TekstNaarDatumTijd(tekst)) : tekst;
}

// A stored date "ddmmyyyy" as the dialog shows it, "dd-mm-jjjj".
QString DatumWeergave(const QString& datum) { return DatumMetScheidingsteken(datum, u'-'); }

// A typed date without its separators ("15-06-2022", "15/06/2022", "15062022").
QString DatumZonderScheiding(const QString& tekst)
{
    QString cijfers;
    // Only the three separators are dropped. Letters and other signs stay in the text, so that the
    // validity check still gets to see them.
    for (const QChar c : tekst.trimmed())
        if (c != u'-' && c != u'/' && c != u'.') cijfers += c;
    return cijfers;
}

// The target "x" is a dummy: QLabel needs some href to emit linkActivated, and the handlers ignore
// its value. Escaping keeps a name with "&" or "<" from being read as markup.
QString Link(const QString& tekst) { return QStringLiteral("<a href=\"x\">") + tekst.toHtmlEscaped() + QStringLiteral("</a>"); }

}  // namespace

TdlgInBezwaar::TdlgInBezwaar(TTavDataModule& dm, TBezwaarParams& params, QWidget* eigenaar)
    : QDialog(eigenaar), m_dm(dm), m_params(params)
{
    setObjectName(QStringLiteral("dlgInBezwaar"));
    setWindowTitle(QStringLiteral("Bezwaar en beroep"));
    // AangifteGewijzigd hands out a reference, so the next line clears the shared flag itself. The
    // old value is kept here for done to write back.
    m_vorigGewijzigd = AangifteGewijzigd();
    AangifteGewijzigd() = false;

    auto* hoofd = new QVBoxLayout(this);
    auto* kop = new QHBoxLayout;
    LKlant = new QLabel(this);
    LAangifte = new QLabel(this);
    kop->addWidget(LKlant, 1);
    kop->addWidget(LAangifte);
    hoofd->addLayout(kop);
    pcFasen = new QTabWidget(this);
    for (int i = 0; i < 4; ++i) BouwPagina(i);
    hoofd->addWidget(pcFasen, 1);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    bbSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    knoppen->addWidget(bbSluiten);
    hoofd->addLayout(knoppen);
    // The IDs go into m_params before accept, because accept ends in done, which saves and closes.
    // Escape and the close box of the window also arrive at done, through reject, but leave
    // m_params as it was.
    connect(bbSluiten, &QPushButton::clicked, this, [this] {
        m_params.AanslagID = m_aanslagID;
        m_params.AangifteID = m_aangifteID;
        accept();
    });
    // Connected after the pages are built: adding the first tab already emits currentChanged, and
    // the handler would then run on a half-built dialog.
    connect(pcFasen, &QTabWidget::currentChanged, this, &TdlgInBezwaar::PaginaGewisseld);
    Ververs();
}

TdlgInBezwaar::~TdlgInBezwaar() = default;

// Builds the tab of stage i once and connects its widgets. The lambdas capture i by value and look
// up the record when the signal comes, so they keep working after another tax return has been
// loaded. Values are not set here; that is left to LaadPagina.
void TdlgInBezwaar::BouwPagina(int i)
{
    const TFaseTeksten& t = kTeksten[i];
    TFasePagina& p = Fasen[size_t(i)];
    p.Pagina = new QWidget;
    pcFasen->addTab(p.Pagina, T(t.Tab));
    auto* kolom = new QVBoxLayout(p.Pagina);
    auto* rooster = new QGridLayout;
    kolom->addLayout(rooster);
    // Makes one row with a label and a date field, tied to a record member through a member
    // pointer. One handler, DatumGewijzigd, can so serve all date fields.
    const auto datumVeld = [&](QLabel*& label, QLineEdit*& veld, const QString& tekst, int rij,
                               QString TTavBezwaarRec::*lid) {
        label = new QLabel(tekst, p.Pagina);
        veld = new QLineEdit(p.Pagina);
        veld->setMaxLength(kDatumLengte);
        veld->setPlaceholderText(QStringLiteral("dd-mm-jjjj"));
        rooster->addWidget(label, rij, 0);
        rooster->addWidget(veld, rij, 1);
        // The pointers are copied because label and veld are reference parameters that end with
        // this call, while the connection lives on.
        QLineEdit* v = veld;
        QLabel* l = label;
        connect(veld, &QLineEdit::editingFinished, this, [this, i, v, l, lid] { DatumGewijzigd(i, v, l, lid); });
    };

    p.LErgGaanIn = new QLabel(T(t.GaanIn), p.Pagina);
    rooster->addWidget(p.LErgGaanIn, 0, 0);
    auto* gaanIn = new QHBoxLayout;
    p.ErgGaanIn = new QButtonGroup(p.Pagina);
    // Each letter belongs to the button with the same position in keuzes, so both lists must
    // change together. Button 2 means "o" in the objection stage but "i" in the later ones, which
    // have no option to skip.
    p.Letters = i == 0 ? QStringLiteral("njoi") : QStringLiteral("nji");
    const QStringList keuzes = i == 0 ? QStringList{QStringLiteral("Nee"), QStringLiteral("Ja"), QStringLiteral("Overslaan"),
                                                   QStringLiteral("Ingetrokken")}
                                      : QStringList{QStringLiteral("Nee"), QStringLiteral("Ja"), QStringLiteral("Ingetrokken")};
    for (int k = 0; k < keuzes.size(); ++k) {
        auto* r = new QRadioButton(keuzes[k], p.Pagina);
        p.ErgGaanIn->addButton(r, k);
        gaanIn->addWidget(r);
    }
    gaanIn->addStretch();
    rooster->addLayout(gaanIn, 0, 1, 1, 3);
    connect(p.ErgGaanIn, &QButtonGroup::idClicked, this, [this, i](int id) {
        if (m_laden) return;
        // The button ID picks the letter: ID 1 gives "j" in every stage.
        m_data.Huidig[size_t(i)].BezwaarStatus = Fasen[size_t(i)].Letters.mid(id, 1);
        Ververs();
    });

    datumVeld(p.LDagtekening, p.kgDagtekening, T(t.Dagtekening), 1, &TTavBezwaarRec::Dagtekening);
    rooster->addWidget(new QLabel(QStringLiteral("Aanslagnummer"), p.Pagina), 1, 2);
    p.LAanslagNr = new QLabel(p.Pagina);
    p.btnAanslagNr = new QPushButton(QStringLiteral("Kies"), p.Pagina);
    auto* aanslag = new QHBoxLayout;
    aanslag->addWidget(p.LAanslagNr, 1);
    aanslag->addWidget(p.btnAanslagNr);
    rooster->addLayout(aanslag, 1, 3);
    connect(p.LAanslagNr, &QLabel::linkActivated, this, [this, i] { AanslagNummerClick(i, false); });
    connect(p.btnAanslagNr, &QPushButton::clicked, this, [this, i] { KiesAanslag(i, false); });

    datumVeld(p.LDeadline, p.kgDeadline, T(t.Deadline), 2, &TTavBezwaarRec::IndienenVoor);
    p.LMedewerkerKop = new QLabel(QStringLiteral("Verantwoordelijke medewerker"), p.Pagina);
    rooster->addWidget(p.LMedewerkerKop, 2, 2);
    p.LMedewerker = new QLabel(p.Pagina);
    p.sbMedewerker = new QPushButton(QStringLiteral("Kies"), p.Pagina);
    p.sbMedewerker->setToolTip(QStringLiteral("Andere medewerker kiezen"));
    auto* medewerker = new QHBoxLayout;
    medewerker->addWidget(p.LMedewerker, 1);
    medewerker->addWidget(p.sbMedewerker);
    rooster->addLayout(medewerker, 2, 3);
    connect(p.LMedewerker, &QLabel::linkActivated, this, [this, i] { KiesMedewerker(i); });
    connect(p.sbMedewerker, &QPushButton::clicked, this, [this, i] { KiesMedewerker(i); });

    datumVeld(p.LProForma, p.kgProForma, T(t.ProForma), 3, &TTavBezwaarRec::DatumProForma);
    datumVeld(p.LIngediend, p.kgIngediend, T(t.Ingediend), 4, &TTavBezwaarRec::DatumIngediend);
    datumVeld(p.LUitsprVoor, p.kgUitsprVoor, QStringLiteral("Uitspraak verwacht vóór"), 5,
              &TTavBezwaarRec::UitspraakVoor);

    p.gbUitspraak = new QGroupBox(T(t.Uitspraak), p.Pagina);
    kolom->addWidget(p.gbUitspraak);
    auto* uitspraak = new QGridLayout(p.gbUitspraak);
    uitspraak->addWidget(new QLabel(QStringLiteral("Aanslagnummer"), p.gbUitspraak), 0, 0);
    p.LUitspraakNr = new QLabel(p.gbUitspraak);
    p.btnKiesUitspraak = new QPushButton(QStringLiteral("Kies"), p.gbUitspraak);
    uitspraak->addWidget(p.LUitspraakNr, 0, 1);
    uitspraak->addWidget(p.btnKiesUitspraak, 0, 2);
    connect(p.LUitspraakNr, &QLabel::linkActivated, this, [this, i] { AanslagNummerClick(i, true); });
    connect(p.btnKiesUitspraak, &QPushButton::clicked, this, [this, i] { KiesAanslag(i, true); });
    p.LDatUitspraak = new QLabel(T(t.DatUitspraak), p.gbUitspraak);
    p.kgDatUitspraak = new QLineEdit(p.gbUitspraak);
    p.kgDatUitspraak->setMaxLength(kDatumLengte);
    p.kgDatUitspraak->setPlaceholderText(QStringLiteral("dd-mm-jjjj"));
    uitspraak->addWidget(p.LDatUitspraak, 1, 0);
    uitspraak->addWidget(p.kgDatUitspraak, 1, 1);
    // This field sits in the grid of the group box and not in rooster, so datumVeld cannot make
    // it. It does share the same handler.
    connect(p.kgDatUitspraak, &QLineEdit::editingFinished, this,
            [this, i] {
                DatumGewijzigd(i, Fasen[size_t(i)].kgDatUitspraak, Fasen[size_t(i)].LDatUitspraak,
                               &TTavBezwaarRec::DatumUitspraak);
            });
    p.gbResultaat = new QGroupBox(p.gbUitspraak);
    auto* resultaat = new QVBoxLayout(p.gbResultaat);
    p.erxResultaat = new QButtonGroup(p.gbResultaat);
    // The position in this list becomes the button ID and is stored as ResultaatCode: 0 is still
    // under consideration, 1 granted, 2 rejected, and 3 or 4 a step to a further stage. Inserting
    // an item in the middle would change the meaning of stored codes.
    QStringList items{QStringLiteral("(in beraad over uitspraak)"), QStringLiteral("Bezwaar &toegewezen"),
                      QStringLiteral("Bezwaar &afgewezen, geen verdere aktie")};
    for (const char* v : t.Verder)
        if (v) items << T(v);
    for (int k = 0; k < t.Resultaten; ++k) {
        auto* r = new QRadioButton(items[k], p.gbResultaat);
        p.erxResultaat->addButton(r, k);
        resultaat->addWidget(r);
    }
    uitspraak->addWidget(p.gbResultaat, 2, 0, 1, 3);
    connect(p.erxResultaat, &QButtonGroup::idClicked, this, [this, i](int id) {
        if (m_laden) return;
        m_data.Huidig[size_t(i)].ResultaatCode = id;
        Ververs();
    });

    auto* documenten = new QGridLayout;
    kolom->addLayout(documenten);
    // The row order is a contract with DocumentID and DocumentDatum: 0 is the pro-forma document,
    // 1 the submitted one, 2 the decision. ZetControlsFase also relies on it, as it enables rows 0
    // and 1 earlier than row 2.
    const QStringList rijen{T(t.ProForma).trimmed(), T(t.Ingediend).trimmed(), T(t.Uitspraak)};
    for (int r = 0; r < 3; ++r) {
        TDocumentRij& d = p.Documenten[size_t(r)];
        d.Label = new QLabel(rijen[r], p.Pagina);
        d.btnToon = new QPushButton(QStringLiteral("Toon"), p.Pagina);
        d.btnToon->setToolTip(QStringLiteral("In database opgeslagen document openen"));
        d.btnVoegToe = new QPushButton(QStringLiteral("Voeg toe"), p.Pagina);
        d.btnVerwijder = new QPushButton(QStringLiteral("Verwijder"), p.Pagina);
        d.btnVerwijder->setToolTip(QStringLiteral("In database opgeslagen documen in de prullenbak plaatsen"));
        documenten->addWidget(d.Label, r, 0);
        documenten->addWidget(d.btnToon, r, 1);
        documenten->addWidget(d.btnVoegToe, r, 2);
        documenten->addWidget(d.btnVerwijder, r, 3);
        connect(d.btnToon, &QPushButton::clicked, this, [this, i, r] { ToonDocument(i, r); });
        connect(d.btnVoegToe, &QPushButton::clicked, this, [this, i, r] { VoegDocumentToe(i, r); });
        connect(d.btnVerwijder, &QPushButton::clicked, this, [this, i, r] { VerwijderDocument(i, r); });
    }

    kolom->addWidget(new QLabel(QStringLiteral("Notitie"), p.Pagina));
    p.mmNotitie = new QPlainTextEdit(p.Pagina);
    kolom->addWidget(p.mmNotitie, 1);
}

// Loads a tax return with its four stages and shows the last active one. A return that was loaded
// before is saved first, since its records are about to be overwritten. An unknown ID throws, and
// the caller has to catch that.
void TdlgInBezwaar::SetAangifteID(qint32 aangifteID)
{
    // Loading the same return again would replace edits that are not saved yet with the stored
    // values.
    if (aangifteID == m_aangifteID) return;
    if (m_aangifteID != 0) Opslaan();
    // While this is false, Ververs leaves the note editors alone; they may still hold the text of
    // the previous return.
    m_gereed = false;
    TTavAangifteRec aangifte;
    if (!GetAangifteInfo(m_dm, aangifteID, aangifte))
        throw ETavFout(QStringLiteral("TdlgInBezwaar.SetAangifteID ID=") + QString::number(aangifteID) +
                       QStringLiteral(" niet gevonden"));
    m_aangifte = aangifte;
    m_aangifteID = aangifteID;
    LeesBezwaarEnBeroep(m_dm, aangifteID, m_data);
    for (int i = 0; i < 4; ++i) {
        TTavBezwaarRec& f = m_data.Huidig[size_t(i)];
        // Copies are needed because ZetAanslag below can replace both values. Say 01-06-2022 is
        // stored with a typed deadline of 20-07-2022: ZetAanslag turns the deadline into
        // 13-07-2022, and the check after it puts 20-07-2022 back. If the assessment now carries
        // another date, the fresh deadline stands.
        const QString dagtekening = f.Dagtekening, indienenVoor = f.IndienenVoor;
        ZetAanslag(i, f.AanslagID);
        ZetUitspraak(i, f.AanslagUitsprID);
        // A deadline typed over the default stays while the stage keeps the
        // date it was typed for.
        if (f.Dagtekening == dagtekening && !indienenVoor.isEmpty()) f.IndienenVoor = indienenVoor;
        Fasen[size_t(i)].mmNotitie->setPlainText(m_data.Huidig[size_t(i)].Notitie);
    }
    QString naam;
    GetKlantNaam(m_dm, aangifte.KlantID, naam);
    LKlant->setText(naam);
    LAangifte->setText(KorteBelastingNaam(aangifte.BelastingMiddel) + QLatin1Char(' ') + QString::number(aangifte.Jaar));
    // The snapshot comes after the assessments have been applied, so the dates they brought along
    // are part of the starting point. Only then may m_gereed be set, as the ToonFase call below
    // already reads the notes back and fills in defaults.
    m_data.Origineel = m_data.Huidig;
    m_gereed = true;
    // The highest stage with status "j" wins; without one the objection tab is shown.
    int fase = 0;
    for (int i = 0; i < 4; ++i)
        if (m_data.Huidig[size_t(i)].BezwaarStatus == QLatin1String("j")) fase = i;
    ToonFase(fase);
}

// Opens the dialog on an assessment. If an active stage already refers to it, only the tab
// changes. Otherwise its tax return is loaded, and the assessment is placed in the objection stage
// where that still has room. When the assessment is not found or does not get linked to a return,
// nothing is loaded, and the caller can tell from AangifteID.
void TdlgInBezwaar::SetAanslagID(qint32 aanslagID)
{
    if (m_aangifteID != 0) {
        int fase = -1;
        for (int i = 0; i < 4; ++i) {
            const TTavBezwaarRec& f = m_data.Huidig[size_t(i)];
            if (f.BezwaarStatus == QLatin1String("j") && (f.AanslagID == aanslagID || f.AanslagUitsprID == aanslagID))
                fase = i;
        }
        if (fase >= 0) {
            m_aanslagID = aanslagID;
            ToonFase(fase);
            return;
        }
    }
    TAanslagRec aanslag;
    if (!GetAanslag(m_dm, aanslagID, aanslag)) return;
    if (aanslag.AanslagCode == QLatin1String("CALC")) throw ETavFout(QStringLiteral("KalkAanslag in Bezwaar en Beroep??"));
    // An assessment without a tax return has to be linked to one first, because the stages are
    // stored per return.
    if (aanslag.AangifteID == 0 && !KoppelEnBergAanslag(m_dm, aanslag)) return;
    m_aanslagID = aanslagID;
    SetAangifteID(aanslag.AangifteID);
    TTavBezwaarRec& bezwaar = m_data.Huidig[0];
    const bool actief = bezwaar.BezwaarStatus == QLatin1String("j");
    // Read after SetAangifteID, which has set m_fase to the last active stage. That stays the tab
    // to show if the assessment is not placed below.
    int fase = m_fase;
    // An assessment with code "UOB" is taken as the decision on an objection, so it only fits an
    // active objection that has no decision yet.
    if (aanslag.AanslagCode == QLatin1String("UOB")) {
        if (actief && bezwaar.AanslagUitsprID == 0) {
            ZetUitspraak(0, aanslagID);
            fase = 0;
        }
    } else if (!actief && bezwaar.AanslagID == 0) {
        // Any other assessment becomes the contested one, but only if no objection is active and
        // none has been chosen. An earlier choice is not replaced.
        ZetAanslag(0, aanslagID);
        fase = 0;
    }
    // What the assessment filled in counts as loaded, not as a change.
    m_data.Origineel = m_data.Huidig;
    ToonFase(fase);
}

// Gives the text for a link, and the date too if datum is passed. An empty result means that there
// is no such assessment, and then datum is left untouched.
QString TdlgInBezwaar::AanslagTekst(qint32 aanslagID, TDatumTijd* datum)
{
    TAanslagRec a;
    if (aanslagID == 0 || !GetAanslag(m_dm, aanslagID, a)) return QString();
    if (datum) *datum = a.Datum;
    const QString nummer = FormatteerAanslagnummer(a.Aanslagnummer);
    // An assessment that exists but has no number needs a text of its own, because callers treat
    // an empty string as not found and would clear the ID.
    return nummer.isEmpty() ? QStringLiteral("(zonder nummer)") : nummer;
}

void TdlgInBezwaar::ZetAanslag(int fase, qint32 aanslagID)
{
    TTavBezwaarRec& f = m_data.Huidig[size_t(fase)];
    TDatumTijd datum = 0;
    const QString tekst = AanslagTekst(aanslagID, &datum);
    // A missing assessment clears the reference and the link. The dates of the stage stay.
    if (tekst.isEmpty()) {
        f.AanslagID = 0;
        Fasen[size_t(fase)].LAanslagNr->setText(kGeenAanslag);
        return;
    }
    f.AanslagID = aanslagID;
    Fasen[size_t(fase)].LAanslagNr->setText(Link(tekst));
    // For an objection the date of the assessment always counts. In later stages the date may be
    // that of an earlier decision, so it is filled in only when empty. An assessment without a
    // date changes nothing. The deadline moves along with the date; SetAangifteID puts a typed one
    // back where needed.
    if ((fase == 0 || f.Dagtekening.isEmpty()) && datum > 0) {
        f.Dagtekening = DatumNaarTekst(datum);
        f.IndienenVoor = DatumPlusDagen(kTermijnDagen, f.Dagtekening);
    }
}

void TdlgInBezwaar::ZetUitspraak(int fase, qint32 aanslagID)
{
    TTavBezwaarRec& f = m_data.Huidig[size_t(fase)];
    TDatumTijd datum = 0;
    const QString tekst = AanslagTekst(aanslagID, &datum);
    if (tekst.isEmpty()) {
        f.AanslagUitsprID = 0;
        Fasen[size_t(fase)].LUitspraakNr->setText(kGeenAanslag);
        return;
    }
    f.AanslagUitsprID = aanslagID;
    Fasen[size_t(fase)].LUitspraakNr->setText(Link(tekst));
    // Same rule as in ZetAanslag: leading in the objection stage, only filling an empty date in
    // the later ones.
    if ((fase == 0 || f.DatumUitspraak.isEmpty()) && datum > 0) f.DatumUitspraak = DatumNaarTekst(datum);
}

// The note editors have no change handler, so their text reaches the records only here. Anything
// that uses or saves the records has to call this first.
void TdlgInBezwaar::NeemNotitiesOver()
{
    for (size_t i = 0; i < 4; ++i) m_data.Huidig[i].Notitie = Fasen[i].mmNotitie->toPlainText();
}

// The single way to bring the screen in line with the records, to be called after each change. The
// order matters: notes first, then the defaults, which may change fields, then the values, and
// last the enabled state that depends on them.
void TdlgInBezwaar::Ververs()
{
    if (m_gereed) {
        NeemNotitiesOver();
        VulStandaardwaarden(m_data);
    }
    LaadPagina();
    ZetControlsFase();
}

// Writes the records of all four stages into the widgets, not just those of the visible tab. The
// note editor is left out on purpose: it is the source of its own text, and setting it again would
// lose the cursor position.
void TdlgInBezwaar::LaadPagina()
{
    m_laden = true;
    for (size_t i = 0; i < 4; ++i) {
        const TTavBezwaarRec& f = m_data.Huidig[i];
        TFasePagina& p = Fasen[i];
        // Gives -1 for an empty status and also for a letter this stage does not have, such as "o"
        // in an appeal. No button has that ID, so none gets checked.
        const int letter = f.BezwaarStatus.isEmpty() ? -1 : int(p.Letters.indexOf(f.BezwaarStatus));
        // An empty status shows no choice at all.
        for (QButtonGroup* groep : {p.ErgGaanIn, p.erxResultaat}) {
            // An exclusive group refuses to uncheck its checked button, so exclusivity has to be
            // off for a moment.
            groep->setExclusive(false);
            for (QAbstractButton* k : groep->buttons()) k->setChecked(false);
            groep->setExclusive(true);
        }
        if (QAbstractButton* k = p.ErgGaanIn->button(letter)) k->setChecked(true);
        if (QAbstractButton* k = p.erxResultaat->button(f.ResultaatCode)) k->setChecked(true);
        p.kgDagtekening->setText(DatumWeergave(f.Dagtekening));
        p.kgDeadline->setText(DatumWeergave(f.IndienenVoor));
        p.kgProForma->setText(DatumWeergave(f.DatumProForma));
        p.kgIngediend->setText(DatumWeergave(f.DatumIngediend));
        p.kgUitsprVoor->setText(DatumWeergave(f.UitspraakVoor));
        p.kgDatUitspraak->setText(DatumWeergave(f.DatumUitspraak));
        // A stage can take its assessment from the one before it.
        const QString nummer = AanslagTekst(f.AanslagID);
        p.LAanslagNr->setText(nummer.isEmpty() ? kGeenAanslag : Link(nummer));
        const QString uitspraak = AanslagTekst(f.AanslagUitsprID);
        p.LUitspraakNr->setText(uitspraak.isEmpty() ? kGeenAanslag : Link(uitspraak));
        const QString naam = f.GebruikerID != 0 ? GetGebruikersNaam(m_dm, f.GebruikerID) : QString();
        p.LMedewerker->setText(Link(naam.isEmpty() ? QStringLiteral("(geen)") : naam));
        ZetDocumentKnoppen(int(i));
    }
    m_laden = false;
}

// Each step opens the next: a date opens the choice, status "j" opens the filing dates and their
// documents, a filing date opens the decision, and the date of the decision opens the result. Only
// the records are consulted, so LaadPagina and this method must work from the same state.
void TdlgInBezwaar::ZetControlsFase()
{
    for (size_t i = 0; i < 4; ++i) {
        const TTavBezwaarRec& f = m_data.Huidig[i];
        TFasePagina& p = Fasen[i];
        const bool datum = !f.Dagtekening.isEmpty();
        const QString& st = f.BezwaarStatus;
        const bool actief = datum && st == QLatin1String("j");
        // The deadline is open for an empty status too, as it matters while the choice still has
        // to be made. Only "n" and "o" close it.
        const bool deadline = datum && st != QLatin1String("n") && st != QLatin1String("o");
        const bool uitspraak = actief && !f.DatumIngediend.isEmpty();
        for (QAbstractButton* k : p.ErgGaanIn->buttons()) k->setEnabled(datum);
        p.LErgGaanIn->setEnabled(datum);
        // Without a date only the date itself and the assessment can be given.
        p.kgDagtekening->setReadOnly(f.AanslagID != 0);
        // The list type is spelled out because the elements are pointers to different widget
        // classes, from which no common type can be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{p.LDeadline, p.kgDeadline, p.LMedewerkerKop, p.LMedewerker,
                                                          p.sbMedewerker})
            w->setEnabled(deadline);
        for (QWidget* w : std::initializer_list<QWidget*>{p.LProForma, p.kgProForma, p.LIngediend, p.kgIngediend,
                                                          p.LUitsprVoor, p.kgUitsprVoor})
            w->setEnabled(actief);
        for (int r = 0; r < 2; ++r)
            for (QWidget* w : std::initializer_list<QWidget*>{p.Documenten[size_t(r)].Label, p.Documenten[size_t(r)].btnToon,
                                                              p.Documenten[size_t(r)].btnVoegToe,
                                                              p.Documenten[size_t(r)].btnVerwijder})
                w->setEnabled(actief);
        p.gbUitspraak->setEnabled(uitspraak);
        for (QWidget* w : std::initializer_list<QWidget*>{p.Documenten[2].Label, p.Documenten[2].btnToon,
                                                          p.Documenten[2].btnVoegToe, p.Documenten[2].btnVerwijder})
            w->setEnabled(uitspraak);
        p.gbResultaat->setEnabled(uitspraak && !f.DatumUitspraak.isEmpty());
        // With an assessment chosen as the decision, the date comes from there. DatumGewijzigd
        // ignores fields that are read-only.
        p.kgDatUitspraak->setReadOnly(f.AanslagUitsprID != 0);
        p.mmNotitie->setEnabled(datum);
    }
}

// Without a document only the add button is left. If a copy of the document has been opened, that
// same button turns into "Zet terug", and VoegDocumentToe makes the same distinction when it is
// clicked.
void TdlgInBezwaar::ZetDocumentKnoppen(int fase)
{
    for (int r = 0; r < 3; ++r) {
        TDocumentRij& d = Fasen[size_t(fase)].Documenten[size_t(r)];
        const qint32 id = DocumentID(fase, r);
        d.btnToon->setVisible(id != 0);
        d.btnVerwijder->setVisible(id != 0);
        QString pad;
        if (id != 0 && GetGetoondBestand(m_dm, id, pad)) {
            d.btnVoegToe->setText(QStringLiteral("Zet terug"));
            d.btnVoegToe->setToolTip(QStringLiteral("Document ") + QFileInfo(pad).fileName() +
                                     QStringLiteral(" terugplaatsen in de database"));
        } else {
            d.btnVoegToe->setText(QStringLiteral("Voeg toe"));
            d.btnVoegToe->setToolTip(QStringLiteral("Document toevoegen aan de database"));
        }
    }
}

// Takes a typed date into the record member lid. The steps are: strip the separators, stop if
// nothing changed, refuse an invalid date, widen it, ask about an odd deadline, store. A refused
// or declined date puts the stored value back in the field. An empty field is allowed and clears
// the date.
void TdlgInBezwaar::DatumGewijzigd(int fase, QLineEdit* veld, QLabel* label, QString TTavBezwaarRec::*lid)
{
    // A message shown here takes the focus from the field, which finishes its
    // editing once more: that second round has nothing to add.
    if (m_laden || m_datumBezig || veld->isReadOnly()) return;
    // The rollback resets the flag on each way out, the early returns included.
    const QScopedValueRollback<bool> bezig(m_datumBezig, true);
    TTavBezwaarRec& f = m_data.Huidig[size_t(fase)];
    QString& waarde = f.*lid;
    const QString getypt = veld->text().trimmed();
    const QString tekst = DatumZonderScheiding(getypt);
    // The stored form has no separators, so "15/06/2022" equals a stored "15062022" and leaving
    // the field has no effect.
    if (tekst == waarde) return;
    const QString veldNaam = QLatin1Char('"') + label->text().trimmed() + QLatin1Char('"');
    if (!tekst.isEmpty() && !IsGeldigeDatum(tekst)) {
        // The old value goes back before the message appears, while getypt keeps what was typed
        // for the text of the message.
        veld->setText(DatumWeergave(waarde));
        FoutMelding(QStringLiteral("Ongeldige datum bij ") + veldNaam + QStringLiteral(": ") + getypt);
        return;
    }
    const QString nieuw = NormaleDatum(tekst);
    // A deadline before the date of the decision it contests is most likely a
    // typing error: the planning of task 900 would follow it into the past.
    if (lid == &TTavBezwaarRec::IndienenVoor && !nieuw.isEmpty() && IsGeldigeDatum(f.Dagtekening) &&
        DatumNaarDagnummer(nieuw) < DatumNaarDagnummer(f.Dagtekening)) {
        // Day numbers are compared because "ddmmyyyy" does not sort as text: "01072022" comes
        // before "15062022", although 1 July is the later date.
        const QString vraag = QStringLiteral("De datum bij ") + veldNaam + QStringLiteral(" (") + DatumWeergave(nieuw) +
                              QStringLiteral(") ligt vóór de datum bij \"") +
                              Fasen[size_t(fase)].LDagtekening->text().trimmed() + QStringLiteral("\" (") +
                              DatumWeergave(f.Dagtekening) + QStringLiteral(").\r\nToch deze datum gebruiken?");
        if (ToonMelding(vraag, TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes) {
            veld->setText(DatumWeergave(waarde));
            return;
        }
    }
    waarde = nieuw;
    Ververs();
}

void TdlgInBezwaar::PaginaGewisseld(int index)
{
    if (m_laden || index < 0) return;
    // Works out the follow-up stage only when the user changes tabs. ToonFase sets m_laden and so
    // passes this by.
    VolgendeFase(m_data.Huidig);
    m_fase = index;
    Ververs();
}

void TdlgInBezwaar::ToonFase(int fase)
{
    m_fase = fase;
    m_laden = true;
    // The tab widget emits currentChanged only if the index differs. With the handler muted and
    // Ververs called below, there is one refresh in both cases, also when the tab was already in
    // front.
    pcFasen->setCurrentIndex(fase);
    m_laden = false;
    Ververs();
}

void TdlgInBezwaar::KiesAanslag(int fase, bool uitspraak)
{
    const qint32 gekozen = KiesAanslagVoorAangifte(m_dm, m_aangifte, this);
    // Zero means that nothing was chosen; the existing reference then stays.
    if (gekozen == 0) return;
    if (uitspraak)
        ZetUitspraak(fase, gekozen);
    else
        ZetAanslag(fase, gekozen);
    Ververs();
}

void TdlgInBezwaar::KiesMedewerker(int fase)
{
    qint32 id = m_data.Huidig[size_t(fase)].GebruikerID;
    // The current ID goes in as the starting value and comes back changed, so it is a copy and the
    // record is touched only after a confirmed choice.
    if (!KiesGebruiker(this, id)) return;
    m_data.Huidig[size_t(fase)].GebruikerID = id;
    m_data.Behandelaar = id;
    Ververs();
}

// A click on an assessment number closes the dialog with its own result code. That makes
// OpenBezwaarEnBeroep return the ID to its caller, and since this goes through done, the edits are
// saved first.
void TdlgInBezwaar::AanslagNummerClick(int fase, bool uitspraak)
{
    const TTavBezwaarRec& f = m_data.Huidig[size_t(fase)];
    const qint32 id = uitspraak ? f.AanslagUitsprID : f.AanslagID;
    if (id == 0) return;
    m_aanslagID = id;
    m_params.AanslagID = id;
    m_params.AangifteID = m_aangifteID;
    done(kToonAanslagUitBezwaar);
}

// Returns a reference into the record, so that adding and deleting can write the ID through it. A
// row other than 0 or 1 counts as the decision.
qint32& TdlgInBezwaar::DocumentID(int fase, int rij)
{
    TTavBezwaarRec& f = m_data.Huidig[size_t(fase)];
    return rij == 0 ? f.ProFormaBezwaarID : rij == 1 ? f.BezwaarschriftID : f.UitspraakID;
}

QString& TdlgInBezwaar::DocumentDatum(int fase, int rij)
{
    TTavBezwaarRec& f = m_data.Huidig[size_t(fase)];
    return rij == 0 ? f.DatumProForma : rij == 1 ? f.DatumIngediend : f.DatumUitspraak;
}

// Has two tasks: putting an opened copy back under the existing ID, or storing a new document.
// Failures end in a message, and the refresh at the end runs in all cases because the buttons
// depend on the outcome.
void TdlgInBezwaar::VoegDocumentToe(int fase, int rij)
{
    qint32& id = DocumentID(fase, rij);
    try {
        QString pad;
        QString datum;
        if (id != 0 && GetGetoondBestand(m_dm, id, pad)) {
            // The copy the user opened goes back into the stored document.
            const QString naam = QFileInfo(pad).fileName();
            TTavDocumentRec rec;
            if (GetDocument(m_dm, id, rec, true) &&
                BergBestandAlsDocument(m_dm, pad, rec, {m_aangifte.KlantID}, 0, datum))
                ToonMelding(QStringLiteral("Document ") + naam + QStringLiteral(" teruggeplaatst in database"),
                            TMsgDlgType::mtInformation, mb::OK, 0);
            else
                ToonMelding(QStringLiteral("Kon document \r\n") + pad + QStringLiteral("\r\nniet terugplaatsen."),
                            TMsgDlgType::mtWarning, mb::OK, 0);
        } else {
            // The call takes a 64-bit ID by reference while the record holds 32 bits, hence the
            // detour. The record changes only if storing succeeded.
            qint64 nieuw = id;
            if (StoreDocumentInDatabase(m_dm, nieuw, {m_aangifte.KlantID}, 0, datum)) {
                id = static_cast<qint32>(nieuw);
                QString& veld = DocumentDatum(fase, rij);
                // The date of the document is only a suggestion: a date that was already filled in
                // stays. For row 1 an empty date cannot normally be stored here in another member,
                // as DocumentDatum picks the one that belongs to the row.
                if (veld.isEmpty()) veld = datum;
            }
        }
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij toevoegen of terugplaatsen document:\r\n") + FoutTekst(e));
    }
    Ververs();
}

void TdlgInBezwaar::ToonDocument(int fase, int rij)
{
    try {
        ShowDocument(m_dm, DocumentID(fase, rij));
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
    }
    // Opening can leave a copy that may be put back, so the button captions are worked out again.
    Ververs();
}

void TdlgInBezwaar::VerwijderDocument(int fase, int rij)
{
    qint32& id = DocumentID(fase, rij);
    if (id == 0) return;
    try {
        TTavDocumentRec rec;
        GetDocument(m_dm, id, rec, true);
        if (ToonMelding(QStringLiteral("Weet u zeker dat u het document ") + rec.Bestandsnaam +
                            QStringLiteral(" in de prullenbak wilt plaatsten?"),
                        TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes)
            return;
        // The flag goes first: if that call throws, the record still refers to the document.
        // Clearing the ID only changes memory; the database follows with Opslaan.
        ZetDocumentFlag(m_dm, id, 0);
        id = 0;
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
    }
    Ververs();
}

void TdlgInBezwaar::Opslaan()
{
    // Without a loaded return there is nothing to store the stages under, for instance when
    // loading failed.
    if (m_aangifteID == 0) return;
    NeemNotitiesOver();
    BergBezwaarEnBeroep(m_dm, m_aangifteID, m_data, TEKAwarning::GetDagenTermijn(),
                        static_cast<qint32>(ModuleStaat(m_dm).HuidigeGebruiker.ID), Vandaag());
}

// All ways of closing come together here, which makes it the place to save. The saving must
// precede QDialog::done, which ends exec.
void TdlgInBezwaar::done(int resultaat)
{
    // This runs from signal handlers, and an exception must not travel through the event loop of
    // Qt, so it becomes a message.
    try {
        Opslaan();
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
    }
    AangifteGewijzigd() = m_vorigGewijzigd;
    QDialog::done(resultaat);
}

void TdlgInBezwaar::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && HelpDiensten().toonOnderwerp) {
        HelpDiensten().toonOnderwerp(QStringLiteral("Bezwaar_en_Beroep"));
        return;
    }
    QDialog::keyPressEvent(e);
}

// Opens the dialog modally. The result is the assessment whose number was clicked, for the caller
// to show, or 0 in all other cases: normal closing, nothing loaded, or an error while loading.
qint32 OpenBezwaarEnBeroep(qint32 aanslagID, qint32 aangifteID, QWidget* eigenaar)
{
    TTavDataModule* dm = GetDataModule();
    if (!dm) return 0;
    // Declared before the dialog because the dialog writes its answer into it, so it has to
    // outlive the window.
    TBezwaarParams params{aanslagID, aangifteID};
    TdlgInBezwaar venster(*dm, params, eigenaar);
    try {
        if (aanslagID != 0)
            venster.SetAanslagID(aanslagID);
        else if (aangifteID != 0)
            venster.SetAangifteID(aangifteID);
        // Fallback for an assessment that brought no return with it: the return the caller passed
        // is then opened instead.
        if (venster.AangifteID() == 0 && aangifteID != 0) venster.SetAangifteID(aangifteID);
    } catch (const std::exception& e) {
        FoutMelding(FoutTekst(e));
        return 0;
    }
    if (venster.AangifteID() == 0) return 0;
    return venster.exec() == kToonAanslagUitBezwaar ? params.AanslagID : 0;
}
