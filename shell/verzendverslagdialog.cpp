/*
 * Shows and changes the settings for the send report, the report part and the assessment
 * calculation. Most choices are letter groups tied through m_koppelingen to an answer of the open
 * return; the annual-report check boxes and the print model belong to the shared RapportageOpties
 * instead. Laad fills the widgets from both, and a click goes straight back through NeemLetterOver
 * or NeemOptiesOver, so closing the dialog has nothing left to save. ToonStaat then adapts what is
 * visible and enabled.
 */
#include "shell/verzendverslagdialog.h"

#include "calc/rekenvariabelen.h"
#include "filing/rapportageinstellingen.h"
#include "filing/verzendinstellingendialog.h"
#include "foundation/helpdiensten.h"
#include "print/afdrukuitvoer.h"
#include "returndoc/persoonrecords.h"
#include "shell/openaangifte.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Turns the literals into strings as UTF-8, so that items and letters can be written as plain
// lists.
QStringList L(std::initializer_list<const char*> teksten)
{
    QStringList lijst;
    for (const char* t : teksten) lijst << QString::fromUtf8(t);
    return lijst;
}

}  // namespace

// Builds the groups first, then the table that links them to answers, then the layouts, and
// connects the signals last. The links copy the group pointers, so a group must exist before
// m_koppelingen is filled.
Tdlgverzendverslag::Tdlgverzendverslag(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgverzendverslag"));
    setWindowTitle(QStringLiteral("Rapportageinstellingen"));
    // The per-person choices show their items side by side, so that the
    // dialog fits a small screen.
    const auto groep = [this](const char* titel, std::initializer_list<const char*> items,
                              std::initializer_list<const char*> letters, const char* naam, bool naast = false) {
        // The box is a child of the dialog and is later placed in a layout through Box(). Items
        // and letters belong together by position: in {"Nee", "Ja"} with {"n", "j"} the second
        // button stands for "j", so both lists need the same length and order.
        auto* box = new QGroupBox(QString::fromUtf8(titel), this);
        box->setObjectName(QLatin1String(naam));
        return new TLetterGroep(box, L(items), L(letters), naast);
    };
    // These helpers hold `groep` by reference, which is fine because they are used only inside
    // this constructor.
    const auto neeJa = [&groep](const char* titel, const char* naam) {
        return groep(titel, {"Nee", "Ja"}, {"n", "j"}, naam, true);
    };
    const auto zvw = [&groep](const char* naam) {
        return groep("Afdruk Zvw-inhouding", {"Nee", "Ja (bij teveel)", "Altijd"}, {"n", "j", "a"}, naam, true);
    };

    // The send report's composition.
    ergBiljet = groep("Aangiftebiljet  ", {"Nederlands", "Engels ", "geen"}, {"n", "e", "g"}, "ergBiljet");
    ergRapport = groep("Specificaties", {"Specificaties (verzonden)", "Rapport", "geen"}, {"s", "r", "g"}, "ergRapport");
    ergJaarstukken = groep("Jaarstukken", {"Jaarstuk (verzendbestandl)", "Fiscaal+Comm", "Comm.rapport", "geen"},
                           {"j", "f", "c", "g"}, "ergJaarstukken");
    ergAanslagBerekening = groep("Aanslagberekening", {"Nederlands", "Engels ", "Duits", "geen"}, {"n", "e", "d", "g"},
                                 "ergAanslagBerekening");
    ergBestandsformaat = groep("Bestandsformaat ", {"PDF", "RTF"}, {"p", "r"}, "ergBestandsformaat", true);
    ErgAdresInHeader = neeJa("Adres in header van verzendverslag ", "ErgAdresInHeader");
    // The report, per person.
    ERGPrintJR = neeJa("Afdruk berekening jaarruimte", "ERGPrintJR");
    ergPRintJRE = neeJa("Afdruk berekening jaarruimte", "ergPRintJRE");
    ERgPrintRR =
        groep("Afdruk berekening reserveringsruimte", {"Nee", "Ja", "Deels"}, {"n", "j", "d"}, "ERgPrintRR", true);
    ergPrintrrE =
        groep("Afdruk berekening reserveringsruimte", {"Nee", "Ja", "Deels"}, {"n", "j", "d"}, "ergPrintrrE", true);
    ErgAfdrukInvest = neeJa("Afdruk berekening investeringsaftrek", "ErgAfdrukInvest");
    ergAfdrukInvestE = neeJa("Afdruk berekening investeringsaftrek", "ergAfdrukInvestE");
    ErgNultoerekening = neeJa("Afdrukken specif..box 3  bij nul-toerekening ", "ErgNultoerekening");
    // The assessment calculation.
    ERgAfdrukzvw = zvw("ERgAfdrukzvw");
    ERgAfdrukZvwE = zvw("ERgAfdrukZvwE");
    ERgAfdrukzorg = groep("Afdruk berekening zorgtoeslag", {"Nee", "Ja (bij verschil)", "Altijd"}, {"n", "j", "a"},
                          "ERgAfdrukzorg", true);
    // The commercial annual report.
    CbxMetvoorblad = new QCheckBox(QStringLiteral("Apart voorblad"), this);
    CbxMetFor = new QCheckBox(QStringLiteral("Vermelding oudedagsreserve"), this);
    CbxMetSpecs = new QCheckBox(QStringLiteral("Inclusief specificaties "), this);
    CkBxBtw = new QCheckBox(QStringLiteral("Inclusief BTW-berekening"), this);
    // The letters are digits here because the choice is kept as the number WelkeVorm: Laad turns
    // the number into text and NeemOptiesOver turns it back with toInt.
    ErgTypeAfdruk = groep("Afdruk resultatenrekening volgens", {"Bel.dienst", "Model E", "Model F"}, {"0", "1", "2"},
                          "ErgTypeAfdruk");

    // Each link holds the group, the person and the answer number. Person -1 means an answer of
    // the return as a whole, 0 the declarant and 1 the partner. A declarant's group and its
    // partner twin share one number and differ only in the person, as with 12104 for the
    // investment deduction. ErgTypeAfdruk is left out because its value is not an answer of the
    // return.
    m_koppelingen = {
        {ergBiljet, -1, 11014},       {ergRapport, -1, 11015},       {ergJaarstukken, -1, 11027},
        {ergAanslagBerekening, -1, 11026}, {ergBestandsformaat, -1, 11020}, {ErgAdresInHeader, 0, kAntwoordAdresInHeader},
        {ERGPrintJR, 0, kAntwoordJaarruimte}, {ergPRintJRE, 1, kAntwoordJaarruimte},
        {ERgPrintRR, 0, kAntwoordReserveringsruimte}, {ergPrintrrE, 1, kAntwoordReserveringsruimte},
        {ErgAfdrukInvest, 0, 12104},  {ergAfdrukInvestE, 1, 12104},  {ErgNultoerekening, 0, 12088},
        {ERgAfdrukzvw, 0, 12044},     {ERgAfdrukZvwE, 1, 12044},     {ERgAfdrukzorg, 0, 12048},
    };

    LAangever = new QLabel(QStringLiteral("Aangever"), this);
    LPartner = new QLabel(QStringLiteral("Partner"), this);
    LPartner2 = new QLabel(QStringLiteral("Partner"), this);
    // This label and LGeenBiljet are warnings that share the grid with the groups; ToonStaat
    // decides when they are seen.
    LGeenPdf = new QLabel(QStringLiteral("PDFcamp printer niet gevonden"), this);
    LGeenPdf->setObjectName(QStringLiteral("LGeenPdf"));
    LGeenBiljet = new QLabel(QStringLiteral(">> Geen biljet of rapport  <<"), this);
    LGeenBiljet->setObjectName(QStringLiteral("LGeenBiljet"));
    LGeenBiljet->setStyleSheet(QStringLiteral("color: red"));

    auto* samenstelling = new QGroupBox(QStringLiteral("Samenstelling verzendverslag/verzameldocument"), this);
    auto* s = new QGridLayout(samenstelling);
    s->addWidget(ergBiljet->Box(), 0, 0);
    s->addWidget(ergRapport->Box(), 0, 1);
    s->addWidget(ergJaarstukken->Box(), 0, 2);
    s->addWidget(ergAanslagBerekening->Box(), 1, 0);
    s->addWidget(ergBestandsformaat->Box(), 1, 1);
    s->addWidget(ErgAdresInHeader->Box(), 1, 2);
    s->addWidget(LGeenPdf, 2, 1);
    s->addWidget(LGeenBiljet, 2, 0);

    auto* rapport = new QGroupBox(QStringLiteral("Instellingen onderdeel rapport"), this);
    auto* r = new QGridLayout(rapport);
    r->addWidget(LAangever, 0, 0);
    r->addWidget(LPartner, 0, 1);
    r->addWidget(ERGPrintJR->Box(), 1, 0);
    r->addWidget(ergPRintJRE->Box(), 1, 1);
    r->addWidget(ERgPrintRR->Box(), 2, 0);
    r->addWidget(ergPrintrrE->Box(), 2, 1);
    r->addWidget(ErgAfdrukInvest->Box(), 3, 0);
    r->addWidget(ergAfdrukInvestE->Box(), 3, 1);
    r->addWidget(ErgNultoerekening->Box(), 4, 0);
    // The empty row below the groups takes up the spare height, so the groups stay together at the
    // top.
    r->setRowStretch(5, 1);

    auto* aanslag = new QGroupBox(QStringLiteral("Instellingen aanslagberekening"), this);
    auto* a = new QGridLayout(aanslag);
    a->addWidget(ERgAfdrukzvw->Box(), 0, 0);
    a->addWidget(ERgAfdrukZvwE->Box(), 0, 1);
    a->addWidget(LPartner2, 1, 1);
    a->addWidget(ERgAfdrukzorg->Box(), 1, 0);

    auto* jaarstuk = new QGroupBox(QStringLiteral("Instellingen Jaarstuk comm. rapport"), this);
    auto* j = new QVBoxLayout(jaarstuk);
    // Adding a box to this layout also moves it from the dialog into the group box, which then
    // owns it.
    for (QCheckBox* c : {CbxMetvoorblad, CbxMetFor, CbxMetSpecs, CkBxBtw}) j->addWidget(c);
    j->addWidget(ErgTypeAfdruk->Box());
    j->addStretch();

    const auto knop = [this](const QString& tekst, const char* naam) {
        auto* k = new QPushButton(tekst, this);
        k->setObjectName(QLatin1String(naam));
        // Without this a push button in a dialog can react to Enter, and a key press could then
        // start storing or replacing the defaults.
        k->setAutoDefault(false);
        return k;
    };
    btnInstellen = knop(QStringLiteral("Gebruiken als standaardwaarden"), "btnInstellen");
    btnStandaardwaarden = knop(QStringLiteral("Vervangen door standaardwaarden"), "btnStandaardwaarden");
    bbTerug = knop(QStringLiteral("&Sluiten"), "bbTerug");
    sbHelp = knop(QStringLiteral("&Help"), "sbHelp");
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(btnInstellen);
    knoppen->addWidget(btnStandaardwaarden);
    knoppen->addStretch();
    knoppen->addWidget(bbTerug);
    knoppen->addWidget(sbHelp);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(aanslag);
    rechts->addWidget(jaarstuk);
    auto* onder = new QHBoxLayout;
    onder->addWidget(rapport);
    onder->addLayout(rechts);
    // The outer layout is set on the dialog itself; the nested layouts added to it pass into its
    // ownership, so they need no deletion of their own.
    auto* laag = new QVBoxLayout(this);
    laag->addWidget(samenstelling);
    laag->addLayout(onder);
    laag->addLayout(knoppen);

    // Each connection carries its own copy of the link, so one handler serves all groups and knows
    // which answer to write.
    for (const TKoppeling& k : m_koppelingen)
        connect(k.groep->Knoppen(), &QButtonGroup::idClicked, this, [this, k] { NeemLetterOver(k); });
    // Unlike idClicked, which follows a click by the user, toggled also fires when code calls
    // setChecked. Loading the dialog therefore reaches NeemOptiesOver, and m_laden has to stop it
    // there.
    for (QCheckBox* c : {CbxMetvoorblad, CbxMetFor, CbxMetSpecs, CkBxBtw})
        connect(c, &QCheckBox::toggled, this, [this] { NeemOptiesOver(); });
    connect(ErgTypeAfdruk->Knoppen(), &QButtonGroup::idClicked, this, [this] { NeemOptiesOver(); });
    connect(btnInstellen, &QPushButton::clicked, this, [this] { BewaarAlsStandaard(); });
    connect(btnStandaardwaarden, &QPushButton::clicked, this, [this] { Standaardwaarden(); });
    // There is no cancel: choices were taken over when they were clicked, and closing does not
    // undo them.
    connect(bbTerug, &QPushButton::clicked, this, [this] { done(1); });
    // The help callback may be unset, and then the button does nothing.
    connect(sbHelp, &QPushButton::clicked, this, [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("Rapportageinstellingen"));
    });
}

Tdlgverzendverslag::~Tdlgverzendverslag()
{
    // Each group in the table occurs there once and is deleted through it; ErgTypeAfdruk has no
    // link and is deleted separately. A new group without a link needs its own delete here as
    // well. The boxes on screen are left to their Qt parents.
    for (const TKoppeling& k : m_koppelingen) delete k.groep;
    delete ErgTypeAfdruk;
}

void Tdlgverzendverslag::EersteKeerGetoond(void* startParameter)
{
    TTavDlgForm::EersteKeerGetoond(startParameter);
    // The settings are read before Laad copies them into the widgets; the other way round the
    // dialog would show the values from before the reading.
    LeesRapportageInstellingen();
    Laad();
}

void Tdlgverzendverslag::Laad()
{
    // While this is set, the handlers ignore changes. Without it the first setChecked that changes
    // a box would make NeemOptiesOver copy all boxes into the options being read here: ticking
    // CbxMetvoorblad would write 0 to MetFor from a box not yet loaded, and the stored 1 would be
    // lost.
    m_laden = true;
    for (const TKoppeling& k : m_koppelingen)
        k.groep->ZetLetter(k.persoon < 0 ? AlgemeenAntwoord(k.nummer) : PersoonAntwoord(k.persoon, k.nummer));
    const TRapportageOpties& o = RapportageOpties();
    CbxMetvoorblad->setChecked(o.MetVoorblad == 1);
    CbxMetFor->setChecked(o.MetFor == 1);
    CbxMetSpecs->setChecked(o.MetSpecs == 1);
    CkBxBtw->setChecked(o.MetBtw == 1);
    ErgTypeAfdruk->ZetLetter(QString::number(o.WelkeVorm));
    m_laden = false;
    // Needed here because the handlers, which otherwise call it after a change, were held back
    // during loading.
    ToonStaat();
}

void Tdlgverzendverslag::ToonStaat()
{
    const bool partner = RekenToestand().PartnerAanwezig;
    // Hiding the partner's groups leaves their answers as they are; they show again with the same
    // letters when a partner is present.
    for (TLetterGroep* g : {ergPRintJRE, ergPrintrrE, ergAfdrukInvestE, ERgAfdrukZvwE}) g->Box()->setVisible(partner);
    for (QLabel* l : {LAangever, LPartner, LPartner2}) l->setVisible(partner);
    const bool pdf = KanPdfPrinten();
    // Without PDF printing the format cannot be changed, but the stored letter is not replaced.
    ergBestandsformaat->Box()->setEnabled(pdf);
    LGeenPdf->setVisible(!pdf);
    const QString biljet = AlgemeenAntwoord(11014);
    // The warning appears when neither a form nor the report is chosen. With "g" for the form and
    // "s" for the specifications it is shown; with "g" and "r" it is not, because the report is
    // still included. The numbers are those of ergBiljet and ergRapport in m_koppelingen and must
    // stay equal to them.
    LGeenBiljet->setVisible(biljet != QLatin1String("n") && biljet != QLatin1String("e") &&
                            AlgemeenAntwoord(11015) != QLatin1String("r"));
}

void Tdlgverzendverslag::NeemLetterOver(const TKoppeling& k)
{
    if (m_laden) return;
    const QString letter = k.groep->Letter();
    // A negative person goes to the return-wide answers; 0 and 1 go to the answers of that person.
    if (k.persoon < 0)
        ZetAlgemeenAntwoord(k.nummer, letter);
    else
        ZetPersoonAntwoord(k.persoon, k.nummer, letter);
    // The choices are stored with the return.
    AangifteGewijzigd() = true;
    // The form and report choices decide about the warning, so the state is worked out again after
    // each change.
    ToonStaat();
}

void Tdlgverzendverslag::NeemOptiesOver()
{
    if (m_laden) return;
    // Writes the whole set on each change, whichever widget caused it. The values go to the shared
    // options and not to answers of the return, so the return is not marked changed here.
    TRapportageOpties& o = RapportageOpties();
    o.MetVoorblad = CbxMetvoorblad->isChecked() ? 1 : 0;
    o.MetFor = CbxMetFor->isChecked() ? 1 : 0;
    o.MetSpecs = CbxMetSpecs->isChecked() ? 1 : 0;
    o.MetBtw = CkBxBtw->isChecked() ? 1 : 0;
    // The digit letter becomes the number again, "2" for Model F giving 2; toInt makes 0 of an
    // empty letter, the same as the first choice.
    o.WelkeVorm = ErgTypeAfdruk->Letter().toInt();
}

void Tdlgverzendverslag::BewaarAlsStandaard()
{
    // Any answer other than Yes, including closing the question, leaves the stored defaults as
    // they were.
    if (Melding(QStringLiteral("Wilt u de huidige instellingen opslaan en als standaardwaarden gebruiken?"),
                TMsgDlgType::mtConfirmation, mb::Yes | mb::No) != mr::Yes)
        return;
    // When the send settings cannot be read nothing is stored; their reader
    // has shown why, and no success is reported.
    if (!BewaarRapportageAlsStandaard()) return;
    Melding(QStringLiteral("De huidige instellingen zijn opgeslagen en worden als standaardwaarden gebruikt"),
            TMsgDlgType::mtInformation, mb::OK);
}

void Tdlgverzendverslag::Standaardwaarden()
{
    if (Melding(QStringLiteral("Wilt u de standaardwaarden gebruiken voor de huidige instellingen ?"),
                TMsgDlgType::mtConfirmation, mb::Yes | mb::No) != mr::Yes)
        return;
    // The replacement works on the stored values and not on the widgets. Laad must follow to show
    // them, and the return is marked changed because its answers may now differ.
    VervangRapportageDoorStandaard();
    AangifteGewijzigd() = true;
    Laad();
}

int Tdlgverzendverslag::Melding(const QString& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen)
{
    // The dialog keeps the activation while its own question is shown, so
    // that the chain does not release it.
    const bool vorig = m_melding;
    // The previous value is put back instead of false, so that a message within another message
    // does not end the outer one's protection early.
    m_melding = true;
    const int antwoord = ToonMelding(tekst, soort, knoppen, 0);
    m_melding = vorig;
    return antwoord;
}

bool Tdlgverzendverslag::event(QEvent* e)
{
    // Showing a question deactivates this window. During that time the event skips TTavDlgForm and
    // goes directly to TTavBasisForm, so the dialog's own handling of losing activation does not
    // run. Other events, and a deactivation without a question, take the normal path.
    if (m_melding && e->type() == QEvent::WindowDeactivate) return TTavBasisForm::event(e);
    return TTavDlgForm::event(e);
}
