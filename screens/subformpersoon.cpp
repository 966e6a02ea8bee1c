/*
 * Builds and runs the personal-data screen of a return: the pages for both persons, their
 * situation, child, migration, special situation and file data. The binding table drives most of
 * it: BouwPagina makes one control per distinct control name and page and keeps it by name in
 * m_controls, and KoppelPagina ties those controls to the variables of the open return. A refresh
 * runs VoorVerversen, which loads and recalculates, and NaVerversen, which lets one Toon method
 * set captions and visibility on the current page. Dialogs are reached through the callbacks in
 * PersoonSchermDiensten; DatabaseModus decides whether data are typed here or changed through
 * those dialogs.
 */
#include "screens/subformpersoon.h"

#include "annualaccounts/jaarstukoverzicht.h"
#include "calc/aangiftegegevens.h"
#include "calc/fiscal/leeftijden.h"
#include "calc/invoernummers.h"
#include "calc/kaartenladen.h"
#include "calc/kaartroutines.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "controls/basiscontrolsform.h"
#include "controls/comboboxform.h"
#include "controls/kolomgridform.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "controls/tavheaderform.h"
#include "controls/schuifvlakform.h"
#include "clients/nawgegevens.h"
#include "database/codetabellen.h"
#include "database/datamodule.h"
#include "database/klanten.h"
#include "filing/rvxformdll.h"
#include "filing/rvxmappen.h"
#include "filing/verzendstatusbijwerken.h"
#include "foundation/belastingkantoren.h"
#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/sofinummer.h"
#include "foundation/tekstfuncties.h"
#include "foundation/varbinding.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonpaginas.h"
#include "returndoc/persoonrecords.h"
#include "screens/selecteerdialog.h"
#include "screens/tussenstanddialog.h"
#include "shell/actionpanelform.h"
#include "shell/openaangifte.h"
#include "shell/orvhoofdform.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
using ps::TDoel;
using ps::TInvoer;

// The horizontal grid of a page in pixels: captions, then controls, then remarks beside the
// controls. A caption wraps at 250 - 16 - 6 = 228 pixels, so moving ControlLinks also changes the
// height of rows with long captions.
constexpr int KopLinks = 16;
constexpr int ControlLinks = 250;
constexpr int NaastLinks = 680;
constexpr int kRegelAfstand = 4;

TvalType Validatie(TInvoer invoer)
{
    // Digit fields fall under the default and are checked as plain text; BouwPagina limits them to
    // digits through the column's character set instead. A new input kind that needs its own check
    // has to be added here, or it silently becomes plain text.
    switch (invoer) {
        case TInvoer::TekstAcc: return valTekstMetAcc;
        case TInvoer::Datum: return valDatumEE;
        case TInvoer::Periode: return valPeriode;
        case TInvoer::Bedrag: return valInt;
        default: return valTekst;
    }
}

// The variable a binding's row edits. On the partner's page the address
// fields are those of the person whose address applies.
TVariabele Doelvariabele(const TPersoonKoppeling& k, int rij)
{
    // The result points straight into the storage of the return and is no copy, so what the bound
    // control stores is at once the return's own value. A binding that covers several rows gets
    // its number per row from KoppelingNummer, which is why KoppelPagina asks for a variable row
    // by row.
    const int nummer = KoppelingNummer(k, rij);
    TPersoonGegevens& g = PersoonGegevens();
    switch (k.Doel) {
        case TDoel::Veld: {
            const int persoon = k.Pagina == ps::PaginaPartner && IsAdresVeld(nummer) ? AdresPersoon(1) : k.Persoon;
            return TVariabele(&g.Record(persoon).BindbaarVeld(nummer));
        }
        case TDoel::PersoonAntwoord: return TVariabele(&g.PersoonAntwoorden[k.Persoon][nummer]);
        case TDoel::AlgemeenAntwoord: return TVariabele(&g.AlgemeneAntwoorden[nummer]);
        case TDoel::Invoer: return TVariabele(&Invoer(k.Persoon, nummer));
    }
    // Reached only when Doel holds none of the listed targets; the caller then gets an empty
    // variable.
    return {};
}

// Zero means that the person is not tied to a client of the database. The screen tests this in
// many places to choose between typing data here and changing them through a dialog.
int32_t KlantID(int persoon) { return Invoer(persoon, b_PersoonID); }

// Here n counts within the block of answers, while PersoonAntwoord and AlgemeenAntwoord want the
// full number. AangifteAntwoord(29), for instance, reads number EersteAlgemeenAntwoord + 29.
// Passing a full number would add the start of the block twice.
QString Antwoord(int persoon, int n) { return PersoonAntwoord(persoon, pr::EerstePersoonAntwoord + n); }
QString AangifteAntwoord(int n) { return AlgemeenAntwoord(pr::EersteAlgemeenAntwoord + n); }

}  // namespace

TPersoonSchermDiensten& PersoonSchermDiensten()
{
    // One shared object, made at the first call. Its callbacks may be empty, so the code in this
    // screen tests each one before calling it or offering a button for it; keep to that when
    // adding a service.
    static TPersoonSchermDiensten diensten;
    return diensten;
}

TsubFrmPersoon::TsubFrmPersoon(TTavHoofdForm* hoofd) : TOrvSubForm(hoofd)
{
    setObjectName(QStringLiteral("Persoon"));
    auto* indeling = new QVBoxLayout(this);
    indeling->setContentsMargins(0, 0, 0, 0);
    m_boek = new QStackedWidget(this);
    m_boek->setObjectName(QStringLiteral("nbPersoon"));
    indeling->addWidget(m_boek);
    // The loop below uses one index both for the page names and for the binding table's pages, so
    // the two counts have to stay equal; a page added to only one of them stops the build here.
    static_assert(persoonpagina::Aantal == ps::AantalPaginas);
    for (int p = 0; p < ps::AantalPaginas; ++p) {
        // A page taller than the window scrolls.
        auto* pagina = new TSchuifVlak(m_boek);
        pagina->setObjectName(QLatin1String(persoonpagina::Namen[static_cast<std::size_t>(p)]));
        pagina->setFrameShape(QFrame::NoFrame);
        pagina->setWidgetResizable(false);
        auto* blad = new QWidget;
        blad->setAutoFillBackground(true);
        BouwPagina(p, blad);
        // The sheet has no layout, so its size is worked out from its direct children, hidden ones
        // included, which leaves room for controls that a Toon method shows later. QRect's bottom
        // lies one pixel short of the edge, hence the + 1: a lowest child at y 44 with height 24
        // has bottom 67, gives 68, and the sheet becomes 92 high.
        int hoogte = 0;
        for (QWidget* w : blad->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            hoogte = std::max(hoogte, w->geometry().bottom() + 1);
        blad->resize(NaastLinks + 420, hoogte + 24);
        pagina->setWidget(blad);
        m_boek->addWidget(pagina);
    }
    ZetNotebook(m_boek);

    // The main form cannot see the return screens' dialogs: the screen that
    // owns the return gives the overview action its dialog.
    if (TOrvHoofdForm* orv = OrvHoofd()) {
        if (QAction* overzicht = orv->Actie(QStringLiteral("axOverzichtAangifte")))
            ZetActieHandler(overzicht, [orv] { ToonTussenstand(orv); });
        if (QAction* jaarstukken = orv->Actie(QStringLiteral("axOverzichtJaarstukken")))
            ZetActieHandler(jaarstukken, [] {
                // The error is caught inside the handler so that it ends in a message box and does
                // not travel on through Qt's event handling. Only ETavFout is dealt with; other
                // exception types pass through.
                try {
                    ToonJaarstukOverzicht();
                } catch (const ETavFout& e) {
                    ErrorMessage(e.Melding(), TMsgDlgType::mtError, mb::OK, false, 0);
                }
            });
    }
}

// When VoorDestroy has run before this, the memory of the return is released for the second time
// here. VrijAangifteGeheugen therefore has to bear being called with nothing left to free.
TsubFrmPersoon::~TsubFrmPersoon() { VrijAangifteGeheugen(); }

void TsubFrmPersoon::NaCreate()
{
    // From here until VoorDestroy the memory of the return exists. The base class goes first both
    // here and in VoorDestroy, so its own closing work is done while that memory is still there.
    TOrvSubForm::NaCreate();
    MaakAangifteGeheugen();
}

void TsubFrmPersoon::VoorDestroy()
{
    TOrvSubForm::VoorDestroy();
    VrijAangifteGeheugen();
}

// ------------------------------------------------------------------ building

TNewLabel* TsubFrmPersoon::MaakLabel(QWidget* blad, const QString& naam, const QString& tekst, int x, int y)
{
    auto* l = new TNewLabel(blad);
    l->setObjectName(naam);
    l->SetCaption(tekst);
    l->move(x, y);
    // The name is the key by which the Toon methods find the label later, so it has to be unique
    // over all pages: a second label with the same name would take over the entry and the first
    // could no longer be reached through Label.
    m_controls.insert(naam, l);
    return l;
}

// Gives null for an unknown name and for a control that is not a label. Most callers use the
// result without a test, and the names are compared with their capitals, so a name must be written
// exactly as BouwPagina made it, odd spelling included.
TNewLabel* TsubFrmPersoon::Label(const QString& naam) const { return qobject_cast<TNewLabel*>(m_controls.value(naam)); }

void TsubFrmPersoon::BouwPagina(int pagina, QWidget* blad)
{
    // Builds one page from top to bottom: title, the controls from the binding table, then the
    // parts that belong to this page alone. The variable y holds the top of the next free row
    // throughout, and the switch further on uses its final value to place what comes under the
    // table's controls.
    const TPersoonPagina& info = PersoonPaginas()[static_cast<std::size_t>(pagina)];
    TNewLabel* titel = MaakLabel(blad, QStringLiteral("LTitel%1").arg(pagina), QString::fromUtf8(info.Caption), KopLinks, 14);
    titel->SetLabelOpmaak(loKleineKop);
    int y = 44;
    if (pagina == ps::PaginaPartner) {
        TNewLabel* kop = MaakLabel(blad, QStringLiteral("lGegevensPartner"), QStringLiteral("Gegevens partner"), KopLinks, y);
        kop->SetLabelOpmaak(loSubKop);
        y += 24;
    }
    QStringList gebouwd;
    const auto koppelingen = PersoonKoppelingen();
    for (const TPersoonKoppeling& k : koppelingen) {
        if (k.Pagina != pagina) continue;
        const QString naam = QLatin1String(k.Control);
        // Several bindings may name the same control, for example the columns of one grid. The
        // first one creates it and settles its kind and row caption; the others are skipped here
        // and only count in the grid's size and column rules.
        if (gebouwd.contains(naam)) continue;
        gebouwd << naam;
        QWidget* control = nullptr;
        if (k.Invoer == TInvoer::Keuze) {
            auto* groep = new TTavRadioGroup(blad);
            groep->SetItems(QString::fromUtf8(k.Items).split(u'|'));
            groep->resize(groep->width(), std::max(groep->height(), 24));
            // In a row, with room for every item's caption.
            groep->SetArrangement(baHorizontal);
            control = groep;
        } else if (k.Invoer == TInvoer::Vink) {
            control = new TTavCheckBox(QString::fromUtf8(k.Kop), blad);
        } else {
            // The grid's size from every cell block of the control.
            int kolommen = 0, rijen = 0;
            // Takes the furthest column and row that a block of this control reaches. Two blocks
            // at row 0 of 3 rows each, in columns 0 and 1, give 2 columns and 3 rows; because
            // there is more than one column a heading row is added, so the grid becomes 2 by 4
            // with one fixed row. A single column has no heading.
            for (const TPersoonKoppeling& b : koppelingen)
                if (b.Pagina == pagina && naam == QLatin1String(b.Control)) {
                    kolommen = std::max(kolommen, b.Kolom + 1);
                    rijen = std::max(rijen, b.Rij + b.Aantal);
                }
            auto* grid = new TKolomGrid(blad);
            grid->Maten().SetFixedRows(kolommen > 1 ? 1 : 0);
            grid->ZetAfmetingen(kolommen, rijen + (kolommen > 1 ? 1 : 0), kolommen, rijen + (kolommen > 1 ? 1 : 0));
            // The rules are set per column, not per cell, so only the block that starts at row 0
            // sets them. Further blocks lower in the same column follow the first one's check,
            // character set and length.
            for (const TPersoonKoppeling& b : koppelingen)
                if (b.Pagina == pagina && naam == QLatin1String(b.Control) && b.Rij == 0) {
                    grid->SetKolomValidatie(b.Kolom, Validatie(b.Invoer));
                    TColObject& kolom = grid->Kolom(b.Kolom);
                    if (b.Invoer == TInvoer::Cijfers) {
                        // A personal number may be typed with points or blanks
                        // between its digits; leaving the cell keeps the digits.
                        const bool bsn = b.Nummer == pveld::P_Sofi;
                        // Eleven characters leave room for nine digits and two separators, as in
                        // 1234.56.789. The other digit fields take no separators, so their length
                        // from the table is the number of digits.
                        kolom.SetSpecStr(bsn ? QStringLiteral("0123456789. ") : QStringLiteral("0123456789"));
                        kolom.SetMaxKars(bsn ? 11 : b.Lengte);
                    } else {
                        kolom.SetMaxKars(b.Lengte);
                    }
                    // Comes after the choice above so that it also replaces a digits-only set: an
                    // answer of a person typed in a grid takes just the letters P, O and D, in
                    // either case.
                    if (b.Doel == TDoel::PersoonAntwoord) kolom.SetSpecStr(QStringLiteral("pPoOdD"));
                    if (kolommen > 1) grid->SetKolomKopRegel(b.Kolom, QString::fromUtf8(b.Kop));
                }
            // The grid has to take its final size before the end of this loop, where its height
            // decides at which y the next row starts.
            grid->SetSizeGridGoed();
            control = grid;
        }
        control->setObjectName(naam);
        control->move(ControlLinks, y);
        m_controls.insert(naam, control);
        int hoogte = 0;
        if (k.Invoer != TInvoer::Vink) {
            // The caption gets the control's name with lbl in front. The Toon methods rely on this
            // to hide or grey a caption together with its control, so renaming a control in the
            // table means renaming both uses there. A check box carries its own text and has no
            // such label.
            TNewLabel* kop = MaakLabel(blad, QStringLiteral("lbl") + naam, QString::fromUtf8(k.Kop), KopLinks, y + 3);
            // A caption of more lines than its control is high makes its row higher.
            kop->BreekBinnen(ControlLinks - KopLinks - 6);
            hoogte = kop->height() + 3;
        }
        // Grids and radio groups size themselves to their cells and items.
        if (k.Invoer == TInvoer::Vink) control->resize(control->sizeHint());
        // The higher of control and caption sets the row height. With a control of 24 and a
        // wrapped caption of 40 pixels, hoogte is 43 and the next row starts 47 lower.
        y += std::max(control->height(), hoogte) + kRegelAfstand;
    }

    // Makes a remark to the right of an existing control and hides it; the Toon method of the page
    // decides when it appears, and remarks that are visible from the start are shown by the
    // caller. The control has to be built already, because its y is read here: an unknown name
    // puts the remark at the top of the page.
    auto naast = [this, blad](const char* control, const char* naam, const QString& tekst, TLabelOpmaak opmaak) {
        QWidget* c = m_controls.value(QLatin1String(control));
        TNewLabel* l = MaakLabel(blad, QLatin1String(naam), tekst, NaastLinks, c ? c->y() + 3 : 0);
        l->SetLabelOpmaak(opmaak);
        l->hide();
        return l;
    };
    switch (pagina) {
        case ps::PaginaAangever:
        case ps::PaginaPartner: {
            const bool p = pagina == ps::PaginaPartner;
            naast(p ? "kgSofiE" : "kgSoFi", p ? "lOnjuistSofiE" : "lOnjuistBSN",
                  p ? QStringLiteral("Onjuist Sofi-nummer") : QStringLiteral("Onjuist BSN/Sofinummer"), loAttentie);
            naast(p ? "kgDatGebE" : "kgGebDatum", p ? "lLeeftijdE" : "lLeeftijdA", QString(), loInfo)->show();
            TNewLabel* invullen = naast(p ? "kgDatGebE" : "kgGebDatum", p ? "lInvullenE" : "lInvullenA",
                                        QStringLiteral(" << invullen "), loAttentie);
            // The age stands in the same row at NaastLinks, so this marker moves 220 further, to
            // 900, to keep the two apart.
            invullen->move(NaastLinks + 220, invullen->y());
            naast(p ? "ERGGeenGebDatumE" : "ErgGeenGEbDatumA", p ? "lGebMarkerE" : "lGebMarkerA", QStringLiteral(" << "),
                  loAttentie);
            naast(p ? "kgDatOverlEcht" : "kgOverlDatum", p ? "lFBiljetE" : "lFBiljetA",
                  QStringLiteral("Alleen F-biljet bij overlijden in ####"), loAttentie);
            naast(p ? "kgDatOverlEcht" : "kgOverlDatum", p ? "lOverlijdenNAWE" : "lOverlijdenNAW",
                  QStringLiteral("Klik op Wijzig NAW gegevens om de datum overlijden in te vullen "), loAttentie);
            // In database mode the personal data change through the name-and-address dialog.
            const QStringList klikbaar =
                p ? QStringList{QStringLiteral("lOnjuistSofiE"), QStringLiteral("lLeeftijdE"), QStringLiteral("lInvullenE"),
                                QStringLiteral("lFBiljetE"), QStringLiteral("lOverlijdenNAWE")}
                  : QStringList{QStringLiteral("lOnjuistBSN"), QStringLiteral("lLeeftijdA"), QStringLiteral("lInvullenA"),
                                QStringLiteral("lFBiljetA"), QStringLiteral("lOverlijdenNAW")};
            // Looked up by name right after they were made above, so these lists have to match the
            // names used there. Both persons share one handler; sbWijzigNAWClick stops by itself
            // when no name-and-address dialog has been supplied.
            for (const QString& naam : klikbaar) Label(naam)->OnClick = [this, p] { sbWijzigNAWClick(p ? 1 : 0); };
            if (p) {
                // Where the check box gives way to the yes/no label, the
                // label and its button take the check box's place, under the
                // check box's question as the row's caption.
                TNewLabel* zelfde = naast("cbxZelfdeAdres", "clZelfdeAdres", QString(), loNormaal);
                zelfde->move(ControlLinks, zelfde->y());
                zelfde->OnClick = [this] { clZelfdeAdresClick(); };
                // The question is read from the check box itself, so the caption that stands in
                // for it keeps the same wording when the table's text changes.
                const auto* vink = qobject_cast<const QAbstractButton*>(m_controls.value(QStringLiteral("cbxZelfdeAdres")));
                MaakLabel(blad, QStringLiteral("lZelfdeAdres"), vink ? vink->text() : QString(), KopLinks, zelfde->y())->hide();
                sbZelfdeAdres = new QPushButton(QStringLiteral(" Wijzigen"), blad);
                sbZelfdeAdres->setObjectName(QStringLiteral("sbZelfdeAdres"));
                sbZelfdeAdres->move(ControlLinks + 60, zelfde->y() - 3);
                sbZelfdeAdres->hide();
                connect(sbZelfdeAdres, &QPushButton::clicked, this, [this] { clZelfdeAdresClick(); });
            } else {
                MaakLabel(blad, QStringLiteral("lOpgeslagenDb"), QStringLiteral("Deze aangifte is opgeslagen in de database"),
                          NaastLinks, 14)
                    ->hide();
            }
            QWidget* sofi = m_controls.value(p ? QStringLiteral("kgSofiE") : QStringLiteral("kgSoFi"));
            // A reference to the member, so the button made here is the one ToonAangever later
            // shows and enables: index 0 for the declarant, 1 for the partner.
            QPushButton*& naw = sbWijzigNAW[p ? 1 : 0];
            naw = new QPushButton(QStringLiteral(" Wijzig NAW gegevens"), blad);
            naw->setObjectName(p ? QStringLiteral("sbWijzigNAWE") : QStringLiteral("sbWijzigNAW"));
            naw->move(ControlLinks + 110, sofi ? sofi->y() - 2 : 0);
            naw->hide();
            connect(naw, &QPushButton::clicked, this, [this, p] { sbWijzigNAWClick(p ? 1 : 0); });
            if (p) {
                sbWijzigPartner = new QPushButton(QStringLiteral("Kies partner"), blad);
                sbWijzigPartner->setObjectName(QStringLiteral("sbWijzigPartner"));
                // The button was not shown or laid out yet, so its current width says nothing
                // about its text; the size hint gives the width it needs. The hidden button keeps
                // its place, so this position does not depend on which of the two is visible.
                sbWijzigPartner->move(naw->x() + naw->sizeHint().width() + 8, naw->y());
                sbWijzigPartner->hide();
                connect(sbWijzigPartner, &QPushButton::clicked, this, [this] { sbWijzigPartnerClick(); });
            }
            break;
        }
        case ps::PaginaSituatie: {
            naast("erggehuwd", "lVorigJaar", QStringLiteral("Sit vorig jaar xxx"), loInfo)->show();
            naast("erggehuwd", "lKiesSituatie", QStringLiteral(" << kies de situatie "), loAttentie)
                ->move(NaastLinks, m_controls.value(QStringLiteral("erggehuwd"))->y() + 24);
            naast("ERGPeriodeInschrijf", "lPeriodeMarker", QStringLiteral(" << "), loAttentie);
            TNewLabel* getrouwd = naast("ERGPeriodeInschrijf", "lEnOfGetrouwd", QStringLiteral("(en/of getrouwd) "), loNormaal);
            getrouwd->move(NaastLinks + 30, getrouwd->y());
            const char* situaties[] = {"1. Heel #### getrouwd ", "2. Een deel van #### getrouwd",
                                       "3. Samenwonend met ongetrouwde persoon",
                                       "4. Anders (alleenstaand, alleenstaande ouder, enz.)"};
            const char* namen[] = {"NlHeelJaarGEhuwd", "NlDeeljaarGehuwd", "NlSamenwonend", "Nlanders"};
            int sy = y + 8;
            for (int i = 0; i < 4; ++i) {
                TNewLabel* l = MaakLabel(blad, QLatin1String(namen[i]), QLatin1String(situaties[i]), KopLinks, sy);
                l->setCursor(Qt::PointingHandCursor);
                // Tags run from 11 to 14 and SituatieKlik takes 11 off again: the fourth line has
                // tag 14 and so presses button 3 of the group. The order of these lines must
                // therefore be that of the group's items. The tag is captured by value because i
                // is gone when the click comes.
                const int tag = 11 + i;
                l->OnClick = [this, tag] { SituatieKlik(tag); };
                sy += 20;
            }
            MaakLabel(blad, QStringLiteral("lPartnerTekst"), QStringLiteral("xx U bent al dan niet fiscaal partner"),
                      KopLinks, sy + 6)
                ->SetLabelOpmaak(loSubKop);
            TNewLabel* vul = MaakLabel(blad, QStringLiteral("lVulPartner"),
                                       QStringLiteral("Vul hierna ook de gegevens in van de fiscale partner, u kunt voor "
                                                      "beiden tegelijk de aangifte maken. "),
                                       KopLinks, sy + 28);
            vul->SetLabelOpmaak(loInfo);
            eeOpmerkingen = new TTavEtiket(blad);
            eeOpmerkingen->setObjectName(QStringLiteral("eeOpmerkingen"));
            eeOpmerkingen->SetLabelOpmaak(loInfo);
            eeOpmerkingen->move(KopLinks, sy + 52);
            sbWisPartner = new QPushButton(QStringLiteral(" Partnergegevens verwijderen..."), blad);
            sbWisPartner->setObjectName(QStringLiteral("sbWisPartner"));
            sbWisPartner->move(NaastLinks, sy + 6);
            sbWisPartner->hide();
            connect(sbWisPartner, &QPushButton::clicked, this, [this] { sbWisPartnerClick(); });
            break;
        }
        case ps::PaginaKind: {
            naast("kgDatGebKind", "lLeeftijdKindA", QString(), loInfo)->show();
            naast("KGDatGebKindPartner", "lLeeftijdKindE", QString(), loInfo);
            // The tax credits the youngest child counts for, in the return.
            TNewLabel* kortingen = MaakLabel(blad, QStringLiteral("fLHeffingskortingen"), QStringLiteral("Heffingskortingen "),
                                             KopLinks, y + 8);
            kortingen->SetHyperlink(QStringLiteral("Heffingskortingen"));
            kortingen->HotTrack = true;
            kortingen->setCursor(Qt::PointingHandCursor);
            kortingen->OnHyperlink = [this](const QString& link) { Hoofd()->GaNaarTocTekst(link); };
            // Whether the calculation gives each person the income-dependent
            // combination credit.
            MaakLabel(blad, QStringLiteral("clCombiKorting"), QString(), KopLinks, y + 30);
            MaakLabel(blad, QStringLiteral("clCombiKortingE"), QString(), KopLinks, y + 50);
            break;
        }
        case ps::PaginaBuitenland: {
            naast("RgNedBelastingAang", "lCMNotitie", QString(), loInfo)->show();
            naast("KgmigratieA", "lVulDatum", QStringLiteral(" Vul datum in #### in >"), loAttentie);
            naast("Kgwelkelandenaang", "ClAprorata", QString(), loInfo)->show();
            naast("Kgwelkelandenecht", "ClEprorata", QString(), loInfo)->show();
            QWidget* migratie = m_controls.value(QStringLiteral("KgmigratieE"));
            TNewLabel* verplaats =
                MaakLabel(blad, QStringLiteral("lVerplaats"),
                          QStringLiteral("Verplaats geconverteerde kaarten naar Nederlandse periode? "), KopLinks, y + 8);
            verplaats->hide();
            int x = ControlLinks + 140;
            for (int p = 0; p <= 1; ++p) {
                auto* knop = new QPushButton(QStringLiteral("Verplaats"), blad);
                knop->setObjectName(p == 0 ? QStringLiteral("TavButVerplaatsAang") : QStringLiteral("TavbutVerplaatsecht"));
                knop->move(x, y + 4);
                x += 110;
                knop->hide();
                // Registered by name like the table's controls, because ToonBuitenland finds both
                // buttons through m_controls to show or hide them per person.
                m_controls.insert(knop->objectName(), knop);
                connect(knop, &QPushButton::clicked, this, [this, p] { TavButVerplaatsClick(p); });
            }
            Q_UNUSED(migratie);
            break;
        }
        case ps::PaginaBijzonder: {
            MaakLabel(blad, QStringLiteral("lSituatieTekst"), QString(), KopLinks, y + 8)->SetLabelOpmaak(loSubKop);
            const char* namen[] = {"ClPartnerA", "ClGetrouwdNEDperA", "ClZelfdeAdresNEdPerA", "ClPartnersVerdeelNedA",
                                   "ClZelfdeMigratieDA", "ClMeerdan6MaandenNedA"};
            const char* koppen[] = {"Verhoging gecombineerde heffingskorting jongste verdiener",
                                    "Was in #### in de Nederlandse periode getrouwd? ",
                                    "Stond in de Nederlandse periode met partner op hetzelfde woonadres ingeschreven?",
                                    "Partners voor verdeling in Ned. periode (zelfde migratiedatum)?",
                                    "Partners tijdens Nederlandse periode",
                                    "Meer dan 6 maanden fiscale partner tijdens Nederlandse periode? "};
            int ly = y + 34;
            // Each row is a pair: a caption named lbl plus the name, and a value under the name
            // itself. ToonBijzondereSituatie fills the value and greys the caption through that
            // pairing, so both have to be made.
            for (int i = 0; i < 6; ++i, ly += 22) {
                MaakLabel(blad, QStringLiteral("lbl") + QLatin1String(namen[i]), QLatin1String(koppen[i]), KopLinks, ly);
                MaakLabel(blad, QLatin1String(namen[i]), QString(), NaastLinks, ly);
            }
            break;
        }
        case ps::PaginaDossier: {
            int oy = y + 8;
            for (int p = 0; p <= 1; ++p) {
                auto* lijst = new TTavComboBox(blad);
                lijst->setObjectName(p == 0 ? QStringLiteral("cmbKantAang") : QStringLiteral("cmbKantEcht"));
                // The list is bound to a whole number, not to its text. Its items are added later,
                // in KoppelVariabelen, and only in file mode.
                lijst->SetHetType(valInt);
                lijst->setGeometry(ControlLinks, oy, 300, 24);
                m_controls.insert(lijst->objectName(), lijst);
                MaakLabel(blad, QStringLiteral("lblKantoor%1").arg(p),
                          p == 0 ? QStringLiteral("Belastingkantoor aangever") : QStringLiteral("Belastingkantoor partner"),
                          KopLinks, oy + 3);
                MaakLabel(blad, QStringLiteral("lKantoor%1").arg(p), QString(), NaastLinks, oy + 3);
                connect(lijst, QOverload<int>::of(&QComboBox::activated), this, [](int) {
                    // The office is written into field 10053 at the next refresh.
                    AangifteGewijzigd() = true;
                });
                oy += 28;
            }
            // The address lines of both offices, under one column of captions.
            const char* regels[] = {"Adres:", "Postbus:", "Antwoordnr:", "Regio:"};
            for (int r = 0; r < 4; ++r, oy += 20) {
                MaakLabel(blad, QStringLiteral("lKantoorKop%1").arg(r), QLatin1String(regels[r]), KopLinks, oy + 3);
                for (int p = 0; p <= 1; ++p)
                    MaakLabel(blad, QStringLiteral("lKantoor%1Regel%2").arg(p).arg(r), QString(),
                              p == 0 ? ControlLinks : NaastLinks, oy + 3);
            }
            // Under the caption of the client grid: the letters of the client type.
            if (QWidget* nr = m_controls.value(QStringLiteral("kgNR")))
                MaakLabel(blad, QStringLiteral("lKiesType"), QStringLiteral("kies P, D of O"), KopLinks, nr->y() + 24)
                    ->SetLabelOpmaak(loInfo);
            MaakLabel(blad, QStringLiteral("lTijdgebruik"), QStringLiteral("Tijdgebruik gegevensinvoer  X  uur  X minuten"),
                      KopLinks, oy + 6)
                ->SetLabelOpmaak(loInfo);
            MaakLabel(blad, QStringLiteral("clDatAang"), QString(), KopLinks, oy + 30);
            MaakLabel(blad, QStringLiteral("clDatEcht"), QString(), KopLinks + 300, oy + 30);
            bbUpdateAfmeldenUitstel = new QPushButton(QStringLiteral("Bijwerken verzenddata"), blad);
            bbUpdateAfmeldenUitstel->setObjectName(QStringLiteral("bbUpdateAfmeldenUitstel"));
            bbUpdateAfmeldenUitstel->move(KopLinks, oy + 56);
            connect(bbUpdateAfmeldenUitstel, &QPushButton::clicked, this, [this] { bbUpdateAfmeldenUitstelClick(); });
            break;
        }
        default: break;
    }

    // Typed personal numbers and postcodes are written back in their stored form.
    for (const char* naam : {"kgSoFi", "kgSofiE"})
        if (auto* grid = qobject_cast<TKolomGrid*>(m_controls.value(QLatin1String(naam))))
            grid->OnExitField = [](TKolomGrid* g, const QString& tekst, bool& kanVerder) {
                // A refused cell is left as typed so that the user can correct it, and an empty
                // one stays empty; only an accepted number is written back in its normal form.
                if (kanVerder && !tekst.isEmpty()) g->SetCel(0, 0, NormaliseerBSN(tekst));
            };
    for (const char* naam : {"kgPostCode", "kgPostCodeE"})
        if (auto* grid = qobject_cast<TKolomGrid*>(m_controls.value(QLatin1String(naam))))
            grid->OnExitField = [](TKolomGrid* g, const QString& tekst, bool& kanVerder) {
                // The points are taken out only once the cell is accepted, so a refused entry
                // stays on the screen as it was typed.
                if (kanVerder) g->SetCel(0, 0, VerwijderPunten(tekst));
            };
    // A country of residence is checked against the country table when it is
    // typed, not first at the send (column 0; column 1 holds its period).
    for (const char* naam : {"Kgwelkelandenaang", "Kgwelkelandenecht"})
        if (auto* grid = qobject_cast<TKolomGrid*>(m_controls.value(QLatin1String(naam))))
            grid->OnExitField = [](TKolomGrid* g, const QString& tekst, bool& kanVerder) {
                // A refusal that was already given is not overruled. For an unknown country the
                // text goes to FoutTekst and kanVerder becomes false, which keeps the user in the
                // cell; an empty message means the country is accepted.
                if (!kanVerder || g->ControleCel().Kolom != 0) return;
                const QString melding = WoonlandMelding(tekst);
                if (melding.isEmpty()) return;
                g->FoutTekst = melding;
                kanVerder = false;
            };
}

// ------------------------------------------------------------------- binding

void TsubFrmPersoon::KoppelVariabelen()
{
    TOrvSubForm::KoppelVariabelen();
    if (HuidigePagina() == ps::PaginaDossier && !DatabaseModus()) {
        for (const char* naam : {"cmbKantAang", "cmbKantEcht"}) {
            auto* lijst = qobject_cast<TTavComboBox*>(m_controls.value(QLatin1String(naam)));
            // The list is filled once, at the first visit of the page in file mode. The item
            // without an office comes first, so the position of an item equals the office number:
            // 0 is none and 1 up to AantalBelastingkantoren are the offices. VoorVerversen and
            // ToonDossier depend on this order.
            if (!lijst || lijst->count() > 0) continue;
            lijst->addItem(QStringLiteral("    (geen)"));
            for (int n = 1; n <= AantalBelastingkantoren; ++n) lijst->addItem(InspectieTekst(n));
        }
        // Read again at each binding of the page, so the lists follow the return that is open now.
        // The clamp keeps the number within the list. This has to happen before KoppelPagina ties
        // the lists to these two numbers.
        KantoorAangever = std::clamp(BelastingkantoorVanPersoon(0), 0, AantalBelastingkantoren);
        KantoorPartner = std::clamp(BelastingkantoorVanPersoon(1), 0, AantalBelastingkantoren);
    }
    KoppelPagina(HuidigePagina());
}

void TsubFrmPersoon::KoppelPagina(int pagina)
{
    // Follows the same table as BouwPagina, so each cell block finds the control made for it by
    // name. A control whose type fits none of the branches is passed over without a message, which
    // also holds for a name that was never built.
    for (const TPersoonKoppeling& k : PersoonKoppelingen()) {
        if (k.Pagina != pagina) continue;
        QWidget* w = m_controls.value(QLatin1String(k.Control));
        if (auto* grid = qobject_cast<TKolomGrid*>(w)) {
            for (int r = 0; r < k.Aantal; ++r) {
                const TVariabele var = Doelvariabele(k, r);
                // Amounts go through the number binding and everything else through the text
                // binding, also dates and digit fields. Row and column come straight from the
                // table, which does not count the heading row that BouwPagina adds to grids of
                // more than one column.
                if (k.Invoer == TInvoer::Bedrag)
                    KoppelGridGetal(k.Kolom, k.Rij + r, grid, var);
                else
                    KoppelGridTekst(k.Kolom, k.Rij + r, grid, var);
            }
        } else if (auto* groep = qobject_cast<TTavRadioGroup*>(w)) {
            KoppelRadioGroepTekst(groep, Doelvariabele(k, 0));
        } else if (auto* box = qobject_cast<TTavCheckBox*>(w)) {
            KoppelCheckBoxTekst(box, Doelvariabele(k, 0));
        }
    }
    if (pagina == ps::PaginaDossier && !DatabaseModus()) {
        KoppelComboBox(qobject_cast<TTavComboBox*>(m_controls.value(QStringLiteral("cmbKantAang"))), &KantoorAangever);
        KoppelComboBox(qobject_cast<TTavComboBox*>(m_controls.value(QStringLiteral("cmbKantEcht"))), &KantoorPartner);
    }
}

// ------------------------------------------------------------------ refresh

void TsubFrmPersoon::VoorVerversen()
{
    LaadKaartenEnHerbereken();
    if (HuidigePagina() == ps::PaginaDossier && !DatabaseModus()) {
        // The return keeps the office as text of at most 20 characters in field 10053, while the
        // list works with its number; this turns the choice into that text. Choice 0 clears the
        // field. In database mode the field is left as it is, since the lists are hidden there.
        const int kantoren[2] = {KantoorAangever, KantoorPartner};
        for (int p = 0; p <= 1; ++p) {
            const int k = kantoren[p];
            ZetPersoonVeld(p, 10053, k >= 1 && k <= AantalBelastingkantoren ? InspectieTekst(k).left(20) : QString());
        }
    }
}

void TsubFrmPersoon::Bereken()
{
    BepaalBerekeningsvarianten();
    ZetPeriodeEinde(HuidigePersoon());
}

void TsubFrmPersoon::NaVerversen()
{
    // Only the current page is brought up to date. Each Toon method must therefore set both the
    // shown and the hidden state of its controls, since what it leaves alone keeps the state of
    // the previous return or answer.
    TOrvSubForm::NaVerversen();
    switch (HuidigePagina()) {
        case ps::PaginaAangever: ToonAangever(0); break;
        case ps::PaginaSituatie: ToonSituatie(); break;
        case ps::PaginaPartner: ToonAangever(1); break;
        case ps::PaginaKind: ToonKind(); break;
        case ps::PaginaBuitenland: ToonBuitenland(); break;
        case ps::PaginaBijzonder: ToonBijzondereSituatie(); break;
        case ps::PaginaDossier: ToonDossier(); break;
        default: break;
    }
    if (TOrvHoofdForm* hoofd = OrvHoofd()) hoofd->VerversCaption();
}

bool TsubFrmPersoon::DatabaseModus() const
{
    // Asked again at each call and not remembered, so a screen that began in file mode follows at
    // its next refresh once the mode is known.
    try {
        return Hoofd()->GetDatabaseMode();
    } catch (const std::exception&) {
        return false;  // not yet decided: file mode
    }
}

void TsubFrmPersoon::ZetPersoonsgegevensAlleenLezen(int pagina, bool alleenLezen)
{
    // Touches only grids bound to fields of the person's record; answers and other input on the
    // page stay open for typing. Because it sets the state both ways, a return that may be edited
    // gets its grids back after one that could not.
    for (const TPersoonKoppeling& k : PersoonKoppelingen()) {
        if (k.Pagina != pagina || k.Doel != TDoel::Veld) continue;
        if (auto* grid = qobject_cast<TKolomGrid*>(m_controls.value(QLatin1String(k.Control))))
            grid->SetAlleenLezen(alleenLezen);
    }
    // The sex is a radio group and has no read-only state in the loop above, so it is disabled as
    // a whole instead.
    auto* geslacht = m_controls.value(pagina == ps::PaginaPartner ? QStringLiteral("ergGeslachtE") : QStringLiteral("ErgGeslacht"));
    if (geslacht) geslacht->setEnabled(!alleenLezen);
}

// Pages 0 and 2: the declarant's or the partner's personal data.
void TsubFrmPersoon::ToonAangever(int persoon)
{
    // Serves both persons: the controls of the partner's page have their own names, and p picks
    // the right one each time. Parts that exist on one page only are guarded by p.
    const bool p = persoon == 1;
    const int pagina = p ? ps::PaginaPartner : ps::PaginaAangever;
    // In database mode the data change only through the name-and-address
    // dialog; without that dialog they stay editable here.
    const bool viaDialoog = DatabaseModus() && static_cast<bool>(PersoonSchermDiensten().wijzigNAW);
    ZetPersoonsgegevensAlleenLezen(pagina, viaDialoog);
    const bool document = DatabaseModus() && Hoofd()->DocumentID != 0;
    if (!p) Label(QStringLiteral("lOpgeslagenDb"))->setVisible(document);
    // The declarant needs a stored document for this button, the partner a client number. The
    // enabled state is separate: without a connected database module the read-only test is skipped
    // and the button stays usable.
    if (sbWijzigNAW[persoon]) {
        sbWijzigNAW[persoon]->setVisible(viaDialoog && (p ? KlantID(1) != 0 : document));
        // The name-and-address dialog is read-only for these users.
        TTavDataModule* dm = GetDataModule();
        sbWijzigNAW[persoon]->setEnabled(!(dm && dm->IsVerbonden() && NAWAlleenLezen(*dm)));
    }
    // Shown for an F form without a date of death, in database mode. The lFBiljet remark further
    // on wants a date that is filled in but lies outside 2021, so the two never appear together
    // although they share one place beside the control.
    Label(p ? QStringLiteral("lOverlijdenNAWE") : QStringLiteral("lOverlijdenNAW"))
        ->setVisible(DatabaseModus() && Antwoord(persoon, ps::AntwBiljet) == QLatin1String("f") &&
                     PersoonVeldLeeg(persoon, pveld::P_Dat_OVerl));
    if (p && sbWijzigPartner) {
        sbWijzigPartner->setVisible(DatabaseModus() && static_cast<bool>(PersoonSchermDiensten().wijzigPartner));
        sbWijzigPartner->setEnabled(!Hoofd() || !Hoofd()->AlleenLezen);
    }
    if (!viaDialoog) {
        // Must come after ZetPersoonsgegevensAlleenLezen, which has just opened all the grids
        // here. The personal number alone is locked again when input 6042 is 1 or the person is
        // tied to a client, while the other data stay editable.
        const bool nummerVast = Invoer(persoon, 6042) == 1 || KlantID(persoon) != 0;
        if (auto* sofi = qobject_cast<TKolomGrid*>(m_controls.value(p ? QStringLiteral("kgSofiE") : QStringLiteral("kgSoFi"))))
            sofi->SetAlleenLezen(nummerVast);
    }
    for (const char* naam : {"cbxKoppelAang", "cbxKoppelEcht"})
        if (QWidget* w = m_controls.value(QLatin1String(naam))) w->setVisible(!DatabaseModus());

    // An empty number of the partner is not marked, as the partner may not be filled in yet; the
    // declarant's number goes through the check even when it is empty.
    const QString bsn = PersoonVeld(persoon, pveld::P_Sofi);
    Label(p ? QStringLiteral("lOnjuistSofiE") : QStringLiteral("lOnjuistBSN"))
        ->setVisible((!p || !bsn.isEmpty()) && !IsGeldigBSN(bsn));
    const QString geboren = PersoonVeld(persoon, pveld::P_Dat_Geb);
    // A birth date such as 01011950 may stand for a date that is not exactly known, so the
    // question about it appears only then. The marker beside it stays until the question is
    // answered.
    const bool vraag = BegintOp0101(geboren);
    m_controls.value(p ? QStringLiteral("ERGGeenGebDatumE") : QStringLiteral("ErgGeenGEbDatumA"))->setVisible(vraag);
    Label(p ? QStringLiteral("lblERGGeenGebDatumE") : QStringLiteral("lblErgGeenGEbDatumA"))->setVisible(vraag);
    Label(p ? QStringLiteral("lGebMarkerE") : QStringLiteral("lGebMarkerA"))
        ->setVisible(vraag && Antwoord(persoon, ps::AntwGeboortedatumGeschat).isEmpty());
    Label(p ? QStringLiteral("lLeeftijdE") : QStringLiteral("lLeeftijdA"))->SetCaption(LeeftijdTekst(geboren) + u' ');
    Label(p ? QStringLiteral("lInvullenE") : QStringLiteral("lInvullenA"))->setVisible(geboren.isEmpty());
    Label(p ? QStringLiteral("lFBiljetE") : QStringLiteral("lFBiljetA"))
        ->setVisible(Antwoord(persoon, ps::AntwBiljet) == QLatin1String("f") && !PersoonVeldLeeg(persoon, pveld::P_Dat_OVerl) &&
                     !OverledenIn2021(persoon));
    if (p) {
        Label(QStringLiteral("lGegevensPartner"))
            ->SetCaption(QStringLiteral("Gegevens ") + PartnerSoortTekst(BerekeningsvariantGegevens().PartnerSoort).toLower());
        // Three forms of the same answer. In file mode without a partner client the check box is
        // shown. With a client or in database mode the Ja or Nee label takes its place, and the
        // button to change it comes only when both hold, the same condition that
        // clZelfdeAdresClick tests.
        const bool zelfde = AangifteAntwoord(ps::AntwZelfdeAdres) == QLatin1String("j");
        TNewLabel* label = Label(QStringLiteral("clZelfdeAdres"));
        label->SetCaption(zelfde ? QStringLiteral("Ja") : QStringLiteral("Nee"));
        const bool klant = KlantID(1) != 0;
        const bool db = DatabaseModus();
        m_controls.value(QStringLiteral("cbxZelfdeAdres"))->setVisible(!db && !klant);
        label->setVisible(db || klant);
        Label(QStringLiteral("lZelfdeAdres"))->setVisible(db || klant);
        sbZelfdeAdres->setVisible(db && klant);
        sbZelfdeAdres->setEnabled(!Hoofd()->AlleenLezen);
    }
}

void TsubFrmPersoon::ToonSituatie()
{
    const TPaginaVlaggen v = HuidigePaginaVlaggen();
    Label(QStringLiteral("lVorigJaar"))->SetCaption(PersoonVeld(0, 10001));
    // The situation as answered now: after the return was emptied the
    // calculation's partner situation still holds the previous answer until
    // a recalculation with a valid birth date of the declarant.
    bool getal = false;
    const int antwoord = AangifteAntwoord(ps::AntwSituatie).toInt(&getal);
    // Anything but 1 to 4 counts as not answered. The text 3 gives s = 3, while an empty answer or
    // 5 gives 0, and then no line is highlighted and the questions per situation stay hidden.
    const int s = getal && antwoord >= 1 && antwoord <= 4 ? antwoord : 0;
    const char* namen[] = {"NlHeelJaarGEhuwd", "NlDeeljaarGehuwd", "NlSamenwonend", "Nlanders"};
    for (int i = 0; i < 4; ++i) Label(QLatin1String(namen[i]))->SetLabelOpmaak(s == i + 1 ? loSubKop : loNormaal);
    Label(QStringLiteral("lPartnerTekst"))->SetCaption(BerekeningsvariantGegevens().FiscaalPartnerschapTekst);
    Label(QStringLiteral("lVulPartner"))->setVisible(v.PartnerStatus != 0 && v.SituatieBeantwoord);

    // What follows is chosen by s alone or with one more answer. With s = 2, for example, the
    // period question, the remark about being married and the divorce question appear, and the
    // date field joins them once answer 29 is j; the two questions for living together need s = 3.
    const bool periode = s >= 1 && s <= 3;
    m_controls.value(QStringLiteral("ERGPeriodeInschrijf"))->setVisible(periode);
    TNewLabel* periodeKop = Label(QStringLiteral("lblERGPeriodeInschrijf"));
    periodeKop->setVisible(periode);
    periodeKop->setEnabled(s != 1);
    Label(QStringLiteral("lKiesSituatie"))->setVisible(AangifteAntwoord(ps::AntwSituatie).isEmpty());
    Label(QStringLiteral("lPeriodeMarker"))->setVisible((s == 2 || s == 3) && AangifteAntwoord(36).isEmpty());
    Label(QStringLiteral("lEnOfGetrouwd"))->setVisible(s == 2);
    for (const char* naam : {"ERGNotarisED", "ERgvorigjaarPartner"}) {
        m_controls.value(QLatin1String(naam))->setVisible(s == 3);
        Label(QStringLiteral("lbl") + QLatin1String(naam))->setVisible(s == 3);
    }
    const bool jaarKeuze = v.PartnerStatus == 1 && v.SituatieBeantwoord;
    m_controls.value(QStringLiteral("ErgFiscaaljaar"))->setVisible(jaarKeuze);
    Label(QStringLiteral("lblErgFiscaaljaar"))->setVisible(jaarKeuze);
    const bool scheiding = s == 1 || s == 2;
    m_controls.value(QStringLiteral("ErgVerzoekEchtscheiding"))->setVisible(scheiding);
    Label(QStringLiteral("lblErgVerzoekEchtscheiding"))->setVisible(scheiding);
    const bool datum = scheiding && AangifteAntwoord(29) == QLatin1String("j");
    m_controls.value(QStringLiteral("KgDatumSCheiding"))->setVisible(datum);
    Label(QStringLiteral("lblKgDatumSCheiding"))->setVisible(datum);

    // Outside situation 3 an empty list is set on purpose, as the remarks of an earlier choice
    // would otherwise stay. The label is rebuilt after its lines change and then repainted.
    eeOpmerkingen->SetLines(s == 3 ? SamenwoonOpmerkingen(v.LeeftijdAangever) : QStringList());
    eeOpmerkingen->Herbouw();
    eeOpmerkingen->update();
    // Offered when the situation no longer has a partner but the partner's client is still in the
    // return. In database mode that is also the state in which MagPaginaVerlaten refuses to leave
    // the page, so this button is one way out of it.
    sbWisPartner->setVisible(v.PartnerStatus == 0 && KlantID(1) != 0);
}

void TsubFrmPersoon::ToonKind()
{
    const TPaginaVlaggen v = HuidigePaginaVlaggen();
    const TBerekeningsvariantGegevens& g = BerekeningsvariantGegevens();
    TNewLabel* leeftijd = Label(QStringLiteral("lLeeftijdKindA"));
    leeftijd->SetCaption(g.LeeftijdKindTekst[0]);
    const QString kind = PersoonVeld(0, 10038);
    // Dates are stored as day, month, year, so month and day are swapped to compare them as text.
    // 15082021 gives 0815, which is later than 0701, and the age is highlighted; 01072021 gives
    // 0701 and is not. The length is tested first so that a half-typed date does not count.
    const bool naJuli = kind.size() == 8 && kind.right(4) == QLatin1String("2021") && kind.mid(2, 2) + kind.left(2) > QLatin1String("0701");
    leeftijd->SetLabelOpmaak(naJuli ? loAttentie : loInfo);
    const bool deeljaar = v.PartnerStatus == 1;
    m_controls.value(QStringLiteral("rgkinderenookvanpartner"))->setVisible(deeljaar);
    TNewLabel* kop = Label(QStringLiteral("lblrgkinderenookvanpartner"));
    kop->setVisible(deeljaar);
    kop->SetLabelOpmaak(AangifteAntwoord(21).isEmpty() ? loAttentie : loSubKop);
    // Only the answer a, for another child, asks for a name and birth date of the partner's own
    // youngest child; the caption above is highlighted as long as the question has no answer.
    const bool ander = deeljaar && AangifteAntwoord(21) == QLatin1String("a");
    for (const char* naam : {"KgNaamKindPartner", "KGDatGebKindPartner"}) {
        m_controls.value(QLatin1String(naam))->setVisible(ander);
        Label(QStringLiteral("lbl") + QLatin1String(naam))->setVisible(ander);
    }
    TNewLabel* partner = Label(QStringLiteral("lLeeftijdKindE"));
    partner->SetCaption(g.LeeftijdKindTekst[1]);
    partner->setVisible(ander);
    // Each person's item is read from that person's own calculation variant, hence the index
    // twice. A 2 for either of them is enough to show the question, which exists once for both.
    const bool streng = Item(RekenToestand().Berekeningsvariant[0], 0, 467) == 2 ||
                        Item(RekenToestand().Berekeningsvariant[1], 1, 467) == 2;
    m_controls.value(QStringLiteral("ERGstrengePartner"))->setVisible(streng);
    Label(QStringLiteral("lblERGstrengePartner"))->setVisible(streng);
    // Item 469: entitled to the combination credit (1 yes), in each
    // person's own section.
    static const char* const wie[2] = {"aangever", "partner"};
    for (int p = 0; p < 2; ++p) {
        TNewLabel* combi = Label(p == 0 ? QStringLiteral("clCombiKorting") : QStringLiteral("clCombiKortingE"));
        const bool recht = Item(RekenToestand().Berekeningsvariant[p], p, 469) == 1;
        combi->SetCaption(QStringLiteral("Inkomensafhankelijke combinatiekorting ") + QLatin1String(wie[p]) +
                          QStringLiteral(": ") + (recht ? QStringLiteral("Ja") : QStringLiteral("Nee")));
        // The partner's line depends on there being a partner; the declarant's line is always
        // there, also when the outcome is Nee.
        combi->setVisible(p == 0 || v.PartnerStatus != 0);
    }
}

void TsubFrmPersoon::ToonBuitenland()
{
    const TPaginaVlaggen v = HuidigePaginaVlaggen();
    const TRekenToestand& t = RekenToestand();
    // The declarant's migration questions also appear when only the partner has an M form,
    // provided there is a partner in the situation. The partner's own date needs the partner's M
    // form.
    const bool mAangever = t.IsMBiljet[0] || (t.IsMBiljet[1] && v.PartnerStatus != 0);
    for (const char* naam : {"RgMigratieA", "KgmigratieA"}) {
        m_controls.value(QLatin1String(naam))->setVisible(mAangever);
        Label(QStringLiteral("lbl") + QLatin1String(naam))->setVisible(mAangever);
    }
    const bool mPartner = t.IsMBiljet[1] && v.PartnerStatus != 0;
    m_controls.value(QStringLiteral("KgmigratieE"))->setVisible(mPartner);
    Label(QStringLiteral("lblKgmigratieE"))->setVisible(mPartner);
    Label(QStringLiteral("lCMNotitie"))->SetCaption(BerekeningsvariantGegevens().AlleenCMTekst);
    bool buitenJaar = false;
    for (int p = 0; p <= 1; ++p)
        if (t.IsMBiljet[p] && !DatumInJaar(PersoonVeld(p, 10155), QStringLiteral("2021"))) buitenJaar = true;
    Label(QStringLiteral("lVulDatum"))->setVisible(buitenJaar);
    const bool emigratie = t.EmigratieRichting;
    bool verplaats = false;
    for (int p = 0; p <= 1; ++p) {
        // The move is offered per person until input 6709 is set, which TavButVerplaatsClick does
        // after Yes or No. The question in front of the buttons is shown as soon as one of them
        // is.
        const bool knop = t.IsMBiljet[p] && emigratie && Invoer(p, 6709) == 0;
        verplaats = verplaats || knop;
        m_controls.value(p == 0 ? QStringLiteral("TavButVerplaatsAang") : QStringLiteral("TavbutVerplaatsecht"))->setVisible(knop);
    }
    Label(QStringLiteral("lVerplaats"))->setVisible(verplaats);
    Label(QStringLiteral("ClAprorata"))->SetCaption(BerekeningsvariantGegevens().ProrataTekst[0].left(25));
    Label(QStringLiteral("ClEprorata"))->SetCaption(BerekeningsvariantGegevens().ProrataTekst[1].left(25));
}

void TsubFrmPersoon::TavButVerplaatsClick(int persoon)
{
    const QString wie = persoon == 0 ? QStringLiteral("van de aangever") : QStringLiteral("van de partner");
    const int antwoord =
        ToonMelding(QStringLiteral("Wilt u de (geconverteerde) kaarten ") + wie +
                        QStringLiteral("\r\neenmalig naar de Nederlandse periode verplaatsen?\n\r(Nee = niet doen en knop "
                                       "niet meer weergeven)"),
                    TMsgDlgType::mtWarning, mb::Yes | mb::No | mb::Cancel, 0);
    // Yes moves the cards and No does not, but both set 6709 so that the button does not come
    // back. Cancel changes nothing and leaves the button in place. The mark has to be saved with
    // the return, hence the changed flag; without it a second move of the same cards could be
    // offered.
    if (antwoord == mr::Yes) ZetKaartenOpMBiljet(persoon);
    if (antwoord == mr::Yes || antwoord == mr::No) {
        Invoer(persoon, 6709) = 1;
        AangifteGewijzigd() = true;
    }
    StartLaden();
}

void TsubFrmPersoon::ToonBijzondereSituatie()
{
    const TPaginaVlaggen v = HuidigePaginaVlaggen();
    const TRekenToestand& t = RekenToestand();
    const bool m = t.IsMBiljet[0] || t.IsMBiljet[1];
    Label(QStringLiteral("lSituatieTekst"))->SetCaption(BerekeningsvariantGegevens().FiscaalPartnerschapTekst + u' ');
    // Fills the value and greys only the caption, so an answer that does not apply now can still
    // be read. The name has to be one of the six pairs made in BouwPagina.
    auto zet = [this](const char* naam, const QString& tekst, bool aan) {
        Label(QLatin1String(naam))->SetCaption(tekst);
        Label(QStringLiteral("lbl") + QLatin1String(naam))->setEnabled(aan);
    };
    // These questions matter only with partner status 1 and an M form for at least one of the two.
    // The one about the shared address also needs partner situation 3.
    const bool deeljaarM = v.PartnerStatus == 1 && m;
    zet("ClGetrouwdNEDperA", PersoonAntwoord(0, pr::EerstePersoonAntwoord + 0), deeljaarM);
    zet("ClZelfdeAdresNEdPerA", PersoonAntwoord(0, pr::EerstePersoonAntwoord + 1), deeljaarM && v.Partnersituatie == 3);
    zet("ClPartnersVerdeelNedA", PersoonAntwoord(0, pr::EerstePersoonAntwoord + 2), deeljaarM);
    zet("ClZelfdeMigratieDA", AangifteAntwoord(15), deeljaarM);
    zet("ClMeerdan6MaandenNedA", PersoonAntwoord(0, pr::EerstePersoonAntwoord + 5), deeljaarM);
    zet("ClPartnerA", QString(), true);
    // The limit includes 20: at 20 the question is open and at 21 it is greyed. Both persons also
    // need a partner in the situation, and each is judged by his or her own age.
    const bool aangever = v.LeeftijdAangever <= 20 && v.PartnerStatus != 0;
    const bool partner = v.LeeftijdPartner <= 20 && v.PartnerStatus != 0;
    m_controls.value(QStringLiteral("ErgAangOnderh"))->setEnabled(aangever);
    Label(QStringLiteral("lblErgAangOnderh"))->setEnabled(aangever);
    m_controls.value(QStringLiteral("ErgEchtOnderh"))->setEnabled(partner);
    Label(QStringLiteral("lblErgEchtOnderh"))->setEnabled(partner);
}

void TsubFrmPersoon::ToonDossier()
{
    const bool db = DatabaseModus();
    if (auto* nr = qobject_cast<TKolomGrid*>(m_controls.value(QStringLiteral("kgNR")))) nr->SetAlleenLezen(db);
    if (auto* door = qobject_cast<TKolomGrid*>(m_controls.value(QStringLiteral("KgbehandeldDoor")))) door->SetAlleenLezen(db);
    Label(QStringLiteral("lKiesType"))->setVisible(!db);
    const int kantoren[2] = {KantoorAangever, KantoorPartner};
    for (int p = 0; p <= 1; ++p) {
        m_controls.value(p == 0 ? QStringLiteral("cmbKantAang") : QStringLiteral("cmbKantEcht"))->setVisible(!db);
        Label(QStringLiteral("lKantoor%1").arg(p))->SetCaption(db ? PersoonVeld(p, 10053) : QString());
        QStringList regels;
        // In database mode the office comes from the text in field 10053, whose number is looked
        // up in the database. In file mode it comes from the choice in the list and the built-in
        // table. Both ways give the same kind of address lines.
        if (db) {
            TTavInspectieRec r;
            TTavDataModule* dm = GetDataModule();
            try {
                if (dm && dm->IsVerbonden() && GetInspectie(*dm, KantoornummerUitVeld(PersoonVeld(p, 10053)), r))
                    regels = BelastingkantoorRegels(r.Straat, r.PcStraat, r.Postbus, r.PcPostbus, r.AntwoordNr,
                                                    r.PcAntwNr, r.Regio);
            } catch (const std::exception&) {
                regels.clear();  // an office that cannot be read shows no address
            }
        } else if (kantoren[p] >= 1 && kantoren[p] <= AantalBelastingkantoren) {
            // The table starts at 0 while choice 0 means no office, so choice 3 reads row 2. The
            // test above keeps 0 out, which would otherwise read before the first row.
            const TBelastingkantoorRij& r = Belastingkantoren()[static_cast<std::size_t>(kantoren[p] - 1)];
            const auto t = [](const char* veld) { return QString::fromUtf8(veld); };
            regels = BelastingkantoorRegels(t(r.Straat), t(r.PcStraat), t(r.Postbus), t(r.PcPostbus), t(r.AntwoordNr),
                                            t(r.PcAntwNr), t(r.Regio));
        }
        // All four lines are written each time. QStringList::value gives an empty text past the
        // end, so a shorter address or no office at all clears the lines of the previous one.
        for (int r = 0; r < 4; ++r)
            Label(QStringLiteral("lKantoor%1Regel%2").arg(p).arg(r))->SetCaption(regels.value(r));
    }
    QString uren, minuten;
    // The main form may have no time counter set; the time is then shown from 0 milliseconds.
    MsNaarUrenMinuten(Hoofd()->WerktijdTeller ? Hoofd()->WerktijdTeller() : 0, uren, minuten);
    Label(QStringLiteral("lTijdgebruik"))
        ->SetCaption(QStringLiteral("Tijdgebruik gegevensinvoer ") + uren + QStringLiteral(" uur ") + minuten + QStringLiteral(" minuten"));
    Label(QStringLiteral("clDatAang"))->SetCaption(DatumMetScheidingsteken(PersoonVeld(0, 10080), u'-'));
    Label(QStringLiteral("clDatEcht"))->SetCaption(DatumMetScheidingsteken(PersoonVeld(1, 10080), u'-'));
    // The send data can be brought up to date where the filing module leaves them.
    const auto bestaat = [](const QString& pad) { return !pad.isEmpty() && QFileInfo::exists(pad); };
    // File mode needs the status file of sends in progress. Database mode is wider: the RVX
    // database or one of the other three status files is enough as well.
    bool bijwerken = bestaat(StatusbestandProcessing());
    if (db)
        bijwerken = RvxStaat().UseRVXdatabase || bijwerken || bestaat(StatusbestandSended()) ||
                    bestaat(StatusbestandAccepted()) || bestaat(StatusbestandArchive());
    if (bbUpdateAfmeldenUitstel) bbUpdateAfmeldenUitstel->setEnabled(bijwerken);
}

void TsubFrmPersoon::bbUpdateAfmeldenUitstelClick()
{
    // Unfinished input is settled first. When that is refused nothing happens, not even a reload,
    // because the object that triggers the reload is made only after this test.
    if (!RondInvoerAf()) return;
    // Reloads the screen when the method ends, by whichever way. It is made outside the try block,
    // so after an error the message is shown first and the screen is loaded again afterwards.
    struct Ververs {
        TsubFrmPersoon* scherm;
        ~Ververs() { scherm->StartLaden(); }
    } ververs{this};
    try {
        if (RvxStaat().UseRVXdatabase) {
            // The accepted sends of this office, for the years around 2021, read again.
            if (TTavDataModule* dm = GetDataModule()) HerstelVerzenddata(*dm, RvxStaat().HuidigeInstantie, 2021);
        } else {
            // A missing service counts as nothing processed and gives the message that there are
            // no data, without an error.
            const bool gewijzigd = RvxDiensten().bijwerkenVerzendStatussen && RvxDiensten().bijwerkenVerzendStatussen();
            ToonMelding(gewijzigd ? QStringLiteral("Data verzending uit RVX verwerkt in Bswkvk9661")
                                  : QStringLiteral("Geen data verzending uit RVX voor Bswkvk9661 aanwezig."),
                        TMsgDlgType::mtInformation, mb::OK, 0);
        }
        if (TOrvHoofdForm* hoofd = OrvHoofd(); hoofd && hoofd->DocumentID != 0) hoofd->VerversKlantGegevens();
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij bijwerken verzenddata: ") + QString::fromUtf8(e.what()), TMsgDlgType::mtError,
                     mb::OK, false, 0);
    }
}

// -------------------------------------------------------------- page rules

bool TsubFrmPersoon::PaginaGeldig(int index)
{
    // The eight rules of PersoonPaginaGeldig cover just the pages of the binding table; an index
    // past them is left to the base class.
    if (index >= ps::AantalPaginas) return TOrvSubForm::PaginaGeldig(index);
    return PersoonPaginaGeldig(index, HuidigePaginaVlaggen());
}

bool TsubFrmPersoon::MagPaginaVerlaten()
{
    // Each test runs only while leaving is still allowed, so a refusal by the base class or an
    // earlier test gives no further questions. The order matters for the last one, which may start
    // a new return and should not do so when the page has to stay open anyway.
    bool mag = TOrvSubForm::MagPaginaVerlaten();
    const int pagina = HuidigePagina();
    if (mag && (pagina == ps::PaginaAangever || pagina == ps::PaginaPartner)) {
        const int persoon = pagina == ps::PaginaPartner ? 1 : 0;
        // Both messages are shown one after the other when both apply; the loop does not stop at
        // the first. NavigatieWeigerReden makes the same two checks without a message box.
        for (const QString& melding : {FBiljetMelding(persoon), GeboortedatumMelding(persoon)})
            if (!melding.isEmpty()) {
                ToonMelding(melding, TMsgDlgType::mtWarning, mb::OK, 0);
                mag = false;
            }
    }
    // The partner's return being joined is shown on this page for its new
    // situation: that is not the user leaving a former partner behind.
    const TOrvHoofdForm* orv = OrvHoofd();
    const bool partnerToevoegen = orv && orv->PartnerAangifteToevoegen;
    // m_partnerVerwijderen is true while the dialog of sbWisPartnerClick is open, so the user is
    // not told to remove the partner while doing just that.
    if (mag && DatabaseModus() && pagina == ps::PaginaSituatie && HuidigePaginaVlaggen().PartnerStatus == 0 &&
        KlantID(1) != 0 && !m_partnerVerwijderen && !partnerToevoegen) {
        ToonMelding(QStringLiteral("In deze aangifte zijn nog gegevens van een \r\n(voormalige) partner aanwezig. Wijzig de "
                                   "partner- \r\nsituatie of klik op \"Partnergegevens verwijderen..\""),
                    TMsgDlgType::mtWarning, mb::OK, 0);
        mag = false;
    }
    // Changed data in file mode that belong to no file yet need a return first. The service's
    // answer then decides whether the page may be left; without the service leaving is allowed.
    if (mag && !DatabaseModus() && HuidigBestand().isEmpty() && AangifteGewijzigd() && PersoonSchermDiensten().nieuweAangifte)
        mag = PersoonSchermDiensten().nieuweAangifte();
    return mag;
}

QString TsubFrmPersoon::NavigatieWeigerReden() const
{
    // Returns the reason and shows nothing, so it can be asked without disturbing the user. The
    // first message found is given, and an empty text means there is no objection.
    const int pagina = HuidigePagina();
    if (pagina == ps::PaginaAangever || pagina == ps::PaginaPartner) {
        const int persoon = pagina == ps::PaginaPartner ? 1 : 0;
        for (const QString& melding : {FBiljetMelding(persoon), GeboortedatumMelding(persoon)})
            if (!melding.isEmpty()) return melding;
    }
    // Without an open return there is nothing to go to yet.
    if (!GeenAangifteOpen() && !HuidigePaginaVlaggen().PersoonsgegevensCompleet)
        return QStringLiteral("Vul eerst de persoonsgegevens volledig in; daarna kunt u naar de andere onderdelen van de "
                              "aangifte.");
    return {};
}

bool TsubFrmPersoon::GeenAangifteOpen() const
{
    // Database mode goes by the document number, file mode by the name of the current file. Data
    // typed in file mode before a file has been chosen still count as no open return.
    return DatabaseModus() ? Hoofd()->DocumentID == 0 : HuidigBestand().isEmpty();
}

void TsubFrmPersoon::ZetPaginaActies()
{
    TOrvSubForm::ZetPaginaActies();
    const TPaginaVlaggen v = HuidigePaginaVlaggen();
    // Actions are found by name under the main form, and a name that is not there is skipped
    // without a sign. Check the spelling when adding one, since a mistake leaves the action in its
    // old state.
    auto zet = [this](const char* naam, bool aan) {
        if (auto* actie = Hoofd()->findChild<QAction*>(QLatin1String(naam))) actie->setEnabled(aan);
    };
    switch (HuidigePagina()) {
        case ps::PaginaAangever: zet("axVolgende", v.LeeftijdAangever >= -1); break;
        case ps::PaginaSituatie: zet("axVolgende", v.SituatieBeantwoord); break;
        case ps::PaginaPartner: zet("axVolgende", v.PartnerGeldig); break;
        default: break;
    }
    const bool geenAangifte = GeenAangifteOpen();
    // The set of tabs follows from whether a return is open and how far the personal data have
    // come. The result is kept in m_uitgeschakeld as it was worked out, apart from the list the
    // header gets.
    if (TTavHeader* kop = Hoofd()->Kop) {
        m_uitgeschakeld = UitgeschakeldeTabs(kop->Tabs(), geenAangifte, v.VoortgangPersoonsgegevens);
        QStringList lijst = m_uitgeschakeld;  // the header rewrites its copy
        kop->ZetUitgeschakeldeTabs(&lijst);
    }
    for (const char* naam : {"axEigenTekst", "axIndicatieVlgdJ", "axOpnieuwConverteren", "axDocumentEigenschappen",
                             "axAfmeldenUitstelAang", "axAfmeldenUitstelPart", "axPersoon", "axAlgemeen"})
        zet(naam, !geenAangifte);
    // Two levels of access: the actions above need only an open return, these need complete
    // personal data.
    for (const char* naam : {"axAangifte", "axJAarstukken", "axInvesteringen", "axAanslagen", "axMiddeling",
                             "axVerzendverslag", "axOverzichtAangifte", "axOverzichtJaarstukken", "axZoeken"})
        zet(naam, v.PersoonsgegevensCompleet);
    // Only switches off. With complete data the state that the base class gave these two at the
    // start of the method stays, because enabling them here would ignore whether there is anything
    // to go to.
    if (!v.PersoonsgegevensCompleet) {
        zet("axTerug", false);
        zet("axVerder", false);
    }
    // Notes and warnings need the declarant to be a client of the database, whatever the state of
    // the return.
    const bool klant = KlantID(0) != 0;
    zet("axNotitie", klant);
    zet("axWaarschuwingen", klant);
}

void TsubFrmPersoon::WisHelpOnderwerp()
{
    const int pagina = HuidigePagina();
    // Checked before the table is read, as an index outside the pages would read past it; such a
    // page gets the help topic of the base class.
    if (pagina < 0 || pagina >= ps::AantalPaginas) return TOrvSubForm::WisHelpOnderwerp();
    const TPersoonPagina& info = PersoonPaginas()[static_cast<std::size_t>(pagina)];
    BindingStatus().HelpOnderwerp = QString::fromUtf8(info.HelpOnderwerp);
    const QString trefwoord = QString::fromUtf8(info.AlmanakTrefwoord);
    // A page without a keyword of its own leaves the previous one in place and does not empty it.
    if (!trefwoord.isEmpty()) m_almanak = trefwoord;
}

void TsubFrmPersoon::BouwToc()
{
    const auto& paginas = PersoonPaginas();
    // The search words go in before the base class builds the table of contents, so that they are
    // present when it does.
    for (int p = 0; p < ps::AantalPaginas; ++p) ZetPaginaTekst(p, QString::fromUtf8(paginas[static_cast<std::size_t>(p)].Zoekwoorden));
    TOrvSubForm::BouwToc();
}

void TsubFrmPersoon::StartSubForm(int paginaNummer)
{
    for (const char* naam : {"sbVergrendel", "sbOntgrendel"})
        if (QWidget* w = m_controls.value(QLatin1String(naam))) w->hide();
    TOrvSubForm::StartSubForm(paginaNummer);
    // After the base class has opened the page, the screen starts with the declarant, whoever was
    // the current person before.
    ZetPersoon(0);
}

void TsubFrmPersoon::VolgendePagina()
{
    // While nothing is open, Next starts a new return and does not turn the page. Without that
    // service it behaves as on any other screen.
    if (GeenAangifteOpen() && PersoonSchermDiensten().nieuweAangifte) {
        PersoonSchermDiensten().nieuweAangifte();
        return;
    }
    TOrvSubForm::VolgendePagina();
}

// ------------------------------------------------------------ the return

void TsubFrmPersoon::WisGegevens()
{
    // The main window's reset has emptied the stores (LeegOpenAangifte); the
    // partner state of the calculation starts without a partner.
    RekenToestand().FiscalePartnerStatus = 0;
    RekenToestand().PartnerKeuzeStatus = 0;
}

void TsubFrmPersoon::LeesGegevens()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is taken back by the destructor, so it also disappears when reading throws.
    // Qt stacks override cursors, and one that is not restored would stay for the whole
    // application.
    struct Herstel {
        ~Herstel() { QApplication::restoreOverrideCursor(); }
    } herstel;
    TOrvHoofdForm* hoofd = OrvHoofd();
    if (hoofd) hoofd->LeesAangifte();
    // The enterprises are loaded again after the return has been read, as they would otherwise
    // still be those of the previous one. The client and status update comes last and only for a
    // document from the database.
    Ondernemingen().HerlaadAlle();
    if (hoofd && hoofd->Databasedocument) hoofd->WerkKlantEnStatusBijNaLezen();
}

void TsubFrmPersoon::SchrijfGegevens()
{
    // Without a main form nothing is written. The foreign tax liability is updated after the
    // return itself has been written.
    if (TOrvHoofdForm* hoofd = OrvHoofd()) {
        hoofd->SchrijfAangifte();
        hoofd->BijwerkenBuitenlandseBelastingplicht();
    }
}

// ------------------------------------------------------------------ actions

void TsubFrmPersoon::SituatieKlik(int tag)
{
    auto* groep = qobject_cast<TTavRadioGroup*>(m_controls.value(QStringLiteral("erggehuwd")));
    // The choice goes through the group's own button, so a click on a line of text has the same
    // effect as one on the group. A disabled group also ignores the text lines. Tag 11 presses
    // button 0.
    if (groep && groep->isEnabled()) groep->KlikOpKnop(tag - 11);
}

void TsubFrmPersoon::sbWijzigNAWClick(int persoon)
{
    // Input in progress is stored before the dialog opens; otherwise the dialog would work with
    // older data and the reload afterwards would lose what was typed. When input cannot be settled
    // the dialog does not open.
    if (!RondInvoerAf() || !PersoonSchermDiensten().wijzigNAW) return;
    // The screen shows what the window stored, also after an error.
    struct Ververs {
        TsubFrmPersoon* scherm;
        ~Ververs() { scherm->StartLaden(); }
    } ververs{this};
    PersoonSchermDiensten().wijzigNAW(persoon);
}

void TsubFrmPersoon::clZelfdeAdresClick()
{
    // Works only for a partner who is a client, in database mode, since the answer also decides
    // which stored address the partner is linked to. In other cases the check box of the page is
    // used.
    if (!DatabaseModus() || KlantID(1) == 0 || !RondInvoerAf()) return;
    struct Ververs {
        TsubFrmPersoon* scherm;
        ~Ververs() { scherm->StartLaden(); }
    } ververs{this};
    const int antwoord = ToonMelding(QStringLiteral("Woont de partner op hetzelfde adres als de aangever?"),
                                     TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0);
    if (antwoord == mr::Yes) {
        ZetZelfdeAdres(QStringLiteral("j"));
    } else if (antwoord == mr::No) {
        // The answer is stored before the dialog opens, so the partner already has the answer n
        // when a separate address is entered there. Closing the question without Yes or No leaves
        // everything as it was.
        ZetZelfdeAdres(QStringLiteral("n"));
        if (PersoonSchermDiensten().wijzigNAW) PersoonSchermDiensten().wijzigNAW(1);
    }
}

void TsubFrmPersoon::ZetZelfdeAdres(const QString& antwoord)
{
    QString antwoord48 = AangifteAntwoord(ps::AntwZelfdeAdres);
    // Works on a copy of the answer and gives back the address the partner should have, chosen
    // from the answer and the address numbers of both persons. Comparing the copy with the stored
    // answer afterwards keeps the return from being marked as changed when nothing differs.
    int32_t adres = ZetZelfdeAdresAntwoord(antwoord48, antwoord, Invoer(0, b_AdresID), Invoer(1, b_AdresID));
    if (antwoord48 != AangifteAntwoord(ps::AntwZelfdeAdres)) {
        ZetAlgemeenAntwoord(pr::EersteAlgemeenAntwoord + ps::AntwZelfdeAdres, antwoord48);
        AangifteGewijzigd() = true;
    }
    TTavDataModule* dm = GetDataModule();
    if (!dm || !dm->IsVerbonden()) return;
    try {
        // The database comes first: when linking fails, the exception skips the next line and the
        // return keeps the old address number, in line with what is stored. The answer itself has
        // been recorded by then and stays.
        KoppelAdresAanPersoon(*dm, KlantID(1), adres);
        Invoer(1, b_AdresID) = adres;
        if (TOrvHoofdForm* hoofd = OrvHoofd()) hoofd->VerversKlantGegevens();
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij wijzigen adres partner: ") + QString::fromUtf8(e.what()),
                     TMsgDlgType::mtError, mb::OK, false, 0);
    }
}

void TsubFrmPersoon::sbWijzigPartnerClick()
{
    if (PersoonSchermDiensten().wijzigPartner) PersoonSchermDiensten().wijzigPartner();
}

void TsubFrmPersoon::sbWisPartnerClick()
{
    TOrvHoofdForm* hoofd = OrvHoofd();
    if (!hoofd) return;
    TfrmSelecteerRec rec;
    // The lines are the choices, and their position comes back in ItemIndex: 0 saves the partner's
    // data as a separate return, 1 only removes them. Changing their order here means changing the
    // tests at the end as well.
    rec.Items = QStringLiteral("Opslaan als zelfstandige aangifte\r\nNiet opslaan, alleen verwijderen");
    rec.ItemIndex = 0;
    rec.Caption = QStringLiteral("Partner uit aangifte verwijderen");
    rec.GroepCaption = QStringLiteral("Aangiftegegevens partner");
    rec.AnnulerenToegestaan = true;
    rec.Breedte = 300;
    int resultaat = 0;
    {
        // Puts the flag back to false at the end of this block, also when the dialog throws. A
        // flag left true would switch off the check on a former partner in MagPaginaVerlaten for
        // good. The block ends before the chosen action starts.
        struct Vlag {
            bool& v;
            ~Vlag() { v = false; }
        } vlag{m_partnerVerwijderen};
        m_partnerVerwijderen = true;
        TfrmSelecteer* dialoog = nullptr;
        resultaat = hoofd->DoeModaleDialoog(dialoog, &rec);
    }
    if (resultaat != QDialog::Accepted) return;
    // The dialog wrote the choice into rec, which was passed by address. A cancelled dialog has
    // returned already, and an action whose service is missing is skipped.
    const TPersoonSchermDiensten& d = PersoonSchermDiensten();
    if (rec.ItemIndex == 0 && d.splitsAangifte) d.splitsAangifte();
    if (rec.ItemIndex == 1 && d.verwijderPartnerGegevens) d.verwijderPartnerGegevens();
    TTavHoofdForm::VerwerkWachtendeBerichten();
}

// -------------------------------------------------------------- registration

void RegistreerPersoonScherm()
{
    // Registers only a function that makes the screen; the screen itself is built when that
    // function is called with its main form.
    RegistreerSectieScherm(QStringLiteral("Persoon"), [](TTavHoofdForm* hoofd) { return new TsubFrmPersoon(hoofd); });
}
