#pragma once

// The pages of the annual-accounts screen that are not a card box: built
// from one table of page lines. A line is a heading, a general field of the
// annual accounts (typed text, a date or a choice stored as the lower-case
// first letter), a field of a row table (text, date, amount, choice or a
// country code with its list on Ctrl+L), an entered detail amount, a box
// of the section with its fiscal totals (linked to the box), a derived
// statement row in two or four
// columns, a VAT figure or rate, the VAT periods (months or quarters by
// general field 7), a line shown only while a field holds "j", a pair of
// declarant and partner values of the enterprise's share record or link
// record, the person the annual accounts belong to, a field shown only when
// filled, the annual accounts' document name, the statement's title, a warning shown by a rule of the
// share pages, the reference to the capital comparison, the capital and profit
// left after the owners' shares, the page's command buttons, column headings,
// a row of the fiscal capital (end, change of the reserve, start), a figure
// of the return per person (the declarant's and the partner's), or a link to
// another page with an indicator that
// is filled when the total it names is not zero. Every value is read from the current
// enterprise's areas when the page binds and written back when the user
// leaves a field: amounts and dates as the grids read them, a text they
// refuse reported and the old value kept (jaarstukinvoer.h).

#include "foundation/recordbytes.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QGridLayout;

struct TPaginaRegel {
    enum Soort { Kop, Veld, Keuze, Detail, Doos, Post2, Post4, Totaal2, Btw, BtwInvoer, Link, RijTekst, RijBedrag, RijKeuze, BtwTarief, BtwPerioden, AlsVeld, Aandeel2, Link2, Perc2, LinkKeuze2, Eigenaar, VeldTekst, DocumentNaam, Melding, Verwijzing, Resteert, Knoppen, Koppen, Vermogen, Aangifte2, StaatTitel, Personen, Datum, RijDatum, RijLand };
    Soort soort;
    const char* tekst;   // caption (for a box the code it links to)
    int a = 0;           // field, detail row, box item base, statement row, total or VAT offset
    int b = 0;           // second total of Totaal2; the text length of a row field; the last day of the financial year beside its first (Datum)
    // The options of a choice, separated by "|"; the target of a link (also
    // of a caption of a detail amount, a statement row or a row of totals).
    const char* opties = "";
    // A box row's detail row shown beside its totals (Doos); the column pair
    // of a capital row (Vermogen: 3 fiscal, 2 fiscal adjustment).
    int c = 0;
    // How a box row shows its detail row: 1 entered cost and residual value,
    // 2 the same computed, 3 the one-letter text; the reserve (1..3) whose
    // change a capital row shows; a linked pair (Link2) of 1 is the
    // declarant's and the partner's figure, the partner's shown only with a partner.
    int d = 0;
    // The target of a link line's indicator (none when empty).
    const char* doel2 = "";
};

// The row tables: one row of 50 shown at a time, its cursor kept with the
// annual accounts.
enum class TRijTabel { Geen, OnttrokkenPanden, IngebrachtePanden, Percelen };

struct TPaginaDef {
    const char* code;
    const char* titel;
    std::vector<TPaginaRegel> regels;
    bool resultaat = false;  // profit-and-loss headings ("Dit jaar", "Vorig jaar")
    TRijTabel tabel = TRijTabel::Geen;
    const char* rijNaam = "";  // "Pand nr. ", "Perceel nr. "
};

const std::vector<TPaginaDef>& JaarstukPaginaDefs();

class TJaarstukPagina : public QWidget {
    Q_OBJECT
public:
    TJaarstukPagina(const TPaginaDef& def, QWidget* ouder);

    // Makes the page's controls, once (the page is made when first shown or
    // bound); then tells OnInhoudGebouwd.
    void Bouw();
    bool IsGebouwd() const { return m_gebouwd; }
    std::function<void(QWidget*)> OnInhoudGebouwd;
    // Reads every value from the areas of the current enterprise.
    void Koppel();
    void ZetAlleenLezen(bool alleenLezen);
    // Link labels go to the box they name.
    std::function<void(const QString&)> OnLink;
    // Follows a link: a box of the annual accounts by its own table-of-contents
    // text, so that it cannot land on a return box whose code ends the same way.
    void GaNaar(const QString& doel);
    // After a value was written: the screen recalculates and refreshes.
    std::function<void()> OnGewijzigd;
    // Row tables: a move of the cursor, allowed only when the active field
    // is committed; the screen then refreshes.
    std::function<bool()> OnRondInvoerAf;
    std::function<void()> OnVerversen;
    void VorigeRij() { VerplaatsRij(-1); }
    void VolgendeRij() { VerplaatsRij(1); }
    QWidget* VorigeKnop() const { return m_vorige; }
    QWidget* VolgendeKnop() const { return m_volgende; }
    // The page's command buttons (the line Knoppen), by name: "bbImport",
    // "bbDocumentEigenschappen", "bbOntgrendelen"; clicked through OnKnop.
    std::function<void(const QString& naam)> OnKnop;

private:
    int& Cursor() const;
    ib::TRecordBytes& Rij() const;
    void VerplaatsRij(int stap);

    const TPaginaDef& m_def;
    QWidget* m_vorige = nullptr;
    QWidget* m_volgende = nullptr;
    std::vector<std::function<void()>> m_lezers;
    std::vector<QWidget*> m_invoer;
    bool m_alleenLezen = false;
    bool m_gebouwd = false;
};
