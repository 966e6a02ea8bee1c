/*
 * Holds the rules behind the grid's context menu and block commands as functions that work on
 * their arguments alone. One table supplies captions and shortcuts, and BepaalPopupStaat turns a
 * snapshot of the grid into two flags per entry. The remaining functions measure or build block
 * texts and judge cells by their column kind.
 */
#include "controls/gridbewerken.h"

namespace {
// Indexed by TPopupItem, so the rows must keep the order of that enum; a new entry needs its row
// at the same place.
const std::array<TPopupItemInfo, piAantal>& Items()
{
    static const std::array<TPopupItemInfo, piAantal> items{{
        {"&Ongedaan maken", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"&Kopieer", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"&Plak", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"K&nip", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"-", QKeySequence()},
        {"&Invoegen blanco regel", QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {"&Leegmaken regel", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {"-", QKeySequence(Qt::CTRL | Qt::Key_G)},
        {"&Euro naar gulden", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"&Gulden naar euro", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"&Rekenmachine", QKeySequence(Qt::Key_F5)},
        {"&Datum vandaag", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"Land&code", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {"Omzetten naar IBAN", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"&Kalender", QKeySequence(Qt::CTRL | Qt::Key_K)},
        {"-", QKeySequence()},
        {"Kopieer/wis &meerdere cellen...", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"&Doorkopieren", QKeySequence()},
    }};
    return items;
}

// Counts on the number kinds standing together in TvalType, from valPosInt up to valInt64.
bool IsGetalSoort(TvalType s) { return s >= valPosInt && s <= valInt64; }
bool IsTekstSoort(TvalType s) { return s == valTekst || s == valTekstMetAcc; }
}  // namespace

// An index outside the table throws std::out_of_range, so the -1 of PopupItemVoorToets must be
// tested first.
const TPopupItemInfo& PopupItemInfo(int item) { return Items().at(static_cast<size_t>(item)); }

int PopupItemVoorToets(const QKeySequence& toets)
{
    for (int i = 0; i < piAantal; ++i)
        if (!Items()[static_cast<size_t>(i)].Sneltoets.isEmpty() && Items()[static_cast<size_t>(i)].Sneltoets == toets)
            return i;
    return -1;
}

TPopupStaat BepaalPopupStaat(const TPopupContext& c)
{
    TPopupStaat s;
    if (c.KolomReadonly) return s;  // nothing is offered on a read-only column
    for (int i = piOngedaanMaken; i <= piScheiding2; ++i) s.Zichtbaar[static_cast<size_t>(i)] = true;
    s.Zichtbaar[piRekenmachine] = true;
    // Everything starts enabled and the exceptions follow. A hidden entry can therefore still be
    // marked enabled, and a caller has to look at both arrays.
    s.Ingeschakeld.fill(true);
    s.Ingeschakeld[piOngedaanMaken] = c.UndoBeschikbaar;
    s.Ingeschakeld[piKopieer] = c.Selectie;
    s.Ingeschakeld[piPlak] = c.EditModus && c.KlembordTekst;
    s.Ingeschakeld[piKnip] = c.EditModus && c.Selectie;
    s.Ingeschakeld[piInvoegenRegel] = c.RijCount > 1;
    s.Ingeschakeld[piLeegmakenRegel] = c.KolomCount > c.FixedCols && c.RijCount > 0;
    const bool getal = c.EditModus && IsGetalSoort(c.Soort);
    s.Zichtbaar[piEuroNaarGulden] = getal;
    s.Zichtbaar[piGuldenNaarEuro] = getal;
    s.Zichtbaar[piKalender] = c.EditModus && (IsTekstSoort(c.Soort) || c.Soort == valDatumEE);
    s.Zichtbaar[piDatumVandaag] =
        c.EditModus && (IsTekstSoort(c.Soort) || c.Soort == valDatum || c.Soort == valDatumEE);
    s.Zichtbaar[piLandCode] = c.EditModus && IsTekstSoort(c.Soort) && c.MaxKars == 3;
    s.Zichtbaar[piIBAN] = false;
    const bool meer = c.RijCount > 1 || c.KolomCount > 1;
    s.Zichtbaar[piScheiding3] = meer;
    s.Zichtbaar[piMeerdereCellen] = meer;
    // The last row has nothing below it to copy to: with five rows, rows 0 to 3 offer this and row
    // 4 does not.
    s.Zichtbaar[piDoorkopieren] = c.EditModus && c.RijCount > 1 && c.HuidigeRij < c.RijCount - 1;
    return s;
}

void BlokOmvang(const QString& tekst, int& kolommen, int& rijen)
{
    const qsizetype eindRegel = tekst.indexOf(u'\r');
    // Only the first line sets the width. "a", Tab, "b", "\r\n" twice over gives two columns and
    // two rows; a text without a carriage return is one row.
    kolommen = static_cast<int>(tekst.left(eindRegel < 0 ? tekst.size() : eindRegel).count(u'\t')) + 1;
    rijen = std::max(1, static_cast<int>(tekst.count(u'\r')));
}

QString LegeBlokTekst(int rijen, int tabs)
{
    // Two rows of one tab measure as two columns by two rows in BlokOmvang. A negative number of
    // tabs counts as zero.
    QString t;
    for (int r = 0; r < rijen; ++r) t += QString(std::max(0, tabs), u'\t') + QStringLiteral("\r\n");
    return t;
}

bool CelTekstIsLeeg(const QString& tekst, TvalType soort, bool alleenLezen)
{
    if (alleenLezen || tekst.trimmed().isEmpty()) return true;
    // For these kinds any visible character is content, even "0". In an amount column "0,00"
    // passes the loop below and counts as empty.
    if (soort == val1KarStr || soort == valJN || IsTekstSoort(soort)) return false;
    for (QChar c : tekst)
        if (!QStringLiteral(" %,-./0").contains(c)) return false;
    return true;
}

int ValutaDecimalen(TvalType soort, int decs)
{
    switch (soort) {
        case valTekst:
        case valTekstMetAcc:
            return 2;
        case valPosInt:
        case valInt:
        case valPosInt64:
        case valInt64:
            return 0;
        case valPosExt:
        case valExt:
            return decs;
        default:
            return -1;
    }
}
