/*
 * Builds SQL text for the lists of requests, status history, assessment copies and documents, and
 * runs none of it. Each statement grows from a field list, joins and a list of conditions that are
 * tied together with AND. The statements carry no ORDER BY; the separate sort functions turn a
 * column name into an expression that fits the table names and aliases of the matching statement,
 * so a changed alias or join must be followed there. The last functions decide on and word the
 * removal of a document.
 */
#include "workflow/statuslijsten.h"

#include "database/sqlbuilders.h"
#include "workflow/ekaalertlijst.h"

#include <QHash>
#include <QStringList>

namespace {

// A column missing from the table is returned unchanged, so only columns needing another
// expression are listed. As the name ends up in SQL, it must be a column name of the program and
// never typed text.
QString Sorteer(const QHash<QString, QString>& tabel, const QString& kolom) { return tabel.value(kolom, kolom); }

}  // namespace

QString OpvragenSQL(qint32 aangifteID, bool alleenOpen, bool inclusiefPrullenbak)
{
    QStringList condities{MaakSleutelGelijk(QStringLiteral("TavOpvraag.AangifteID"), aangifteID)};
    // alleenOpen takes precedence: with both flags true the list still holds only statuses 20 and
    // 30, and the recycle bin flag has no effect. With both false, only status 10 is left out.
    if (alleenOpen)
        condities << MaakOrConditie({MaakIntGelijk(QStringLiteral("TavOpvraag.OpvraagStatus"), 20),
                                     MaakIntGelijk(QStringLiteral("TavOpvraag.OpvraagStatus"), 30)});
    else if (!inclusiefPrullenbak)
        condities << MaakIntOngelijk(QStringLiteral("TavOpvraag.OpvraagStatus"), 10);
    // The outer join keeps a request whose task code has no row in TavTaakCode; its description is
    // then NULL.
    return QStringLiteral(" SELECT ") +
           MaakVeldenLijst(QStringLiteral("TavOpvraag"),
                           {QStringLiteral("ID"), QStringLiteral("AangifteID"), QStringLiteral("OpvraagStatus"),
                            QStringLiteral("OpvragenBij"), QStringLiteral("GegKlantGevr"),
                            QStringLiteral("GegKlantOntv"), QStringLiteral("OpvraagOmschr"),
                            QStringLiteral("Samenvatting"), QStringLiteral("TaakCode"),
                            QStringLiteral("DatumDeadline"), QStringLiteral("GebruikerID"),
                            QStringLiteral("DatumMutatie")}) +
           QStringLiteral(",TavTaakCode.Omschrijving\r\n FROM ") +
           MaakJoin(QStringLiteral("TavOpvraag"), joinsoort::LeftOuter, QStringLiteral("TavTaakCode"),
                    QStringLiteral("TavOpvraag.TaakCode = TavTaakCode.Code")) +
           MaakWhere(MaakAndConditie(condities));
}

QString StatusHistorieSQL(qint32 aangifteID, bool inclusiefPrullenbak)
{
    // Builds the expression for a user's shown name: Naam, or Gebruikersnaam when Naam is blank.
    // Both tests are needed because in SQL an empty string and NULL are different things. The
    // alias t lets the same rule serve both joins on the user table.
    const auto gebruiker = [](const QString& t, const QString& naam) {
        return MaakIIF(QStringLiteral("(") + t + QStringLiteral(".Naam = '' OR ") + t + QStringLiteral(".Naam IS NULL)"),
                       t + QStringLiteral(".Gebruikersnaam"), t + QStringLiteral(".Naam"), naam);
    };
    // Each join takes the previous result as its left side, so the order matters: a table must be
    // joined before a later condition names it. The inner joins drop a status line whose status
    // code or task code is unknown.
    QString van = MaakJoin(QStringLiteral("TavStatusRegel"), joinsoort::Inner, QStringLiteral("TavStatusCode"),
                           QStringLiteral("TavStatusRegel.StatusCode = TavStatusCode.Code"));
    van = MaakJoin(van, joinsoort::Inner, QStringLiteral("TavTaakCode"),
                   QStringLiteral("TavStatusRegel.TaakCode = TavTaakCode.Code"));
    // Only lines whose task row exists: the task row gives assignee and planning.
    van = MaakJoin(van, joinsoort::Inner, QStringLiteral("TavTaken"),
                   QStringLiteral("TavStatusRegel.AangifteID = TavTaken.AangifteID AND "
                                  "TavStatusRegel.TaakCode = TavTaken.TaakCode"));
    // The user table is joined twice under two aliases, once for who set the line and once for the
    // task's assignee. Outer joins keep lines whose user is missing, for instance a task assigned
    // to nobody; the user fields are then NULL.
    van = MaakJoin(van, joinsoort::LeftOuter, QStringLiteral("TavGebruikers TavGebruikers1"),
                   QStringLiteral("TavStatusRegel.GebruikerID = TavGebruikers1.ID"));
    van = MaakJoin(van, joinsoort::LeftOuter, QStringLiteral("TavGebruikers TavGebruikers2"),
                   QStringLiteral("TavTaken.ToegewezenAanID = TavGebruikers2.ID"));
    QStringList condities{MaakSleutelGelijk(QStringLiteral("TavStatusRegel.AangifteID"), aangifteID)};
    // Without the recycle bin only Flag 1 passes, so any other flag value is hidden, not just 0.
    if (!inclusiefPrullenbak) condities << MaakIntGelijk(QStringLiteral("TavStatusRegel.Flag"), 1);
    return QStringLiteral(" SELECT ") + gebruiker(QStringLiteral("TavGebruikers1"), QStringLiteral("HistGebr1")) +
           QStringLiteral(",") + gebruiker(QStringLiteral("TavGebruikers2"), QStringLiteral("HistGebr2")) +
           QStringLiteral(",TavStatusCode.Omschrijving as HistStatus,TavTaakCode.Omschrijving as HistTaak,"
                          "TavTaken.ToegewezenAanID,TavTaken.PlanningsDatum,") +
           MaakVeldenLijst(QStringLiteral("TavStatusRegel"),
                           {QStringLiteral("ID"), QStringLiteral("AangifteID"), QStringLiteral("Datum"),
                            QStringLiteral("StatusCode"), QStringLiteral("GebruikerID"), QStringLiteral("Opmerking"),
                            QStringLiteral("TaakCode"), QStringLiteral("DatumInvoer"), QStringLiteral("Flag")}) +
           QStringLiteral("\r\n FROM ") + van + MaakWhere(MaakAndConditie(condities));
}

QString StatusHistorieSorteerVeld(const QString& kolom)
{
    // Descriptions sort by their code, so statuses follow the workflow numbers and not the
    // alphabet. The entry date and status code settle ties: two lines with the same Datum appear
    // in order of DatumInvoer. Names carry their table because columns such as AangifteID and
    // TaakCode occur in more than one joined table.
    static const QHash<QString, QString> tabel = {
        {QStringLiteral("HistStatus"), QStringLiteral("TavStatusRegel.StatusCode,TavStatusRegel.DatumInvoer")},
        {QStringLiteral("HistTaak"),
         QStringLiteral("TavStatusRegel.TaakCode,TavStatusRegel.DatumInvoer,TavStatusRegel.StatusCode")},
        {QStringLiteral("TaakCode"),
         QStringLiteral("TavStatusRegel.TaakCode,TavStatusRegel.DatumInvoer,TavStatusRegel.StatusCode")},
        {QStringLiteral("HistGebr1"),
         QStringLiteral("TavGebruikers1.Gebruikersnaam,TavStatusRegel.DatumInvoer,TavStatusRegel.StatusCode")},
        {QStringLiteral("HistGebr2"),
         QStringLiteral("TavGebruikers2.Gebruikersnaam,TavStatusRegel.DatumInvoer,TavStatusRegel.StatusCode")},
        {QStringLiteral("ID"), QStringLiteral("TavStatusRegel.ID")},
        {QStringLiteral("AangifteID"),
         QStringLiteral("TavStatusRegel.AangifteID,TavStatusRegel.DatumInvoer,TavStatusRegel.StatusCode")},
        {QStringLiteral("Datum"),
         QStringLiteral("TavStatusRegel.Datum,TavStatusRegel.DatumInvoer,TavStatusRegel.StatusCode")},
        {QStringLiteral("DatumInvoer"), QStringLiteral("TavStatusRegel.DatumInvoer,TavStatusRegel.StatusCode")},
    };
    return Sorteer(tabel, kolom);
}

// The conditions name TavKlanten and TavEKA, so the select part from EkaLijstSelect must bring in
// both tables.
QString EKALijstSQL(qint32 klantID, bool alleenDitJaar)
{
    // Deleting a copy clears its Flag; a deleted copy leaves the list.
    QStringList condities{MaakSleutelGelijk(QStringLiteral("TavKlanten.ID"), klantID),
                          MaakIntGelijk(QStringLiteral("TavEKA.Flag"), 1),
                          MaakInConditieInts(QStringLiteral("TavEKA.BelastingSoort"), {1, 8, 7, 6})};
    if (alleenDitJaar) condities << MaakInConditieInts(QStringLiteral("TavEKA.Belastingjaar"), {2021, 2022});
    return EkaLijstSelect(QStringLiteral("TavKlanten")) + MaakWhere(MaakAndConditie(condities));
}

// Passes on to the module that also supplies the select part, so that the sort names and the table
// names stay together.
QString EKALijstSorteerVeld(const QString& kolom) { return EkaLijstSorteerVeld(kolom); }

QString DocumentenSQL(qint32 klantID, qint64 hoofdDocumentID, const QString& blobFilter)
{
    QString van = QStringLiteral("TavDocumenten");
    // With an id, the inner join drops every document that is not a sub-document of it; with 0 the
    // join is left out, as it would otherwise remove all documents without a parent.
    if (hoofdDocumentID != 0)
        van = MaakJoin(van, joinsoort::Inner, QStringLiteral("TavSubDocumenten"),
                       QStringLiteral("TavDocumenten.ID = TavSubDocumenten.SubDocumentID AND ") +
                           MaakIntGelijk(QStringLiteral("TavSubDocumenten.HoofdDocumentID"), hoofdDocumentID));
    van = MaakJoin(van, joinsoort::Inner, QStringLiteral("TavSoortDocumenten"),
                   QStringLiteral("TavDocumenten.SoortDocument = TavSoortDocumenten.Code"));
    // This join ties the list to the client: a document without a link row for klantID drops out.
    // The flag test sits in the join condition, so it is not repeated among the conditions below.
    van = MaakJoin(van, joinsoort::Inner, QStringLiteral("TavKlantenDocumenten"),
                   MaakSleutelGelijk(QStringLiteral("TavKlantenDocumenten.KlantID"), klantID) +
                       QStringLiteral(" AND TavKlantenDocumenten.DocumentID = TavDocumenten.ID AND "
                                      "TavDocumenten.Flag IN (1, 3)"));
    // The filter is ready-made SQL and may be empty, so MaakAndConditie has to cope with an empty
    // first entry.
    QStringList condities{blobFilter};
    for (const char* soort : {"DELETED", "XML-bestand", "EDI-bestand"})
        condities << MaakStrOngelijk(QStringLiteral("TavDocumenten.SoortDocument"), QString::fromLatin1(soort), true);
    // The pattern matches on the ending only: a kind ending in "-JS" or "-VJ" is hidden whatever
    // precedes it, while one with those letters elsewhere stays.
    condities << QStringLiteral("(TavDocumenten.SoortDocument NOT LIKE '%-JS')")
              << QStringLiteral("(TavDocumenten.SoortDocument NOT LIKE '%-VJ')");
    return QStringLiteral(" SELECT TavDocumenten.ID,TavDocumenten.Flag,TavDocumenten.SoortDocument,"
                          "TavDocumenten.Bestandsnaam,TavDocumenten.DatumMutatie,"
                          "TavDocumenten.Omschrijving as DocumentOmschrijving,TavSoortDocumenten.Toepassing,"
                          "TavSoortDocumenten.Omschrijving as DocumentType\r\n FROM ") +
           van + MaakWhere(MaakAndConditie(condities));
}

QString DocumentenSorteerVeld(const QString& kolom)
{
    // DocumentType and DocumentOmschrijving are both aliases of a column called Omschrijving, so
    // the table name is needed to tell them apart. Other columns, such as Bestandsnaam, sort under
    // their own name.
    static const QHash<QString, QString> tabel = {
        {QStringLiteral("Gewijzigd"), QStringLiteral("DatumMutatie")},
        {QStringLiteral("DocumentType"), QStringLiteral("TavSoortDocumenten.Omschrijving")},
        {QStringLiteral("DocumentOmschrijving"), QStringLiteral("TavDocumenten.Omschrijving")},
    };
    return Sorteer(tabel, kolom);
}

// The whole name must match after trimming, so " pdf_tekst " is accepted but "PDF-tekst" is not.
// XML and EDI kinds are accepted here although DocumentenSQL keeps them out of its list.
bool IsGewoonDocumentSoort(const QString& soort)
{
    static const QStringList soorten = {
        QStringLiteral("Word-document"), QStringLiteral("ASCII-tekst"),     QStringLiteral("Editorbestand"),
        QStringLiteral("RTF-tekst"),     QStringLiteral("PDF_tekst"),       QStringLiteral("XML-bestand"),
        QStringLiteral("EDI-bestand"),   QStringLiteral("XBRL-bestand"),    QStringLiteral("HTML-bestand"),
        QStringLiteral("Excel-document"), QStringLiteral("PowerPoint-document")};
    return soorten.contains(soort.trimmed(), Qt::CaseInsensitive);
}

QString DocumentNietVerwijderbaarTekst(const QString& soort)
{
    return QStringLiteral("Documenten van het type\r\n") + soort + QStringLiteral("\r\nkunnen hier niet worden verwijderd.");
}

// Only words the question; asking it and removing the document are left to the caller, which
// should first test the kind with IsGewoonDocumentSoort.
QString DocumentVerwijderVraag(const QString& bestandsnaam)
{
    return QStringLiteral("Weet u zeker dat u het document\r\n") + bestandsnaam + QStringLiteral("\r\nwilt verwijderen?");
}
