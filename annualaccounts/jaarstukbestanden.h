#pragma once

// Where an enterprise's annual accounts are kept apart from the return: the
// names of the annual-accounts document and file, pointing a link record at
// a file, and opening and storing the accounts as a file beside the return.

#include "returndoc/ondernemingen.h"

#include <QString>

#include <functional>

// The document name of the enterprise's annual accounts: its own file name
// made into an annual-accounts name of at most 40 characters, or the file
// name of the return's own annual-accounts file; trimmed, in lower case.
QString JaarstukNaamVanOnderneming(const TOnderneming& onderneming, const QString& aangifteNaam);
// "<name> - Jaarstukken 2021".
QString JaarstukDocumentOmschrijving(const TOnderneming& onderneming);
// The first free document name: the name made into an annual-accounts name
// of at most 40 characters, then the first 38 characters of that name
// without its extension followed by "02", "03", ... and the extension.
QString VrijeJaarstukDocumentnaam(const QString& naam, const std::function<bool(const QString&)>& bestaat);

// ZetJaarstukKoppeling: points the link record at the annual-accounts file
// at `pad`: "*" for the return's own file, otherwise the file name, with its
// folder when that is not the return's folder (the warning about the other
// storage area is shown). A file at `pad` is then renamed to the name the
// link record gives; when a different file already has that name, nothing is
// renamed or overwritten, the link record is left as it was and the answer
// is false (with a message).
bool ZetJaarstukKoppeling(const QString& pad, ib::TRecordBytes& link, const QString& aangifteNaam,
                          const QString& aangifteMap);

// OpenJaarstuk for annual accounts kept as a file: loads the file the link
// record names into the enterprise's stream and sets its link state (1, 3
// for a read-only file, 0 without a file name, 5 when the file is missing,
// with a message). Last year's annual accounts are read under last year's
// extension; while the return is being unlocked a read-only file is made
// writable. True when the stream was loaded.
bool OpenJaarstukBestand(TOnderneming& onderneming, const QString& aangifteNaam, const QString& aangifteMap,
                         bool vorigJaar = false, bool ontgrendelen = false);
// VraagJaarstukActie for annual accounts kept as a file: writes the
// enterprise's stream to its file. The file is written under a temporary
// name and renamed, so a failed write leaves the previous file whole; a file
// of an older name is removed only after the new one is in place. True when
// stored or not to be stored (a read-only file of another user, or an
// existing file the user keeps while converting). Annual accounts without a
// file name get the return's own file, or, when that exists, a name of
// their own through the new annual-accounts dialog. While the return is
// being locked the file is written read-only (state 3).
bool BewaarJaarstukBestand(TOnderneming& onderneming, const QString& aangifteNaam, const QString& aangifteMap,
                           bool conversie = false, bool vergrendelen = false);
