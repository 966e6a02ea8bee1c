/*
 * Holds the naming rules and database steps behind the document properties, without any user
 * interface. A typed name is filtered, trimmed and given the old extension, and then compared with
 * the current name and the active documents. DocumentNaamFout makes the binding check and
 * BergDocumentEigenschappen repeats it before storing, while NaamControleTekst only gives a hint
 * during typing. Problems with a name come back as text, where empty means accepted.
 */
#include "shell/documenteigenschappen.h"

#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/documenten.h"
#include "database/documentgroepen.h"
#include "database/documentkoppelingen.h"
#include "database/modulestaat.h"
#include "database/gebruikers.h"
#include "database/sqlbuilders.h"
#include "database/tavdataset.h"

#include <QDateTime>
#include <QList>
#include <QPair>

namespace {

// The last dot counts and is part of the result: "a.b.doc" gives ".doc", and a name without a dot
// gives nothing.
QString Extensie(const QString& naam)
{
    const qsizetype punt = naam.lastIndexOf(QLatin1Char('.'));
    return punt < 0 ? QString() : naam.mid(punt);
}

QString ZonderExtensie(const QString& naam)
{
    const qsizetype punt = naam.lastIndexOf(QLatin1Char('.'));
    return punt < 0 ? naam : naam.left(punt);
}

// Returns the number of active documents with this name and kind; id receives the ID found by the
// search.
int AantalMetNaam(TTavDataModule& dm, const QString& naam, const QString& soort, qint64& id)
{
    int aantal = 0;
    id = ZoekDocumentOpNaam(dm, naam, soort, ActieveDocumentFlags(), aantal);
    return aantal;
}

}  // namespace

bool IsToegestaanNaamTeken(QChar teken)
{
    const char16_t c = teken.unicode();
    // The gaps are the rule: 34, 42, 46, 47, 58, 60, 62, 63, 92 and 124 are left out, as is
    // everything below 32 or above 126. The dot (46) is among them, so a typed name cannot bring
    // its own extension, and accented letters are dropped too.
    return c == 32 || c == 33 || (c >= 35 && c <= 41) || (c >= 43 && c <= 45) || (c >= 48 && c <= 57) || c == 59 ||
           c == 61 || (c >= 64 && c <= 91) || (c >= 93 && c <= 123) || c == 125 || c == 126;
}

QString ToegestaneNaamTekens(const QString& naam)
{
    QString uit;
    for (QChar c : naam)
        if (IsToegestaanNaamTeken(c)) uit += c;
    return uit;
}

// Flag 1 is the ordinary state and needs no text. An unknown flag shows its number, so 7 gives
// "FLAG = 7".
QString DocumentStatusTekst(int flag)
{
    switch (flag) {
        case 0: return QStringLiteral("Document is gemarkeerd als VERWIJDERD");
        case 1: return {};
        case 2: return QStringLiteral("Geconverteerd, nog niet in gebruik genomen");
        case 3: return QStringLiteral("Gemigreerd naar on-line");
        default: return QStringLiteral("FLAG = ") + QString::number(flag);
    }
}

QString DubbelTekst(int aantal)
{
    return aantal < 2 ? QString() : QStringLiteral("Komt ") + QString::number(aantal) + QStringLiteral("x voor");
}

QString DocumentNaamVeld(const QString& bestandsnaam) { return ToegestaneNaamTekens(ZonderExtensie(bestandsnaam)); }

// The field " Test: 2 " with current name "oud.doc" becomes "Test 2.doc": the colon goes first,
// then the outer blanks.
QString NieuweDocumentNaam(const QString& veld, const QString& huidigeNaam)
{
    return ToegestaneNaamTekens(veld).trimmed() + Extensie(huidigeNaam);
}

bool IsAndereDocumentNaam(const QString& nieuw, const QString& huidig)
{
    return nieuw.trimmed().compare(huidig.trimmed(), Qt::CaseInsensitive) != 0;
}

QString NaamControleTekst(TTavDataModule& dm, const TTavDocumentRec& rec, const QString& veld)
{
    if (veld.isEmpty()) return QStringLiteral(" << invullen");
    const QString nieuw = NieuweDocumentNaam(veld, rec.Bestandsnaam);
    if (!IsAndereDocumentNaam(nieuw, rec.Bestandsnaam)) return {};
    qint64 id = 0;
    const int aantal = AantalMetNaam(dm, nieuw, rec.SoortDocument, id);
    // A single hit on another document means the name is taken. Otherwise the count decides: 0 or
    // 1 gives no text, 2 gives "Komt 2x voor".
    if (aantal == 1 && id != rec.ID) return QStringLiteral("Bestaat al");
    return DubbelTekst(aantal);
}

QStringList DocumentGebruikersRegels(TTavDataModule& dm, qint64 documentID)
{
    const auto datum = [](const QVariant& v) {
        // An empty or invalid date becomes empty text instead of a made-up day.
        if (v.isNull()) return QString();
        const QDateTime moment = DatumTijdNaarQDateTime(VeldNaarDatumTijd(v, QString()));
        return moment.isValid() ? moment.toString(QStringLiteral("dd-MM-yyyy")) : QString();
    };
    // The rows are read to the end before the users' names are looked up:
    // a forward cursor loses its rows when another statement runs meanwhile.
    QList<QPair<qint64, QString>> rijen;
    {
        TTavDataSet gebruikers(cursorsoort::Vooruit);
        gebruikers.OpenSQL(QStringLiteral(" SELECT *\r\n FROM TavDocumentenGebruikers") +
                           MaakWhere(MaakIntGelijk(QStringLiteral("DocumentID"), documentID)) +
                           QStringLiteral(" ORDER BY DatumMutatie DESC"));
        for (; !gebruikers.Eof(); gebruikers.Next())
            rijen.append({gebruikers.Waarde(QStringLiteral("GebruikerID")).toLongLong(),
                          datum(gebruikers.Waarde(QStringLiteral("DatumInvoer"))) + QStringLiteral("   ") +
                              datum(gebruikers.Waarde(QStringLiteral("DatumMutatie")))});
    }
    QStringList regels;
    // Padding does not shorten: a name over 30 characters stays whole and moves its dates to the
    // right.
    for (const auto& [gebruiker, data] : rijen)
        regels << GetGebruikersNaam(dm, gebruiker).leftJustified(30, QLatin1Char(' ')) + data;
    return regels;
}

QString DocumentNaamFout(TTavDataModule& dm, const TTavDocumentRec& rec, const QString& veld)
{
    // Tests what is left after filtering, so a field of only blanks or forbidden characters also
    // counts as empty.
    if (ToegestaneNaamTekens(veld).trimmed().isEmpty()) return QStringLiteral("U moet een bestandsnaam opgeven");
    const QString nieuw = NieuweDocumentNaam(veld, rec.Bestandsnaam);
    // A change of case only is no new name and needs no uniqueness test.
    if (IsAndereDocumentNaam(nieuw, rec.Bestandsnaam) &&
        ZoekDocumentID(dm, nieuw, rec.SoortDocument, ActieveDocumentFlags()) != 0)
        return QStringLiteral("De opgegeven nieuwe bestandsnaam bestaan al.\r\nKies een andere naam.");
    return {};
}

QString BergDocumentEigenschappen(TTavDataModule& dm, TTavDocumentRec& rec, const QString& veld,
                                  const QString& omschrijving)
{
    // The check comes before any change to rec, so a refused name leaves the caller's record
    // untouched.
    if (const QString fout = DocumentNaamFout(dm, rec, veld); !fout.isEmpty()) return fout;
    rec.Bestandsnaam = NieuweDocumentNaam(veld, rec.Bestandsnaam);
    // The same limit as the length of the dialog's description field.
    rec.Omschrijving = omschrijving.left(50);
    BergOvrDocumentInfo(dm, rec);
    return {};
}

void VerplaatsNaarDocumentgroep(TTavDataModule& dm, qint64 documentID, const QString& tabel)
{
    const qint64 gebruiker = ModuleStaat(dm).HuidigeGebruiker.ID;
    WijzigDocumentgroep(dm, documentID, tabel, true, gebruiker);
    TTavSubDocumentList subDocumenten;
    GetSubDocumenten(dm, documentID, QString(), subDocumenten);
    for (const TTavSubDocumentRec& sub : subDocumenten) WijzigDocumentgroep(dm, sub.ID, tabel, true, gebruiker);
}
