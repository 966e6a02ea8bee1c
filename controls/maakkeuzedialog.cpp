/*
 * Shows a modal dialog with radio buttons and turns its outcome into an index. The constructor
 * sets a base layout; Bereid then measures the new texts against the ones in place and adds the
 * differences to the current sizes, so it has to run before exec. Clicks and the preselection both
 * pass through Kies, and Antwoord combines the result of exec with the forced flag that Bereid
 * stored. The free functions at the end run this path on a local dialog.
 */
#include "controls/maakkeuzedialog.h"

#include "controls/basiscontrolsform.h"
#include "controls/hulpvensterlogica.h"
#include "controls/labelsform.h"
#include "foundation/formhulp.h"
#include "foundation/idstringlist.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

namespace {

// The design size of the dialog's font.
constexpr int kOntwerpGrootte = 9;

}  // namespace

TfrmMaakKeuze::TfrmMaakKeuze(QWidget* eigenaar) : QDialog(eigenaar)
{
    setWindowTitle(QStringLiteral("Maak keuze"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(kOntwerpGrootte);
    setFont(f);
    resize(278, 152);
    TavEtiket1 = new TTavEtiket(this);
    TavEtiket1->move(20, 8);
    TavEtiket1->SetLabelOpmaak(loInfo);
    // Bereid measures the first explanation against this one blank line.
    TavEtiket1->SetLines({QStringLiteral(" ")});
    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setGeometry(20, 47, 238, 57);
    Knoppen = new QButtonGroup(this);
    bbOk = new TTavBitBtn(QStringLiteral("Ok"), this, TKnopSoort::OK);
    bbOk->setEnabled(false);
    bbAnnuleren = new TTavBitBtn(QStringLiteral("Annuleren"), this, TKnopSoort::Cancel);
    bbOk->setGeometry(40, 116, 75, 25);
    // Matches what resizeEvent computes for the base size: 278 - 40 - 75 = 163 and 152 - 36 = 116.
    bbAnnuleren->setGeometry(163, 116, 75, 25);
    connect(bbOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    // idClicked fires for user clicks only, so setChecked in Kies does not call Kies again.
    connect(Knoppen, &QButtonGroup::idClicked, this, &TfrmMaakKeuze::Kies);
}

void TfrmMaakKeuze::Bereid(const QString& toelichting, const QString& vraag, const QStringList& opties, int standaard,
                           bool geforceerd)
{
    geforceerd_ = geforceerd;
    const int f = font().pointSize();
    TavEtiket1->Herbouw();

    int dH1 = 0, dW1 = 0;
    if (!toelichting.isEmpty()) {
        QStringList regels;
        SplitsInLijst(toelichting, QLatin1Char('\r'), regels, AfdrukbareTekens());
        const QSize d = VerschilInAfmeting(TavEtiket1->Lines(), 2 * f, TavEtiket1->font(), regels);
        // The extra f pays for the gap between the label and the group placed under it.
        dH1 = d.height() + f;
        dW1 = d.width();
        TavEtiket1->SetLines(regels);
        TavEtiket1->show();
        RadioGroup1->move(RadioGroup1->x(), TavEtiket1->y() + TavEtiket1->height() + f);
    } else {
        // The hidden label gives its height back, hence the negative value, and the group moves up
        // to the label's place.
        dH1 = -TavEtiket1->height();
        TavEtiket1->hide();
        RadioGroup1->move(RadioGroup1->x(), TavEtiket1->y());
    }

    opties_ = KeuzeOpties(opties);
    QStringList oud;
    for (QAbstractButton* b : Knoppen->buttons()) oud << b->text();
    const QSize d2 = VerschilInAfmeting(oud, f * 7 / 3, RadioGroup1->font(), QStringList(opties_) << vraag);

    // buttons() returns a separate list, so deleting does not disturb the loop; a destroyed button
    // leaves its group by itself. The old captions had to be read before this.
    for (QAbstractButton* b : Knoppen->buttons()) delete b;
    RadioGroup1->setTitle(vraag);
    // Integer arithmetic: with f = 9 the step is 63 / 3 = 21, so the buttons start at 20, 41, 62.
    const int regelHoogte = f * 7 / 3;
    for (int i = 0; i < opties_.size(); ++i) {
        auto* knop = new QRadioButton(opties_.at(i), RadioGroup1);
        knop->move(10, 20 + i * regelHoogte);
        knop->show();
        // The id is the index in opties_, which lets GekozenIndex and Antwoord work with it
        // directly.
        Knoppen->addButton(knop, i);
    }

    const int dW = std::max(dW1, d2.width());
    // The second term is a lower limit that leaves room for both buttons: 3 * 40 + 75 + 75 = 270.
    const int breedte = std::max(width() + dW, 3 * bbOk->x() + bbOk->width() + bbAnnuleren->width());
    const int groepBreedte = RadioGroup1->width() + dW;
    const int groepHoogte = RadioGroup1->height() + d2.height();
    resize(breedte, height() + dH1 + d2.height());
    RadioGroup1->resize(groepBreedte, groepHoogte);

    bbAnnuleren->setVisible(!geforceerd);
    Kies(KeuzeVoorselectie(geforceerd, standaard, static_cast<int>(opties_.size())));
}

void TfrmMaakKeuze::Kies(int index)
{
    // An index without a button, such as -1, changes nothing, so Ok stays disabled in a new dialog
    // until an option is clicked.
    if (QAbstractButton* b = Knoppen->button(index)) {
        b->setChecked(true);
        bbOk->setEnabled(true);
    }
}

int TfrmMaakKeuze::GekozenIndex() const { return Knoppen->checkedId(); }

int TfrmMaakKeuze::Antwoord(int resultaat) const
{
    return KeuzeAntwoord(resultaat == QDialog::Accepted, geforceerd_, GekozenIndex());
}

void TfrmMaakKeuze::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The buttons stay at the bottom; Annuleren keeps its right margin.
    bbOk->move(bbOk->x(), height() - 36);
    bbAnnuleren->move(width() - 40 - bbAnnuleren->width(), height() - 36);
}

int MaakKeuze(const QString& toelichting, const QString& vraag, const QStringList& opties, QString& gekozen,
              int standaard, bool geforceerd)
{
    TfrmMaakKeuze dlg(QApplication::activeWindow());
    dlg.Bereid(toelichting, vraag, opties, standaard, geforceerd);
    const int antwoord = dlg.Antwoord(dlg.exec());
    // Only an index within the prepared options writes gekozen; otherwise the caller's text stays.
    if (antwoord >= 0 && antwoord < dlg.Opties().size()) gekozen = dlg.Opties().at(antwoord);
    return antwoord;
}

int MaakKeuzeIndex(const QString& toelichting, const QString& vraag, const QStringList& opties, int standaard,
                   bool geforceerd)
{
    QString gekozen;
    return MaakKeuze(toelichting, vraag, opties, gekozen, standaard, geforceerd);
}

int MaakKeuzeUitTekst(const QString& toelichting, const QString& vraag, const QString& optiesTekst, bool geforceerd)
{
    return MaakKeuzeIndex(toelichting, vraag, KeuzeOptiesUitTekst(optiesTekst), -1, geforceerd);
}
