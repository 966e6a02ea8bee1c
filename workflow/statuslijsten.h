#pragma once

// The statements of the lists on the "Algemeen" screen of a return: its
// actions and requests, its status history, the client's electronic
// assessment copies and the client's documents; the sort expression of a
// clicked column of each; and which document kinds may be removed there.
// Ids are program values; no typed text reaches these statements.

#include <QString>

// The requests of the return with their task's description. Only open (20)
// and started (30) ones, or every one but those in the recycle bin (10)
// unless the recycle bin is included.
QString OpvragenSQL(qint32 aangifteID, bool alleenOpen, bool inclusiefPrullenbak);

// The status lines of the return whose task row exists, with the status and
// task descriptions, who set them and the task's assignee and planning date
// as they are now. Deleted lines (Flag 0) only with the recycle bin.
QString StatusHistorieSQL(qint32 aangifteID, bool inclusiefPrullenbak);
QString StatusHistorieSorteerVeld(const QString& kolom);

// The client's live copies of tax kinds 1, 6, 7 and 8; with alleenDitJaar only
// those of the years 2021 and 2022.
QString EKALijstSQL(qint32 klantID, bool alleenDitJaar);
QString EKALijstSorteerVeld(const QString& kolom);

// The client's live documents (flag 1 or 3), with their kind; only the open
// return's sub-documents when hoofdDocumentID is not 0; limited by the
// user's storage-table filter (empty: none). Deleted documents, XML and
// EDI files and the sub-documents of annual accounts and previous years
// never show.
QString DocumentenSQL(qint32 klantID, qint64 hoofdDocumentID, const QString& blobFilter);
QString DocumentenSorteerVeld(const QString& kolom);

// The plain file kinds that the document list may remove (case ignored).
bool IsGewoonDocumentSoort(const QString& soort);
QString DocumentNietVerwijderbaarTekst(const QString& soort);
QString DocumentVerwijderVraag(const QString& bestandsnaam);
