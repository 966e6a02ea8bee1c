/*
 * Shows the interim results in a grid built from fixed tables and turns a click or a letter key
 * into a jump to the return. The constructor walks kIndeling and looks up the caption, value row
 * and button of each line in the other tables; KoppelVariabelen later binds the value labels to
 * calc items and hides the columns that do not apply. Clicks on captions, values and lettered
 * buttons end in Kies, which fills the caller's TTussenstandKeuze and closes the dialog.
 * ToonTussenstand recalculates beforehand and navigates after the dialog has closed. The tables
 * are tied together by position and by exact text, so they have to be changed together.
 */
#include "screens/tussenstanddialog.h"

#include "calc/aangiftegegevens.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/rekenvragen.h"
#include "controls/labelsform.h"
#include "foundation/formhulp.h"
#include "foundation/tavfout.h"
#include "foundation/varbinding.h"
#include "screens/orvsubform.h"
#include "shell/orvhoofdform.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

// A value label bound to one calc item; a click jumps to its source.
class TTussenstandWaarde : public TCalcLabel, public TBindbaarControl {
public:
    explicit TTussenstandWaarde(QWidget* parent) : TCalcLabel(parent)
    {
        SetLabelOpmaak(loGetal);
        setMinimumWidth(90);
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setCursor(Qt::PointingHandCursor);
    }
    // The navigation number of the row. The click handlers hold their own copy, so changing this
    // field later does not change where a click leads.
    int Nummer = 0;
    TControlSoort ControlSoort() const override { return TControlSoort::CalcLabel; }
    // Gives code that holds just the binding interface the QObject side of the same label.
    QObject* ControlObject() override { return this; }
    bool IsIngeschakeld() const override { return isEnabled(); }
    void ZetIngeschakeld(bool aan) override { setEnabled(aan); }
    bool KanFocusKrijgen() const override { return false; }
    // The class name before the call is needed: a plain HetType() would call this override again
    // without end.
    TvalType HetType() const override { return TCalcLabel::HetType(); }
    void ZetWaarde(const TWaardeRecord& waarde) override { ToonWaarde(waarde); }
};

namespace {

// The position in this table is the row's identity: kIndeling refers to it, kGNamen runs parallel
// to it and m_waarden is indexed by it. Inserting a row therefore shifts the rows after it in all
// three. The texts become the object names of the labels. Row 2, for example, shows item 91 and
// jumps to 410.
constexpr TTussenstandRegel kRegels[] = {
    {"clinkaarbeidAang", "clinkaarbeidEcht", 408, 110},
    {"clWerkzaamaang", "clWerkzaamEcht", 409, 310},
    {"periodiekAang", "clperiodiekEcht", 91, 410},
    {"clPremieInkomenAang", "clPremieInkomenEcht", 406, 600},
    {"ClInkomen2000Aang", "ClInkomen2000Echt", 110, 700},
    {"cliscWinstAang", "cliscWinstEcht", 407, 900},
    {"clOndernaftrekAang", "clOndernaftrekEcht", 31, 970},
    {"clPersoonsgebaftrAang", "clPersoonsgebaftrEcht", 424, 1000},
    {"ClEigenwoningAang", "ClEigenwoningEcht", 139, 1100},
    {"clKinderopvangAang", "clKinderopvangEcht", 148, 1310},
    {"clVoordellaang", "clVoordellecht", 193, 2010},
    {"clverliesaanmBelAang", "clverliesaanmBelEcht", 196, 2040},
    {"clSparenBelAaang", "clSparenBelEcht", 271, 3000},
    {"ClSchuldenAang", "ClSchuldenEcht", 240, 3000},
    {"clTeverrekenenverliesaang", "clTeverrekenenverliesecht", 401, 4050},
    {"clBerlastbaarboxaang", "clBerlastbaarboxecht", 430, 20004},
    {"clverzamelinkomensaang", "clverzamelinkomensecht", 444, 20004},
    {"cldrempelinkomenaang", "cldrempelinkomenecht", 420, 20004},
    {"clBox3A", "clBox3E", 280, 20005},
    {"clHefkA", "clHefKE", 504, 20006},
    {"clbelpremiesa", "clbelpremiesE", 626, 20007},
    {"clAanslagA", "clAanslagE", 659, 20008},
    {"clZfWa", "clZfWE", 746, 20010},
};

// Row i belongs to row i of kRegels and shows the same item, so both tables need the same length
// and order. The constructor reads this one with an index taken from kRegels.
constexpr TTussenstandGNamen kGNamen[] = {
    {"clinkaarbeidAangG", "clinkaarbeidEchtG"},
    {"clWerkzaamaangG", "clWerkzaamEchtG"},
    {"periodiekAangG", "clperiodiekEchtG"},
    {"clPremieInkomenAangG", "clPremieInkomenEchtG"},
    {"ClInkomen2000AangG", "ClInkomen2000EchtG"},
    {"cliscWinstAangG", "cliscWinstEchtG"},
    {"clOndernaftrekAangG", "clOndernaftrekEchtG"},
    {"clPersoonsgebaftrAangG", "clPersoonsgebaftrEchtG"},
    {"ClEigenwoningAangG", "ClEigenwoningEchtG"},
    {"clKinderopvangAangG", "clKinderopvangEchtG"},
    {"clVoordellaangG", "clVoordellechtG"},
    {"clverliesaanmBelAangG", "clverliesaanmBelEchtG"},
    {"clSparenBelAaangG", "clSparenBelEchtG"},
    {"ClschuldBuitAang", "ClSchuldBuitEcht"},
    {"clTeverrekenenverliesaangG", "clTeverrekenenverliesechtG"},
    {"clBerlastbaarboxaangG", "clBerlastbaarboxechtG"},
    {"ClVErzamelinkomensAangG", "ClVErzamelinkomensEchtG"},
    {"cldrempelinkomenaangG", "ClDrempelinkomenEchtG"},
    {"clBox3AG", "clBox3EG"},
    {"ClHEfkaG", "ClHefkEG"},
    {"ClBElPRemiesaG", "ClBelPRemiesEG"},
    {"ClAanslagAG", "ClAanslagEG"},
    {"ClzfwAG", "ClZFwEG"},
};

// The text is also the key by which kIndeling finds its caption, trailing blanks included. A
// caption has a number of its own, which may differ from that of its values: "Inkomen uit arbeid"
// goes to 105, its values to 110.
constexpr TTussenstandKop kKoppen[] = {
    {"Inkomen uit werk en woning ", 100},
    {"Inkomen uit arbeid", 105},
    {"Periodieke uitkeringen", 300},
    {"Inkomen uit werkzaamheden", 300},
    {"Overig inkomen (o.a. 2000) ", 500},
    {"Premies inkomensvoorziening", 600},
    {"Fiscale winst    ", 800},
    {"Ondernemersaftrek / MKB-vrijstelling", 970},
    {"Persoonsgebonden aftrek ", 1000},
    {"Eigen woning ", 1100},
    {"Aftrek geen/geringe eigen woningschuld", 1100},
    {"Voordeel aanmerkelijk belang", 2010},
    {"Verlies aanmerkelijk belang", 2040},
    {"Bezittingen box 3 (1-1).", 3000},
    {"Schulden box 3 (1-1 bruto).", 3000},
    {"Bijz.situaties ", 3800},
    {"Te verrekenen verliezen ", 3850},
    {"Voorlopige aanslagen", 5000},
    {"Verzamelinkomen ", 20004},
    {"Drempelinkomen", 20004},
    {"Heffingskortingen", 20004},
    {"Inkomen uit sparen en beleggen", 20004},
    {"Verschuldigde belasting en premie", 20005},
    {"Aanslag IB / PH / Zvw", 20006},
    {"Aanslag Zvw", 20007},
};

// The letter is both the button's text and its key. It has to be lower case, since keyPressEvent
// lowers the typed character before comparing.
constexpr TTussenstandKop kKnoppen[] = {
    {"a", 110},  {"b", 310},  {"c", 410},   {"d", 600},   {"e", 700},   {"f", 900},   {"g", 970},
    {"h", 1100}, {"i", 1310}, {"j", 1000},  {"k", 4050},  {"l", 20004}, {"m", 2010},  {"n", 2040},
    {"o", 3000}, {"p", 20005}, {"q", 4000}, {"r", 20006}, {"s", 20010}, {"t", 20007}, {"u", 20008},
};

// The rows of the window from top to bottom: the caption, the value row of
// kRegels it labels (-1 for a caption without values) and the lettered
// button beside it. Each caption names the item of its row.
struct TTussenstandRij {
    const char* Kop;
    int Regel;
    const char* Knop;
};
// This order is what the user sees; it differs from that of kKoppen and kKnoppen. Each row of
// kRegels has to occur here once, because the value labels are made from this table and
// KoppelVariabelen uses a label for every row.
constexpr TTussenstandRij kIndeling[] = {
    {"Inkomen uit arbeid", 0, "a"},                      // 408
    {"Inkomen uit werkzaamheden", 1, "b"},               // 409
    {"Periodieke uitkeringen", 2, "c"},                  // 91
    {"Premies inkomensvoorziening", 3, "d"},             // 406
    {"Overig inkomen (o.a. 2000) ", 4, "e"},             // 110
    {"Fiscale winst    ", 5, "f"},                       // 407
    {"Ondernemersaftrek / MKB-vrijstelling", 6, "g"},    // 31
    {"Persoonsgebonden aftrek ", 7, "j"},                // 424
    {"Eigen woning ", 8, "h"},                           // 139
    {"Aftrek geen/geringe eigen woningschuld", 9, "i"},  // 148
    {"Voordeel aanmerkelijk belang", 10, "m"},           // 193
    {"Verlies aanmerkelijk belang", 11, "n"},            // 196
    {"Bezittingen box 3 (1-1).", 12, "o"},               // 271
    {"Schulden box 3 (1-1 bruto).", 13, nullptr},        // 240
    {"Bijz.situaties ", -1, nullptr},
    {"Te verrekenen verliezen ", 14, "k"},               // 401
    {"Voorlopige aanslagen", -1, nullptr},
    {"Inkomen uit werk en woning ", 15, "l"},            // 430
    {"Verzamelinkomen ", 16, nullptr},                   // 444
    {"Drempelinkomen", 17, nullptr},                     // 420
    {"Inkomen uit sparen en beleggen", 18, "p"},         // 280
    {"Heffingskortingen", 19, "r"},                      // 504
    {"Verschuldigde belasting en premie", 20, "t"},      // 626
    {"Aanslag IB / PH / Zvw", 21, "u"},                  // 659
    {"Aanslag Zvw", 22, "s"},                            // 746
};
// Catches a caption added to one of the two tables only. A caption spelled differently passes here
// and is caught by KopMetTekst when the dialog is built.
static_assert(std::size(kIndeling) == std::size(kKoppen));

// Compares the whole text, case and blanks included. An unknown caption throws, so a mismatch
// between the tables stops the dialog from being built instead of leaving a wrong row. The
// reference points into a constant table and stays valid.
const TTussenstandKop& KopMetTekst(const char* tekst)
{
    for (const TTussenstandKop& k : kKoppen)
        if (qstrcmp(k.Caption, tekst) == 0) return k;
    throw ERangeError(QStringLiteral("Overzicht: geen kop ") + QLatin1String(tekst));
}

// Person 0 is the declarant and 1 the partner. The answer decides whether that person's column
// without the choice is shown.
bool IsCofM(int persoon)
{
    const TRekenToestand& t = RekenToestand();
    return t.IsCBiljet[persoon] || t.IsMBiljet[persoon];
}

}  // namespace

// The spans look into constant tables that exist as long as the program, so callers may keep them.
std::span<const TTussenstandRegel> TussenstandRegels() { return kRegels; }
std::span<const TTussenstandGNamen> TussenstandGNamen() { return kGNamen; }
std::span<const TTussenstandKop> TussenstandKoppen() { return kKoppen; }
std::span<const TTussenstandKop> TussenstandKnoppen() { return kKnoppen; }

// Creates the controls without figures; those come with KoppelVariabelen. The controls are
// children of the dialog, which deletes them, so m_knoppen and m_waarden hold plain pointers. Grid
// column 0 has the buttons, 1 the captions and 2 to 5 the values.
TFrmTussenstand::TFrmTussenstand(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("FrmTussenstand"));
    setWindowTitle(QStringLiteral("Overzicht"));
    auto* rooster = new QGridLayout(this);
    rooster->setHorizontalSpacing(10);
    rooster->setVerticalSpacing(2);

    auto kop = [this](const char* naam, const QString& tekst) {
        auto* l = new TNewLabel(this);
        l->setObjectName(QLatin1String(naam));
        l->SetLabelOpmaak(loSubKop);
        l->SetCaption(tekst);
        return l;
    };
    laangever = kop("laangever", QStringLiteral("Aangever"));
    // Both partner headings start empty, because the kind of partner is filled in when the
    // variables are bound.
    lpartner = kop("lpartner", QString());
    auto* laangever2 = kop("laangever2", QStringLiteral("Aangever"));
    Lpartner2 = kop("Lpartner2", QString());
    LGeenBBp = kop("LGeenBBp", QStringLiteral("Zonder keuze binnenl.bel.plicht. "));
    LaangNietBBP = kop("LaangNietBBP", QStringLiteral("Aangever"));
    // The tags group the controls of the two right-hand columns: 200 for the declarant, 220 for
    // the partner. KoppelVariabelen shows or hides a column, heading and values together, by this
    // number.
    laangever2->setProperty("tag", 200);
    Lpartner2->setProperty("tag", 220);
    rooster->addWidget(LGeenBBp, 0, 4, 1, 2);
    rooster->addWidget(laangever, 1, 2);
    rooster->addWidget(lpartner, 1, 3);
    rooster->addWidget(laangever2, 1, 4);
    rooster->addWidget(Lpartner2, 1, 5);
    LaangNietBBP->hide();

    auto maakKnop = [this](const TTussenstandKop& k) {
        auto* knop = new QPushButton(QString::fromUtf8(k.Caption), this);
        knop->setObjectName(QStringLiteral("tb") + QString::fromUtf8(k.Caption));
        knop->setFixedWidth(28);
        // Qt makes buttons in a dialog candidates for the Enter key; without this a lettered
        // button could become the one that Enter presses.
        knop->setAutoDefault(false);
        const int nummer = k.Nummer;
        connect(knop, &QPushButton::clicked, this, [this, nummer] { GaNaarDoosClick(nummer); });
        m_knoppen.push_back(knop);
        return knop;
    };
    // Filled with null pointers at full length first, because the rows are made in the order of
    // kIndeling but stored at their position in kRegels.
    for (auto& kolom : m_waarden) kolom.resize(std::size(kRegels), nullptr);
    // Rows 0 and 1 hold the column headings.
    int rij = 2;
    for (const TTussenstandRij& indeling : kIndeling) {
        const TTussenstandKop& bijschrift = KopMetTekst(indeling.Kop);
        auto* l = new TNewLabel(this);
        l->SetCaption(QString::fromUtf8(bijschrift.Caption));
        l->setCursor(Qt::PointingHandCursor);
        const int kopNummer = bijschrift.Nummer;
        l->OnClick = [this, kopNummer] { GaNaarDoosClick(kopNummer); };
        rooster->addWidget(l, rij, 1);
        if (indeling.Knop) {
            // A letter that is not in kKnoppen gives no button and no error.
            for (const TTussenstandKop& k : kKnoppen)
                if (qstrcmp(k.Caption, indeling.Knop) == 0) rooster->addWidget(maakKnop(k), rij, 0);
        }
        if (indeling.Regel >= 0) {
            const auto i = static_cast<std::size_t>(indeling.Regel);
            const TTussenstandRegel& r = kRegels[i];
            // Columns 0 and 1 are declarant and partner in the section shown, 2 and 3 the same
            // persons without the choice for domestic tax liability.
            const char* namen[4] = {r.Aangever, r.Partner, kGNamen[i].Aangever, kGNamen[i].Partner};
            for (int kolom = 0; kolom < 4; ++kolom) {
                auto* w = new TTussenstandWaarde(this);
                w->setObjectName(QLatin1String(namen[kolom]));
                w->Nummer = r.Nummer;
                if (kolom == 2) w->setProperty("tag", 200);
                if (kolom == 3) w->setProperty("tag", 220);
                const int nummer = r.Nummer;
                // The odd columns are the partner's, so their click also asks for person 1; the
                // even ones ask for person 0.
                if (kolom == 1 || kolom == 3)
                    w->OnClick = [this, nummer] { clinkaarbeidEchtClick(nummer); };
                else
                    w->OnClick = [this, nummer] { clinkaarangClick(nummer); };
                m_waarden[static_cast<std::size_t>(kolom)][i] = w;
                rooster->addWidget(w, rij, 2 + kolom);
            }
        }
        ++rij;
    }

    // The buttons without a row of their own go below, in their order.
    const int vrijeRij = rij;
    int vrijeKolom = 0;
    for (const TTussenstandKop& k : kKnoppen) {
        // With the present tables just "q" (4000) has no row in kIndeling and ends up on the line
        // below.
        const bool geplaatst = std::any_of(std::begin(kIndeling), std::end(kIndeling), [&k](const TTussenstandRij& r) {
            return r.Knop && qstrcmp(r.Knop, k.Caption) == 0;
        });
        if (!geplaatst) rooster->addWidget(maakKnop(k), vrijeRij, vrijeKolom++, Qt::AlignLeft);
    }
    bbSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    bbSluiten->setObjectName(QStringLiteral("bbSluiten"));
    // Rejected makes ToonTussenstand return without going anywhere.
    connect(bbSluiten, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    m_knoppen.push_back(bbSluiten);
    rooster->addWidget(bbSluiten, vrijeRij + 1, 5, Qt::AlignRight);
}

void TFrmTussenstand::EersteKeerGetoond(void* startParameter)
{
    // The cast is unchecked: whoever opens this dialog has to pass a TTussenstandKeuze or null,
    // and the record has to outlive the dialog. With null the choice is not recorded.
    m_keuze = static_cast<TTussenstandKeuze*>(startParameter);
    StartLaden();
}

// Can follow a change in the return, so visibility and partner captions are worked out anew from
// the calculation state before the labels are bound to their items.
void TFrmTussenstand::KoppelVariabelen()
{
    VervangJaarCodesInControls(this);
    const int status = RekenToestand().FiscalePartnerStatus;
    // Status 0 means no partner: the partner column goes, and so does the declarant's heading
    // above the first column.
    const bool partner = status != 0;
    laangever->setVisible(partner);
    lpartner->setVisible(partner);
    for (TTussenstandWaarde* w : m_waarden[1]) w->setVisible(partner);
    LGeenBBp->setVisible(IsCofM(0) || IsCofM(1));
    LaangNietBBP->setVisible(partner && IsCofM(0));
    const QString soort = PartnerSoortTekst(BerekeningsvariantGegevens().PartnerSoort);
    lpartner->SetCaption(soort);
    Lpartner2->SetCaption(soort);

    TTavDlgForm::KoppelVariabelen();
    // The first two columns follow the section shown for the return; the last two are fixed to
    // section 2. The address of the item is passed, not its value.
    const int sectie = GetoondeSectie();
    for (std::size_t i = 0; i < std::size(kRegels); ++i) {
        const int item = kRegels[i].Item;
        KoppelCalcLabel(m_waarden[0][i], TVariabele(&Item(sectie, 0, item)));
        KoppelCalcLabel(m_waarden[1][i], TVariabele(&Item(sectie, 1, item)));
        KoppelCalcLabel(m_waarden[2][i], TVariabele(&Item(2, 0, item)));
        KoppelCalcLabel(m_waarden[3][i], TVariabele(&Item(2, 1, item)));
    }
    // Controls without a tag give 0 here and keep the visibility they had.
    for (QWidget* w : findChildren<QWidget*>()) {
        const int tag = w->property("tag").toInt();
        if (tag == 200) w->setVisible(IsCofM(0));
        if (tag == 220) w->setVisible(IsCofM(1));
    }
}

// Compares the full button text, so the close button answers to "&Sluiten" with its ampersand.
// Returns null when no button matches.
QPushButton* TFrmTussenstand::Knop(const QString& letter) const
{
    for (QPushButton* k : m_knoppen)
        if (k->text() == letter) return k;
    return nullptr;
}

// The common end of all jumps. Person -1 leaves the current person as it is. The choice is written
// before done, since the caller reads it as soon as the modal call returns; without an active
// screen the dialog stays open and nothing is written.
void TFrmTussenstand::Kies(int persoon, int nummer)
{
    // Without a current section screen there is nowhere to go.
    TTavHoofdForm* hoofd = HoofdForm();
    if (!hoofd || !hoofd->ActieveSubForm()) return;
    if (m_keuze) {
        m_keuze->Persoon = persoon;
        m_keuze->Nummer = nummer;
    }
    done(QDialog::Accepted);
}

void TFrmTussenstand::GaNaarDoosClick(int nummer) { Kies(-1, nummer); }
void TFrmTussenstand::clinkaarangClick(int nummer) { Kies(0, nummer); }
void TFrmTussenstand::clinkaarbeidEchtClick(int nummer) { Kies(1, nummer); }

// "A" and "a" press the same button, through the same click as the mouse. A matched key stops
// here; other keys, Escape among them, go on to the base class.
void TFrmTussenstand::keyPressEvent(QKeyEvent* e)
{
    const QString teken = e->text().toLower();
    if (!teken.isEmpty()) {
        for (QPushButton* k : m_knoppen)
            if (k->text() == teken) {
                k->click();
                return;
            }
    }
    TTavDlgForm::keyPressEvent(e);
}

void ToonTussenstand(TOrvHoofdForm* hoofd)
{
    if (!hoofd) return;
    // Recalculates before the dialog is made, so that its labels are bound to current results.
    hoofd->Calchoofdform();
    // Lives here on the stack until the modal call has returned, which keeps the dialog's pointer
    // to it valid.
    TTussenstandKeuze keuze;
    TFrmTussenstand* dialoog = nullptr;
    if (hoofd->DoeModaleDialoog(dialoog, &keuze) != QDialog::Accepted || keuze.Nummer == 0) return;
    // The person is switched before the jump, so that the place opens for the person whose figure
    // was clicked. If the active screen is not a TOrvSubForm the switch is skipped and the jump
    // still follows.
    if (keuze.Persoon >= 0)
        if (auto* scherm = qobject_cast<TOrvSubForm*>(hoofd->ActieveSubForm())) scherm->ZetPersoon(keuze.Persoon);
    GaNaarNummer(keuze.Nummer);
}
