// The hand-built pages with a layout of their own: the joint items laid out
// by the fiscal-partner state, and the three pages that edit one row of a
// per-person row list.

#include "calc/leningenenaandelen.h"
#include "calc/aangiftetabellen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/studiejaren.h"
#include "calc/steps/berekeningsvarianten.h"
#include "calc/steps/eigenwoningleningen.h"
#include "controls/kolomgridform.h"
#include "controls/kolomwaarden.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "foundation/kortetekst.h"
#include "foundation/varbinding.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/investeringsregister.h"
#include "screens/aandeelhoudingrij.h"
#include "screens/orvschermlogica.h"
#include "screens/specialepaginaform.h"
#include "screens/specialepaginatabel.h"

#include <QPushButton>
#include <QStackedWidget>

#include <tuple>
#include <vector>

namespace {

// ------------------------------------------------------------ joint items

class TGezamenlijkePagina : public TSpecialePagina {
public:
    // Page type 115 must stay the number that VoegSpecialePaginasToe tests for, since that test is
    // what picks this class for the box.
    TGezamenlijkePagina(const QString& doos, TTavBasisForm* form, QWidget* ouder) : TSpecialePagina(doos, 115, form, ouder)
    {
    }

protected:
    // Lays out the three grids with one provisional column each, because the number of columns
    // depends on the fiscal-partner state and is first known in Koppel. The row counts are final
    // here: they come from GezamenlijkeRijen, plus one heading row in the first grid.
    void BouwInhoud() override
    {
        TSpecialePagina::BouwInhoud();
        for (int g = 0; g < 3; ++g) {
            const int rijen = static_cast<int>(GezamenlijkeRijen(g).size());
            m_grids[g] = MaakGrid(QStringLiteral("kgTotGez%1").arg(g + 1), 1, rijen + (g == 0 ? 1 : 0), false, QString());
        }
        // The fixed row holds the column headings for all three grids. Koppel reserves the same
        // row through `vast`, so the two must change together.
        m_grids[0]->Maten().SetFixedRows(1);
        m_naVerdeling = new TTavEtiket(Inhoud());
        m_naVerdeling->SetLines({QStringLiteral("Na verdeling als fiscale partners ")});
        Plaats(m_naVerdeling, QStringLiteral("eeNaVerdeling"), QString(), m_naVerdeling->height());
    }

public:
    // Works out the columns anew at each binding, as the partner state or the partner's kind may
    // have changed since the last one. The grids are resized before their cells are bound, so that
    // the cells exist for the new number of columns.
    void Koppel(int persoon) override
    {
        TSpecialePagina::Koppel(persoon);
        const QList<TGezamenlijkeKolom> kolommen =
            GezamenlijkeKolommen(RekenToestand().FiscalePartnerStatus, HuidigePartnerSoortTekst());
        const int n = static_cast<int>(kolommen.size());
        for (int g = 0; g < 3; ++g) {
            TKolomGrid* grid = m_grids[g];
            const auto items = GezamenlijkeRijen(g);
            const int vast = g == 0 ? 1 : 0;
            // The heading row counts towards the size but not towards the items: 5 items give 6
            // rows in the first grid and 5 in the others.
            grid->ZetAfmetingen(n, static_cast<int>(items.size()) + vast, n, static_cast<int>(items.size()) + vast);
            for (int k = 0; k < n; ++k) {
                const TGezamenlijkeKolom& kolom = kolommen.at(k);
                // A negative block marks a separator column. It has no calculation item behind it,
                // so it is made a narrow text column of 4 characters and its cells are bound to
                // the empty text.
                const bool scheiding = kolom.blok < 0;
                grid->SetKolomValidatie(k, scheiding ? valTekst : valInt);
                grid->SetKolomReadonly(k, true);
                grid->Kolom(k).SetMaxKars(scheiding ? 4 : 8);
                // A figure of 0 is shown as such; a separator must stay blank.
                grid->Kolom(k).DisplayNul = !scheiding;
                grid->SetKolomKopRegel(k, g == 0 ? kolom.kop : QString());
                // `r` is the index in the list of items and is passed to the binding as it is,
                // without adding the heading row of the first grid.
                for (int r = 0; r < static_cast<int>(items.size()); ++r) {
                    if (scheiding)
                        KoppelGridTekst(k, r, grid, TVariabele(&m_leeg));
                    else
                        KoppelGridGetal(k, r, grid, TVariabele(&Item(kolom.sectie, kolom.blok, items[static_cast<size_t>(r)])));
                }
            }
            grid->SetBorderVisible(false);
            grid->SetSizeGridGoed();
        }
    }

    // The caption belongs to the columns after the division, so it is hidden in state 0. State 1
    // puts it at x 455 and state 2 at 364; its height on the page stays as the layout set it.
    // Changing the columns of GezamenlijkeKolommen or their widths means checking these two
    // positions.
    void PasRegelsToe(int persoon) override
    {
        TSpecialePagina::PasRegelsToe(persoon);
        const int status = RekenToestand().FiscalePartnerStatus;
        m_naVerdeling->setVisible(status != 0);
        if (status != 0) m_naVerdeling->move(status == 1 ? 455 : 364, m_naVerdeling->y());
    }

private:
    // Null until BouwInhoud has run; Koppel and PasRegelsToe use the grids and the label without a
    // test.
    TKolomGrid* m_grids[3] = {};
    TTavEtiket* m_naVerdeling = nullptr;
    // Bound by address to the cells of all separator columns, so it has to be a member that lives
    // as long as the page and must stay empty.
    TKorteTekst<4> m_leeg;
};

// -------------------------------------------------------------- row lists

// A field of a row: a text of the given capacity, a 32-bit number
// (lengte 0), a single-byte letter (lengte Teken), an extended percentage
// (lengte Procent) or an extended amount (lengte Aantal), in grid cell
// `kolom`/`rij` or in a radio group. A field of lengte Getoond is not
// stored: the page's layout step fills its read-only cell.
constexpr int Teken = -1;
// The special kinds are negative on purpose of the tests below: `lengte > 0` alone then means a
// text, and 0 is left for the 32-bit number.
constexpr int Procent = -2;
constexpr int Aantal = -3;
constexpr int Getoond = -4;

// One entry is one cell or one radio group. A control with several cells has several entries with
// the same name, and `offset` counts from the start of the row, not of the record that may hold
// many rows.
struct TRijVeld {
    const char* control;
    int kolom;
    int rij;
    int offset;
    int lengte;
};

namespace grond {
// Byte offsets in a land row. The texts lie on steps of 41 bytes, one more than their capacity of
// 40: 0, 41 and 123 (the step at 82 is not bound on this page).
constexpr int Naam = 0, Adres = 41, Plaats = 123, Lengte = 40;
// The first two are bound as 32-bit numbers, `Vlag` as a text of one character; `Volledig` is read
// as a byte that counts as yes when it is not 0.
constexpr int B = 172, D = 180, Vlag = 188, Volledig = 191;
}  // namespace grond

// clang-format off
const std::vector<TRijVeld> kAandeelVelden{
    {"KgNaamAB", 0, 0, lr::Vennootschap, lr::VennootschapLengte},
    {"ErgSoortAandeel", 0, 0, lr::SoortLetter1, Teken},
    {"ErgANdereaandelen", 0, 0, lr::SoortLetter2, Teken},
    {"ErgABBasis", 0, 0, lr::BezitLetter, Teken},
    {"KgAbInverzending", 0, 0, 0, Getoond},
    {"KgAantalAandelen", 0, 0, lr::AantalAandelen, lr::AantalAandelenLengte},
    {"KgVerhoudingAB", 0, 0, lr::PercentageIngevoerd, lr::PercentageIngevoerdLengte},
    {"KgAantalAandelenTotaal", 0, 0, lr::PercentageTweede, Aantal},
    {"KGAbRsin", 0, 0, lr::Rsin, lr::RsinLengte},
    {"KgAANDELENab", 0, 0, lr::AandeelBedrag1, 0}, {"KgAANDELENab", 0, 1, lr::AandeelBedrag1 + 4, 0},
    {"KgAANDELENab", 0, 2, lr::AandeelBedrag1 + 8, 0}, {"KgAANDELENab", 0, 3, lr::AandeelBedrag1 + 12, 0},
    {"KgAANDELENab", 0, 4, lr::AandeelBedrag1 + 16, 0},
};
// The order of the entries is the order of the controls on the page. The amounts are consecutive
// 32-bit numbers from Bedrag1 on: three for KgHoofdsom (+0, +4, +8), two for KgInValuta (+12, +16)
// and two for KgSaLDORENTE (+20, +24).
const std::vector<TRijVeld> kLeningVelden{
    {"KgLeningVerstrekkerVoorletter", 0, 0, lr::Voorletters, lr::VoorlettersLengte},
    {"KgLeningVerstrekkerVoorletter", 1, 0, lr::Tussenvoegsel, lr::TussenvoegselLengte},
    {"KgLeningverstrekkerNaam", 0, 0, lr::Naam, lr::NaamLengte},
    {"KgLeningverstrekkerAdres", 0, 0, lr::Adres, lr::AdresLengte},
    {"KgLeningverstrekkerAdres", 1, 0, lr::Huisnummer, lr::HuisnummerLengte},
    {"KgLeningverstrekkerAdres", 2, 0, lr::Toevoeging, lr::ToevoegingLengte},
    {"KgLeningVerstrekkerPostcode", 0, 0, lr::Postcode, lr::PostcodeLengte},
    {"KgLeningVerstrekkerPostcode", 1, 0, lr::Plaats, lr::PlaatsLengte},
    {"KgLeningVerstrekkerPostcode", 2, 0, lr::Land, lr::CodeLengte},
    {"KgLeningVerstrekkerBSN", 0, 0, lr::Bsn, lr::BsnLengte},
    {"KgLeningverstrekkerTIN", 0, 0, lr::Tin, lr::TinLengte},
    {"KgLeningOmschrijving", 0, 0, lr::Omschrijving, lr::OmschrijvingLengte},
    {"KgLeningNr", 0, 0, lr::Nummer, lr::NummerLengte},
    {"KgLooptijdBegin", 0, 0, lr::Begindatum, lr::DatumLengte},
    {"KgLoopTijdEind", 0, 0, lr::Einddatum, lr::DatumLengte},
    {"ErgAnnuiteit", 0, 0, lr::Leningvorm, Teken},
    {"KgLeningPerc", 0, 0, lr::Rentepercentage, Procent},
    {"KgValuta", 0, 0, lr::Valuta, lr::CodeLengte},
    {"KgHoofdsom", 0, 0, lr::Bedrag1, 0}, {"KgHoofdsom", 1, 0, lr::Bedrag1 + 4, 0}, {"KgHoofdsom", 2, 0, lr::Bedrag1 + 8, 0},
    {"KgInValuta", 0, 0, lr::Bedrag1 + 12, 0}, {"KgInValuta", 1, 0, lr::Bedrag1 + 16, 0},
    {"ErgBijEigenBv", 0, 0, lr::BijEigenBv, Teken},
    {"KgSaLDORENTE", 0, 0, lr::Bedrag1 + 20, 0}, {"KgSaLDORENTE", 1, 0, lr::Bedrag1 + 24, 0},
};
// The cells of Kggrond3 stand in the reverse of their stored order: column 0 is at offset 180,
// column 1 at 172. ErgStakingGrond has length 1 and not Teken, so its group is bound to a text of
// capacity 1 instead of a bare letter.
const std::vector<TRijVeld> kGrondVelden{
    {"KgGrond1", 0, 0, grond::Naam, grond::Lengte}, {"KgGrond1", 1, 0, grond::Adres, grond::Lengte},
    {"KgGrond2", 0, 0, grond::Plaats, grond::Lengte},
    {"Kggrond3", 0, 0, grond::D, 0}, {"Kggrond3", 1, 0, grond::B, 0},
    {"ErgStakingGrond", 0, 0, grond::Vlag, 1},
};
// clang-format on

struct TRijPaginaSoort {
    // The page type, which also selects the row list, the row counter and the cases in TRijPagina.
    int soort;
    const std::vector<TRijVeld>* velden;
    const char* nummerLabel;
    const char* vorige;
    const char* volgende;
    const char* vorigeTekst;
    const char* volgendeTekst;
};

// The pages keep a reference to their entry, so the table must outlive them. A type added here
// also needs an entry in the row lists, a branch in Rij and, for texts of its own, a case in
// PasRegelsToe.
const TRijPaginaSoort kRijPaginas[] = {
    {147, &kAandeelVelden, "ClAbNummer", "TavVorigeAb", "TavVolgendAB", "Vorige AB ", "Volgende AB"},
    {146, &kLeningVelden, "ClLeningDerden", "TavSpeedVorigLening", "TavSpeedVolgendeLening", "Vorige lening ",
     "Volgende lening"},
    {120, &kGrondVelden, "clPerceelNr", "sbVorigPerceel", "sbVolgendPerceel", "Vorige perceel ", "Volgende perceel"},
};

// Items and letters pair up by position, so both must keep the same count and order. In
// ErgSoortAandeel the seventh item, "Anders", stores the seventh letter, 'a', which PasRegelsToe
// tests for.
const TRadioItems kRijRadios[] = {
    {"ErgSoortAandeel", "&X(leeg)|&Gewoon|&Prio|pre&F|&Optie|&Winstbew|&Anders", "xgpfowa"},
    {"ErgANdereaandelen", "Letter|Stemrechtloos|Winstrechtloos", "lsw"},
    {"ErgABBasis", "&X(leeg)|&Bezit|&Vruchtg|bloot-&Eigend|mee&Sleep|mee&Trek", "xbvest"},
    {"ErgAnnuiteit", "&Annuiteit|&Lineair|&Rest", "alr"},
};

// Binds the control of a row field to the field in `rij`, `basis` bytes on.
void KoppelRijVeld(QWidget* w, const TRijVeld& v, ib::TRecordBytes& rij, int basis)
{
    // The offset 0 of such an entry is a filler; binding it would tie the cell to the first field
    // of the row.
    if (v.lengte == Getoond) return;
    const int offset = basis + v.offset;
    // The negative kinds are tested first, then the texts; what remains is length 0, the 32-bit
    // number. Another negative kind without a test of its own would end up as a number too.
    const TVariabele var = v.lengte == Teken                          ? TVariabele::RecordTeken(&rij, offset)
                           : v.lengte == Procent || v.lengte == Aantal ? TVariabele::RecordExt(&rij, offset)
                           : v.lengte > 0                             ? TVariabele::RecordTekst(&rij, offset, v.lengte)
                                                                      : TVariabele::RecordInt32(&rij, offset);
    // A radio group is bound as text whatever the kind of field. A control that is neither a group
    // nor a grid, or a null one, is left unbound.
    if (auto* groep = qobject_cast<TTavRadioGroup*>(w))
        KoppelRadioGroepTekst(groep, var);
    else if (auto* grid = qobject_cast<TKolomGrid*>(w))
        v.lengte > 0 ? KoppelGridTekst(v.kolom, v.rij, grid, var) : KoppelGridGetal(v.kolom, v.rij, grid, var);
}

// One class serves the three row lists: the table entry says which controls to build and where
// their fields lie. The controls are built once and show one row at a time; Koppel ties them to
// the row that the person's counter points at, and Stap moves that counter.
class TRijPagina : public TSpecialePagina {
public:
    TRijPagina(const QString& doos, const TRijPaginaSoort& soort, TTavBasisForm* form, QWidget* ouder)
        : TSpecialePagina(doos, soort.soort, form, ouder), m_soort(soort)
    {
    }

protected:
    // Builds the row number, the two step buttons and then the controls in the order of the field
    // table. Controls are found again by name later, so the names here and in the table must
    // agree.
    void BouwInhoud() override
    {
        TSpecialePagina::BouwInhoud();
        const TRijPaginaSoort& soort = m_soort;
        m_nummer = MaakTekstLabel(QLatin1String(soort.nummerLabel));
        m_vorige = MaakKnop(QLatin1String(soort.vorige), QString::fromLatin1(soort.vorigeTekst), [this] { Stap(-1); });
        m_volgende = MaakKnop(QLatin1String(soort.volgende), QString::fromLatin1(soort.volgendeTekst), [this] { Stap(1); });
        const std::vector<TRijVeld>& velden = *soort.velden;
        for (const TRijVeld& v : velden) {
            const QString naam = QLatin1String(v.control);
            // The first entry of a control builds it for all its cells; the later ones are passed
            // over. The five entries of KgAANDELENab thus give one grid.
            if (Gevonden(naam)) continue;
            // The prefix is matched with its exact case, so a group must be named "Erg..."; other
            // names become a grid.
            if (naam.startsWith(QLatin1String("Erg"))) {
                auto* groep = new TTavRadioGroup(Inhoud());
                const TRadioItems* items = nullptr;
                for (const TRadioItems& r : kRijRadios)
                    if (naam == QLatin1String(r.control)) items = &r;
                if (items) {
                    groep->SetItems(QString::fromUtf8(items->items).split(u'|'));
                    groep->ReturnedChars = QString::fromLatin1(items->letters);
                } else {
                    // A group without an entry in kRijRadios, such as ErgBijEigenBv, is a yes/no
                    // group.
                    groep->SetSoortgroep(sgJaNee);
                }
                PasRadioGroepAan(groep);
                Plaats(groep, naam, BijschriftVan(naam), std::max(22, groep->height()));
                continue;
            }
            if (naam == QLatin1String("KgInValuta")) {
                // The headings of the two foreign-currency columns share a
                // short row above them (the first placed takes no room).
                for (const auto& [kop, tekst, hoogte] : {std::tuple{"NlStandValuta", "Stand valuta", -4},
                                                         {"NlHoofdsomvaluta", "Hoofdsom valuta", 14}}) {
                    auto* label = new TNewLabel(Inhoud());
                    label->SetCaption(QString::fromLatin1(tekst));
                    Plaats(label, QLatin1String(kop), QString(), hoogte);
                }
            }
            // The size follows from the highest column and row among the entries of this name:
            // KgLeningverstrekkerAdres uses columns 0 to 2 and becomes 3 x 1, KgAANDELENab uses
            // rows 0 to 4 and becomes 1 x 5.
            int kolommen = 1, rijen = 1;
            for (const TRijVeld& c : velden)
                if (naam == QLatin1String(c.control)) {
                    kolommen = std::max(kolommen, c.kolom + 1);
                    rijen = std::max(rijen, c.rij + 1);
                }
            // Here `v` is the control's first entry and decides for the whole grid whether it
            // holds text, so the cells of one control must be of the same sort.
            TKolomGrid* grid = MaakGrid(naam, kolommen, rijen, v.lengte > 0 || v.lengte == Getoond, BijschriftVan(naam));
            // The extended fields take positive values, a percentage with three decimals and an
            // amount with two.
            if (v.lengte == Procent || v.lengte == Aantal) {
                grid->SetKolomValidatie(0, valPosExt);
                grid->Kolom(0).SetDecs(v.lengte == Procent ? 3 : 2);
            }
            if (v.lengte == Aantal || v.lengte == Getoond || naam == QLatin1String("KGAbRsin")) {
                // The total and the send state get cells of their own width;
                // the RSIN's cell takes no more than its field holds.
                grid->SetKolomReadonly(0, v.lengte == Getoond);
                grid->Kolom(0).SetMaxKars(v.lengte == Aantal ? 12 : v.lengte == Getoond ? 24 : lr::RsinLengte);
                grid->SetSizeGridGoed();
            }
            if (naam == QLatin1String("KgInValuta")) {
                // Columns wide enough for their headings.
                for (int k = 0; k < kolommen; ++k) grid->Kolom(k).SetMaxKars(11);
                grid->SetSizeGridGoed();
                // The headings are moved only after the grid has its final size, because the
                // second one is placed by the width of column 0. Both take the height of
                // NlHoofdsomvaluta, the label that did get room in the layout.
                const int x = grid->x() + grid->frameWidth() + 2;
                const int y = Gevonden(QStringLiteral("NlHoofdsomvaluta"))->y();
                Gevonden(QStringLiteral("NlHoofdsomvaluta"))->move(x, y);
                Gevonden(QStringLiteral("NlStandValuta"))
                    ->move(x + grid->Maten().ColWidth(0) + grid->Maten().LijnBreedte(), y);
            }
        }
        // Labels without a field in the table; PasRegelsToe fills them for the loan page.
        if (soort.soort == 146) {
            for (const char* naam :
                 {"NewLabel534", "NlEigenschuldEindjaar", "NlInverzending", "NlValutaSuggestie", "NlFoutedatum"})
                MaakTekstLabel(QLatin1String(naam));
        }
        if (soort.soort == 120) MaakTekstLabel(QStringLiteral("NlADoetmee"));
    }

public:
    // Ties the controls to the row that is current now. The bindings point into that row itself,
    // so after a change of the counter they keep showing the old row until this runs again.
    void Koppel(int persoon) override
    {
        TSpecialePagina::Koppel(persoon);
        ib::TRecordBytes& rij = Rij(persoon);
        for (const TRijVeld& v : *m_soort.velden) {
            QWidget* w = Control(QLatin1String(v.control));
            // The base is 0 because Rij already gives the row as a record of its own, unlike the
            // study tables, where all rows share one record.
            KoppelRijVeld(w, v, rij, 0);
        }
    }

    // Fills what depends on the row's contents: its number, the step buttons, and the texts and
    // visibility that belong to the page type.
    void PasRegelsToe(int persoon) override
    {
        TSpecialePagina::PasRegelsToe(persoon);
        const int teller = RijTeller(m_soort.soort, persoon);
        const int rijen = RijLijstVanSoort(m_soort.soort)->rijen;
        m_nummer->SetCaption(QString::number(teller));
        // Together with the next line this keeps the counter within 1 to `rijen`: on row 1 there
        // is no way back, on the last row none forward. Stap itself does not test the bounds.
        m_vorige->setEnabled(teller > 1);
        m_volgende->setEnabled(teller < rijen);
        ib::TRecordBytes& rij = Rij(persoon);
        switch (m_soort.soort) {
            case 147:
                // The second group specifies the choice "Anders" of the first and is hidden for
                // the other letters.
                Toon("ErgANdereaandelen", rij.Byte(lr::SoortLetter1) == 'a');
                // The row passed to SetCel includes the heading rows, so the first data row is at
                // FixedRows().
                if (auto* verzending = qobject_cast<TKolomGrid*>(Control(QStringLiteral("KgAbInverzending"))))
                    verzending->SetCel(0, verzending->Maten().FixedRows(), AandeelhoudingVerzendTekst(rij));
                break;
            case 146: {
                const QString einde = PeriodeEindeDatum(persoon);
                // The first five characters of the date are its day and month: an end of
                // 31-12-2023 gives "Stand 31-12 in Euro", while the caption below uses the full
                // date.
                ZetTekst("NewLabel534", QStringLiteral("Stand ") + einde.left(5) + QStringLiteral(" in Euro"));
                ZetTekst("NlEigenschuldEindjaar", QStringLiteral("Eigenwoningschuld op ") + einde);
                // Any other code than EUR, a blank one included, shows the currency grid; its two
                // headings are labels of their own and have to be switched along with it.
                const bool valuta = rij.Tekst(lr::Valuta, lr::CodeLengte) != QLatin1String("EUR");
                for (const char* naam : {"KgInValuta", "NlHoofdsomvaluta", "NlStandValuta"}) Toon(naam, valuta);
                ZetTekst("NlFoutedatum", rij.Tekst(lr::Periode, lr::PeriodeLengte));
                // 1 gives the fixed text, -1 the status text kept in the row, and any other value
                // clears the label so that no text of a previous row remains.
                const int32_t status = rij.Int32(lr::Controle);
                ZetTekst("NlInverzending", status == 1    ? QStringLiteral("In verzending")
                                           : status == -1 ? rij.Tekst(lr::Status, lr::StatusLengte)
                                                          : QString());
                ZetTekst("NlValutaSuggestie", rij.Tekst(lr::AfgeleideValuta, lr::CodeLengte));
                break;
            }
            case 120:
                ZetTekst("NlADoetmee", rij.Byte(grond::Volledig) != 0 ? QStringLiteral("Ja") : QStringLiteral("Nee"));
                break;
            default: break;
        }
    }

    QPushButton* Vorige() const { return m_vorige; }
    QPushButton* Volgende() const { return m_volgende; }

private:
    // The current row of the person; a counter outside the list raises.
    ib::TRecordBytes& Rij(int persoon)
    {
        const int teller = RijTeller(m_soort.soort, persoon);
        switch (m_soort.soort) {
            case 147: return LeningenEnAandelen().Aandeelhouding(persoon, teller);
            case 146: return LeningenEnAandelen().Lening(persoon, teller);
            default: return Investeringsregister().LandRij(persoon, teller);
        }
    }

    void Stap(int richting)
    {
        // The person is fixed here and captured by value, so the step counts for the person bound
        // at the click, even if the screen changes before the callback runs.
        const int persoon = GekoppeldePersoon();
        NaInvoer([this, richting, persoon] {
            // A reference to the counter itself: the assignment below moves the current row for
            // Rij, and so for the next Koppel.
            int32_t& teller = RijTeller(m_soort.soort, persoon);
            teller = ib::ChkAdd(teller, richting);
        });
    }

    const TRijPaginaSoort& m_soort;
    TNewLabel* m_nummer = nullptr;
    QPushButton* m_vorige = nullptr;
    QPushButton* m_volgende = nullptr;
};

// ------------------------------------------------------------ study grants

// The person's study-grant rows and the study years they give, ten of each.
const std::vector<TRijVeld> kStudieVelden{
    {"W/H/M", 0, 0, studie::Niveau, Teken}, {"Jaar", 1, 0, studie::Beginjaar, 0},
    {"/Jaar", 2, 0, studie::Label, 5},      {"Van", 3, 0, studie::Begindatum, 20},
    {"Tot", 4, 0, studie::Einddatum, 20},   {"Mnd", 5, 0, studie::Maanden, 0},
    {"Forfait", 6, 0, studie::Bedrag, 0},   {"Defin.lening", 7, 0, studie::Lening, 0},
};
// In these two tables the name is the column's heading, not a control, and the row is always 0;
// Koppel fills in the real row.
const std::vector<TRijVeld> kStudiejaarVelden{
    {"Studiejaar", 0, 0, studie::SlotLabel, 9}, {"Forfait", 1, 0, studie::SlotForfait, 0},
    {"Lening", 2, 0, studie::SlotLening, 0},    {"Aftrekbaar", 3, 0, studie::SlotAftrekbaar, 0},
};

// Shows the ten rows of both study tables at once, so it needs no row counter or step buttons. It
// borrows the field table and KoppelRijVeld of the row pages, but binds whole grids by pointer
// instead of looking controls up by name.
class TStudiePagina : public TSpecialePagina {
public:
    TStudiePagina(const QString& doos, TTavBasisForm* form, QWidget* ouder) : TSpecialePagina(doos, 143, form, ouder)
    {
    }

protected:
    void BouwInhoud() override
    {
        TSpecialePagina::BouwInhoud();
        m_beurs = MaakStudieGrid(QStringLiteral("KGPrestatiebeurs"), kStudieVelden);
        m_lening = MaakStudieGrid(QStringLiteral("KgAFtrekbaarLening"), kStudiejaarVelden);
    }

public:
    void Koppel(int persoon) override
    {
        TSpecialePagina::Koppel(persoon);
        TAangifteTabellen& t = AangifteTabellen();
        for (int r = 0; r < studie::Rijen; ++r) {
            // A copy of the entry, because the shared table is constant and the row differs per
            // pass.
            for (TRijVeld v : kStudieVelden) {
                v.rij = r;
                // The record holds the rows of both persons; the base offset picks person and row,
                // and the entry's offset the field within it.
                KoppelRijVeld(m_beurs, v, t.Studiefinanciering, studie::RijOffset(persoon, r));
            }
            for (TRijVeld v : kStudiejaarVelden) {
                v.rij = r;
                KoppelRijVeld(m_lening, v, t.Studiekosten, studie::SlotOffset(persoon, r));
            }
        }
    }

private:
    // Makes a grid with one column per entry, so the column numbers in the table must run from 0
    // up without gaps. It starts as a number grid; the columns with a length other than 0 are then
    // turned into text.
    TKolomGrid* MaakStudieGrid(const QString& naam, const std::vector<TRijVeld>& velden)
    {
        QStringList koppen;
        for (const TRijVeld& v : velden) koppen << QString::fromUtf8(v.control);
        TKolomGrid* grid = MaakGrid(naam, static_cast<int>(velden.size()), studie::Rijen, false, BijschriftVan(naam), koppen);
        for (const TRijVeld& v : velden) {
            if (v.lengte != 0) {
                grid->SetKolomValidatie(v.kolom, valTekst);
                // A text column is as wide as its field (a letter, a year
                // label, a date) so that the grid fits the page; what may
                // be typed into it stays as long as before.
                TColObject& kolom = grid->Kolom(v.kolom);
                // Read before the width is set, so that the old input length can be put back
                // afterwards.
                const int invoer = kolom.InvoerLengte();
                kolom.SetMaxKars(v.lengte == Teken ? 1 : v.lengte);
                kolom.SetMaxIntikLengte(invoer);
            }
            // The offset alone is not enough: a field of the other table may lie at the same
            // offset in its own row, hence the test on the table as well.
            if (v.offset == studie::Beginjaar && &velden == &kStudieVelden) grid->SetKolomValidatie(v.kolom, valJaarInt);
        }
        grid->SetSizeGridGoed();
        return grid;
    }

    TKolomGrid* m_beurs = nullptr;
    TKolomGrid* m_lening = nullptr;
};

}  // namespace

// Adds the pages in the order of SpecialeDozen. The types with a class of their own come first,
// then the row lists, and what is left gets the general page if it has bindings. A box with none
// of these gets no page, and SpecialePagina then returns null for it.
void VoegSpecialePaginasToe(QStackedWidget* notebook, TTavBasisForm* form)
{
    for (const TSpecialeDoos& d : SpecialeDozen()) {
        const QString doos = QString::fromLatin1(d.doos);
        TSpecialePagina* pagina = nullptr;
        if (d.soort == 115) {
            pagina = new TGezamenlijkePagina(doos, form, notebook);
        } else if (d.soort == 143) {
            pagina = new TStudiePagina(doos, form, notebook);
        } else {
            for (const TRijPaginaSoort& r : kRijPaginas)
                if (r.soort == d.soort) pagina = new TRijPagina(doos, r, form, notebook);
            // Tested after the row lists, so a row-list box that also has bindings still gets its
            // TRijPagina.
            if (!pagina && !KoppelingenVanDoos(doos).empty()) pagina = new TSpecialePagina(doos, d.soort, form, notebook);
        }
        if (pagina) notebook->addWidget(pagina);
    }
}

// Searches by box code and returns the first match, or null. Widgets in the notebook of another
// class are skipped, so it may hold other pages too.
TSpecialePagina* SpecialePagina(QStackedWidget* notebook, const QString& doos)
{
    for (int i = 0; i < notebook->count(); ++i)
        if (auto* pagina = qobject_cast<TSpecialePagina*>(notebook->widget(i)); pagina && pagina->Doos() == doos)
            return pagina;
    return nullptr;
}
