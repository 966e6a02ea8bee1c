/*
 * Holds the rules of a data grid apart from the grid itself: building the ORDER BY clause, storing
 * and restoring the order and widths of columns, checking a typed width and splitting titles.
 * GeefKolomInstellingen and ZetKolomInstellingen are each other's reverse and must keep the same
 * separators.
 */
#include "controls/dbgridinstellingen.h"

#include "foundation/getallen.h"

#include <QRegularExpression>

bool IsSorteerbareVeldNaam(const QString& veld)
{
    // Takes a plain name or one with a single prefix: "klant.naam" passes, "a.b.c" and "naam desc"
    // do not. ZetSortering puts the names into SQL as they are, so this pattern limits what gets
    // there.
    static const QRegularExpression naam(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return naam.match(veld).hasMatch();
}

void ZetSortering(TDbSortering& s, const QString& velden, const QString& gemapt, int richting)
{
    s.SortVeld = velden;
    QStringList delen;
    for (const QString& deel : gemapt.split(QLatin1Char(','))) {
        const QString t = deel.trimmed();
        if (t.isEmpty()) continue;
        if (!IsSorteerbareVeldNaam(t)) {
            // One bad name drops the whole sorting, not just that field.
            delen.clear();
            break;
        }
        delen << t;
    }
    if (delen.isEmpty()) {
        s.SortVeld.clear();
        s.OrderBy.clear();
        return;
    }
    const QString kop = QStringLiteral(" ORDER BY ");
    QString woord;
    if (richting == 1) {
        woord = QStringLiteral(" DESC");
    } else if (richting == 2) {
        woord = QStringLiteral(" ASC");
    } else {
        // Sorting again on the same first field turns the direction: " ORDER BY naam ASC" becomes
        // " ORDER BY naam DESC". The space after the name keeps "naam" from matching "naam2".
        const bool zelfde = s.OrderBy.startsWith(kop + delen.first() + QLatin1Char(' '));
        woord = zelfde && s.OrderBy.contains(QStringLiteral(" ASC")) ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    }
    s.SortRichting = woord == QStringLiteral(" DESC") ? 1 : 2;
    QString order = kop + delen.first() + woord;
    for (qsizetype i = 1; i < delen.size(); ++i) order += QStringLiteral(", ") + delen.at(i) + woord;
    s.OrderBy = order;
}

void GeefKolomInstellingen(const std::vector<TDbKolom>& kolommen, QString& namen, QString& breedten)
{
    namen.clear();
    breedten.clear();
    for (const TDbKolom& k : kolommen) {
        // A column without a field name is stored as "-", because an empty part ends the reading
        // in ZetKolomInstellingen.
        namen += (k.VeldNaam.isEmpty() ? QStringLiteral("-") : k.VeldNaam) + QLatin1Char(';');
        breedten += QString::number(k.Breedte) + QLatin1Char(';');
    }
}

void ZetKolomInstellingen(std::vector<TDbKolom>& kolommen, const QString& namen, const QString& breedten)
{
    if (namen.isEmpty() || breedten.isEmpty()) return;
    const QStringList n = namen.split(QLatin1Char(';'));
    const QStringList b = breedten.split(QLatin1Char(';'));
    for (qsizetype i = 0; i < qsizetype(kolommen.size()); ++i) {
        QString naam = i < n.size() ? n.at(i).trimmed() : QString();
        // The closing semicolon leaves an empty last part, which stops the loop here; columns not
        // named stay behind the placed ones.
        if (naam.isEmpty()) break;
        int32_t breedte = 0;
        if (i >= b.size() || !TekstNaarIntOk(b.at(i).trimmed(), breedte)) break;
        if (naam == QStringLiteral("-")) naam.clear();
        // Width 0 is kept as 0, and a negative one becomes 0 below.
        if (breedte > 0 && breedte < kMinimaleKolomBreedte) breedte = kMinimaleKolomBreedte;
        for (qsizetype j = 0; j < qsizetype(kolommen.size()); ++j) {
            if (kolommen[j].VeldNaam != naam) continue;
            // Copied before erase, which destroys the element. With columns A, B, C and names
            // "C;A;B;" the first round gives C, A, B.
            TDbKolom k = kolommen[j];
            k.Breedte = breedte < 0 ? 0 : breedte;
            kolommen.erase(kolommen.begin() + j);
            kolommen.insert(kolommen.begin() + i, k);
            break;
        }
    }
}

TKolomBreedteControle ControleerKolomBreedte(const QString& tekst)
{
    TKolomBreedteControle c;
    int32_t w = 0;
    if (!TekstNaarIntOk(tekst.trimmed(), w) || w >= 1000 || w < 0) {
        c.Melding = QStringLiteral("Onjuiste waarde ingevuld");
        return c;
    }
    c.Ok = true;
    c.Breedte = w;
    // Too narrow is not refused: Ok stays true, the width is raised and Melding tells so.
    if (w < kMinimaleKolomBreedte) {
        c.Breedte = kMinimaleKolomBreedte;
        c.Melding = QStringLiteral("Een kolom moet minimaal ") + QString::number(kMinimaleKolomBreedte) +
                    QStringLiteral(" pixels breed zijn");
    }
    return c;
}

QString KolomTitel(const TDbKolom& k)
{
    const QString t = k.Titel.trimmed();
    return t.isEmpty() ? k.VeldNaam : t;
}

QString KolomTitelZonderTekens(const TDbKolom& k)
{
    QString t = KolomTitel(k);
    t.remove(QLatin1Char('-'));
    t.remove(QLatin1Char('_'));
    return t;
}

QString TitelRegel(const QString& titel, int regel)
{
    const qsizetype p = titel.indexOf(QLatin1Char('_'));
    if (regel == 1) return p < 0 ? titel : titel.left(p);
    // Only the first underscore splits: "Datum_in_dienst" gives "Datum" and "in_dienst".
    return p < 0 ? QString() : titel.mid(p + 1).trimmed();
}
