/*
 * Matches one field value against a search text according to the field kind, keeps the type-ahead
 * text between key presses and translates between the search dialog's codes and the list's. Only
 * TTypeAhead keeps state between calls. A text from the dialog goes through ControleerZoekTekst
 * first, which may rewrite it, and it is the rewritten text that belongs in the search.
 */
#include "controls/dblijstzoeken.h"

#include "foundation/datums.h"
#include "foundation/getallen.h"
#include "foundation/tavfout.h"
#include "foundation/tekstfuncties.h"
#include "foundation/waardetypen.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace {

// ASCII only: CheckGevonden drops an accented letter such as "é" from a value unless the search
// text contains it too.
bool IsLetterOfCijfer(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The day number of a field value on the program's date scale.
bool DagVan(const QVariant& waarde, long double& dag)
{
    if (waarde.isNull()) return false;
    QDate d;
    if (waarde.typeId() == QMetaType::QDate) {
        d = waarde.toDate();
    } else if (waarde.typeId() == QMetaType::QDateTime) {
        d = waarde.toDateTime().date();
    } else if (waarde.typeId() == QMetaType::QString) {
        const QString t = waarde.toString();
        // Ten characters hold the date part, so "2024-03-05 14:30" still gives its day.
        d = QDate::fromString(t.left(10), Qt::ISODate);
        if (!d.isValid()) return false;
    } else {
        bool ok = false;
        const double v = waarde.toDouble(&ok);
        if (!ok) return false;
        // The floor drops the time of day: 45000.75 gives 45000.
        dag = std::floor(static_cast<long double>(v));
        return true;
    }
    if (!d.isValid()) return false;
    // Days are counted from 30 December 1899, so 1 January 1900 is day 2.
    dag = static_cast<long double>(QDate(1899, 12, 30).daysTo(d));
    return true;
}

}  // namespace

bool CheckGevonden(int soort, const QVariant& waarde, const QString& zoekTekst)
{
    switch (soort) {
    case veldsoort::Tekst: {
        QString v;
        // With search text "janp" the value "Jan-Piet" becomes "janpiet" and matches; with "n-p"
        // the hyphen is kept and it matches as well.
        for (const QChar c : waarde.toString().trimmed().toLower())
            if (IsLetterOfCijfer(c) || zoekTekst.contains(c)) v += c;
        if (zoekTekst.size() <= 2) return v.startsWith(zoekTekst);
        return v.contains(zoekTekst);
    }
    case veldsoort::Getal: {
        int32_t gezocht = 0;
        if (!TekstNaarIntOk(zoekTekst, gezocht) || waarde.isNull()) return false;
        bool ok = false;
        const qlonglong v = waarde.toLongLong(&ok);
        return ok && v == gezocht;
    }
    case veldsoort::Datum: {
        long double dag = 0;
        if (!DagVan(waarde, dag)) return false;
        try {
            const TDatumTijd gezocht = TekstNaarDatumTijd(AlleenCijfers(zoekTekst));
            // Adding a half before the floor rounds the search date to its nearest whole day, so a
            // tiny fraction below 45000 still compares as 45000.
            return std::floor(static_cast<long double>(gezocht) + 0.5L) == dag;
        } catch (const std::exception&) {
            return false;
        }
    }
    default:
        throw ETavFout(QStringLiteral("Foutief veldtype in ZoekDeKlant.CheckGevonden"));
    }
}

TTypeAhead::Stap TTypeAhead::Letter(QChar letter, qint64 nuMs)
{
    Stap s;
    // The caller must report each search through Resultaat, because a miss makes the next letter
    // start afresh. After a hit at 1000 ms, a letter at 2400 extends the text and one at 2500 does
    // not.
    if (m_gevonden && nuMs - m_laatste < kTypeAheadPauzeMs) {
        m_tekst += letter;
        s.VanafHuidige = true;
    } else {
        m_tekst = QString(letter);
        s.VanafHuidige = false;
    }
    m_laatste = nuMs;
    s.Tekst = m_tekst;
    return s;
}

QString WerkbladNaam(const QString& caption)
{
    static const QString verboden = QStringLiteral("*/?[\\]");
    QString naam;
    for (const QChar c : caption)
        if (c >= u' ' && c <= u'~' && !verboden.contains(c)) naam += c;
    // The cut comes after the filtering, so removed characters do not count towards the 31.
    return naam.left(31);
}

QString ControleerZoekTekst(int soort, QString& tekst)
{
    if (soort == veldsoort::Getal) {
        int32_t getal = 0;
        if (!TekstNaarIntOk(tekst, getal)) return QStringLiteral("U heeft geen geldig getal ingevoerd");
    } else if (soort == veldsoort::Datum) {
        // The date is rewritten in the caller's string.
        if (!NormaliseerDatumInvoer(tekst, valDatumEE)) return QStringLiteral("U heeft een ongeldige datum ingevuld");
    }
    return {};
}

int ZoekRichtingVanItem(int item)
{
    switch (item) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 0;
    default:
        throw ETavFout(QStringLiteral("Foutieve ItemIndex in rgRichting"));
    }
}

int ItemVanZoekRichting(int richting)
{
    switch (richting) {
    case 0:
        return 2;
    case 1:
        return 0;
    case 2:
        return 1;
    default:
        throw ETavFout(QStringLiteral("Foutieve value in SetZoekRichting"));
    }
}
