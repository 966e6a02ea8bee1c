/*
 * Builds a search window with one radio button per searchable column, a text line and a direction
 * choice, and runs the searches on the list it was given. The button ids in m_keuzes are indexes
 * into m_velden, which is how the checked button leads to a field and its kind. Keys are filtered
 * while typing, and Zoek has the whole text checked before it calls the list. The flag m_nieuw
 * links the handlers with Zoek: another column or a typed character makes the next search a new
 * one, and a hit clears it so that the next click continues.
 */
#include "controls/dblijstzoekendialog.h"

#include "controls/dblijstzoeken.h"
#include "controls/tavdblijstform.h"
#include "foundation/errormessage.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmDbLijstZoeken::TfrmDbLijstZoeken(TTavDbLijst* lijst, QWidget* eigenaar)
    : QDialog(eigenaar), m_lijst(lijst), m_keuzes(new QButtonGroup(this)), m_richtingen(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("frmDbLijstZoeken"));
    setWindowTitle(QStringLiteral("Zoeken"));
    auto* indeling = new QVBoxLayout(this);
    rgZoekenNaar = new QGroupBox(QStringLiteral("Zoeken naar"), this);
    rgZoekenNaar->setObjectName(QStringLiteral("rgZoekenNaar"));
    auto* keuzes = new QGridLayout(rgZoekenNaar);
    const auto& kolommen = lijst->Kolommen();
    for (int i = 0; i < int(kolommen.size()); ++i) {
        const QString veld = kolommen[size_t(i)].VeldNaam;
        if (veld.isEmpty() || lijst->NietZoekbaar.contains(veld)) continue;
        const int soort = lijst->VeldSoort(veld);
        if (soort == 0) continue;
        auto* knop = new QRadioButton(lijst->KolomTitelZonderTekens(i), rgZoekenNaar);
        // Counts the accepted columns, not all of them, to keep the button id equal to the index
        // in m_velden. If column 1 of three is skipped, column 2 gets id 1 and stands in row 0 on
        // the right.
        const int n = int(m_velden.size());
        keuzes->addWidget(knop, n / 2, n % 2);
        m_keuzes->addButton(knop, n);
        m_velden.push_back({veld, soort});
    }
    indeling->addWidget(rgZoekenNaar);
    auto* regel = new QHBoxLayout;
    leZoekStringLabel = new QLabel(this);
    leZoekString = new QLineEdit(this);
    leZoekString->setObjectName(QStringLiteral("leZoekString"));
    leZoekStringLabel->setBuddy(leZoekString);
    regel->addWidget(leZoekStringLabel);
    regel->addWidget(leZoekString, 1);
    bbZoeken = new QPushButton(QStringLiteral("Zoeken"), this);
    bbZoeken->setObjectName(QStringLiteral("bbZoeken"));
    bbZoeken->setDefault(true);
    bbTerug = new QPushButton(QStringLiteral("&Sluiten"), this);
    bbTerug->setObjectName(QStringLiteral("bbTerug"));
    regel->addWidget(bbZoeken);
    regel->addWidget(bbTerug);
    indeling->addLayout(regel);
    rgRichting = new QGroupBox(QStringLiteral("Zoekrichting"), this);
    rgRichting->setObjectName(QStringLiteral("rgRichting"));
    auto* richtingen = new QHBoxLayout(rgRichting);
    const QString namen[] = {QStringLiteral("Omlaag"), QStringLiteral("Omhoog"), QStringLiteral("Alles")};
    for (int i = 0; i < 3; ++i) {
        auto* knop = new QRadioButton(namen[i], rgRichting);
        richtingen->addWidget(knop);
        // These ids are the item numbers ZoekRichtingVanItem expects, so the order of the names
        // must not change on its own.
        m_richtingen->addButton(knop, i);
    }
    // One direction has to be checked from the start, because checkedId would otherwise be -1 and
    // ZoekRichtingVanItem raises on that.
    m_richtingen->button(2)->setChecked(true);
    indeling->addWidget(rgRichting);
    leZoekString->installEventFilter(this);
    // The signal comes from clicks and not from setChecked, so SetZoekVeld can change the column
    // without clearing the search text.
    connect(m_keuzes, &QButtonGroup::idClicked, this, &TfrmDbLijstZoeken::KolomGekozen);
    connect(bbZoeken, &QPushButton::clicked, this, &TfrmDbLijstZoeken::Zoek);
    connect(bbTerug, &QPushButton::clicked, this, &QDialog::accept);
    // Without searchable columns there is no button 0 to check; GetZoekVeld then stays empty and
    // Zoek returns at once.
    if (!m_velden.empty()) {
        m_keuzes->button(0)->setChecked(true);
        leZoekStringLabel->setText(m_keuzes->button(0)->text());
    }
}

QString TfrmDbLijstZoeken::GetZoekVeld() const
{
    const int i = m_keuzes->checkedId();
    return i >= 0 ? m_velden[size_t(i)].veld : QString();
}

// An unknown field name leaves the choice and m_nieuw as they were.
void TfrmDbLijstZoeken::SetZoekVeld(const QString& veld)
{
    for (int i = 0; i < int(m_velden.size()); ++i)
        if (m_velden[size_t(i)].veld == veld) {
            m_keuzes->button(i)->setChecked(true);
            leZoekStringLabel->setText(m_keuzes->button(i)->text());
            m_nieuw = true;
        }
}

QString TfrmDbLijstZoeken::GetZoekString() const { return leZoekString->text(); }

void TfrmDbLijstZoeken::SetZoekString(const QString& tekst)
{
    leZoekString->setText(tekst);
    // Selecting the text lets the first typed character replace it.
    leZoekString->selectAll();
}

int TfrmDbLijstZoeken::GetSoortVeld() const
{
    const int i = m_keuzes->checkedId();
    return i >= 0 ? m_velden[size_t(i)].soort : veldsoort::Tekst;
}

int TfrmDbLijstZoeken::GetZoekRichting() const { return ZoekRichtingVanItem(m_richtingen->checkedId()); }

void TfrmDbLijstZoeken::SetZoekRichting(int richting) { m_richtingen->button(ItemVanZoekRichting(richting))->setChecked(true); }

void TfrmDbLijstZoeken::KolomGekozen()
{
    // A text for one field kind may hold characters that another kind refuses, so it does not move
    // along to the new column.
    leZoekString->clear();
    const int i = m_keuzes->checkedId();
    leZoekStringLabel->setText(i >= 0 ? m_keuzes->button(i)->text() : QString());
    m_nieuw = true;
}

bool TfrmDbLijstZoeken::Zoek()
{
    QString tekst = leZoekString->text().trimmed();
    leZoekString->setText(tekst);
    if (tekst.isEmpty() || GetZoekVeld().isEmpty()) return false;
    const QString melding = ControleerZoekTekst(GetSoortVeld(), tekst);
    if (!melding.isEmpty()) {
        ToonMelding(melding, TMsgDlgType::mtWarning, mb::OK, 0);
        return false;
    }
    // Shows the text as the check left it, since a date may have been rewritten.
    leZoekString->setText(tekst);
    const int gekozen = GetZoekRichting();
    // "Alles" starts at the top only for a new search. After a hit it becomes 1, down, because
    // starting at the top again would find the same row each time.
    const int richting = !m_nieuw && gekozen == 0 ? 1 : gekozen;
    bool gevonden = m_lijst->ZoekDeKlant(GetZoekVeld(), tekst, true, richting, GetSoortVeld());
    // Direction 0 has already covered the list from the top, and a continued search that runs out
    // does not start over.
    if (!gevonden && m_nieuw && richting != 0) {
        // A new search runs once more from the first (down) or last (up) row.
        const int voor = m_lijst->HuidigeRij();
        if (m_lijst->RijAantal() > 0) {
            m_lijst->setCurrentIndex(m_lijst->model()->index(richting == 1 ? 0 : m_lijst->RijAantal() - 1, 0));
            gevonden = m_lijst->ZoekDeKlant(GetZoekVeld(), tekst, false, richting, GetSoortVeld());
            // A second miss puts the current row back where it was before the jump.
            if (!gevonden && voor >= 0) m_lijst->setCurrentIndex(m_lijst->model()->index(voor, 0));
        }
    }
    if (gevonden) {
        // A miss leaves the flag unchanged, so only a hit turns the next click into a
        // continuation.
        m_nieuw = false;
    } else {
        ToonMelding(leZoekStringLabel->text() + QStringLiteral(" \"") + tekst + QStringLiteral("\" niet gevonden."),
                    TMsgDlgType::mtInformation, mb::OK, 0);
    }
    return gevonden;
}

bool TfrmDbLijstZoeken::eventFilter(QObject* o, QEvent* e)
{
    if (o == leZoekString && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        if (!t.isEmpty() && t.at(0) >= u' ' && k->key() != Qt::Key_Backspace) {
            const QChar c = t.at(0);
            const int soort = GetSoortVeld();
            // isDigit also accepts digits of other scripts, hence the ASCII limit.
            const bool cijfer = c.isDigit() && c.unicode() < 128;
            const bool toegestaan = soort == veldsoort::Getal   ? (cijfer || c == u'-')
                                    : soort == veldsoort::Datum ? (cijfer || c == u' ' || c == u'-' || c == u'/')
                                                                : true;
            if (!toegestaan) {
                QApplication::beep();
                // Returning true keeps the key from the edit line. Only single characters are
                // judged here: "1-2" passes key by key, and ControleerZoekTekst judges the whole.
                return true;
            }
            if (c >= u'!' && c <= u'~') m_nieuw = true;
        }
    }
    return QDialog::eventFilter(o, e);
}
