/*
 * Shows a list of countries as radio buttons in columns and hands the chosen code back to a
 * caller. The list, the buttons and the button group run in step: entry i of the list is button i
 * and has group id i, so an index found in the list can be used directly on the buttons. The list
 * has to be set before a code can be selected or read. The registered callback at the end follows
 * that order and changes the caller's code just when the dialog is accepted.
 */
#include "shell/landdialog.h"

#include "controls/kolomgridform.h"
#include "foundation/tavfout.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kOntwerpBreedte = 760;
}

TdlgLand::TdlgLand(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("dlgLand"));
    setWindowTitle(QStringLiteral("Landcode invoegen"));
    setToolTip(QStringLiteral("Zoek: 1e letter + Pijl omlaag"));
    auto* indeling = new QVBoxLayout(this);
    Schuif = new QScrollArea(this);
    Schuif->setWidgetResizable(true);
    rgLanden = new QGroupBox(QStringLiteral("Selecteer het land"));
    Schuif->setWidget(rgLanden);
    indeling->addWidget(Schuif, 1);
    auto* rij = new QHBoxLayout;
    rij->addStretch();
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("bbOk"));
    ok->setDefault(true);
    auto* annuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    annuleren->setObjectName(QStringLiteral("bbAnnuleren"));
    rij->addWidget(ok);
    rij->addWidget(annuleren);
    indeling->addLayout(rij);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(annuleren, &QPushButton::clicked, this, &QDialog::reject);
    m_groep = new QButtonGroup(this);
    resize(kOntwerpBreedte, 400);
}

void TdlgLand::SetLandenlijst(int soort)
{
    // The old buttons and the old layout have to go first: a widget keeps the layout it has, so a
    // new grid would not be installed beside it. Deleting a button also takes it out of the button
    // group, which frees its id for the new list.
    for (QRadioButton* knop : m_knoppen) delete knop;
    m_knoppen.clear();
    delete rgLanden->layout();
    m_soort = soort;
    m_lijst = Landenlijst(soort);
    const int kolommen = LandenKolommen(soort);
    // Rounded up, so a last column may stay partly empty. With 250 entries in 10 columns this
    // gives 25 per column, and entry 30 lands in row 5 of column 1.
    const int perKolom = (static_cast<int>(m_lijst.size()) + kolommen - 1) / kolommen;
    auto* rooster = new QGridLayout(rgLanden);
    // The entries run down each column before the next one starts.
    for (size_t i = 0; i < m_lijst.size(); ++i) {
        auto* knop = new QRadioButton(m_lijst[i].Naam.trimmed(), rgLanden);
        m_groep->addButton(knop, static_cast<int>(i));
        const int n = static_cast<int>(i);
        rooster->addWidget(knop, n % std::max(perKolom, 1), n / std::max(perKolom, 1));
        m_knoppen.push_back(knop);
    }
    const QRect werk = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    bool schuiven = false;
    const int hoogte = LandDialoogHoogte(static_cast<int>(m_lijst.size()), kolommen, werk.height(), &schuiven);
    Schuif->setVerticalScrollBarPolicy(schuiven ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    const int breedte = soort == 1 ? std::min(1200, werk.width()) : kOntwerpBreedte;
    resize(breedte, hoogte);
}

void TdlgLand::SetLandCode(const QString& code)
{
    // The index is -1 just for an empty list, in which case there are no buttons to check.
    const int i = LandIndex(m_lijst, m_soort, code);
    if (i >= 0) m_knoppen[static_cast<size_t>(i)]->setChecked(true);
}

QString TdlgLand::GetLandCode() const
{
    if (m_lijst.empty()) throw ETavFout(QStringLiteral("Landenlijst niet geset"));
    // The group gives -1 while no button is checked; the result is then an empty code.
    const int i = m_groep->checkedId();
    return i >= 0 ? m_lijst[static_cast<size_t>(i)].Code : QString();
}

void TdlgLand::keyPressEvent(QKeyEvent* e)
{
    // A letter key stops here even when no country starts with it. Other keys, such as Enter and
    // Escape, go on to QDialog, which accepts or rejects on them. The search begins at the top
    // each time, so pressing the same letter again stays on the same country.
    const QString tekst = e->text();
    if (tekst.size() == 1 && tekst.at(0).isLetter()) {
        const int i = LandOpLetter(m_lijst, tekst.at(0));
        if (i >= 0) {
            QRadioButton* knop = m_knoppen[static_cast<size_t>(i)];
            knop->setChecked(true);
            knop->setFocus();
            Schuif->ensureWidgetVisible(knop);
        }
        return;
    }
    QDialog::keyPressEvent(e);
}

void RegistreerLandDialoog()
{
    RegistreerLandCodeKeuze([](QWidget* eigenaar, int soort, QString& code) {
        TdlgLand dialoog(eigenaar);
        dialoog.SetLandenlijst(soort);
        dialoog.SetLandCode(code);
        if (dialoog.exec() != QDialog::Accepted) return false;
        code = dialoog.GetLandCode();
        return true;
    });
}
