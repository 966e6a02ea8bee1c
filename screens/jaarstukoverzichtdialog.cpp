/*
 * Shows the overview's totals as a dialog built from TussenoverzichtRegels, one grid row per line.
 * The constructor makes the labels and Laad fills them from Jaarstukdata, so both rely on the same
 * line order. Switching enterprise goes through Wissel, which changes the shared current
 * enterprise and then reloads. A jump by button, label or letter key ends in GaNaarDoosClick,
 * which keeps the page name and accepts the dialog. RegistreerJaarstukOverzicht recounts the
 * figures first, runs the dialog and afterwards opens the chosen page.
 */
#include "screens/jaarstukoverzichtdialog.h"

#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukmodel.h"
#include "annualaccounts/jaarstuktussenoverzicht.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "foundation/tavfout.h"
#include "print/afdrukjob.h"
#include "returndoc/ondernemingen.h"
#include "shell/hoofdacties.h"
#include "shell/orvhoofdform.h"
#include "shell/tavhoofdform.h"
#include "shell/tavsubform.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The name under which the constructor hangs a jump code on a label and eventFilter finds it
// again.
const char* kSprong = "sprong";

QString Bedrag(int32_t waarde) { return IntNaarTekstPunten(waarde, 13).trimmed(); }

}  // namespace

QColor JaarstukStatusKleur(int status)
{
    switch (status) {
    case 2: return QColor(220, 192, 192);
    case 3: return QColor(192, 220, 192);
    case 4: return QColor(192, 192, 220);
    case 5: return QColor(255, 153, 0);
    default: return {};
    }
}

TFrmTussenJaarstukken::TFrmTussenJaarstukken(QWidget* ouder) : QDialog(ouder)
{
    setObjectName(QStringLiteral("FrmTussenJaarstukken"));
    setWindowTitle(QStringLiteral("Overzicht"));
    setAutoFillBackground(true);
    auto* indeling = new QVBoxLayout(this);
    auto* kop = new QHBoxLayout;
    spbVorige = new QToolButton(this);
    spbVorige->setText(QStringLiteral("<<<"));
    spbVorige->setToolTip(QStringLiteral("Naar vorig bedrijf"));
    spbVolgende = new QToolButton(this);
    spbVolgende->setText(QStringLiteral(">>>"));
    spbVolgende->setToolTip(QStringLiteral("Naar volgend bedrijf"));
    LNaamOnderneming = new QLabel(this);
    LNaamOnderneming->setObjectName(QStringLiteral("LNaamOnderneming"));
    cmbOndernemingen = new QComboBox(this);
    kop->addWidget(spbVorige);
    kop->addWidget(LNaamOnderneming, 1);
    kop->addWidget(cmbOndernemingen);
    kop->addWidget(spbVolgende);
    indeling->addLayout(kop);
    connect(spbVorige, &QToolButton::clicked, this, &TFrmTussenJaarstukken::spbVorigeClick);
    connect(spbVolgende, &QToolButton::clicked, this, &TFrmTussenJaarstukken::spbVolgendeClick);
    connect(cmbOndernemingen, &QComboBox::activated, this, &TFrmTussenJaarstukken::cmbOndernemingenCloseUp);

    auto* raster = new QGridLayout;
    // Column 0 holds the letter button and column 1 the caption, so the four value columns start
    // at 2, in the headings here and in the value labels below.
    int kolom = 2;
    for (const char* titel : {"Dit jaar Comm.", "Vorig jaar Comm.", "Dit jaar Fisc.", "Vorig jaar Fisc."})
        raster->addWidget(new QLabel(QString::fromLatin1(titel), this), 0, kolom++, Qt::AlignRight);
    // These captions do not react to a click, but the value labels beside them still jump when
    // their line has a code.
    const QString zonderKlik[] = {QStringLiteral("Totaal activa"), QStringLiteral("Totaal passiva"),
                                  QStringLiteral("Saldo winstberekening"), QStringLiteral("Verschil activa/passiva")};
    int rij = 1;
    char letter = 'a';
    for (const TTussenRegel& r : TussenoverzichtRegels()) {
        const QString titel = QString::fromUtf8(r.Titel);
        // The nineteen small buttons "a".."s" carry the codes 101..119.
        if (r.Sprong >= 101 && r.Sprong <= 119) {
            // The letter counts up with the buttons made and does not come from the code.
            // keyPressEvent finds its code through TussenoverzichtToetsSprong, so the order of the
            // lines and that function must agree for key and button to lead to the same page.
            auto* knop = new QToolButton(this);
            knop->setText(QString(QLatin1Char(letter++)));
            knop->setObjectName(QStringLiteral("sb") + knop->text());
            connect(knop, &QToolButton::clicked, this, [this, s = r.Sprong] { GaNaarDoosClick(s); });
            raster->addWidget(knop, rij, 0);
        }
        auto* label = new QLabel(titel, this);
        if (r.Sprong != 0 && !std::count(std::begin(zonderKlik), std::end(zonderKlik), titel)) {
            label->setProperty(kSprong, r.Sprong);
            label->installEventFilter(this);
        }
        raster->addWidget(label, rij, 1);
        std::array<QLabel*, 4> waarden{};
        for (int k = 0; k < 4; ++k) {
            waarden[static_cast<size_t>(k)] = new QLabel(this);
            waarden[static_cast<size_t>(k)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (r.Sprong != 0) {
                waarden[static_cast<size_t>(k)]->setProperty(kSprong, r.Sprong);
                waarden[static_cast<size_t>(k)]->installEventFilter(this);
            }
            raster->addWidget(waarden[static_cast<size_t>(k)], rij, 2 + k);
        }
        Waarden.push_back(waarden);
        ++rij;
    }
    indeling->addLayout(raster);

    auto* knoppen = new QHBoxLayout;
    esbPrinten = new QPushButton(QStringLiteral("Printen"), this);
    esbPrinten->setToolTip(QStringLiteral("Overzicht rechtstreeks printen naar standaardprinter"));
    // Without this the button could become the dialog's default and Enter would start a print.
    esbPrinten->setAutoDefault(false);
    bbTerug = new QPushButton(QStringLiteral("&Sluiten"), this);
    knoppen->addWidget(esbPrinten);
    knoppen->addStretch();
    knoppen->addWidget(bbTerug);
    indeling->addLayout(knoppen);
    connect(esbPrinten, &QPushButton::clicked, this, &TFrmTussenJaarstukken::esbPrintenClick);
    connect(bbTerug, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because Laad writes into Waarden, which must hold an entry for each line by then.
    Laad();
}

void TFrmTussenJaarstukken::Laad()
{
    TOndernemingen& lijst = Ondernemingen();
    m_vullen = true;
    cmbOndernemingen->clear();
    // The number is padded to two places, so that entry 1 reads " 1. " and entry 12 reads "12. ".
    for (int i = 0; i < lijst.Aantal(); ++i)
        cmbOndernemingen->addItem(QStringLiteral("%1. ").arg(i + 1, 2) + OndernemingNaam(lijst.Onderneming(i)));
    cmbOndernemingen->setCurrentIndex(lijst.HuidigeIndex());
    m_vullen = false;
    const bool meer = lijst.Aantal() >= 2;
    cmbOndernemingen->setVisible(meer);
    spbVorige->setVisible(meer);
    spbVolgende->setVisible(meer);
    LNaamOnderneming->setText(lijst.HuidigeIndex() >= 0 ? OndernemingNaam(lijst.HuidigeOnderneming()) : QString());
    const TJaarstukData& d = Jaarstukdata();
    const auto& regels = TussenoverzichtRegels();
    for (size_t i = 0; i < regels.size(); ++i) {
        int k = 0;
        // The order follows the headings: 1 and 4 are the commercial figures of this year and last
        // year, 3 and 6 the fiscal ones.
        for (int kolom : {1, 4, 3, 6}) Waarden[i][static_cast<size_t>(k++)]->setText(Bedrag(d.Post(regels[i].Post, kolom)));
    }
    Kleur();
}

void TFrmTussenJaarstukken::Kleur()
{
    TOndernemingen& lijst = Ondernemingen();
    const int status = lijst.HuidigeIndex() >= 0 ? lijst.HuidigeOnderneming().KoppelStatus : 0;
    // Starts from the dialog's own palette, which may still carry the colour of the enterprise
    // shown before. States 0 and 1 therefore set the application's window colour explicitly.
    QPalette p = palette();
    if (status == 0 || status == 1) p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    else if (const QColor kleur = JaarstukStatusKleur(status); kleur.isValid()) p.setColor(QPalette::Window, kleur);
    setPalette(p);
}

void TFrmTussenJaarstukken::Wissel(int index)
{
    TOndernemingen& lijst = Ondernemingen();
    // A failed switch is reported, and the reload below still runs, so the dialog shows whichever
    // enterprise is current afterwards.
    try {
        lijst.WisselOnderneming(index);
    } catch (const std::exception& e) {
        ErrorMessage(FoutTekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
    }
    if (auto* orv = dynamic_cast<TOrvHoofdForm*>(HoofdForm())) orv->VerversCaption();
    Laad();
}

void TFrmTussenJaarstukken::spbVolgendeClick()
{
    TOndernemingen& lijst = Ondernemingen();
    if (lijst.Aantal() < 1) return;
    // Wraps round at the end: with three enterprises, index 2 gives 3 % 3 = 0. The check above
    // prevents a division by zero.
    Wissel((lijst.HuidigeIndex() + 1) % lijst.Aantal());
}

void TFrmTussenJaarstukken::spbVorigeClick()
{
    TOndernemingen& lijst = Ondernemingen();
    if (lijst.Aantal() < 1) return;
    // Adding the count before the remainder keeps the number from going negative at the first
    // enterprise: with three, index 0 gives (0 - 1 + 3) % 3 = 2.
    Wissel((lijst.HuidigeIndex() - 1 + lijst.Aantal()) % lijst.Aantal());
}

void TFrmTussenJaarstukken::cmbOndernemingenCloseUp(int index)
{
    // The signal also comes when the user picks the entry that was already chosen; that needs no
    // switch.
    if (m_vullen || index < 0 || index == Ondernemingen().HuidigeIndex()) return;
    TTavHoofdForm* hoofd = HoofdForm();
    // The open screen must finish its pending input before the current enterprise changes under
    // it.
    if (hoofd && hoofd->ActieveSubForm() && !hoofd->ActieveSubForm()->RondInvoerAf()) return;
    Wissel(index);
}

void TFrmTussenJaarstukken::GaNaarDoosClick(int sprong)
{
    // The page is set before accept, because the caller reads GekozenPagina as soon as exec
    // returns.
    m_pagina = TussenoverzichtPagina(sprong);
    accept();
}

void TFrmTussenJaarstukken::esbPrintenClick()
{
    const QString naam = Ondernemingen().HuidigeIndex() >= 0
                             ? Ondernemingen().HuidigeOnderneming().Link.Tekst(olr::Naam, 40)
                             : QString();
    try {
        // The job holds the name by reference, so it has to run before this method returns.
        DrukAf([&naam] { DrukTussenoverzicht(naam); });
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout in DrukTussenoverzicht: ") + FoutTekst(e), TMsgDlgType::mtError, mb::OK,
                     false, 0);
        return;
    }
    ToonMelding(QStringLiteral("Overzicht gestuurd naar de standaardprinter"), TMsgDlgType::mtInformation, mb::OK, 0);
}

void TFrmTussenJaarstukken::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F6) return spbVolgendeClick();
    // A letter counts only without modifiers. The lookup gives 0 for a key without a jump, and the
    // key then goes on to QDialog, which handles Escape and Enter.
    if (e->modifiers() == Qt::NoModifier && e->text().size() == 1)
        if (const int sprong = TussenoverzichtToetsSprong(e->text().at(0))) return GaNaarDoosClick(sprong);
    QDialog::keyPressEvent(e);
}

bool TFrmTussenJaarstukken::eventFilter(QObject* doel, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        // An object without the property gives 0 here, so its mouse events pass through unchanged.
        const int sprong = doel->property(kSprong).toInt();
        if (sprong != 0) {
            GaNaarDoosClick(sprong);
            return true;
        }
    }
    return QDialog::eventFilter(doel, e);
}

void RegistreerJaarstukOverzicht()
{
    RegistreerActieWerk(QStringLiteral("axOverzichtJaarstukken"), [](TTavHoofdForm* hoofd) {
        TTavSubForm* scherm = hoofd->ActieveSubForm();
        if (scherm && !scherm->RondInvoerAf()) return;
        // The overview shows the figures as entered, not as last saved.
        try {
            // An error in the recount is reported but does not keep the dialog from opening.
            TelJaarstukOp();
        } catch (const std::exception& e) {
            ErrorMessage(QStringLiteral("Fout bij het optellen van de jaarstukken: ") + FoutTekst(e), TMsgDlgType::mtError,
                         mb::OK, false, 0);
        }
        TFrmTussenJaarstukken dialoog(hoofd);
        // Accepted comes from a jump and closing gives Rejected. A jump whose code has no page
        // leaves the name empty and counts as no jump.
        const bool sprong = dialoog.exec() == QDialog::Accepted && !dialoog.GekozenPagina().isEmpty();
        if (sprong) {
            TTavSubForm* jaarstukken = hoofd->GeefSubForm(QStringLiteral("Jaarstukken"));
            // Without the screen there is no page to look up, and -1 is passed on.
            const int pagina = jaarstukken ? jaarstukken->PaginaIndex(dialoog.GekozenPagina()) : -1;
            hoofd->ToonSubForm(QStringLiteral("Jaarstukken"), QString(), pagina);
        } else if (TTavSubForm* s = hoofd->ActieveSubForm()) {
            // The dialog may have switched the enterprise, so the screen that stays open has to
            // show its figures anew.
            s->VerversVerzoek();
        }
    });
}
