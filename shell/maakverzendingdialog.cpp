/*
 * Runs the window in which the user checks the warnings and send choices of the open return before
 * the send files are made. The return itself holds the choices: a handler reads them, changes its
 * copy, writes it back and calls Ververs, which sets the controls from the return again. Laad goes
 * before that, filling empty choices from the settings. The warnings are rebuilt just when a flag
 * asks for it, since that runs the whole check. The dialog makes no files; it closes with a result
 * code, and ToonMaakVerzendingDialoog passes that on and follows a clicked link.
 */
#include "shell/maakverzendingdialog.h"

#include "controls/checklistform.h"
#include "controls/tavimages.h"
#include "database/datamodule.h"
#include "database/rechten.h"
#include "filing/aangiftecontrole.h"
#include "filing/verzendinstellingendialog.h"
#include "filing/verzendkeuzes.h"
#include "foundation/codekeuzedialog.h"
#include "foundation/codetabellen.h"
#include "foundation/formhulp.h"
#include "foundation/errormessage.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"
#include "foundation/tekstuitvoer.h"
#include "foundation/varbinding.h"
#include "foundation/waarschuwingen.h"
#include "print/afdrukkeuze.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "shell/maakverzending.h"
#include "shell/orvhoofdform.h"
#include "shell/statusregels.h"
#include "shell/verzendmedium.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Serves as starting height, as minimum, and as lower bound when PasHoogteAan fits the window to
// its warnings.
constexpr int kMinimaleHoogte = 496;

const QStringList kJaNee{QStringLiteral("Ja"), QStringLiteral("Nee")};
// Parallel to kJaNee: the letter at a position is what the return stores for the button text at
// that position.
const QStringList kJN{QStringLiteral("j"), QStringLiteral("n")};

// Null when there is no main form or when it is of another type; callers have to test for that.
TOrvHoofdForm* Hoofd() { return dynamic_cast<TOrvHoofdForm*>(TTavDlgForm::HoofdForm()); }

TStatusRegels& Status()
{
    // Stands in when there is no main form, so that callers can hold a reference in either case.
    // It is one object for the whole run of the program.
    static TStatusRegels los;
    TOrvHoofdForm* h = Hoofd();
    return h ? h->StatusRegels : los;
}

// The link followed in the last run, read after the dialog is gone.
TdlgMaakVerzending::TLinkDoel& GevolgdDoel()
{
    static TdlgMaakVerzending::TLinkDoel doel;
    return doel;
}

TTavDataModule* Verbonden()
{
    // Folds "no data module" and "not connected" into null, so one test before database work is
    // enough.
    TTavDataModule* dm = GetDataModule();
    return dm && dm->IsVerbonden() ? dm : nullptr;
}

// A user action of the dialog: a failure is shown and the dialog goes on.
template <class F>
auto Veilig(F actie)
{
    // The action is copied into the returned function, which may run long after this call. Qt does
    // not support exceptions that leave a slot, so they have to be caught here. Since the result
    // is a function, code that wants the action at once has to call it, as in Veilig(...)().
    return [actie] {
        try {
            actie();
        } catch (const std::exception& e) {
            ErrorMessage(FoutTekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
        }
    };
}

QPushButton* Knop(QWidget* ouder, const QString& naam, const QString& tekst)
{
    auto* k = new QPushButton(tekst, ouder);
    k->setObjectName(naam);
    return k;
}

QLabel* Alarm(QWidget* ouder, const QString& naam, const QString& tekst, const QString& hint)
{
    auto* l = new QLabel(tekst, ouder);
    l->setObjectName(naam);
    l->setToolTip(hint);
    l->setStyleSheet(QStringLiteral("QLabel { color: white; background: red; font-weight: bold; }"));
    return l;
}

}  // namespace

TdlgMaakVerzending::TdlgMaakVerzending(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgMaakVerzending"));
    setWindowTitle(QStringLiteral("Aanmaken verzendbestanden"));
    setMinimumHeight(kMinimaleHoogte);
    resize(640, kMinimaleHoogte);
    auto* indeling = new QVBoxLayout(this);

    TavCheckList1 = new TTavCheckList(this);
    TavCheckList1->setObjectName(QStringLiteral("TavCheckList1"));
    TavCheckList1->SetImages(&dmTavImages().imlWaarschuwingen);
    // The id is the one given to VoegItemVol when the list was filled, and so an index into
    // m_links. Following a link closes the dialog.
    TavCheckList1->OnHyperLinkCall = [this](int id, const QString&) { Veilig([this, id] { LinkGevolgd(id); })(); };
    indeling->addWidget(TavCheckList1, 1);
    sbPrint = Knop(this, QStringLiteral("sbPrint"), QStringLiteral("Afdrukken waarschuwingen"));
    auto* printRij = new QHBoxLayout;
    printRij->addStretch();
    printRij->addWidget(sbPrint);
    indeling->addLayout(printRij);

    auto* media = new QGroupBox(QStringLiteral("Wijze van verzenden"), this);
    auto* mediaRaster = new QGridLayout(media);
    LHoeVerzendAang = new QLabel(media);
    LHoeVerzendAang->setObjectName(QStringLiteral("LHoeVerzendAang"));
    LHoeVerzendEcht = new QLabel(media);
    LHoeVerzendEcht->setObjectName(QStringLiteral("LHoeVerzendEcht"));
    LKopEcht = new QLabel(QStringLiteral("Partner:"), media);
    bbHoeVerzendAang = Knop(media, QStringLiteral("bbHoeVerzendAang"), QStringLiteral("Wijzigen"));
    bbHoeVerzendEcht = Knop(media, QStringLiteral("bbHoeVerzendEcht"), QStringLiteral("Wijzigen"));
    mediaRaster->addWidget(new QLabel(QStringLiteral("Aangever:"), media), 0, 0);
    mediaRaster->addWidget(LHoeVerzendAang, 0, 1);
    mediaRaster->addWidget(bbHoeVerzendAang, 0, 2);
    mediaRaster->addWidget(LKopEcht, 1, 0);
    mediaRaster->addWidget(LHoeVerzendEcht, 1, 1);
    mediaRaster->addWidget(bbHoeVerzendEcht, 1, 2);
    mediaRaster->setColumnStretch(1, 1);
    indeling->addWidget(media);

    // The box becomes a child of the dialog, but the letter group around it is deleted by the
    // destructor. A group added here needs a delete there as well.
    auto groep = [this](const QString& titel, const QStringList& items, const QStringList& letters) {
        auto* g = new TLetterGroep(new QGroupBox(titel, this), items, letters);
        g->Box()->setFlat(true);
        return g;
    };
    ergVerzendverslag = groep(QStringLiteral("Vezendverslag maken"), kJaNee, kJN);
    ergWachten = groep(QStringLiteral("Wacht op akkoordverklaring"), kJaNee, kJN);
    ergHoeAkkoordKlant = groep(QStringLiteral("Akkoord klant via"),
                               {QStringLiteral("Handtekening Service Provider"), QStringLiteral("E-mail"),
                                QStringLiteral("Anders")},
                               {QStringLiteral("h"), QStringLiteral("e"), QStringLiteral("a")});
    ergVergrendelen = groep(QStringLiteral("Aangifte vergrendelen"), kJaNee, kJN);
    ergVerzendverslag->Box()->setObjectName(QStringLiteral("ergVerzendverslag"));
    ergWachten->Box()->setObjectName(QStringLiteral("ergWachten"));
    ergHoeAkkoordKlant->Box()->setObjectName(QStringLiteral("ergHoeAkkoordKlant"));
    ergVergrendelen->Box()->setObjectName(QStringLiteral("ergVergrendelen"));
    LDoeAkkoordKlant = new QLabel(this);
    LDoeAkkoordKlant->setObjectName(QStringLiteral("LDoeAkkoordKlant"));
    LGeenverzendverslag = Alarm(this, QStringLiteral("LGeenverzendverslag"), QStringLiteral("  ?  "),
                                QStringLiteral("Wel akkoordverklaring, geen verzendverslag?"));
    LWachtOpAkkoordWijktAF = Alarm(this, QStringLiteral("LWachtOpAkkoordWijktAF"), QStringLiteral("  !  "),
                                   QStringLiteral("Wijkt af van de standaardinstelling"));
    sbVerzendverslag = Knop(this, QStringLiteral("sbVerzendverslag"), QStringLiteral("Verzendverslag samenstellen.."));

    auto* keuzes = new QGridLayout;
    keuzes->addWidget(ergVerzendverslag->Box(), 0, 0);
    keuzes->addWidget(LGeenverzendverslag, 0, 1, Qt::AlignVCenter);
    keuzes->addWidget(sbVerzendverslag, 0, 2, Qt::AlignVCenter);
    // Two ways to show the wait answer share this cell: the radio buttons, or a heading with a
    // fixed text. Ververs shows one and hides the other, depending on the setting.
    auto* wachtKop = new QVBoxLayout;
    m_kopWachten = new QLabel(QStringLiteral("Wacht op akkoordverklaring"), this);
    wachtKop->addWidget(ergWachten->Box());
    wachtKop->addWidget(m_kopWachten);
    wachtKop->addWidget(LDoeAkkoordKlant);
    keuzes->addLayout(wachtKop, 1, 0);
    keuzes->addWidget(LWachtOpAkkoordWijktAF, 1, 1, Qt::AlignVCenter);
    keuzes->addWidget(ergHoeAkkoordKlant->Box(), 1, 2);
    keuzes->addWidget(ergVergrendelen->Box(), 2, 0);
    keuzes->setColumnStretch(2, 1);
    indeling->addLayout(keuzes);

    sbInstellingen = Knop(this, QStringLiteral("sbInstellingen"), QStringLiteral("Standaardinstellingen  wijzigen...."));
    sbStandaard = Knop(this, QStringLiteral("sbStandaard"), QStringLiteral("Standaardinstellingen toepassen"));
    bbMaakVerzendbestanden =
        Knop(this, QStringLiteral("bbMaakVerzendbestanden"), QStringLiteral("Verzendbestanden aanmaken"));
    bbSluiten = Knop(this, QStringLiteral("bbSluiten"), QStringLiteral("&Sluiten"));
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(sbInstellingen);
    knoppen->addWidget(sbStandaard);
    knoppen->addStretch();
    knoppen->addWidget(bbMaakVerzendbestanden);
    knoppen->addWidget(bbSluiten);
    indeling->addLayout(knoppen);

    connect(sbPrint, &QPushButton::clicked, this, Veilig([this] { PrintClick(); }));
    connect(bbHoeVerzendAang, &QPushButton::clicked, this, Veilig([this] { WijzigMedium(0); }));
    connect(bbHoeVerzendEcht, &QPushButton::clicked, this, Veilig([this] { WijzigMedium(1); }));
    // idClicked is sent for a click by the user and not when code checks a button, so it suits
    // handlers that write to the return.
    connect(ergVerzendverslag->Knoppen(), &QButtonGroup::idClicked, this, Veilig([this] { AntwoordGewijzigd(); }));
    connect(ergHoeAkkoordKlant->Knoppen(), &QButtonGroup::idClicked, this, Veilig([this] { AntwoordGewijzigd(); }));
    connect(ergVergrendelen->Knoppen(), &QButtonGroup::idClicked, this, Veilig([this] { AntwoordGewijzigd(); }));
    // The wait answer has its own handler because a change of it also has to reach the approval
    // task in the workflow.
    connect(ergWachten->Knoppen(), &QButtonGroup::idClicked, this, Veilig([this] { WachtenGewijzigd(); }));
    connect(sbVerzendverslag, &QPushButton::clicked, this, Veilig([] {
        // The service is tested again at the click, since calling an empty function would throw.
        if (AfdrukDialoogDiensten().verzendverslag) AfdrukDialoogDiensten().verzendverslag();
    }));
    connect(sbInstellingen, &QPushButton::clicked, this, Veilig([this] { InstellingenClick(); }));
    connect(sbStandaard, &QPushButton::clicked, this, Veilig([this] { StandaardClick(); }));
    connect(bbMaakVerzendbestanden, &QPushButton::clicked, this, Veilig([this] { MaakVerzendbestandenClick(); }));
    // Closing gives No and following a link gives Cancel, so the caller can tell them apart.
    connect(bbSluiten, &QPushButton::clicked, this, Veilig([this] { done(mr::No); }));
}

TdlgMaakVerzending::~TdlgMaakVerzending()
{
    // Runs before Qt deletes the child widgets, so the boxes and buttons still exist while the
    // groups are being removed.
    delete ergVerzendverslag;
    delete ergWachten;
    delete ergHoeAkkoordKlant;
    delete ergVergrendelen;
}

void TdlgMaakVerzending::EersteKeerGetoond(void*)
{
    // Veilig catches a failed load and shows it, so the dialog still opens and m_getoond is set.
    // The flag has to be set after Laad, which uses it to recognise the first load.
    Veilig([this] { Laad(); })();
    m_getoond = true;
}

void TdlgMaakVerzending::ToonHelp()
{
    BindingStatus().HelpOnderwerp = QStringLiteral("Verzendbestanden_aanmaken");
    TTavDlgForm::ToonHelp();
}

void TdlgMaakVerzending::Laad()
{
    // Starts from a fresh record, so no value of an earlier load can remain where the settings
    // give none.
    m_standaard = TVerzendInstellingen();
    LeesVerzendInstellingen(m_standaard);
    // Has to be read before LaadVerzendKeuzes fills in an empty answer. If the return has no
    // answer and the load makes it "j", the comparison is between "" and "j" and the task is
    // updated. Later loads keep the last value, so they compare with what this dialog itself last
    // processed.
    if (!m_getoond) m_wachtenOpgeslagen = AlgemeenAntwoord(aantw::JN_wachtOpAkkoordKlant);
    LaadVerzendKeuzes(Verbonden(), Status(), m_standaard, m_wachtenOpgeslagen);
    m_waarschuwingenVerversen = true;
    Ververs();
}

void TdlgMaakVerzending::Ververs()
{
    // A call that comes in while a refresh is running is dropped, which prevents the refresh from
    // nesting.
    if (m_bezig) return;
    m_bezig = true;
    // Clears the flag on leaving the function, also by an exception. Without that, one failed
    // refresh would block the later ones.
    struct Klaar {
        bool& b;
        ~Klaar() { b = false; }
    } klaar{m_bezig};
    // Laad and WijzigMedium ask for new warnings; a click on one of the answers leaves the list as
    // it stands.
    if (m_waarschuwingenVerversen) VerversWaarschuwingen();

    const TVerzendKeuzes k = LeesVerzendKeuzes();
    ergVerzendverslag->ZetLetter(k.Verzendverslag);
    ergWachten->ZetLetter(k.Wachten);
    ergHoeAkkoordKlant->ZetLetter(k.HoeAkkoordKlant);
    ergVergrendelen->ZetLetter(k.Vergrendelen);

    const QString& standaardWacht = m_standaard.WachtOpAkkoord;
    // With "a" or "n" in the settings the user has no choice to make for this return: the radio
    // buttons give way to the text "Altijd" or "Nooit". For other values the text is still set,
    // but its label is hidden.
    const bool vast = standaardWacht == QLatin1String("a") || standaardWacht == QLatin1String("n");
    LDoeAkkoordKlant->setText(standaardWacht == QLatin1String("a") ? QStringLiteral("Altijd") : QStringLiteral("Nooit"));
    LDoeAkkoordKlant->setVisible(vast);
    m_kopWachten->setVisible(vast);
    ergWachten->Box()->setVisible(!vast);

    const bool wacht = k.Wachten == QLatin1String("j");
    // Needs both the answer "j" and a registered service, as the button could do nothing without
    // one.
    sbVerzendverslag->setEnabled(k.Verzendverslag == QLatin1String("j") &&
                                 static_cast<bool>(AfdrukDialoogDiensten().verzendverslag));
    ergHoeAkkoordKlant->Box()->setEnabled(wacht);
    // Visible and enabled are separate: how the return is sent decides whether the route is shown,
    // and the wait answer decides whether it can be changed.
    ergHoeAkkoordKlant->Box()->setVisible(VerzendtElektronisch());
    LGeenverzendverslag->setVisible(GeenVerzendverslagBijAkkoord(k));
    LWachtOpAkkoordWijktAF->setVisible(WachtOpAkkoordWijktAf(k, m_standaard));

    LHoeVerzendAang->setText(VerzendwijzeNaam(k.Aangever.Medium));
    LHoeVerzendEcht->setText(VerzendwijzeNaam(k.Partner.Medium));
    // The partner's row disappears as a whole without a partner. The label text set above is then
    // of no account.
    for (QWidget* w : {static_cast<QWidget*>(LKopEcht), static_cast<QWidget*>(LHoeVerzendEcht),
                       static_cast<QWidget*>(bbHoeVerzendEcht)})
        w->setVisible(k.MetPartner);
}

void TdlgMaakVerzending::VerversWaarschuwingen()
{
    // Cleared at the start, so a check that fails is not run again by the next refresh; it takes a
    // new load or another medium to ask for it.
    m_waarschuwingenVerversen = false;
    TavCheckList1->hide();
    TavCheckList1->Leeg();
    // Emptied together with the list, because the ids in the list are positions in m_links.
    m_links.clear();
    TTavHoofdForm::ZetWachtCursorAan();
    // Restores the cursor on leaving the function, also when the check throws.
    struct Cursor {
        ~Cursor() { TTavHoofdForm::HerstelCursor(); }
    } cursor;
    TWarningList lijst;
    // Sending reads the workflow afresh for its status warnings.
    if (TOrvHoofdForm* hoofd = Hoofd()) hoofd->StatusRegels.StatusWaarschuwingenBijwerken = true;
    ControleerAangifte(lijst, 1, m_standaard.StatusWaarschuwingen == 1 ? 1 : 0);
    // The warnings the screens gave on their pages join the check's own.
    if (TOrvHoofdForm* hoofd = Hoofd()) hoofd->KopieerWaarschuwingen(lijst);
    for (const int i : WaarschuwingVolgorde(lijst)) {
        const TWaarschuwing& w = lijst.Waarschuwing(i);
        // A page is named by index or by screen name. Index 0 is a valid page, hence the test
        // against zero and not on a non-zero value.
        const bool link = w.SchermIndex >= 0 || !w.SchermNaam.isEmpty();
        int id = -1;
        if (link) {
            // The id is the position the target is about to get, so it has to be taken before the
            // append. If the first and third of three warnings have a page, their ids are 0 and 1,
            // and the second keeps -1.
            id = static_cast<int>(m_links.size());
            // A warning about the other person leads to his page.
            m_links.append({w.Persoon, w.SchermIndex, w.SchermNaam});
        }
        TavCheckList1->VoegItemVol(w.Melding, id, QString(), w.Soort, w.Markering != 0, w.HelpOnderwerp);
    }
    // Read after both sources have had their chance to change the list.
    bbMaakVerzendbestanden->setEnabled(lijst.MagVerzenden);
    TavCheckList1->show();
    // Comes last, as the height depends on the items that were added and on the list being laid
    // out again.
    PasHoogteAan();
}

void TdlgMaakVerzending::PasHoogteAan()
{
    // The window with its title bar stays on the screen, its buttons in view;
    // the list of warnings scrolls.
    const QRect werk = VensterRuimte(this);
    // The part of the list that does not fit. With a list of 400 high in a viewport of 200 the
    // window grows by 200, from 496 to 696; on a work area of 600 it stops at 600. A negative
    // value counts as 0, so a short list does not shrink the window.
    const int extra = TavCheckList1->TotaleHoogte() - TavCheckList1->viewport()->height();
    // The upper bound is raised to the minimum as well, because std::clamp requires that the lower
    // bound does not exceed the upper. On a work area of 400 the result is 496.
    const int hoogte = std::clamp(height() + std::max(extra, 0), kMinimaleHoogte, std::max(kMinimaleHoogte, werk.height()));
    resize(width(), hoogte);
    // Sideways centred over the window it belongs to (over the free area
    // without one): placed here before it shows, it gets no place of Qt's.
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect midden = over && over->isVisible() ? over->frameGeometry() : werk;
    const int breedte = frameGeometry().width();
    // Centred first, then kept within the work area. Over a window at 100 that is 1000 wide, a
    // dialog of 660 gets 100 + 340 / 2 = 270. QRect::right() is the last pixel inside, hence the +
    // 1. A dialog wider than the area starts at its left edge.
    const int links =
        std::clamp(midden.left() + (midden.width() - breedte) / 2, werk.left(), std::max(werk.left(), werk.right() + 1 - breedte));
    // move() places the frame, while the height is that of the area below the title bar, so the
    // title bar is subtracted. With a work area at 31 of 900 high, a height of 696 and a title bar
    // of 31, the frame comes at 31 - 31 + 102 = 102.
    move(links, werk.top() - (geometry().top() - frameGeometry().top()) + std::max(0, (werk.height() - hoogte) / 2));
}

void TdlgMaakVerzending::AntwoordGewijzigd()
{
    // Starts from the return and replaces three answers, so the wait answer and the media are
    // written back as they were.
    TVerzendKeuzes k = LeesVerzendKeuzes();
    k.Verzendverslag = ergVerzendverslag->Letter();
    k.HoeAkkoordKlant = ergHoeAkkoordKlant->Letter();
    k.Vergrendelen = ergVergrendelen->Letter();
    SchrijfVerzendKeuzes(k);
    Ververs();
}

void TdlgMaakVerzending::WachtenGewijzigd()
{
    TVerzendKeuzes k = LeesVerzendKeuzes();
    k.Wachten = ergWachten->Letter();
    const bool wacht = k.Wachten == QLatin1String("j");
    // Waiting needs a route for the approval. One of the three known letters is kept as the user's
    // choice; otherwise the route of the settings is taken.
    if (wacht && k.HoeAkkoordKlant != QLatin1String("e") && k.HoeAkkoordKlant != QLatin1String("h") &&
        k.HoeAkkoordKlant != QLatin1String("a"))
        k.HoeAkkoordKlant = m_standaard.HoeAkkoordKlant;
    SchrijfVerzendKeuzes(k);
    // Before the first load has finished there is no reliable earlier answer to compare with.
    // Afterwards a click on the answer that is already set causes no task update.
    if (m_getoond && k.Wachten != m_wachtenOpgeslagen) {
        if (TTavDataModule* dm = Verbonden()) ZetAkkoordTaak(*dm, Status(), k.MetPartner, wacht);
        m_wachtenOpgeslagen = k.Wachten;
    }
    Ververs();
}

void TdlgMaakVerzending::WijzigMedium(int persoon)
{
    TVerzendKeuzes k = LeesVerzendKeuzes();
    const QString huidig = persoon == 0 ? k.Aangever.Medium : k.Partner.Medium;
    // Starts equal to the current medium, so if the chooser leaves it alone the test below sees no
    // change and nothing is written.
    QString gekozen = huidig;
    KiesVerzendwijze(huidig, QStringLiteral("einpv"), gekozen, this);
    if (gekozen == huidig) return;
    // Both media are kept, since the rules get the whole set of choices to change and not just
    // this person's. Each one that differs afterwards is saved to that person's own row.
    const std::array<QString, 2> voor{k.Aangever.Medium, k.Partner.Medium};
    const QString fout = WijzigVerzendMedium(k, persoon == 1, gekozen);
    // On an error the return still has its old values: the change was made in the local copy,
    // which is dropped here.
    if (!fout.isEmpty()) {
        ToonMelding(fout, TMsgDlgType::mtWarning, mb::OK, 0);
        return;
    }
    SchrijfVerzendKeuzes(k);
    if (TTavDataModule* dm = Verbonden()) {
        if (k.Aangever.Medium != voor[0]) SlaAangifteMediumOp(*dm, 0, k.Aangever.Medium);
        if (k.MetPartner && k.Partner.Medium != voor[1]) SlaAangifteMediumOp(*dm, 1, k.Partner.Medium);
    }
    // The medium can matter to the check, so the warnings are built again.
    m_waarschuwingenVerversen = true;
    Ververs();
}

void TdlgMaakVerzending::InstellingenClick()
{
    TTavDataModule* dm = Verbonden();
    // The role is looked up in the database, so it can be tested just when there is a connection.
    if (dm && !IsLidRolVtoop(*dm)) {
        ToonMelding(QStringLiteral("Voor het wijzigen van de instellingen heeft u minimaal Vto Operator rechten nodig"),
                    TMsgDlgType::mtInformation, mb::OK, 0);
        return;
    }
    if (!ToonVerzendInstellingen(this)) return;
    // Loads the new settings into m_standaard before the question in StandaardClick. If the user
    // declines there, the dialog still compares with the new settings, while answers already given
    // in the return stay.
    Laad();
    if (TOrvHoofdForm* hoofd = Hoofd()) hoofd->ZetVerzendverslagMap(GetVerzendVerslagDir());
    StandaardClick();
}

void TdlgMaakVerzending::StandaardClick()
{
    if (ToonMelding(QStringLiteral("Wilt u de waarden uit het instellingenscherm \r\novernemen voor deze aangifte?"),
                    TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes)
        return;
    TVerzendKeuzes k = LeesVerzendKeuzes();
    // The load fills just what is empty, so emptying the choices in the return is what lets the
    // settings take effect. The last processed wait answer is kept meanwhile: if it was "j" and
    // comes back as "j", the approval task is not touched.
    k.Aangever.Medium.clear();
    k.Partner.Medium.clear();
    k.Verzendverslag.clear();
    k.Wachten.clear();
    k.HoeAkkoordKlant.clear();
    k.Vergrendelen.clear();
    SchrijfVerzendKeuzes(k);
    Laad();
}

void TdlgMaakVerzending::PrintClick()
{
    QStringList regels;
    TavCheckList1->AlsTekst(regels);
    PrintStrings(regels);
}

void TdlgMaakVerzending::LinkGevolgd(int id)
{
    // Items without a page have id -1 and are ignored.
    if (id < 0 || id >= m_links.size()) return;
    m_gevolgd = m_links.at(id);
    // Copied outside the dialog because the caller reads it after the dialog has been deleted.
    // Cancel together with a filled target is what tells the caller to go there.
    GevolgdDoel() = m_gevolgd;
    done(mr::Cancel);
}

void TdlgMaakVerzending::MaakVerzendbestandenClick()
{
    const TVerzendKeuzes k = LeesVerzendKeuzes();
    bool informatie = false;
    // An error ends the attempt and leaves the dialog open; the flag just picks the kind of
    // message.
    const QString fout = VerzendKeuzesFout(k, informatie);
    if (!fout.isEmpty()) {
        ToonMelding(fout, informatie ? TMsgDlgType::mtInformation : TMsgDlgType::mtWarning, mb::OK, 0);
        return;
    }
    // The questions come one at a time, and an answer other than Yes keeps the dialog open without
    // asking the rest. Yes to each of them, or no questions at all, closes it with Yes, on which
    // the caller can go ahead.
    for (const QString& vraag : VerzendKeuzesVragen(k, m_standaard.WachtOpAkkoord, m_standaard.MetVerzendVerslag))
        if (ToonMelding(vraag, TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) != mr::Yes) return;
    done(mr::Yes);
}

int ToonMaakVerzendingDialoog(QWidget* eigenaar)
{
    auto* hoofd = dynamic_cast<TOrvHoofdForm*>(eigenaar);
    // An owner of another type is replaced by the program's main form. Without one there is
    // nothing to run the dialog on, and the result is Cancel.
    if (!hoofd) hoofd = Hoofd();
    if (!hoofd) return mr::Cancel;
    // Emptied before each run, so that a link followed last time is not followed again after a
    // plain cancel.
    GevolgdDoel() = TdlgMaakVerzending::TLinkDoel();
    TdlgMaakVerzending* dialoog = nullptr;
    const int resultaat = hoofd->DoeModaleDialoog(dialoog, nullptr);
    const TdlgMaakVerzending::TLinkDoel doel = GevolgdDoel();
    if (resultaat == mr::Cancel && (doel.TocIndex >= 0 || !doel.Tekst.isEmpty())) {
        // The person is switched before the page is opened, so the page is looked up for the right
        // one. The partner is chosen just when the return has one.
        if (doel.Persoon != hoofd->HuidigePersoon() && (doel.Persoon == 0 || AangifteMetPartner()))
            hoofd->ZetHuidigePersoon(doel.Persoon);
        // The page index goes before the screen name; the name is used when there is no index.
        if (doel.TocIndex >= 0) hoofd->GaNaarToc(doel.TocIndex);
        else hoofd->GaNaarTocTekst(doel.Tekst);
    }
    return resultaat;
}
