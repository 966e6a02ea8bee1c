/*
 * Shows a list of warnings in a modal dialog, from which the user can print them, go on, cancel or
 * follow a link to a page. ToonWaarschuwingen refreshes the main window's list, runs the dialog on
 * it and then acts on the link. The dialog fills itself in EersteKeerGetoond and fits its height
 * to the lines. A followed link travels through one static target, which outlives the dialog and
 * is cleared before each run.
 */
#include "shell/waarschuwingendialog.h"

#include "controls/checklistform.h"
#include "controls/tavimages.h"
#include "foundation/errormessage.h"
#include "foundation/formhulp.h"
#include "foundation/tekstuitvoer.h"
#include "foundation/waarschuwingen.h"
#include "shell/hoofdacties.h"
#include "shell/waarschuwingenlijst.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kMinimaleHoogte = 100;
constexpr int kHelpContext = 1006;

// The link followed in the last run, read after the dialog is gone.
TdlgWaarschuwingen::TLinkDoel& GevolgdDoel()
{
    static TdlgWaarschuwingen::TLinkDoel doel;
    return doel;
}
}  // namespace

TdlgWaarschuwingen::TdlgWaarschuwingen(QWidget* eigenaar) : TTavDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgWaarschuwingen"));
    setWindowTitle(QStringLiteral("Waarschuwingen"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setMinimumSize(530, kMinimaleHoogte);
    resize(526, 436);
    ZetHelpContext(this, kHelpContext);
    auto* indeling = new QVBoxLayout(this);
    indeling->setContentsMargins(0, 0, 0, 0);

    TavCheckList1 = new TTavCheckList(this);
    TavCheckList1->setObjectName(QStringLiteral("TavCheckList1"));
    TavCheckList1->BorderStyle = TTavCheckList::bsNone;
    TavCheckList1->VerticalSpacing = 6;
    TavCheckList1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TavCheckList1->setFrameShape(QFrame::NoFrame);
    TavCheckList1->SetImages(&dmTavImages().imlWaarschuwingen);
    TavCheckList1->OnHyperLinkCall = [this](int id, const QString& link) { TavCheckList1HyperLinkCall(id, link); };
    indeling->addWidget(TavCheckList1, 1);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(41);
    auto* rij = new QHBoxLayout(panel);
    sbPrint = VoegKnopToe(rij, QStringLiteral("Afdrukken"), "sbPrint");
    QFont vet = sbPrint->font();
    vet.setBold(true);
    sbPrint->setFont(vet);
    rij->addStretch();
    bbTerug = VoegKnopToe(rij, QStringLiteral("&Sluiten"), "bbTerug");
    bbOk = VoegKnopToe(rij, QStringLiteral("Doorgaan"), "bbOk");
    bbCancel = VoegKnopToe(rij, QStringLiteral("Annuleren"), "bbCancel");
    bbHelp = VoegKnopToe(rij, QStringLiteral("Help"), "bbHelp");
    indeling->addWidget(panel);

    connect(sbPrint, &QPushButton::clicked, this, [this] { sbPrintClick(); });
    // Closing and cancelling give the same result; only bbOk returns mr::OK.
    connect(bbTerug, &QPushButton::clicked, this, [this] { done(mr::Cancel); });
    connect(bbOk, &QPushButton::clicked, this, [this] { done(mr::OK); });
    connect(bbCancel, &QPushButton::clicked, this, [this] { done(mr::Cancel); });
    connect(bbHelp, &QPushButton::clicked, this, [this] { ToonHelp(); });
}

void TdlgWaarschuwingen::EersteKeerGetoond(void* startParameter)
{
    m_lijst = static_cast<TWarningList*>(startParameter);
    // Cleared before the check for a list, so that a run closed by a button never repeats the link
    // of an earlier one.
    GevolgdDoel() = TLinkDoel();
    TavCheckList1->Leeg();
    if (!m_lijst) return;
    TTavHoofdForm* hoofd = HoofdForm();
    // Without a main form -1 is passed, which WaarschuwingRegels matches with warnings whose page
    // index is -1, so those come first.
    const int huidigeToc = hoofd ? hoofd->HuidigeToc() : -1;
    for (const TWaarschuwingRegel& r : WaarschuwingRegels(*m_lijst, huidigeToc)) {
        const TWaarschuwing& w = m_lijst->Waarschuwing(r.Index);
        // The list takes at most 256 lines; the rest is left out.
        if (!TavCheckList1->VoegItemVol(w.Melding, r.TocIndex, r.Link, w.Soort, w.Markering != 0, w.HelpOnderwerp)) break;
    }
    // Any other display mode leaves the buttons as the constructor made them.
    if (m_lijst->WeergaveModus == 0) {
        bbTerug->hide();
        bbOk->show();
        bbCancel->show();
        bbOk->setEnabled(m_lijst->MagVerzenden);
    } else if (m_lijst->WeergaveModus == 1) {
        bbTerug->show();
        bbOk->hide();
        bbCancel->hide();
    }
    PasHoogteAan();
}

void TdlgWaarschuwingen::PasHoogteAan()
{
    // The resize below can trigger resizeEvent, which calls this method again; the flag stops that
    // inner call.
    if (m_aanpassen) return;
    m_aanpassen = true;
    const QRect werk = VensterRuimte(this);
    // Everything outside the list keeps its height and the list gets what its lines need. With a
    // dialog of 436, a viewport of 390 and lines of 200 in total, that is 436 - 390 + 200 = 246.
    const int gewenst = height() - TavCheckList1->viewport()->height() + TavCheckList1->TotaleHoogte();
    // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow, when the work area is less than 100 high.
    const int hoogte = std::clamp(gewenst, kMinimaleHoogte, std::max(kMinimaleHoogte, werk.height()));
    if (hoogte != height()) resize(width(), hoogte);
    // move places the frame, so the height of the title bar is subtracted to centre the area below
    // it. With a work area from 0 to 1000, a height of 246 and a title bar of 30, the frame goes
    // to 377 - 30 = 347. The horizontal position is kept.
    move(x(), werk.top() - (geometry().top() - frameGeometry().top()) + std::max(0, (werk.height() - hoogte) / 2));
    m_aanpassen = false;
}

void TdlgWaarschuwingen::showEvent(QShowEvent* e)
{
    TTavDlgForm::showEvent(e);
    PasHoogteAan();
}

void TdlgWaarschuwingen::resizeEvent(QResizeEvent* e)
{
    TTavDlgForm::resizeEvent(e);
    // A height dragged by the user is thus set back to the fitting one, while a new width stays.
    if (isVisible()) PasHoogteAan();
}

void TdlgWaarschuwingen::sbPrintClick()
{
    QStringList regels;
    TavCheckList1->AlsTekst(regels);
    if (!regels.isEmpty()) PrintStrings(regels);
}

void TdlgWaarschuwingen::TavCheckList1HyperLinkCall(int id, const QString& link)
{
    // A page index wins over the text: id 12 gives index 12 and no text, and a negative id gives
    // -1 with the link text.
    m_gevolgd.TocIndex = id >= 0 ? id : -1;
    m_gevolgd.Tekst = id >= 0 ? QString() : link;
    GevolgdDoel() = m_gevolgd;
    done(mr::Cancel);
}

void ToonWaarschuwingen(TTavHoofdForm* hoofd)
{
    if (!hoofd) return;
    try {
        hoofd->VerversWaarschuwingen();
        // Set before the dialog runs, as EersteKeerGetoond chooses the buttons by it.
        hoofd->TocWaarschuwingen.WeergaveModus = 1;
        GevolgdDoel() = TdlgWaarschuwingen::TLinkDoel();
        TdlgWaarschuwingen* dialoog = nullptr;
        hoofd->DoeModaleDialoog(dialoog, &hoofd->TocWaarschuwingen);
        // A copy, so that a new run of the dialog started by opening the page cannot change it.
        const TdlgWaarschuwingen::TLinkDoel doel = GevolgdDoel();
        if (doel.TocIndex >= 0) hoofd->GaNaarToc(doel.TocIndex);
        else if (!doel.Tekst.trimmed().isEmpty()) hoofd->GaNaarTocTekst(doel.Tekst.trimmed());
        else hoofd->VerversActieveForm();
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij tonen waarschuwingen: ") + QString::fromUtf8(e.what()));
    }
}

// Both actions pass their main form on unchecked, since ToonWaarschuwingen returns at once on
// null.
void RegistreerWaarschuwingenDialoog()
{
    // The menu item (F7) and the page's warning button open the same dialog.
    for (const char* actie : {"axWaarschuwingen", "axWarningLocaal"})
        RegistreerActieWerk(QLatin1String(actie), [](TTavHoofdForm* hoofd) { ToonWaarschuwingen(hoofd); });
}
