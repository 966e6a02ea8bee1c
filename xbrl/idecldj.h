#pragma once

// TIDeclDJ: the part writer of the declaration itself, cube "A", part name
// "IDecl". Its Bouw writes the facts of the return of the instance's person
// for the tax year in a fixed order, section by section of the return: the
// message kind, the software and consultant facts, the personal data, the
// residence and migration questions and the partner questions, and the
// repeating groups of the return as tuples, one per detail row.
//
// Every writer answers success; the first failure ends the part (the tuple
// or group stays open) and the build yields no instance. Faults in the data
// become messages in the builder's list.
//
// The row-based tuple writers all follow one pattern and are driven by one
// table of tuple definitions (declspecificaties.cpp); the tuples that read
// other data or nest an address are written by their own routines
// (declbijzondertuples.cpp).

#include "xbrl/xbrlicust.h"

#include <QString>
#include <QStringList>

class TIDeclDJ : public TXBRL_ICust {
public:
    TIDeclDJ();

    bool Bouw() override;
    // Opens the group `id`, writes all sections in order and closes it.
    bool SchrijfFeiten(int id);
    bool SchrijfHuwelijkseStaat();
    bool SchrijfNonDiscriminatieLand();

    // --- Row-based tuples -------------------------------------------------------
    // Writes the tuple `tupleId` for row `regel` (1..count) of the
    // detail rows by the tuple's definition; true also when its guard
    // skips the row. Raises ETavFout for a tuple without a definition.
    bool SchrijfSpecificatieTuple(int regel, int tupleId);
    // The tuple for every collected row, 1 to the count, in order.
    bool SchrijfSpecificatieTuples(int tupleId);

    // --- Tuples from other data -------------------------------------------------
    // The address tuple of AdresGegevens inside the open tuple (the
    // enclosing tuple's id is not needed: the address concepts are shared).
    bool SchrijfAdres(int ouderId);
    bool SchrijfBeroepsorganisatie(int nr, int tupleId);
    // Country of residence n (0..3) of the part's person.
    bool SchrijfWoonland(int n, int tupleId);
    bool SchrijfVertegenwoordiger(int nr, int tupleId);
    bool SchrijfHoofdverblijf(int regel, int tupleId);
    bool SchrijfPriveGebruikWoning(int regel, int tupleId);
    // Study year nr (1..10) of the part's person with its study periods.
    bool SchrijfStudiejaar(int nr, int tupleId);
    // Alimony recipient nr (0..1) of the part's person.
    bool SchrijfAlimentatieOntvanger(int nr, int tupleId);
    // Own-home loan nr (1..20) of person `eigenaar` from a lender without
    // administration duty.
    bool SchrijfLeningAnderen(int nr, int tupleId, int eigenaar);
    // The agricultural activities of the current enterprise's annual accounts.
    bool SchrijfLandbouw(int nr, int tupleId);

    // The id of a concept by its element name: at top level, or as a member
    // of tuple `ouderId`. Raises ETavFout when there is none (a programming error).
    static int Begrip(const char* naam, int ouderId = 0);

    // --- Insurance, trust capital, preserved income, foreign income, profit -------
    // National insurances and the contribution base, trust capital, revision
    // interest and preserved income, the Belgian and German treaties, relief
    // for income taxed elsewhere, the Dutch share of world income and the
    // income-related health-insurance contribution.
    bool SchrijfVerzekeringEnBuitenland();
    bool SchrijfVolksverzekeringen();
    bool SchrijfPremiegrondslag();
    bool SchrijfAfgezonderdVermogen();
    bool SchrijfConserverendeAanslag();
    bool SchrijfBelgieEnDuitsland();
    bool SchrijfBelastingElders();
    bool SchrijfWereldinkomenEnZvw();
    // The profit from business of a person who files a profit return, and the
    // agricultural rows of each of his enterprises with annual accounts.
    bool SchrijfWinstUitOnderneming();
    bool SchrijfVermogensvergelijking();
    bool SchrijfOnttrekkingenEnVrijstellingen();
    bool SchrijfInvesteringenEnReserves();
    bool SchrijfWinstEnAftrekken();
    bool SchrijfLandbouwPerOnderneming();
    // Collects the rows of `code` (limit 99) for `persoon` and writes tuple
    // `tuple` for each; `kolommen` "All" takes every amount column.
    bool SchrijfCodeTuples(int persoon, int tekstVariant, int indeling, const char* code, int kaartSoort,
                           const char* tuple, int modus = 0, const QString& kolommen = QString());
    // The tuple `tuple` for rows 1..aantal of the buffer.
    bool SchrijfTuples(int aantal, const char* tuple);
    // The first texts of the rows of `code` of `persoon`, each preceded by
    // `blanco` blanks, as one text (empty without rows).
    static QString EersteTeksten(int persoon, const char* code, int kaartSoort, int blanco);
    // The card kind of the part's person: 12 for an M-form filer, otherwise 0.
    int KaartSoort() const;
    // The person, or 2 (both) for fiscal partners in section 1.
    int VerzamelPersoon() const;

protected:
    // The message kind, software, consultant, personal, residence and partner facts.
    bool SchrijfKop();

private:
    bool SchrijfPartnerVragen();
    bool SchrijfDatum(const QString& datum, int id);  // through the date check
    bool IsCofM() const;

    // --- Income, own home, box 2 and 3, deductions and tax credits -------------
public:
    // Each writes its sections of the return in order; false at the first
    // failing writer or tuple writer.
    bool SchrijfInkomen();          // income summary, box 1 and the wide revaluation
    bool SchrijfEigenWoningBox2();  // own home, its sale, preserved income and box 2
    bool SchrijfBox3();             // savings and investments
    bool SchrijfAftrekposten();     // personal deductions, tax credits, green investments
    // The layout (and switch) of a pair of previous-year (a) and current-year
    // (b) totals of the person's block: 0 both below 2,500, 23 both at least
    // 2,500, 3 only b, 2 only a.
    int RegelSoortDrempel2500(int a, int b) const;
    // The number of rows of annuities redeemed under wage tax that
    // SchrijfInkomen wrote; the revision-interest fact is forced when there were any.
    int AantalAfkoopRegels() const { return m_aantalAfkoopRegels; }
    void ZetAantalAfkoopRegels(int n) { m_aantalAfkoopRegels = n; }

private:
    // The person's calculation section.
    int Variant() const;
    // Flag k of the person's block (plus an offset) in his calculation section.
    bool RubriekGevuld(int vlag, int blokVerschuiving = 0) const;
    // Facts at top level by element name.
    bool Bedrag(const char* naam, long double waarde, bool geforceerd = false);
    bool BedragVorigJaar(const char* naam, long double waarde);
    // "j" only when `ja` holds; otherwise no fact.
    bool JaAls(const char* naam, bool ja);
    // The tuple for rows 1..aantal of the buffer, numbered first when asked.
    bool SchrijfRegelTuples(const char* tuple, int aantal, bool genummerd = false);
    // Collects the rows of `code` (limit 99) and writes them as `tuple`. The
    // person defaults to the part's person with card kind 12 for an M-form
    // filer, 0 otherwise; text variant 2 also takes each card's second text.
    bool SchrijfRegels(const char* tuple, const char* code, int indeling, bool genummerd = false, int modus = 0,
                       int persoon = -1, int kaartSoort = -1, int tekstVariant = 0);
    bool SchrijfEigenWoning();
    bool SchrijfSchuldRegels(const char* tuple, const char* code, int eigenIndeling, int partnerIndeling);
    // The loans of other lenders that are in the return, when the deductible
    // interest of the person's (or the partners' joint) block is positive.
    bool SchrijfLeningenAnderen();
    bool SchrijfAlimentatie();
    bool SchrijfAlimentatieAftrek();
    int m_aantalAfkoopRegels = 0;
};

// x for person 0, 1 - x for person 1: a person's part of a division.
long double AandeelOfRest(int persoon, long double x);

// A ratio text as the exchange-rate fact wants it: a value 0..99.99999999
// with eight decimals and a "." ("05.50000000"); any other value, and a text
// that is no number, "00.00000000".
QString VerhoudingTekst(const QString& tekst);

// The tuple elements of the row-based tuple writers, in table order.
QStringList SpecificatieTupleNamen();
