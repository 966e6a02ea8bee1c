/*
 * Builds the calculation dialog in code and keeps its input in Kap fields that are bound to the
 * controls. VoorVerversen translates those fields into the arguments of WaardeVruchtgebruik and
 * writes the result, the caption and the enabled state back to the controls. The value is only
 * shown: closing with OK hands nothing to the main form. The changed state of the return is saved
 * on showing and put back on hiding, and RegistreerKapitalisatie ties the dialog to its action.
 */
#include "shell/kapitalisatiedialog.h"

#include "controls/kolomgridform.h"
#include "controls/kolomwaarden.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "foundation/errormessage.h"
#include "foundation/varbinding.h"
#include "shell/hoofdacties.h"
#include "shell/kapitalisatie.h"
#include "shell/openaangifte.h"
#include "shell/tavhoofdform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>

#include <algorithm>

namespace {

const QString kVolleEigendom = QStringLiteral("Volle eigendomswaarde    ");

// Makes a one-cell grid that accepts positive whole numbers. maxCijfers limits the digits typed; 0
// sets no limit, as for the amount, while ages and years get 3.
TKolomGrid* GetalGrid(QWidget* ouder, const char* naam, int maxCijfers)
{
    auto* grid = new TKolomGrid(ouder);
    grid->setObjectName(QLatin1String(naam));
    grid->ZetAfmetingen(1, 1, 1, 1);
    grid->SetKolomValidatie(0, valPosInt);
    if (maxCijfers > 0) grid->Kolom(0).SetMaxIntikLengte(maxCijfers);
    grid->setFixedSize(100, 24);
    return grid;
}

// The group takes the size its buttons need, and the dialog's layout keeps it.
void Schik(TTavRadioGroup* groep)
{
    // The buttons are arranged first, because the minimum height below starts from the height the
    // group has afterwards.
    groep->ArrangeButtons(true);
    // Room for the title above one row of buttons.
    groep->setMinimumHeight(std::max(groep->height(), 2 * groep->fontMetrics().height() + 20));
}

TNewLabel* Tekst(QWidget* ouder, const QString& tekst)
{
    auto* label = new TNewLabel(ouder);
    label->SetCaption(tekst);
    return label;
}

}  // namespace

// Lays out the controls from top to bottom; rij is the current grid row and is raised with the
// last control of each row, so a new control must be added before that increment to share the row.
TFrmKapitalisatie::TFrmKapitalisatie(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("FrmKapitalisatie"));
    setAutoFillBackground(true);
    setWindowTitle(QStringLiteral("Vruchtgebruik"));
    auto* r = new QGridLayout(this);
    r->setHorizontalSpacing(12);
    int rij = 0;

    rgVruchtOfUitk = new TTavRadioGroup(this);
    rgVruchtOfUitk->setObjectName(QStringLiteral("rgVruchtOfUitk"));
    rgVruchtOfUitk->setTitle(QStringLiteral("Vruchtgebruik of uitkering"));
    rgVruchtOfUitk->SetItems({QStringLiteral("vruchtgebruik"), QStringLiteral("uitkering")});
    // The letters follow the order of the items. VoorVerversen tests for "v", so changing the
    // letter or the order here changes which calculation runs.
    rgVruchtOfUitk->ReturnedChars = QStringLiteral("vu");
    Schik(rgVruchtOfUitk);
    r->addWidget(rgVruchtOfUitk, rij++, 0, 1, 3);

    lbUitkering = new TNewLabel(this);
    lbUitkering->setObjectName(QStringLiteral("lbUitkering"));
    kgUitkering = GetalGrid(this, "kgUitkering", 0);
    r->addWidget(lbUitkering, rij, 0);
    r->addWidget(kgUitkering, rij++, 1);

    ergAfhang = new TTavRadioGroupExt(this);
    ergAfhang->setObjectName(QStringLiteral("ergAfhang"));
    ergAfhang->setTitle(QStringLiteral("Afhankelijk van het leven van: "));
    ergAfhang->SetItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // These digits match the numbers in the legend below and are what VoorVerversen translates
    // into the kind and the longest-living choice.
    ergAfhang->ReturnedChars = QStringLiteral("1234");
    Schik(ergAfhang);
    r->addWidget(ergAfhang, rij, 0);
    auto* legenda = Tekst(this, QStringLiteral("1 = 1 persoon\n2 = Langstlevende van meer personen\n"
                                               "3 = Vervalt bij overlijden van eerste persoon\n4 = Niet afhankelijk"));
    r->addWidget(legenda, rij++, 1, 1, 2);

    kgLeeftijd1 = GetalGrid(this, "kgLeeftijd1", 3);
    r->addWidget(Tekst(this, QStringLiteral("Leeftijd")), rij, 0);
    r->addWidget(kgLeeftijd1, rij++, 1);

    rgGeslag = new TTavRadioGroup(this);
    rgGeslag->setObjectName(QStringLiteral("rgGeslag"));
    rgGeslag->setTitle(QStringLiteral("Geslacht"));
    rgGeslag->SetItems({QStringLiteral("man"), QStringLiteral("vrouw")});
    // WaardeVruchtgebruik receives this letter as it is and recognises a woman by a lowercase "v";
    // anything else counts as a man.
    rgGeslag->ReturnedChars = QStringLiteral("mv");
    Schik(rgGeslag);
    r->addWidget(rgGeslag, rij++, 0, 1, 3);

    lbLeeftijdAnder = Tekst(this, QStringLiteral("Leeftijd ander "));
    kgLeeftijd2 = GetalGrid(this, "kgLeeftijd2", 3);
    r->addWidget(lbLeeftijdAnder, rij, 0);
    r->addWidget(kgLeeftijd2, rij++, 1);

    kgVervaltNa = GetalGrid(this, "kgVervaltNa", 3);
    r->addWidget(Tekst(this, QStringLiteral("Vervalt na")), rij, 0);
    r->addWidget(kgVervaltNa, rij, 1);
    r->addWidget(Tekst(this, QStringLiteral("jaar  (leeg = vervalt niet)")), rij++, 2);

    r->addWidget(Tekst(this, QStringLiteral("Waarde vruchtgebruik:")), rij, 0);
    clKapitTotaal = new TNewLabel(this);
    clKapitTotaal->setObjectName(QStringLiteral("clKapitTotaal"));
    r->addWidget(clKapitTotaal, rij++, 1);

    auto* knoppen = new QHBoxLayout;
    TavBitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    TavBitBtn1->setObjectName(QStringLiteral("TavBitBtn1"));
    knoppen->addStretch(1);
    knoppen->addWidget(TavBitBtn1);
    r->addLayout(knoppen, rij, 0, 1, 3);
    connect(TavBitBtn1, &QPushButton::clicked, this, [this] {
        // RondInvoerAf has to succeed before the dialog may close; if it returns false the dialog
        // stays open.
        if (RondInvoerAf()) done(mr::OK);
    });

    // Type and sex get a starting choice; the dependence on a life gets none here, and anything
    // but "1", "2" or "3" is calculated as independent of life.
    KapSoort.Zet(QStringLiteral("v"));
    KapGeslacht.Zet(QStringLiteral("m"));
}

// Binds each control to its field, after the base class has done its own binding. The bindings
// take the fields' addresses, and the two zeros name the only cell of each grid.
void TFrmKapitalisatie::KoppelVariabelen()
{
    TTavDlgForm::KoppelVariabelen();
    KoppelRadioGroepTekst(rgVruchtOfUitk, TVariabele(&KapSoort));
    KoppelGridGetal(0, 0, kgUitkering, TVariabele(&KapBedrag));
    KoppelRadioGroepExtTekst(ergAfhang, TVariabele(&KapAfhankelijk));
    KoppelGridGetal(0, 0, kgLeeftijd1, TVariabele(&KapLeeftijd));
    KoppelRadioGroepTekst(rgGeslag, TVariabele(&KapGeslacht));
    KoppelGridGetal(0, 0, kgLeeftijd2, TVariabele(&KapLeeftijdAnder));
    KoppelGridGetal(0, 0, kgVervaltNa, TVariabele(&KapVervaltNa));
}

void TFrmKapitalisatie::VoorVerversen()
{
    const bool vruchtgebruik = KapSoort.Tekst() == QLatin1String("v");
    const QString afhankelijk = KapAfhankelijk.Tekst();
    // Choices 2 and 3 are both the two-lives kind; the comparison with "2" passed below as
    // langstlevende tells them apart. Choice 4 becomes kind 0.
    const int32_t soort = afhankelijk == QLatin1String("1")                                      ? 1
                          : afhankelijk == QLatin1String("2") || afhankelijk == QLatin1String("3") ? 2
                                                                                                   : 0;
    try {
        // A KapVervaltNa of 0 means no limit in years. The call raises when the outcome does not
        // fit in 32 bits: a payment of 100000000 a year independent of life would be 2400000000,
        // above the maximum of 2147483647.
        KapWaarde = WaardeVruchtgebruik(KapBedrag, soort, KapVervaltNa, KapGeslacht.Tekst(), vruchtgebruik,
                                        afhankelijk == QLatin1String("2"), KapLeeftijdAnder, KapLeeftijd);
        // The Dutch locale writes the thousands with points, so 44000 appears as 44.000.
        clKapitTotaal->SetCaption(QLocale(QLocale::Dutch).toString(KapWaarde));
    } catch (const std::exception&) {
        // An amount whose value does not fit shows no value rather than a wrong one.
        KapWaarde = 0;
        clKapitTotaal->SetCaption(QStringLiteral("te groot"));
    }
    // The same amount field means the full-ownership value for a usufruct and the yearly payment
    // otherwise, so its label has to follow the choice.
    lbUitkering->SetCaption(vruchtgebruik ? kVolleEigendom : QStringLiteral("Bedrag uitkering per jaar"));
    // Only the two-lives kind reads the second age; for the other kinds its value may stay filled
    // in without affecting the result.
    lbLeeftijdAnder->setEnabled(soort == 2);
    kgLeeftijd2->setEnabled(soort == 2);
}

void TFrmKapitalisatie::showEvent(QShowEvent* e)
{
    // The dialog uses no data of the return: whatever it does, the return's
    // changed state is as it was when it opened.
    m_aangifteGewijzigd = AangifteGewijzigd();
    TTavDlgForm::showEvent(e);
}

void TFrmKapitalisatie::hideEvent(QHideEvent* e)
{
    TTavDlgForm::hideEvent(e);
    // Restored after the base class has handled the hiding, so that a change made during that step
    // is undone as well. AangifteGewijzigd gives a reference, which makes this assignment reach
    // the shared state.
    AangifteGewijzigd() = m_aangifteGewijzigd;
}

void RegistreerKapitalisatie()
{
    // The work does nothing without a main form, since that form runs the dialog; the modal result
    // is ignored because the dialog has no outcome to process.
    RegistreerActieWerk(QStringLiteral("axVruchtgebruik"), [](TTavHoofdForm* hoofd) {
        if (!hoofd) return;
        TFrmKapitalisatie* dialoog = nullptr;
        hoofd->DoeModaleDialoog(dialoog);
    });
}
