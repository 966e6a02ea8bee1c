/*
 * Shows a message with an OK button and a box to switch it off for later. The caller fills Regels,
 * Sectie and Sleutel before the window is shown. showEvent puts Regels in the label and grows the
 * window to fit, Plaats keeps the controls along the bottom edge, and done stores the tick on the
 * way out.
 */
#include "controls/nietmeertonenform.h"

#include "controls/basiscontrolsform.h"
#include "controls/labelsform.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/tarvonikini.h"

#include <QApplication>
#include <QCheckBox>

TfrmNietMeerTonen::TfrmNietMeerTonen(QWidget* eigenaar) : QDialog(eigenaar)
{
    setWindowTitle(QStringLiteral("Melding"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    setFont(f);
    resize(550, 90);
    TavEtiket1 = new TTavEtiket(this);
    TavEtiket1->move(12, 10);
    TavEtiket1->SetLines({QStringLiteral(" ")});
    cbxMeldingWeergeven = new TTavCheckBox(QStringLiteral("Deze melding niet meer weergeven"), this);
    cbxMeldingWeergeven->adjustSize();
    btnOK = new TTavBitBtn(QStringLiteral("OK"), this, TKnopSoort::OK);
    btnAnnuleren = new TTavBitBtn(QStringLiteral("Annuleren"), this, TKnopSoort::Cancel);
    btnOK->resize(75, 25);
    btnAnnuleren->resize(75, 25);
    btnAnnuleren->hide();
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmNietMeerTonen::showEvent(QShowEvent* e)
{
    const int oud = TavEtiket1->height();
    TavEtiket1->SetLines(Regels);
    QApplication::processEvents();
    // Adds just the label's growth: from 13 to 39 pixels makes the window 26 higher.
    resize(width(), height() + TavEtiket1->height() - oud);
    Plaats();
    QDialog::showEvent(e);
}

void TfrmNietMeerTonen::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Plaats();
}

void TfrmNietMeerTonen::Plaats()
{
    const int onder = height() - 10 - btnOK->height();
    cbxMeldingWeergeven->move(12, onder + (btnOK->height() - cbxMeldingWeergeven->height()) / 2);
    btnAnnuleren->move(width() - 12 - btnAnnuleren->width(), onder);
    // A hidden Annuleren gives its place to OK: at width 550 OK starts at 550 - 12 - 75 = 463,
    // otherwise at 380.
    btnOK->move((btnAnnuleren->isHidden() ? width() - 12 : btnAnnuleren->x() - 8) - btnOK->width(), onder);
}

void TfrmNietMeerTonen::done(int resultaat)
{
    // The result plays no part, so a tick also counts when the window is closed without OK.
    if (!Sectie.isEmpty() && !Sleutel.isEmpty() && cbxMeldingWeergeven->isChecked()) {
        TTarvonikINI* ini = GeefIniBestand();
        ini->WriteInteger(Sectie, Sleutel, 1);
        VrijIniBestand(ini);
    }
    QDialog::done(resultaat);
}
