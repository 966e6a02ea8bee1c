/*
 * Lists the pages of the active screen and lets the user jump to one. The registered action builds
 * the lines from the table-of-contents records, runs the dialog modally and then acts on its
 * result code. OK, search and overview merely end the dialog with a code; the jump or the
 * follow-up action comes after the dialog is destroyed. The list widget and m_regels hold the same
 * lines in the same order, so a row number is an index into both.
 */
#include "screens/doosinhouddialog.h"

#include "foundation/errormessage.h"
#include "foundation/helpdiensten.h"
#include "foundation/tekstuitvoer.h"
#include "returndoc/tcode.h"
#include "screens/zoekendialog.h"
#include "shell/hoofdacties.h"
#include "shell/tavhoofdform.h"
#include "shell/tavsubform.h"
#include "shell/toclijst.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Skips null records, records with a negative PaginaIndex and those with a Niveau other than 2.
// Titel stands in when CodeTekst is empty.
QList<TInhoudRegel> InhoudRegels(TTavSubForm& scherm)
{
    QList<TInhoudRegel> regels;
    const TTocList& toc = scherm.TocRecords();
    for (int i = 0; i < toc.Count(); ++i) {
        const TTocRec* rec = toc.GetTocRec(i);
        if (!rec || rec->PaginaIndex < 0 || rec->Niveau != 2) continue;
        regels.append({rec->CodeTekst.isEmpty() ? rec->Titel : rec->CodeTekst, rec->PaginaIndex});
    }
    return regels;
}

TFrmDoosZoek::TFrmDoosZoek(const QList<TInhoudRegel>& regels, int huidigePagina, QWidget* eigenaar)
    : QDialog(eigenaar), m_regels(regels)
{
    setObjectName(QStringLiteral("FrmDoosZoek"));
    setWindowTitle(QStringLiteral("Inhoud aangifte"));
    setWindowFlag(Qt::Tool);
    auto* indeling = new QVBoxLayout(this);
    lbDoosZoek = new QListWidget(this);
    lbDoosZoek->setObjectName(QStringLiteral("lbDoosZoek"));
    lbDoosZoek->setFont(QFont(QStringLiteral("Courier New")));
    lbDoosZoek->setMinimumSize(480, 360);
    for (const TInhoudRegel& r : m_regels) lbDoosZoek->addItem(r.Tekst);
    // When several lines share the current page, the last of them ends up selected.
    for (int i = 0; i < m_regels.size(); ++i)
        if (m_regels.at(i).Pagina == huidigePagina) lbDoosZoek->setCurrentRow(i);
    indeling->addWidget(lbDoosZoek, 1);
    auto* paneel = new QHBoxLayout;
    const auto knop = [this, paneel](const QString& tekst, const char* naam) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QLatin1String(naam));
        paneel->addWidget(b);
        return b;
    };
    bbOk = knop(QStringLiteral("OK"), "bbOk");
    bbAnnuleer = knop(QStringLiteral("Annuleren"), "bbAnnuleer");
    bbZoek = knop(QStringLiteral("Zoek"), "bbZoek");
    bbOverzicht = knop(QStringLiteral("Overzicht"), "bbOverzicht");
    bbPrinten = knop(QStringLiteral("Afdrukken"), "bbPrinten");
    bbHelp = knop(QStringLiteral("&Help"), "bbHelp");
    indeling->addLayout(paneel);
    connect(bbOk, &QPushButton::clicked, this, [this] { done(mr::OK); });
    connect(bbAnnuleer, &QPushButton::clicked, this, [this] { done(mr::Cancel); });
    connect(bbZoek, &QPushButton::clicked, this, [this] { done(mr::Retry); });
    connect(bbOverzicht, &QPushButton::clicked, this, [this] { done(mr::Yes); });
    // Printing does not end the dialog, so a page can still be chosen afterwards.
    connect(bbPrinten, &QPushButton::clicked, this, [this] {
        QStringList regels;
        for (const TInhoudRegel& r : m_regels) regels << r.Tekst;
        if (!PrintStrings(regels)) FoutMelding(QStringLiteral("Afdrukken van de inhoud is mislukt"));
    });
    connect(bbHelp, &QPushButton::clicked, this, [] {
        if (HelpDiensten().toonOnderwerp) HelpDiensten().toonOnderwerp(QStringLiteral("ZoekInAangifte"));
    });
    connect(lbDoosZoek, &QListWidget::itemDoubleClicked, this, [this] { done(mr::OK); });
    lbDoosZoek->setFocus();
}

int TFrmDoosZoek::GekozenPagina() const
{
    // currentRow() is -1 without a selection; the result is then -1 too, which the caller takes as
    // no page to go to.
    const int rij = lbDoosZoek->currentRow();
    return rij >= 0 && rij < m_regels.size() ? m_regels.at(rij).Pagina : -1;
}

void TFrmDoosZoek::keyPressEvent(QKeyEvent* e)
{
    // Gives the same result codes as the buttons for search and overview. F3 together with a
    // modifier goes on to QDialog.
    if (e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier) {
        done(mr::Retry);
        return;
    }
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::AltModifier) {
        done(mr::Yes);
        return;
    }
    QDialog::keyPressEvent(e);
}

void RegistreerInhoudAangifte()
{
    RegistreerActieWerk(QStringLiteral("axInhoudAangifte"), [](TTavHoofdForm* hoofd) {
        if (!hoofd) return;
        TTavSubForm* scherm = hoofd->ActieveSubForm();
        if (!scherm || !scherm->RondInvoerAf()) return;
        hoofd->Calchoofdform();
        const bool jaarstukken = scherm->GeefWeergaveNaam() == QLatin1String("Jaarstukken");
        // Both results are copied out inside the block, so that the dialog no longer exists when
        // the page changes or another action starts.
        int resultaat = mr::Cancel;
        int pagina = -1;
        {
            TFrmDoosZoek dialoog(InhoudRegels(*scherm), hoofd->GeefActievePaginaNr(), hoofd);
            resultaat = dialoog.exec();
            pagina = dialoog.GekozenPagina();
        }
        // OK without a chosen line falls through: the screen is refreshed and neither action below
        // is triggered.
        if (resultaat == mr::OK && pagina >= 0) {
            hoofd->ZetPagina(pagina);
            return;
        }
        // The active screen is asked for again, because exec() ran an event loop since the first
        // call.
        if (TTavSubForm* s = hoofd->ActieveSubForm()) s->VerversVerzoek();
        // An action that is absent or disabled is passed over silently.
        const auto trigger = [hoofd](const char* naam) {
            if (QAction* actie = hoofd->findChild<QAction*>(QLatin1String(naam)); actie && actie->isEnabled()) actie->trigger();
        };
        if (resultaat == mr::Retry) trigger("axZoeken");
        else if (resultaat == mr::Yes) trigger(jaarstukken ? "axOverzichtJaarstukken" : "axOverzichtAangifte");
    });
}
