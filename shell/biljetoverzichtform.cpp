/*
 * Shows, for the declarant or the partner, which tax form was chosen, which is needed and which
 * goes out, with the form's questions below. ToonBiljetOverzicht leaves the active page and has
 * the main window calculate before it opens the dialog. EersteKeerGetoond then fixes the section
 * and the starting person, and ToonPersoon fills the whole window from those two values. The
 * person buttons change only m_persoon and call ToonPersoon again.
 */
#include "shell/biljetoverzichtform.h"

#include "calc/controlewaarden.h"
#include "calc/nextyear/biljetsoorten.h"
#include "calc/rekenvariabelen.h"
#include "controls/basiscontrolsform.h"
#include "filing/biljetvragen.h"
#include "foundation/errormessage.h"
#include "shell/hoofdacties.h"
#include "shell/orvhoofdform.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The memo is given a vertical scroll bar only above this number of question lines: 10 lines show
// none, 11 do.
constexpr int kMaxRegelsZonderSchuifbalk = 10;

// The label becomes a child of ouder, which deletes it; the members that point to it own nothing.
QLabel* Waarde(QWidget* ouder, const char* naam)
{
    auto* l = new QLabel(ouder);
    l->setObjectName(QLatin1String(naam));
    return l;
}

QString JaNee(bool ja) { return ja ? QStringLiteral("Ja") : QStringLiteral("Nee"); }

}  // namespace

TfrmBiljet::TfrmBiljet(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("frmBiljet"));
    setWindowTitle(QStringLiteral("Overzicht aangiftebiljet"));
    setWindowOpacity(0.97);
    resize(651, 445);
    auto* indeling = new QVBoxLayout(this);

    auto* personen = new QHBoxLayout;
    btnAangever = new QPushButton(QStringLiteral("Aangever"), this);
    btnAangever->setObjectName(QStringLiteral("btnAangever"));
    btnPartner = new QPushButton(QStringLiteral("Partner"), this);
    btnPartner->setObjectName(QStringLiteral("btnPartner"));
    // A QButtonGroup is exclusive by default, so checking one person unchecks the other and a
    // click on the checked button leaves it checked.
    auto* groep = new QButtonGroup(this);
    for (QPushButton* k : {btnAangever, btnPartner}) {
        k->setCheckable(true);
        groep->addButton(k);
        personen->addWidget(k);
    }
    LPartner = new QLabel(QStringLiteral(" >> partner  << "), this);
    LPartner->setObjectName(QStringLiteral("LPartner"));
    LPartner->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    personen->addWidget(LPartner);
    personen->addStretch();
    indeling->addLayout(personen);

    auto* raster = new QGridLayout;
    // One table drives both columns. Each entry holds the address of a label member, so the loop
    // below creates the label and fills the member in one go. A new line in the window needs an
    // entry here and a text in ToonPersoon, which uses the labels without testing for null.
    const struct {
        const char* kop;
        QLabel** label;
        const char* naam;
    } regels[] = {
        {"Naam", &LNaamAangever, "LNaamAangever"},
        {"Huwelijkse staat", &lHuwStaat, "lHuwStaat"},
        {"Partnersituatie", &lPartSit, "lPartSit"},
        {"Fiscaal partnerschap", &LJaNEe, "LJaNEe"},
        {"Fiscale partner", &LFiscPArtner, "LFiscPArtner"},
        {"Huwelijkspartner", &LHuwPartner, "LHuwPartner"},
        {"Gekozen biljet", &LGekozenBiljet, "LGekozenBiljet"},
        {"Benodigd biljet", &LNodigBiljet, "LNodigBiljet"},
        {"Ander biljet nodig", &LJNanderbiljet, "LJNanderbiljet"},
        {"Te sturen biljet", &LTeSturenBiljet, "LTeSturenBiljet"},
    };
    int rij = 0;
    for (const auto& r : regels) {
        raster->addWidget(new QLabel(QString::fromUtf8(r.kop), this), rij, 0);
        *r.label = Waarde(this, r.naam);
        // The row number moves on only after the value is placed, so caption and value share a
        // row.
        raster->addWidget(*r.label, rij++, 1);
    }
    raster->setColumnStretch(1, 1);
    indeling->addLayout(raster);

    LBiljetvragen = Waarde(this, "LBiljetvragen");
    QFont klein = LBiljetvragen->font();
    klein.setBold(true);
    LBiljetvragen->setFont(klein);
    indeling->addWidget(LBiljetvragen);
    TavMemo1 = new TTavMemo(this);
    TavMemo1->setObjectName(QStringLiteral("TavMemo1"));
    TavMemo1->setReadOnly(true);
    // Together with read-only this keeps the keyboard focus on the buttons; the memo only
    // displays.
    TavMemo1->setFocusPolicy(Qt::NoFocus);
    TavMemo1->setTabChangesFocus(true);
    TavMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    TavMemo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    indeling->addWidget(TavMemo1, 1);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    bbTerug = VoegKnopToe(knoppen, QStringLiteral("Sluiten"), "bbTerug");
    indeling->addLayout(knoppen);

    connect(bbTerug, &QPushButton::clicked, this, [this] { done(mr::OK); });
    connect(btnAangever, &QPushButton::clicked, this, [this] { btnAangeverClick(); });
    connect(btnPartner, &QPushButton::clicked, this, [this] { btnPartnerClick(); });
}

void TfrmBiljet::EersteKeerGetoond(void*)
{
    // A new window starts with the declarant: its section is the
    // declarant's chosen one and stays when the person changes.
    m_sectie = RekenToestand().Berekeningsvariant[0];
    // The cast gives null when the main window is of another kind, and the window then starts with
    // the declarant.
    auto* hoofd = dynamic_cast<TOrvHoofdForm*>(HoofdForm());
    const bool metPartner = RekenToestand().PartnerAanwezig;
    // The person chosen in the main window counts only when there is a partner. Without one,
    // m_persoon is 0 and both buttons are hidden below, so person 1 cannot be reached.
    m_persoon = hoofd && metPartner ? hoofd->HuidigePersoon() : 0;
    // setChecked does not emit clicked, so the click handlers do not run here and ToonPersoon has
    // to be called explicitly at the end.
    btnAangever->setChecked(m_persoon == 0);
    btnPartner->setChecked(m_persoon == 1);
    btnAangever->setVisible(metPartner);
    btnPartner->setVisible(metPartner);
    ToonPersoon();
}

void TfrmBiljet::btnAangeverClick()
{
    m_persoon = 0;
    ToonPersoon();
}

void TfrmBiljet::btnPartnerClick()
{
    m_persoon = 1;
    ToonPersoon();
}

// Fetches everything again on each call, so after a change of m_persoon no text of the previous
// person remains. It relies on m_sectie and m_persoon being set first, which EersteKeerGetoond
// does.
void TfrmBiljet::ToonPersoon()
{
    const TPartnerGegevens partner = PartnerGegevens(m_persoon);
    LPartner->setVisible(m_persoon == 1);
    LNaamAangever->setText(partner.Naam);
    lHuwStaat->setText(HuwelijkseStaatTekst());
    lPartSit->setText(PartnersituatieTekst());
    // Follows from the section and not from the person, so the answer is the same for declarant
    // and partner: section 1 gives "Ja", any other "Nee".
    LJaNEe->setText(JaNee(m_sectie == 1));
    LFiscPArtner->setText(partner.FiscalePartner);
    LHuwPartner->setText(partner.HuwelijksPartner);
    // Items 5: the form kind chosen; 672: needed; 673: another form needed;
    // 674: the form kind the return goes out on.
    LGekozenBiljet->setText(BiljetLetter(Item(m_sectie, m_persoon, 5)));
    LNodigBiljet->setText(BiljetLetter(Item(m_sectie, m_persoon, 672)));
    LJNanderbiljet->setText(JaNee(Item(m_sectie, m_persoon, 673) == 1));
    // Kept in a variable because the letter, the title above the memo and the question lines all
    // have to belong to the same form.
    const int32_t teSturen = Item(m_sectie, m_persoon, 674);
    LTeSturenBiljet->setText(BiljetLetter(teSturen));
    LBiljetvragen->setText(BiljetVragenTitel(teSturen));
    const QStringList regels = BiljetVraagRegels(m_sectie, m_persoon, teSturen);
    TavMemo1->setPlainText(regels.join(QLatin1Char('\n')));
    // Set on each call, because the number of lines can differ between the two persons and the bar
    // must then appear or go.
    TavMemo1->setVerticalScrollBarPolicy(regels.size() > kMaxRegelsZonderSchuifbalk ? Qt::ScrollBarAlwaysOn
                                                                                    : Qt::ScrollBarAlwaysOff);
}

void ToonBiljetOverzicht(TTavHoofdForm* hoofd)
{
    if (!hoofd) return;
    try {
        // Leaving the page can be refused; nothing is calculated or shown then.
        if (!hoofd->VerlaatActievePagina()) return;
        // Has to come after the page is left and before the window opens, because the window reads
        // its figures when it is first shown and does not start a calculation itself.
        hoofd->Calchoofdform();
        TfrmBiljet* venster = nullptr;
        hoofd->DoeModaleDialoog(venster, nullptr);
    } catch (const std::exception& e) {
        // A std::exception from leaving the page, calculating or showing the window ends here as a
        // message and does not reach the code that started the action.
        FoutMelding(QStringLiteral("Fout bij tonen overzicht biljet: ") + QString::fromUtf8(e.what()));
    }
}

void RegistreerBiljetOverzicht()
{
    // Ties the overview to the action by name, so this function has to run before
    // axOverzichtBiljet can open the window. The main window is passed in at each call and not
    // kept.
    RegistreerActieWerk(QStringLiteral("axOverzichtBiljet"), [](TTavHoofdForm* hoofd) { ToonBiljetOverzicht(hoofd); });
}
