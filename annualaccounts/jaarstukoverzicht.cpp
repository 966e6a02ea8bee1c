/*
 * Builds a text overview of the annual accounts and hands it to the result window.
 * JaarstukOverzichtRegels first recalculates, then prints the main derived items and adds a line
 * for each category whose count of negative amounts is above zero. Those counts are derived in a
 * copy of the enterprise's link record.
 */
#include "annualaccounts/jaarstukoverzicht.h"

#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukmodel.h"
#include "annualaccounts/ondernemingsrecordafleiding.h"
#include "foundation/getallen.h"
#include "foundation/tekstfuncties.h"
#include "returndoc/doostabel.h"
#include "returndoc/ondernemingen.h"

namespace {

// `figuur` numbers a 32-bit count in the link record, at 308 + 4 * figuur: 14 is read at offset
// 364.
struct TCategorie {
    int figuur;
    const char* tekst;
};

// The categories of negative amounts in the order of the overview.
constexpr TCategorie Categorieen[] = {
    {14, "immateriele vaste activa"},
    {36, "materiele vaste activa"},
    {15, "vorderingen en overlopende activa"},
    {46, "overige voorraden"},
    {45, "geactiveerde productie"},
    {16, "overige voorzieningen"},
    {40, "langlopende schulden"},
    {37, "omzet of overige opbrengsten"},
    {38, "subsidies "},
    {17, "boekwinst op activa"},
    {12, "boekverlies op activa"},
    {18, "afschrijvingen"},
    {39, "financiele baten (rente, dividend, vordering, kwijstchelding)"},
    {19, "buitengewone baten"},
    {20, "buitengewone lasten"},
};

// Columns 2 and 5, the fiscal adjustments, are left out. The widths 14 and 10 match the indent and
// captions of the two heading lines.
QString Regel(const char* label, int item)
{
    const TJaarstukData& d = Jaarstukdata();
    QString regel = VulRechtsSpaties(QString::fromLatin1(label), 14);
    for (int kolom : {1, 3, 4, 6}) regel += IntNaarTekstPunten(d.Post(item, kolom), 10);
    return regel;
}

}  // namespace

QStringList JaarstukOverzichtRegels()
{
    TelJaarstukOp();
    QStringList regels;
    const QString inspring(14, QLatin1Char(' '));
    regels << inspring + QStringLiteral("            Dit jaar          Vorig jaar")
           << inspring + QStringLiteral("      Comm   Fiscaal      Comm   Fiscaal") << Regel("Activa", 21020)
           << Regel("Passiva", 21021) << Regel("Verschil", 21041) << QString() << Regel("Resultaat", 21022) << QString();
    // The counts as the current enterprise's link record holds them after
    // its derivation; taken from a copy, so the record itself is left alone.
    TOnderneming kopie;
    TOndernemingen& lijst = Ondernemingen();
    // Without a current enterprise the derivation starts from an empty TOnderneming.
    if (lijst.HuidigeIndex() >= 0) kopie.Link = lijst.HuidigeOnderneming().Link;
    LeidOndernemingsrecordAf(kopie);
    for (const TCategorie& c : Categorieen)
        if (kopie.Link.Int32(308 + 4 * c.figuur) > 0)
            regels << QStringLiteral("Negatief totaal bij: ") + QString::fromLatin1(c.tekst);
    return regels;
}

void ToonJaarstukOverzicht()
{
    const QStringList regels = JaarstukOverzichtRegels();
    // The lines are built before this test, so the recalculation takes place even when no result
    // window is connected.
    if (TotalenDiensten().toonResultaten) TotalenDiensten().toonResultaten(regels, QStringLiteral("Overzicht jaarstukken"));
}
